/*
 * Draws labels, plates, masks and halos into pictures with integer arithmetic and turns a finished
 * picture into the bytes of a BMP file. Plate and PlateMask both ask InPlate with the same corner
 * radius, so the same rectangle gives a mask that fits its plate exactly. Plate colours its face
 * through Shade and finishes with Label, which takes its dots from Glyph. Pixels are written
 * through Pic::Set, which drops those outside the picture, so a shape or label may overhang the
 * edge. Nothing is shared between calls, so they may come in any order.
 */
#include "sample/make/sample_draw.h"

#include <cstring>

// Low byte first, as BMP files need it whatever the host's byte order; bits above the sixteenth
// are dropped.
static void Put16(std::vector<uint8_t>* p, uint32_t v) {
    p->push_back((uint8_t)v);
    p->push_back((uint8_t)(v >> 8));
}
static void Put32(std::vector<uint8_t>* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

std::vector<uint8_t> Bmp(const Pic& p) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const uint32_t cbRow = ((uint32_t)p.w * 3 + 3) & ~3u;
    std::vector<uint8_t> ab = {'B', 'M'};
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header.
    Put32(&ab, 54 + cbRow * (uint32_t)p.h);
    Put32(&ab, 0);
    Put32(&ab, 54);
    Put32(&ab, 40);
    Put32(&ab, (uint32_t)p.w);
    Put32(&ab, (uint32_t)p.h);
    Put16(&ab, 1);
    Put16(&ab, 24);
    // The last six header fields: compression, image size, two resolutions and two colour counts.
    // Only the size, at index 1, is not zero.
    for (int i = 0; i < 6; i++) Put32(&ab, i == 1 ? cbRow * (uint32_t)p.h : 0);
    // The positive height in the header means that the bottom row is stored first.
    for (int y = p.h - 1; y >= 0; y--) {
        const size_t start = ab.size();
        for (int x = 0; x < p.w; x++) {
            const uint32_t c = p.a[(size_t)y * p.w + x];
            // The file wants blue, green, red, which is the low byte of 0xRRGGBB first.
            ab.push_back((uint8_t)c);
            ab.push_back((uint8_t)(c >> 8));
            ab.push_back((uint8_t)(c >> 16));
        }
        ab.resize(start + cbRow, 0);
    }
    return ab;
}

// A 5 x 7 block font for the labels' letters.
const char* Glyph(char ch) {
    // Each string is seven rows of five dots run together, so the dot at row r and column c is
    // character r * 5 + c. A new glyph must have exactly 35 characters, because Label reads them
    // all without checking the length. Small letters have no case here.
    switch (ch) {
    case 'A':
        return " ### #   ##   #######   ##   ##   #";
    case 'B':
        return "#### #   ##   ##### #   ##   ##### ";
    case 'C':
        return " ### #   ##    #    #    #   # ### ";
    case 'D':
        return "#### #   ##   ##   ##   ##   ##### ";
    case 'E':
        return "######    #    #### #    #    #####";
    case 'G':
        return " ### #   ##    # ####   ##   # ####";
    case 'H':
        return "#   ##   ##   #######   ##   ##   #";
    case 'I':
        return " ###   #    #    #    #    #   ### ";
    case 'K':
        return "#   ##  # # #  ##   # #  #  # #   #";
    case 'L':
        return "#    #    #    #    #    #    #####";
    case 'M':
        return "#   ### ### # ##   ##   ##   ##   #";
    case 'N':
        return "#   ###  ## # ##  ###   ##   ##   #";
    case 'O':
        return " ### #   ##   ##   ##   ##   # ### ";
    case 'P':
        return "#### #   ##   ##### #    #    #    ";
    case 'Q':
        return " ### #   ##   ##   ## # ##  #  ## #";
    case 'R':
        return "#### #   ##   ##### # #  #  # #   #";
    case 'S':
        return " #####    #     ###     #    ##### ";
    case 'V':
        return "#   ##   ##   ##   ##   # # #   #  ";
    case 'T':
        return "#####  #    #    #    #    #    #  ";
    case 'U':
        return "#   ##   ##   ##   ##   ##   # ### ";
    case 'W':
        return "#   ##   ##   ## # ## # ### ###   #";
    case 'X':
        return "#   # # #   #    #    #   # # #   #";
    case 'Y':
        return "#   # # #   #    #    #    #    #  ";
    case '0':
        return " ### #   ##  ### # ###  ##   # ### ";
    case '1':
        return "  #   ##    #    #    #    #   ### ";
    case '2':
        return " ### #   #    #   #   #   #   #####";
    case '3':
        return "#####    #   #     #    ##   # ### ";
    case '4':
        return "   #   ##  # # #  ######   #    #  ";
    case '5':
        return "######    ####     #    ##   # ### ";
    case '6':
        return "  ##  #   #    #### #   ##   # ### ";
    case '7':
        return "#####    #   #   #   #    #    #   ";
    case '8':
        return " ### #   ##   # ### #   ##   # ### ";
    case '9':
        return " ### #   ##   # ####    #   #  ##  ";
    case 'F':
        return "######    #    #### #    #    #    ";
    case 'J':
        return "  ###   #    #    #    ##   # ###  ";
    case 'Z':
        return "#####    #   #   #   #   #    #####";
    case '-':
        return "               #####               ";
    case '%':
        return "##   ##  #   #   #   #   #  ##   ##";
    case '/':
        return "         #   #   #   #   #         ";
    case '.':
        return "                              ##   ";
    case ':':
        return "     ##   ##        ##   ##        ";
    case '<':
        return "   #   #   #   #     #     #     # ";
    case '>':
        return " #     #     #     #   #   #   #   ";
    case '?':
        return " ### #   #    #   #   #         #  ";
    default:
        return nullptr;
    }
}

