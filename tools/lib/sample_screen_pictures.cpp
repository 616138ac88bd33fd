// The screens' pictures, drawn as plates with block-letter labels.
#include "tools/lib/sample_screen_pictures.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Paints the screens' pictures in memory and returns them as a list of named 24-bit BMP files.
// Plate, PlateMask and Halo test every pixel against a rectangle, Label stamps block letters on
// top, and the button and dialog helpers combine these into the sets of files that one screen
// element needs. Each finished picture passes through Out::Add, which encodes it with Bmp and
// appends it to the caller's list, so the entries keep the order of the calls. In pictures 0
// stands for empty background; in masks black marks the shown area and white the rest. Integer
// arithmetic and a fixed random seed make every run give the same bytes.
struct Pic {
    int w, h;
    std::vector<uint32_t> a;  // 0xRRGGBB, top row first
    Pic(int cw, int ch, uint32_t c = 0) : w(cw), h(ch), a((size_t)cw * ch, c) {}
    void Set(int x, int y, uint32_t c) {
        // Points outside the picture are dropped silently, so the painters that write through here
        // need no clipping of their own.
        if (x >= 0 && y >= 0 && x < w && y < h) a[(size_t)y * w + x] = c;
    }
};

// Low byte first, as BMP headers need; bits above the sixteenth are cut off, which Put32 relies on
// only after splitting its value.
void Put16(std::vector<uint8_t>* p, uint32_t v) {
    p->push_back((uint8_t)v);
    p->push_back((uint8_t)(v >> 8));
}
void Put32(std::vector<uint8_t>* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

// Writes a 14-byte file header, a 40-byte info header and then the pixels, which is why the pixel
// data starts at offset 54.
std::vector<uint8_t> Bmp(const Pic& p) {
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored as
    // 16.
    const uint32_t cbRow = ((uint32_t)p.w * 3 + 3) & ~3u;
    std::vector<uint8_t> ab = {'B', 'M'};
    Put32(&ab, 54 + cbRow * (uint32_t)p.h);
    Put32(&ab, 0);
    Put32(&ab, 54);
    Put32(&ab, 40);
    Put32(&ab, (uint32_t)p.w);
    Put32(&ab, (uint32_t)p.h);
    Put16(&ab, 1);
    Put16(&ab, 24);
    // The last six header fields: compression (0, none), the size of the pixel data at i == 1, two
    // resolutions and two palette counts, all left 0.
    for (int i = 0; i < 6; i++) Put32(&ab, i == 1 ? cbRow * (uint32_t)p.h : 0);
    // A positive height in the header means that the bottom row comes first, while Pic keeps the
    // top row first, so the rows are written in reverse.
    for (int y = p.h - 1; y >= 0; y--) {
        const size_t start = ab.size();
        for (int x = 0; x < p.w; x++) {
            const uint32_t c = p.a[(size_t)y * p.w + x];
            // The low byte of 0xRRGGBB is blue, which gives the blue, green, red order of a 24-bit
            // BMP.
            ab.push_back((uint8_t)c);
            ab.push_back((uint8_t)(c >> 8));
            ab.push_back((uint8_t)(c >> 16));
        }
        // Fills the row with zeros up to its padded length, counted from where this row began.
        ab.resize(start + cbRow, 0);
    }
    return ab;
}

// A 5 x 7 block font for the labels' letters.
const char* Glyph(char ch) {
    // Each string holds seven rows of five dots without separators, so dot (col, r) is at r * 5 +
    // col; a new letter must have exactly 35 characters, or Label reads past its end.
    switch (ch) {
    case 'A': return " ### #   ##   #######   ##   ##   #";
    case 'B': return "#### #   ##   ##### #   ##   ##### ";
    case 'C': return " ### #   ##    #    #    #   # ### ";
    case 'D': return "#### #   ##   ##   ##   ##   ##### ";
    case 'E': return "######    #    #### #    #    #####";
    case 'G': return " ### #   ##    # ####   ##   # ####";
    case 'H': return "#   ##   ##   #######   ##   ##   #";
    case 'I': return " ###   #    #    #    #    #   ### ";
    case 'K': return "#   ##  # # #  ##   # #  #  # #   #";
    case 'L': return "#    #    #    #    #    #    #####";
    case 'M': return "#   ### ### # ##   ##   ##   ##   #";
    case 'N': return "#   ###  ## # ##  ###   ##   ##   #";
    case 'O': return " ### #   ##   ##   ##   ##   # ### ";
    case 'P': return "#### #   ##   ##### #    #    #    ";
    case 'Q': return " ### #   ##   ##   ## # ##  #  ## #";
    case 'R': return "#### #   ##   ##### # #  #  # #   #";
    case 'S': return " #####    #     ###     #    ##### ";
    case 'V': return "#   ##   ##   ##   ##   # # #   #  ";
    case 'T': return "#####  #    #    #    #    #    #  ";
    case 'U': return "#   ##   ##   ##   ##   ##   # ### ";
    case 'W': return "#   ##   ##   ## # ## # ### ###   #";
    case 'X': return "#   # # #   #    #    #   # # #   #";
    case 'Y': return "#   # # #   #    #    #    #    #  ";
    case '?': return " ### #   #    #   #   #         #  ";
    // A space ends up here, as does any character without a glyph; Label then draws nothing but
    // still moves on by one cell.
    default: return nullptr;
    }
}

// A cell is six dots wide, five for the letter and one for the gap, and the gap after the last
// letter is taken off. "START" at s = 3 gives 5 * 18 - 3 = 87 pixels.
int LabelWidth(const char* sz, int s) { return (int)strlen(sz) * 6 * s - s; }

// The label centred on (cx, cy), s pixels per font dot.
void Label(Pic* p, const char* sz, int cx, int cy, int s, uint32_t c) {
    // Halves are rounded down. "START" at s = 3 centred on (92, 18) starts at x = 92 - 43 = 49 and
    // y = 18 - 10 = 8.
    int x0 = cx - LabelWidth(sz, s) / 2, y0 = cy - 7 * s / 2;
    for (int i = 0; sz[i]; i++) {
        const char* g = Glyph(sz[i]);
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
    // The right and bottom edges are exclusive, so a plate of w pixels covers x0 to x0 + w - 1.
    if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return false;
    // dx is 0 in the middle section and grows from 1 to r towards either side, the same on the
    // left and the right; dy does likewise for the rows.
    const int dx = x < x0 + r ? x0 + r - x : (x >= x0 + w - r ? x - (x0 + w - r - 1) : 0);
    const int dy = y < y0 + r ? y0 + r - y : (y >= y0 + h - r ? y - (y0 + h - r - 1) : 0);
    // Only in a corner are both distances non-zero, so straight edges always pass. With r = 6 the
    // pixel (1, 1) gives 25 + 25 = 50 > 36 and is cut, while (2, 2) gives 32 and stays.
    return dx * dx + dy * dy <= r * r;
}

uint32_t Shade(uint32_t c, int t) {  // t: 0..512, 256 unchanged
    auto f = [&](int v) {
        // Each channel is scaled by itself and capped at 255, since a larger value would spill
        // into the neighbouring channel; 0xF0 at t = 320 would be 300. There is no lower cap, so t
        // must not be negative.
        v = v * t / 256;
        return (uint32_t)(v > 255 ? 255 : v);
    };
    return f((int)(c >> 16) & 255) << 16 | f((int)(c >> 8) & 255) << 8 | f((int)c & 255);
}

// A plate with a two-pixel rim, a vertical shade and its label.
Pic Plate(int w, int h, int x0, int y0, int pw, int ph, uint32_t face, uint32_t rim, const char* szLabel,
          uint32_t ink, int s) {
    Pic p(w, h, 0);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            if (!InPlate(x, y, x0, y0, pw, ph, 6)) continue;
            // The rim is what lies in the plate but not in the same shape inset by two pixels; the
            // inner radius 4 is 6 - 2, so the rim follows the corners.
            const bool bRim = !InPlate(x, y, x0 + 2, y0 + 2, pw - 4, ph - 4, 4);
            // The face runs from 5/4 of its colour at the top to about 3/4 at the bottom. With ph
            // = 36, row 18 gives 320 - 64 = 256, the unchanged colour.
            p.Set(x, y, bRim ? rim : Shade(face, 320 - 128 * (y - y0) / ph));
        }
    }
    // Drawn last, because the loop above would paint over the letters.
    Label(&p, szLabel, x0 + pw / 2, y0 + ph / 2, s, ink);
    return p;
}

