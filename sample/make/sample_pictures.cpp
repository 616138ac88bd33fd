// The sample pictures: each drawn pixel by pixel into a top-down RGB canvas,
// then written as an uncompressed BMP (24 bits, or 8 bits with a grey
// palette for masks and rules).
#include "sample/make/sample_pictures.h"

#include "sample/make/sample_option_pictures.h"
#include "sample/make/sample_screen_pictures.h"
#include "sample/make/sample_save_pictures.h"
#include "sample/make/sample_backlog_pictures.h"
#include "sample/make/sample_extras_pictures.h"
#include "sample/make/sample_story_pictures.h"
#include "sample/make/sample_gallery_pictures.h"

#include <cstring>

namespace {

struct RGB {
    int r, g, b;
};

struct Canvas {
    int w, h;
    std::vector<RGB> a;  // top row first
    Canvas(int cw, int ch) : w(cw), h(ch), a((size_t)cw * ch, RGB{0, 0, 0}) {}
    RGB& at(int x, int y) { return a[(size_t)y * w + x]; }
};

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Linear mix of two colours, t in 0..256.
RGB Mix(RGB c0, RGB c1, int t) {
    return RGB{c0.r + (c1.r - c0.r) * t / 256, c0.g + (c1.g - c0.g) * t / 256, c0.b + (c1.b - c0.b) * t / 256};
}

int ISqrt(int64_t v) {
    if (v <= 0) return 0;
    int64_t r = 0, bit = (int64_t)1 << 40;
    while (bit > v) bit >>= 2;
    while (bit) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return (int)r;
}

int64_t Sq(int64_t v) { return v * v; }

bool InCircle(int x, int y, int cx, int cy, int r) { return Sq(x - cx) + Sq(y - cy) < Sq(r); }

// The C library's generator rule, kept here so that the pictures never
// depend on the host's rand().
struct Lcg {
    uint32_t s;
    int Next() {
        s = s * 214013u + 2531011u;
        return (int)((s >> 16) & 0x7FFF);
    }
};

void PutLE16(std::vector<uint8_t>* p, uint32_t v) {
    p->push_back((uint8_t)v);
    p->push_back((uint8_t)(v >> 8));
}

void PutLE32(std::vector<uint8_t>* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p->push_back((uint8_t)(v >> (8 * i)));
}

// File and information headers of a bottom-up BMP.
std::vector<uint8_t> BmpHead(int w, int h, int iBits, uint32_t cbPalette, uint32_t cbPixels) {
    std::vector<uint8_t> ab;
    uint32_t dwOffset = 54 + cbPalette;
    ab.push_back('B');
    ab.push_back('M');
    PutLE32(&ab, dwOffset + cbPixels);
    PutLE32(&ab, 0);
    PutLE32(&ab, dwOffset);
    PutLE32(&ab, 40);
    PutLE32(&ab, (uint32_t)w);
    PutLE32(&ab, (uint32_t)h);
    PutLE16(&ab, 1);
    PutLE16(&ab, (uint32_t)iBits);
    PutLE32(&ab, 0);  // uncompressed
    PutLE32(&ab, cbPixels);
    PutLE32(&ab, 2835);
    PutLE32(&ab, 2835);
    PutLE32(&ab, iBits == 8 ? 256 : 0);
    PutLE32(&ab, 0);
    return ab;
}

std::vector<uint8_t> Bmp24(Canvas& c) {
    uint32_t cbRow = ((uint32_t)c.w * 3 + 3) & ~3u;
    std::vector<uint8_t> ab = BmpHead(c.w, c.h, 24, 0, cbRow * (uint32_t)c.h);
    for (int y = c.h - 1; y >= 0; y--) {
        size_t start = ab.size();
        for (int x = 0; x < c.w; x++) {
            RGB p = c.at(x, y);
            ab.push_back((uint8_t)Clamp255(p.b));
            ab.push_back((uint8_t)Clamp255(p.g));
            ab.push_back((uint8_t)Clamp255(p.r));
        }
        ab.resize(start + cbRow, 0);
    }
    return ab;
}

// An 8-bit picture with the grey palette: index i is grey i. The canvas's
// red channel is the index.
std::vector<uint8_t> Bmp8Grey(Canvas& c) {
    uint32_t cbRow = ((uint32_t)c.w + 3) & ~3u;
    std::vector<uint8_t> ab = BmpHead(c.w, c.h, 8, 1024, cbRow * (uint32_t)c.h);
    for (int i = 0; i < 256; i++) {
        ab.push_back((uint8_t)i);
        ab.push_back((uint8_t)i);
        ab.push_back((uint8_t)i);
        ab.push_back(0);
    }
    for (int y = c.h - 1; y >= 0; y--) {
        size_t start = ab.size();
        for (int x = 0; x < c.w; x++) ab.push_back((uint8_t)Clamp255(c.at(x, y).r));
        ab.resize(start + cbRow, 0);
    }
    return ab;
}

// ---- backgrounds ----

Canvas Day() {
    Canvas c(640, 480);
    const RGB sky0{70, 130, 225}, sky1{250, 205, 160};
    const RGB farHill{120, 175, 95}, nearHill{65, 135, 60}, sun{255, 244, 190};
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            RGB p = Mix(sky0, sky1, y * 256 / 330 > 256 ? 256 : y * 256 / 330);
            int64_t d2 = Sq(x - 500) + Sq(y - 95);
            if (d2 < Sq(44)) {
                p = sun;
            } else if (d2 < Sq(90)) {
                p = Mix(p, sun, (90 - ISqrt(d2)) * 256 / 46 / 2);
            }
            // Two clouds of three overlapping circles each.
            if (InCircle(x, y, 130, 80, 28) || InCircle(x, y, 165, 70, 34) || InCircle(x, y, 200, 84, 24) ||
                InCircle(x, y, 330, 140, 20) || InCircle(x, y, 356, 132, 26) || InCircle(x, y, 384, 142, 18)) {
                p = Mix(p, RGB{255, 255, 255}, 220);
            }
            if (y >= 300 + Sq(x - 180) / 320)
                p = Mix(farHill, RGB{90, 150, 80}, (y - 300) * 256 / 180 > 256 ? 256 : (y - 300) * 256 / 180);
            if (y >= 345 + Sq(x - 470) / 260) {
                p = nearHill;
                // Furrows every 12 rows, darker further down.
                if (y % 12 < 2) p = Mix(nearHill, RGB{30, 80, 30}, 128);
            }
            c.at(x, y) = p;
        }
    }
    return c;
}