// A character takes five dots and a gap of one, and the last gap is taken off: "BACK" at s = 2 is
// 4 * 12 - 2 = 46 pixels wide.
int LabelWidth(const char* sz, int s) { return (int)strlen(sz) * 6 * s - s; }

// The label centred on (cx, cy), s pixels per font dot.
void Label(Pic* p, const char* sz, int cx, int cy, int s, uint32_t c) {
    int x0 = cx - LabelWidth(sz, s) / 2, y0 = cy - 7 * s / 2;
    for (int i = 0; sz[i]; i++) {
        const char* g = Glyph(sz[i]);
        // A character without a glyph draws nothing but still takes up its cell, which is how a
        // space works.
        for (int r = 0; g && r < 7; r++) {
            for (int col = 0; col < 5; col++) {
                if (g[r * 5 + col] != '#') continue;
                for (int dy = 0; dy < s; dy++) {
                    for (int dx = 0; dx < s; dx++) p->Set(x0 + (i * 6 + col) * s + dx, y0 + r * s + dy, c);
                }
            }
        }
    }
}

// Inside a plate of w x h at (x0, y0) with corners cut by r.
bool InPlate(int x, int y, int x0, int y0, int w, int h, int r) {
    if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return false;
    // dx and dy count how far the pixel reaches into the corner zones, from 1 at the inner end to
    // r at the edge, and are 0 between them. Only in a corner are both above 0, and there the
    // circle test cuts. With r = 6 the corner pixel gives 36 + 36 > 36 and is out, while the one
    // two steps in both ways gives 16 + 16 and is in.
    const int dx = x < x0 + r ? x0 + r - x : (x >= x0 + w - r ? x - (x0 + w - r - 1) : 0);
    const int dy = y < y0 + r ? y0 + r - y : (y >= y0 + h - r ? y - (y0 + h - r - 1) : 0);
    return dx * dx + dy * dy <= r * r;
}

uint32_t Shade(uint32_t c, int t) {  // t: 0..512, 256 unchanged
    auto f = [&](int v) {
        // Channels are scaled and capped one by one so that a bright one cannot spill into its
        // neighbour: 200 at t = 320 gives 250, at t = 512 it stops at 255. A negative t is not
        // caught.
        v = v * t / 256;
        return (uint32_t)(v > 255 ? 255 : v);
    };
    return f((int)(c >> 16) & 255) << 16 | f((int)(c >> 8) & 255) << 8 | f((int)c & 255);
}

// A plate with a two-pixel rim, a vertical shade and its label.
Pic Plate(int w, int h, int x0, int y0, int pw, int ph, uint32_t face, uint32_t rim, const char* szLabel, uint32_t ink,
          int s) {
    // Pixels outside the plate stay black, which Paste and MaskOf in the extras pictures take as
    // empty.
    Pic p(w, h, 0);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            if (!InPlate(x, y, x0, y0, pw, ph, 6)) continue;
            // The inner plate is two pixels smaller on each side and its radius is 4 instead of 6,
            // which keeps the rim even around the corners.
            const bool bRim = !InPlate(x, y, x0 + 2, y0 + 2, pw - 4, ph - 4, 4);
            // The factor falls from 320 at the top to just above 192: in a plate 36 high the last
            // row gets 320 - 124 = 196.
            p.Set(x, y, bRim ? rim : Shade(face, 320 - 128 * (y - y0) / ph));
        }
    }
    Label(&p, szLabel, x0 + pw / 2, y0 + ph / 2, s, ink);
    return p;
}

// Black (0: shown, reacting) inside the plate, white elsewhere.
Pic PlateMask(int w, int h, int x0, int y0, int pw, int ph) {
    // The radius 6 below must stay equal to the one in Plate, or masks and plates would differ at
    // the corners.
    Pic p(w, h, 0xFFFFFF);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            if (InPlate(x, y, x0, y0, pw, ph, 6)) p.Set(x, y, 0);
        }
    }
    return p;
}

// A halo: brightest on the plate's rim, fading outwards over the margin.
Pic Halo(int w, int h, int x0, int y0, int pw, int ph, uint32_t c) {
    Pic p(w, h, 0);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const int dx = x < x0 ? x0 - x : (x >= x0 + pw ? x - (x0 + pw - 1) : 0);
            const int dy = y < y0 ? y0 - y : (y >= y0 + ph ? y - (y0 + ph - 1) : 0);
            // The larger distance counts, so the glow spreads in rectangular rings with square
            // corners. Inside the plate it is 0, which fills the plate with the full colour.
            const int d = dx > dy ? dx : dy;
            // Each pixel outwards takes off an eighth: 256 at the plate, 224 one pixel away, 32 at
            // seven and nothing from eight on.
            const int t = d >= 8 ? 0 : 256 - 32 * d;
            if (t > 0) p.Set(x, y, Shade(c, t));
        }
    }
    return p;
}