// Black (0: shown, reacting) inside the plate, white elsewhere.
Pic PlateMask(int w, int h, int x0, int y0, int pw, int ph) {
    Pic p(w, h, 0xFFFFFF);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            // The corner radius must stay equal to the one in Plate, or the mask would no longer
            // fit the outline of the plate it belongs to.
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
            // How far the pixel lies outside the rectangle on this axis, 0 within it; the plate's
            // cut corners are ignored here.
            const int dx = x < x0 ? x0 - x : (x >= x0 + pw ? x - (x0 + pw - 1) : 0);
            const int dy = y < y0 ? y0 - y : (y >= y0 + ph ? y - (y0 + ph - 1) : 0);
            // Taking the larger distance makes the fading rings rectangular.
            const int d = dx > dy ? dx : dy;
            // The strength falls by an eighth per pixel: 256 at d = 0, 224 at d = 1, 32 at d = 7
            // and nothing from d = 8. The whole inside of the plate has d = 0 and so gets the full
            // colour.
            const int t = d >= 8 ? 0 : 256 - 32 * d;
            if (t > 0) p.Set(x, y, Shade(c, t));
        }
    }
    return p;
}

// The face colours are base values that Plate shades from row to row; rim and ink are painted as
// given.
const uint32_t kFace = 0x1C3466, kRim = 0x8FA8D8, kInk = 0xFFFFFF;
const uint32_t kHoverFace = 0x3A64B4, kHoverRim = 0xFFE070, kHoverInk = 0xFFE070;
const uint32_t kGlow = 0xFFF0A0;