Canvas Evening() {
    Canvas c(640, 480);
    const RGB sky0{18, 20, 62}, sky1{150, 70, 120};
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            RGB p = Mix(sky0, sky1, y * 256 / 380 > 256 ? 256 : y * 256 / 380);
            // A crescent: a disc with a slightly shifted disc taken out.
            if (InCircle(x, y, 130, 92, 36) && !InCircle(x, y, 146, 84, 32)) p = RGB{250, 244, 205};
            c.at(x, y) = p;
        }
    }
    Lcg rng{12345};
    for (int i = 0; i < 140; i++) {
        int x = rng.Next() % 640, y = rng.Next() % 280;
        c.at(x, y) = RGB{255, 255, 240};
        if (i % 4 == 0 && x > 0 && x < 639 && y > 0) {
            c.at(x - 1, y) = c.at(x + 1, y) = c.at(x, y - 1) = c.at(x, y + 1) = RGB{150, 150, 170};
        }
    }
    // A row of buildings with lit windows.
    int x0 = 0;
    while (x0 < 640) {
        int bw = 50 + rng.Next() % 60, top = 250 + rng.Next() % 130;
        RGB wall{28 + rng.Next() % 12, 28 + rng.Next() % 12, 44 + rng.Next() % 16};
        for (int y = top; y < 480; y++) {
            for (int x = x0; x < x0 + bw && x < 640; x++) {
                RGB p = wall;
                int wx = (x - x0 - 6) % 14, wy = (y - top - 8) % 18;
                if (x - x0 >= 6 && x < x0 + bw - 6 && y - top >= 8 && y < 440 && wx < 8 && wy < 10) {
                    // Each window lit or not as a whole.
                    uint32_t k = (uint32_t)((x - x0 - 6) / 14 * 31 + (y - top - 8) / 18 * 17 + x0);
                    if ((k * 2654435761u >> 28) % 3 != 0) p = RGB{250, 208, 120};
                }
                c.at(x, y) = p;
            }
        }
        x0 += bw + 4;
    }
    for (int y = 440; y < 480; y++) {
        for (int x = 0; x < 640; x++) c.at(x, y) = RGB{38, 36, 48};
    }
    return c;
}

// ---- characters: a shape decides per point whether it is inside and its
// colour; the mask is sampled 4 x 4 per pixel for soft edges ----

typedef bool (*PFNSHAPE)(int x4, int y4, RGB* pc);  // coordinates in quarter pixels

bool Girl(int x4, int y4, RGB* pc) {
    int x = x4 / 4, y = y4 / 4;
    const RGB skin{250, 222, 196}, hair{112, 58, 34}, dress{205, 42, 70}, eye{40, 32, 36};
    int64_t dHead = Sq(x4 - 640) + Sq(y4 - 440);
    if (dHead < Sq(220)) {
        *pc = skin;
        if (InCircle(x, y, 138, 116, 7) || InCircle(x, y, 182, 116, 7)) *pc = eye;
        if (y >= 140 && y < 144 && x > 148 && x < 172) *pc = RGB{190, 80, 90};
        if (y < 100 || (y < 130 && (x < 112 || x > 208))) *pc = hair;
        return true;
    }
    // Hair falling to the shoulders behind the head.
    if (InCircle(x4, y4, 640, 400, 255) || (y > 100 && y < 230 && ((x > 92 && x < 122) || (x > 198 && x < 228)))) {
        *pc = hair;
        return true;
    }
    if (y >= 160 && y < 200 && x >= 146 && x < 174) {
        *pc = skin;
        return true;
    }
    if (y4 >= 4 * 190) {
        int64_t hw4 = 4 * 40 + (int64_t)(y4 - 4 * 190) * 90 / 290;
        if (x4 >= 640 - hw4 && x4 < 640 + hw4) {
            *pc = dress;
            if (x4 > 640 + hw4 / 2) *pc = Mix(dress, RGB{80, 10, 30}, 100);
            if (y % 40 < 3) *pc = Mix(dress, RGB{255, 255, 255}, 90);
            return true;
        }
    }
    return false;
}

bool Boy(int x4, int y4, RGB* pc) {
    int x = x4 / 4, y = y4 / 4;
    const RGB skin{236, 200, 164}, hair{34, 34, 46}, coat{48, 82, 176}, shirt{232, 232, 236};
    if (InCircle(x4, y4, 640, 500, 200)) {
        *pc = skin;
        if (InCircle(x, y, 142, 128, 6) || InCircle(x, y, 178, 128, 6)) *pc = RGB{30, 30, 40};
        if (y >= 150 && y < 153 && x > 150 && x < 170) *pc = RGB{150, 70, 60};
        if (y < 105) *pc = hair;
        return true;
    }
    // Spiky hair: a saw edge above the head.
    if (y >= 50 && y < 110 && x >= 104 && x < 216) {
        int tooth = (x - 104) % 16;
        int edge = 50 + (tooth < 8 ? 8 - tooth : tooth - 8) * 3;
        if (y >= edge) {
            *pc = hair;
            return true;
        }
    }
    if (y >= 170 && y < 210 && x >= 145 && x < 175) {
        *pc = skin;
        return true;
    }
    if (y >= 205) {
        int hw = y < 240 ? 60 + (y - 205) * 40 / 35 : 100;
        if (x >= 160 - hw && x < 160 + hw) {
            *pc = coat;
            if (x >= 148 && x < 172 && y < 420) *pc = shirt;
            if (x >= 156 && x < 164 && y >= 215 && y < 330) *pc = RGB{180, 30, 40};
            if (x < 160 - hw + 12 || x >= 160 + hw - 12) *pc = Mix(coat, RGB{10, 20, 60}, 110);
            return true;
        }
    }
    return false;
}