// Only borrows the list, which must outlive this object. Add encodes the picture at once, so a
// caller may go on changing it afterwards.
struct Out {
    std::vector<QPFINPUT>* pa;
    void Add(const std::string& s, const Pic& p) { pa->push_back(QPFINPUT{s, Bmp(p), true}); }
};

// A title button: normal and click map at the anchor (184 x 36), hover and
// glow 38 pixels left and 8 up (260 x 52, the plate at (38, 8)).
void TitleButton(Out* o, const char* szWord, const char* szLabel) {
    const std::string b = std::string("cg\\tip\\title\\") + szWord;
    o->Add(b + "_off.bmp", Plate(184, 36, 0, 0, 184, 36, kFace, kRim, szLabel, kInk, 3));
    o->Add(b + "_off_m.bmp", PlateMask(184, 36, 0, 0, 184, 36));
    o->Add(b + "_c.bmp", PlateMask(184, 36, 0, 0, 184, 36));
    // The plate keeps its normal size inside the larger picture, and the margin leaves room for
    // the pointer mark and, in the glow picture, for the halo's fade.
    Pic hover = Plate(260, 52, 38, 8, 184, 36, kHoverFace, kHoverRim, szLabel, kHoverInk, 3);
    for (int y = 12; y < 40; y++) {  // a pointer mark left of the plate
        // A triangle pointing right: its rows grow from 0 pixels at y = 12 to 14 at y = 26 and
        // shrink to 1 at y = 39. It reaches x = 27 at most and so stays clear of the plate at x =
        // 38.
        for (int x = 14; x < 14 + (y < 26 ? y - 12 : 40 - y); x++) hover.Set(x, y, kHoverRim);
    }
    o->Add(b + "_on.bmp", hover);
    Pic hoverMask(260, 52, 0xFFFFFF);
    for (int y = 0; y < 52; y++) {
        for (int x = 0; x < 260; x++) {
            // The mask is taken from the drawn pixels because PlateMask would miss the pointer
            // mark. This works as long as nothing inside the hover picture is painted pure black.
            if (hover.a[(size_t)y * 260 + x] != 0) hoverMask.Set(x, y, 0);
        }
    }
    o->Add(b + "_on_m.bmp", hoverMask);
    o->Add(b + "_on_light.bmp", Halo(260, 52, 38, 8, 184, 36, kGlow));
}