// The sprite (outside the shape an obvious magenta, which a working mask
// never lets through) and its mask.
void Character(PFNSHAPE pfn, Canvas* pSprite, Canvas* pMask) {
    for (int y = 0; y < pSprite->h; y++) {
        for (int x = 0; x < pSprite->w; x++) {
            RGB c{255, 0, 255};
            int n = 0;
            for (int sy = 0; sy < 4; sy++) {
                for (int sx = 0; sx < 4; sx++) {
                    RGB s;
                    if (pfn(4 * x + sx, 4 * y + sy, &s)) {
                        n++;
                        if (n == 1 || (sx == 1 && sy == 1)) c = s;
                    }
                }
            }
            pSprite->at(x, y) = c;
            int m = 255 - n * 255 / 16;
            pMask->at(x, y) = RGB{m, m, m};
        }
    }
}

// ---- rules and full-screen blend pictures ----

Canvas RuleWipe() {
    Canvas c(640, 480);
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            int v = x * 255 / 639 * 3 / 4 + y * 255 / 479 / 4;
            c.at(x, y) = RGB{v, v, v};
        }
    }
    return c;
}

Canvas RuleCentre() {
    Canvas c(640, 480);
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            // The corners lie 400 pixels from the centre.
            int d = ISqrt(Sq(x - 320) + Sq(y - 240));
            int v = 255 - (d > 400 ? 400 : d) * 255 / 400;
            c.at(x, y) = RGB{v, v, v};
        }
    }
    return c;
}

Canvas Tint() {
    Canvas c(640, 480);
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            int d = ISqrt(Sq(x - 320) + Sq(y - 240));
            int k = 256 - d * 150 / 400;
            c.at(x, y) = RGB{255 * k / 256, 222 * k / 256, 170 * k / 256};
        }
    }
    return c;
}

Canvas Glow() {
    Canvas c(640, 480);
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            int d = ISqrt(Sq(x - 470) + Sq(y - 110));
            int i = d >= 330 ? 0 : (330 - d) * 230 / 330;
            c.at(x, y) = RGB{i, i * 3 / 4, i / 3};
        }
    }
    return c;
}

// ---- the message window ----

#define MSG_BUTTON_W 56
#define MSG_BUTTON_H 20

// The icon of message-window button k (menu, hide, backlog, skip) at
// (x, y) of its plate.
bool ButtonIcon(int k, int x, int y) {
    const int cx = x - MSG_BUTTON_W / 2, cy = y - MSG_BUTTON_H / 2;
    switch (k) {
    case 0:  // three bars
        return cx >= -9 && cx <= 9 && (cy == -5 || cy == -4 || cy == 0 || cy == 1 || cy == 5 || cy == 6);
    case 1:  // one bar: hide
        return cx >= -9 && cx <= 9 && (cy == 0 || cy == 1);
    case 2:  // lines of a page, the last one short
        return cx >= -9 && ((cy == -5 || cy == -1 || cy == 3) ? cx <= 9 : (cy == 7 && cx <= 1));
    default: {  // two triangles pointing right
        int ax = cx + 8, bx = cx;
        bool a = ax >= 0 && ax <= 7 && cy >= -6 + ax * 6 / 7 && cy <= 6 - ax * 6 / 7;
        bool b = bx >= 0 && bx <= 7 && cy >= -6 + bx * 6 / 7 && cy <= 6 - bx * 6 / 7;
        return a || b;
    }
    }
}

bool InPlate(int x, int y) {
    // Rounded corners: a quarter circle of radius 4.
    int dx = x < 4 ? 4 - x : (x >= MSG_BUTTON_W - 4 ? x - (MSG_BUTTON_W - 5) : 0);
    int dy = y < 4 ? 4 - y : (y >= MSG_BUTTON_H - 4 ? y - (MSG_BUTTON_H - 5) : 0);
    return dx * dx + dy * dy <= 16;
}

// One button plate with its icon.
void Plate(Canvas* pc, int x0, int y0, int k, RGB face, RGB edge, RGB icon) {
    for (int y = 0; y < MSG_BUTTON_H; y++) {
        for (int x = 0; x < MSG_BUTTON_W; x++) {
            if (!InPlate(x, y)) continue;
            bool bEdge = !InPlate(x - 1, y) || !InPlate(x + 1, y) || !InPlate(x, y - 1) || !InPlate(x, y + 1);
            pc->at(x0 + x, y0 + y) = ButtonIcon(k, x, y) ? icon : (bEdge ? edge : Mix(face, edge, y * 256 / 40));
        }
    }
}

// The window: a dark panel with a light top edge, the four plates at rest
// at its top right.
Canvas MessageWindow() {
    Canvas c(640, 158);
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            RGB p = Mix(RGB{18, 24, 60}, RGB{6, 8, 24}, y * 256 / c.h);
            if (y == 24 || y == 25) p = RGB{150, 170, 230};
            c.at(x, y) = p;
        }
    }
    for (int k = 0; k < 4; k++) Plate(&c, 392 + 60 * k, 2, k, RGB{40, 52, 100}, RGB{110, 130, 200}, RGB{170, 185, 230});
    return c;
}

// A plate as it looks under the mouse (k = 0..2) or lit (k = 3).
Canvas ButtonHover(int k) {
    Canvas c(MSG_BUTTON_W, MSG_BUTTON_H);
    if (k == 3)
        Plate(&c, 0, 0, k, RGB{230, 140, 40}, RGB{255, 220, 150}, RGB{255, 255, 255});
    else
        Plate(&c, 0, 0, k, RGB{90, 110, 190}, RGB{200, 215, 255}, RGB{255, 255, 255});
    return c;
}

// The click map: black on the plate, white at its rounded corners.
Canvas ButtonMap() {
    Canvas c(MSG_BUTTON_W, MSG_BUTTON_H);
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) c.at(x, y) = InPlate(x, y) ? RGB{0, 0, 0} : RGB{255, 255, 255};
    }
    return c;
}

// The glow over a hovered plate, shown at the pulse's opacity.
Canvas ButtonGlow() {
    Canvas c(MSG_BUTTON_W, MSG_BUTTON_H);
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            int d = ISqrt(Sq((x - MSG_BUTTON_W / 2) * 2) + Sq((y - MSG_BUTTON_H / 2) * 5));
            int i = d >= 60 ? 0 : (60 - d) * 255 / 60;
            c.at(x, y) = RGB{Clamp255(120 + i), Clamp255(120 + i), Clamp255(60 + i)};
        }
    }
    return c;
}

// ---- the effects scene: a colourful picture and two sprites ----

// A colour wheel's hues across, from white at the top through full colour to
// black at the bottom, with a grey strip and three discs; every effect shows
// on it.
Canvas Colours() {
    Canvas c(320, 240);
    const RGB aHue[7] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255},
                         {0, 0, 255}, {255, 0, 255}, {255, 0, 0}};
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            const int seg = x * 6 / c.w, t = (x * 6 % c.w) * 256 / c.w;
            RGB p = Mix(aHue[seg], aHue[seg + 1], t);
            if (y < 120)
                p = Mix(RGB{255, 255, 255}, p, y * 256 / 120);
            else
                p = Mix(p, RGB{0, 0, 0}, (y - 120) * 256 / 130);
            if (y >= 200) p = RGB{x * 255 / 319, x * 255 / 319, x * 255 / 319};
            if (InCircle(x, y, 70, 100, 30)) p = RGB{250, 250, 250};
            if (InCircle(x, y, 160, 100, 30)) p = RGB{20, 20, 20};
            if (InCircle(x, y, 250, 100, 30)) p = RGB{200, 120, 40};
            c.at(x, y) = p;
        }
    }
    return c;
}