// A dialog's yes or no (80 x 30): normal, hover, glow, the two masks, the click map.
void Answer(Out* o, const std::string& sDir, const char* szWord, const char* szLabel) {
    const std::string b = "cg\\tip\\" + sDir + "\\" + szWord;
    o->Add(b + "1.bmp", Plate(80, 30, 0, 0, 80, 30, kFace, kRim, szLabel, kInk, 2));
    o->Add(b + "2.bmp", Plate(80, 30, 0, 0, 80, 30, kHoverFace, kHoverRim, szLabel, kHoverInk, 2));
    // With the same colour for face and rim the rim hardly stands out, and the label takes the
    // darker hover face colour to stay readable on the light plate.
    Pic glow = Plate(80, 30, 0, 0, 80, 30, kGlow, kGlow, szLabel, kHoverFace, 2);
    o->Add(b + "3.bmp", glow);
    // The three masks are identical, since normal, hover and glow plates share one outline.
    o->Add(b + "1_m.bmp", PlateMask(80, 30, 0, 0, 80, 30));
    o->Add(b + "2_m.bmp", PlateMask(80, 30, 0, 0, 80, 30));
    o->Add(b + "_m.bmp", PlateMask(80, 30, 0, 0, 80, 30));
}

// A dialog panel of w x h with its question near the top.
void Dialog(Out* o, const std::string& sDir, int w, int h, const char* szQuestion) {
    // The label is left empty because Plate would centre it; the question is stamped separately,
    // 44 pixels from the top.
    Pic p = Plate(w, h, 0, 0, w, h, 0x101828, kRim, "", kInk, 3);
    // Label does not wrap or shrink text, so the question must fit the panel: 14 characters at s =
    // 3 take 14 * 18 - 3 = 249 pixels.
    Label(&p, szQuestion, w / 2, 44, 3, kInk);
    o->Add("cg\\tip\\" + sDir + "\\dialog.bmp", p);
    o->Add("cg\\tip\\" + sDir + "\\dialog_m.bmp", PlateMask(w, h, 0, 0, w, h));
}

// A system-menu button (148 x 32): normal, hover, glow, the mask that is also
// its click map; disabled save and load in grey.
void MenuButton(Out* o, const char* szWord, const char* szLabel, bool bDisabled) {
    const std::string b = std::string("cg\\tip\\submenu\\") + szWord;
    o->Add(b + ".bmp", Plate(148, 32, 0, 0, 148, 32, kFace, kRim, szLabel, kInk, 2));
    o->Add(b + "2.bmp", Plate(148, 32, 0, 0, 148, 32, kHoverFace, kHoverRim, szLabel, kHoverInk, 2));
    o->Add(b + "3.bmp", Plate(148, 32, 0, 0, 148, 32, kGlow, kGlow, szLabel, kHoverFace, 2));
    o->Add(b + "_m.bmp", PlateMask(148, 32, 0, 0, 148, 32));
    // Only buttons that ask for it get this extra picture; it has the same outline, so the mask
    // above fits it too.
    if (bDisabled) o->Add(b + "_NA.bmp", Plate(148, 32, 0, 0, 148, 32, 0x404040, 0x707070, szLabel, 0x909090, 2));
}

}  // namespace