// A 96 x 96 sprite: a square with a frame, or a disc on a dark ground.
Canvas Badge(RGB inner, RGB outer, bool bDisc) {
    Canvas c(96, 96);
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            bool bIn = bDisc ? InCircle(x, y, 48, 48, 40) : (x >= 8 && x < 88 && y >= 8 && y < 88);
            c.at(x, y) = bIn ? Mix(inner, RGB{255, 255, 255}, (x + y) / 4) : outer;
        }
    }
    return c;
}

}  // namespace

std::vector<QPFINPUT> SamplePictureEntries() {
    std::vector<QPFINPUT> a;
    auto Add = [&](const char* szName, std::vector<uint8_t> ab) { a.push_back(QPFINPUT{szName, std::move(ab), true}); };
    Canvas day = Day(), evening = Evening();
    Add("cg\\bg01.bmp", Bmp24(day));
    Add("cg\\bg02.bmp", Bmp24(evening));
    Canvas sprite(320, 480), mask(320, 480);
    Character(Girl, &sprite, &mask);
    Add("cg\\ch01.bmp", Bmp24(sprite));
    Add("cg\\ch01m.bmp", Bmp8Grey(mask));
    Character(Boy, &sprite, &mask);
    Add("cg\\ch02.bmp", Bmp24(sprite));
    Add("cg\\ch02m.bmp", Bmp8Grey(mask));
    Canvas wipe = RuleWipe(), centre = RuleCentre(), tint = Tint(), glow = Glow();
    Add("cg\\rule01.bmp", Bmp8Grey(wipe));
    Add("cg\\rule02.bmp", Bmp8Grey(centre));
    Add("cg\\tint.bmp", Bmp24(tint));
    Add("cg\\glow.bmp", Bmp24(glow));
    Canvas window = MessageWindow(), map = ButtonMap(), buttonglow = ButtonGlow();
    Add("cg\\msgwin.bmp", Bmp24(window));
    Add("cg\\msgmap.bmp", Bmp24(map));
    Add("cg\\msgglow.bmp", Bmp24(buttonglow));
    const char* const aszButton[4] = {"cg\\msgbtn0.bmp", "cg\\msgbtn1.bmp", "cg\\msgbtn2.bmp", "cg\\msgskip.bmp"};
    for (int k = 0; k < 4; k++) {
        Canvas hover = ButtonHover(k);
        Add(aszButton[k], Bmp24(hover));
    }
    Canvas colours = Colours(), red = Badge(RGB{200, 30, 40}, RGB{60, 10, 10}, false),
           blue = Badge(RGB{30, 60, 210}, RGB{10, 10, 50}, true);
    Add("cg\\fx01.bmp", Bmp24(colours));
    Add("cg\\fx02.bmp", Bmp24(red));
    Add("cg\\fx03.bmp", Bmp24(blue));
    for (QPFINPUT& e : SampleScreenPictureEntries()) a.push_back(std::move(e));
    for (QPFINPUT& e : SampleSavePictureEntries()) a.push_back(std::move(e));
    for (QPFINPUT& e : SampleOptionPictureEntries()) a.push_back(std::move(e));
    for (QPFINPUT& e : SampleBacklogPictureEntries()) a.push_back(std::move(e));
    for (QPFINPUT& e : SampleExtrasPictureEntries()) a.push_back(std::move(e));
    for (QPFINPUT& e : SampleStoryPictureEntries()) a.push_back(std::move(e));
    for (QPFINPUT& e : SampleGalleryPictureEntries()) a.push_back(std::move(e));
    return a;
}

bool SampleBuildPicturePack(std::vector<uint8_t>* pPack, std::string* pErr) {
    return QpfBuild(SamplePictureEntries(), pPack, pErr);
}