std::vector<QPFINPUT> SampleScreenPictureEntries() {
    std::vector<QPFINPUT> a;
    // Appends straight into the list that is returned at the end.
    Out o{&a};
    o.Add("cg\\black.bmp", Pic(640, 480, 0));
    TitleButton(&o, "start", "START");
    TitleButton(&o, "continue", "CONTINUE");
    TitleButton(&o, "option", "OPTION");
    TitleButton(&o, "omake", "OMAKE");
    TitleButton(&o, "exit", "EXIT");
    Dialog(&o, "endcheck", 440, 220, "QUIT THE GAME?");
    Answer(&o, "endcheck", "yes", "YES");
    Answer(&o, "endcheck", "no", "NO");

    // The menu's dialog holds its four buttons (at 34, 53 + 38k of it).
    Pic menu = Plate(216, 220, 0, 0, 216, 220, 0x101828, kRim, "", kInk, 2);
    // The title covers rows 16 to 36 and so ends above the first button at y = 53. Buttons of 148
    // pixels at x = 34 are centred in the width of 216.
    Label(&menu, "MENU", 108, 26, 3, kInk);
    o.Add("cg\\tip\\submenu\\dialog.bmp", menu);
    o.Add("cg\\tip\\submenu\\dialog_m.bmp", PlateMask(216, 220, 0, 0, 216, 220));
    MenuButton(&o, "save", "SAVE", true);
    MenuButton(&o, "load", "LOAD", true);
    MenuButton(&o, "option", "OPTION", false);
    MenuButton(&o, "title", "TITLE", false);
    MenuButton(&o, "menu", "BACK", false);
    Dialog(&o, "titlecheck", 392, 200, "BACK TO TITLE?");
    Dialog(&o, "menucheck", 392, 200, "BACK TO MENU?");
    Answer(&o, "titlecheck", "yes", "YES");
    Answer(&o, "titlecheck", "no", "NO");

    // Choice panels for n answers at (136, 192 - 14n): the bars stand at
    // (22, 9 + 26k) of them, 324 x 24.
    for (int n = 2; n <= 6; n++) {
        // Bars are 24 high at a pitch of 26, with 18 pixels added for the borders. For n = 2 the
        // panel is 70 high and the last bar covers rows 35 to 58.
        const int h = 26 * n + 18;
        Pic p(368, h, 0);
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < 368; x++) {
                if (!InPlate(x, y, 0, 0, 368, h, 8)) continue;
                // Built like Plate's rim, but with radius 8 outside and 6 inside, and with a flat
                // face instead of a shaded one.
                const bool bRim = !InPlate(x, y, 2, 2, 364, h - 4, 6);
                p.Set(x, y, bRim ? kRim : 0x0C1830);
            }
        }
        o.Add("cg\\tip\\select\\" + std::to_string(n) + "a.bmp", p);
        o.Add("cg\\tip\\select\\" + std::to_string(n) + "a_m.bmp", PlateMask(368, h, 0, 0, 368, h));
    }
    Pic bar(324, 24, 0);
    for (int y = 0; y < 24; y++) {
        // Brightest at the middle row and fading to both edges: y = 12 gives t = 352, y = 0 gives
        // 256, the plain colour. The bar itself is a full rectangle; its mask cuts the corners.
        for (int x = 0; x < 324; x++) bar.Set(x, y, Shade(0x5A4A10, 256 + 96 - 8 * (y > 12 ? y - 12 : 12 - y)));
    }
    o.Add("cg\\tip\\select\\mask1.bmp", bar);
    o.Add("cg\\tip\\select\\mask1_m.bmp", PlateMask(324, 24, 0, 0, 324, 24));

    // The title's background and its twinkle, animated by the scenario.
    Pic bg(640, 480, 0);
    for (int y = 0; y < 480; y++) {
        // The gradient runs from (16, 24, 64) at the top to (55, 71, 159) at y = 479. Each channel
        // stays below 256, so the shifted parts cannot overlap.
        for (int x = 0; x < 640; x++) bg.Set(x, y, (uint32_t)(16 + y / 12) << 16 | (uint32_t)(24 + y / 10) << 8 | (uint32_t)(64 + y / 5));
    }
    // The fixed start value puts the dots in the same places on every run.
    uint32_t s = 12345;
    for (int i = 0; i < 120; i++) {
        s = s * 214013u + 2531011u;
        // The high half of the state is used because the low bits of such a generator repeat after
        // short periods. The multiplication wraps at 32 bits, which is well defined for unsigned
        // values.
        const int x = (int)((s >> 16) % 640);
        s = s * 214013u + 2531011u;
        const int y = (int)((s >> 16) % 200);
        bg.Set(x, y, 0xC0C8FF);
    }
    // Stamped after the dots, so that none of them shows through the letters.
    Label(&bg, "SAMPLE", 320, 120, 8, 0xFFFFFF);
    Label(&bg, "A QORIM STORY", 320, 180, 3, 0xB0C0F0);
    o.Add("cg\\title.bmp", bg);
    Pic star(640, 220, 0);
    // Same text, centre and scale as on the background, so the lit letters cover the plain ones
    // exactly when both pictures have the same top left corner.
    Label(&star, "SAMPLE", 320, 120, 8, 0xFFE070);
    o.Add("cg\\titlelit.bmp", star);
    Pic starMask(640, 220, 0xFFFFFF);
    for (size_t i = 0; i < star.a.size(); i++) {
        // Pic starts at 0 and only the letters were painted, so a non-zero pixel is a letter
        // pixel.
        if (star.a[i] != 0) starMask.a[i] = 0;
    }
    o.Add("cg\\titlelit_m.bmp", starMask);
    return a;
}
