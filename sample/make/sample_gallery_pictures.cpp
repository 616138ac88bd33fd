// The gallery's pictures. The event pictures are drawn cheaply, rows of one
// colour with a frame and the name in large letters, so that 197 of them
// build fast and pack small; every name comes from the gallery's own list.
#include "sample/make/sample_gallery_pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "screens/cg_tables.h"
#include "sample/make/sample_draw.h"

namespace {

const char* const kDir = "cg\\tip\\cgmode\\";
// Sizes: thumbnails fill a grid cell; the titles stand at (52, 16); the
// arrows at (588, 141) and (9, 141); the digits are 28 apart.
constexpr int kThumbW = 120, kThumbH = 90;
constexpr int kTitleW = 300, kTitleH = 40;
constexpr int kArrowW = 44, kArrowH = 200;
constexpr int kDigitW = 28, kDigitH = 40;
const int kNextX = 588, kPrevX = 9, kArrowY = 141;

// Each name prefix's colour, in the order of the prefixes.
const uint32_t kaPrefixColour[CG_PREFIXES] = {0xC04048, 0xD070A8, 0x48A058, 0x7050B8, 0xD08838, 0x309898, 0x4068C8};

std::string Name(const char* szFile) { return std::string(kDir) + szFile; }

int PrefixIndex(const char* szName) {
    for (int k = 0; k < CG_PREFIXES; k++) {
        const size_t n = strlen(kaszCgPrefix[k]);
        if (strncmp(szName, kaszCgPrefix[k], n) == 0 && szName[n] == '_') return k;
    }
    return 0;
}

// Text in the block font, in capitals, centred on (cx, cy) with s pixels a
// dot: fnSet(x, y) for every pixel of a dot. The font has no '_', which is
// drawn as a bar on the base line.
template <typename F>
void TextDots(const char* sz, int cx, int cy, int s, F fnSet) {
    const int x0 = cx - LabelWidth(sz, s) / 2, y0 = cy - 7 * s / 2;
    for (int i = 0; sz[i]; i++) {
        const char ch = sz[i] >= 'a' && sz[i] <= 'z' ? (char)(sz[i] - 'a' + 'A') : sz[i];
        const char* g = ch == '_' ? "                              #####" : Glyph(ch);
        for (int r = 0; g && r < 7; r++) {
            for (int c = 0; c < 5; c++) {
                if (g[r * 5 + c] != '#') continue;
                for (int dy = 0; dy < s; dy++) {
                    for (int dx = 0; dx < s; dx++) fnSet(x0 + (i * 6 + c) * s + dx, y0 + r * s + dy);
                }
            }
        }
    }
}

void NameLabel(Pic* p, const char* sz, int cx, int cy, int s, uint32_t c) {
    TextDots(sz, cx, cy, s, [&](int x, int y) { p->Set(x, y, c); });
}

// Rows of one colour each, from c lightened at the top to c darkened at the
// bottom in iBands bands, and a frame of width f.
Pic Shaded(int w, int h, uint32_t c, int f, uint32_t rim, int iBands = 32) {
    Pic p(w, h);
    for (int y = 0; y < h; y++) {
        const uint32_t row = (y < f || y >= h - f) ? rim : Shade(c, 300 - 200 * (y * iBands / h) / iBands);
        std::fill(p.a.begin() + (std::ptrdiff_t)y * w, p.a.begin() + (std::ptrdiff_t)(y + 1) * w, row);
        if (y >= f && y < h - f) {
            for (int x = 0; x < f; x++) {
                p.Set(x, y, rim);
                p.Set(w - 1 - x, y, rim);
            }
        }
    }
    return p;
}

// A triangle pointing left or right in the middle of an arrow plate.
void ArrowMark(Pic* p, bool bRight, uint32_t c) {
    for (int r = 0; r <= 14; r++) {
        const int x = bRight ? 14 + r : 29 - r;
        for (int y = kArrowH / 2 - 14 + r; y <= kArrowH / 2 + 14 - r; y++) p->Set(x, y, c);
    }
}

Pic ArrowPlate(bool bRight, uint32_t face, uint32_t rim, uint32_t ink) {
    Pic p = Plate(kArrowW, kArrowH, 0, 0, kArrowW, kArrowH, face, rim, "", ink, 2);
    ArrowMark(&p, bRight, ink);
    return p;
}

void PutLE(std::vector<uint8_t>* p, uint32_t v, int n) {
    for (int i = 0; i < n; i++) p->push_back((uint8_t)(v >> (8 * i)));
}

// A full-size event picture as a 4-bit BMP, drawn straight into its rows:
// bands of its prefix's colour from light to dark, a frame, the name large
// and its page, slot and variant below. A sixth of a 24-bit picture's
// bytes, so the 197 of them build and pack quickly.
std::vector<uint8_t> EventPicture(const char* szName, int p, int s, int v, int n) {
    constexpr int w = 640, h = 480, kBands = 12, kFrame = 8;
    constexpr uint32_t cbRow = w / 2;
    enum { RIM = 0, BAND = 1, INK = BAND + kBands, DIM_INK, COLOURS };
    const uint32_t c = kaPrefixColour[PrefixIndex(szName)];
    uint32_t aPal[COLOURS];
    aPal[RIM] = Shade(c, 420);
    for (int b = 0; b < kBands; b++) aPal[BAND + b] = Shade(c, 300 - 200 * b / kBands);
    aPal[INK] = kInk;
    aPal[DIM_INK] = Shade(kInk, 200);
    std::vector<uint8_t> ab = {'B', 'M'};
    const uint32_t cbHead = 54 + 4 * COLOURS;
    PutLE(&ab, cbHead + cbRow * h, 4);
    PutLE(&ab, 0, 4);
    PutLE(&ab, cbHead, 4);
    PutLE(&ab, 40, 4);
    PutLE(&ab, w, 4);
    PutLE(&ab, h, 4);
    PutLE(&ab, 1, 2);
    PutLE(&ab, 4, 2);
    PutLE(&ab, 0, 4);  // uncompressed
    PutLE(&ab, cbRow * h, 4);
    PutLE(&ab, 2835, 4);
    PutLE(&ab, 2835, 4);
    PutLE(&ab, COLOURS, 4);
    PutLE(&ab, 0, 4);
    for (uint32_t k : aPal) PutLE(&ab, k, 4);  // blue, green, red, 0
    ab.resize(cbHead + cbRow * h);
    uint8_t* pbPixels = ab.data() + cbHead;
    // Top row y is stored at row h - 1 - y; the left pixel of a byte is its high half.
    auto Set = [&](int x, int y, int k) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t& b = pbPixels[(size_t)(h - 1 - y) * cbRow + x / 2];
        b = (uint8_t)(x & 1 ? (b & 0xF0) | k : (b & 0x0F) | k << 4);
    };
    for (int y = 0; y < h; y++) {
        const int k = y < kFrame || y >= h - kFrame ? RIM : BAND + y * kBands / h;
        uint8_t* pb = pbPixels + (size_t)(h - 1 - y) * cbRow;
        memset(pb, k * 0x11, cbRow);
        memset(pb, RIM * 0x11, kFrame / 2);
        memset(pb + cbRow - kFrame / 2, RIM * 0x11, kFrame / 2);
    }
    TextDots(szName, 320, 200, 6, [&](int x, int y) { Set(x, y, INK); });
    char sz[48];
    snprintf(sz, sizeof(sz), "PAGE %d  SLOT %d  %d/%d", p, s, v + 1, n);
    TextDots(sz, 320, 290, 3, [&](int x, int y) { Set(x, y, DIM_INK); });
    return ab;
}

// The name tables' rows, ended within their size.
template <size_t N>
std::string Row(const char (&sz)[N]) {
    return std::string(sz, strnlen(sz, N));
}

void Blit(Pic* pd, const Pic& s, int x0, int y0) {
    for (int y = 0; y < s.h; y++) {
        for (int x = 0; x < s.w; x++) pd->Set(x0 + x, y0 + y, s.a[(size_t)y * s.w + x]);
    }
}

// The gallery's background: the grid's empty frames, the share's sign and,
// for the gallery, the page arrows at rest (their hover pictures show only
// under the mouse).
Pic Background(bool bArrows) {
    Pic p = Shaded(640, 480, 0x182040, 0, 0);
    for (int s = 0; s < CG_SLOTS; s++) {
        const int x0 = 65 + 129 * (s % 4) + (s % 4 >= 2 ? 2 : 0), y0 = 121 + 99 * (s / 4);
        for (int y = y0 - 3; y < y0 + kThumbH + 3; y++) {
            for (int x = x0 - 3; x < x0 + kThumbW + 3; x++) {
                const bool bIn = x >= x0 && x < x0 + kThumbW && y >= y0 && y < y0 + kThumbH;
                p.Set(x, y, bIn ? 0x0C1020 : 0x4A5A80);
            }
        }
        Label(&p, "?", x0 + kThumbW / 2, y0 + kThumbH / 2, 4, 0x303C60);
    }
    Label(&p, "SEEN", 425, 68, 2, kRim);
    Label(&p, "%", 578, 68, 5, kInk);
    if (bArrows) {
        Blit(&p, ArrowPlate(true, 0x101828, 0x4A5A80, 0x6070A0), kNextX, kArrowY);
        Blit(&p, ArrowPlate(false, 0x101828, 0x4A5A80, 0x6070A0), kPrevX, kArrowY);
    }
    return p;
}

void Title(Out* o, const char* szFile, const char* szMask, const char* szLabel) {
    o->Add(Name(szFile), Plate(kTitleW, kTitleH, 0, 0, kTitleW, kTitleH, kFace, kRim, szLabel, kInk, 3));
    o->Add(Name(szMask), PlateMask(kTitleW, kTitleH, 0, 0, kTitleW, kTitleH));
}

// A digit in white and its mask, black on the digit's strokes only.
void Digits(Out* o) {
    for (int d = 0; d < 10; d++) {
        const char sz[2] = {(char)('0' + d), 0};
        Pic pic(kDigitW, kDigitH, 0), mask(kDigitW, kDigitH, 0xFFFFFF);
        Label(&pic, sz, kDigitW / 2, kDigitH / 2, 5, kInk);
        Label(&mask, sz, kDigitW / 2, kDigitH / 2, 5, 0);
        char szName[16];
        snprintf(szName, sizeof(szName), "%d.bmp", d);
        o->Add(Name(szName), pic);
        snprintf(szName, sizeof(szName), "%d_m.bmp", d);
        o->Add(Name(szName), mask);
    }
}

// A slot's thumbnail: its prefix's colour, the name over two lines.
Pic Thumbnail(const char* szName) {
    const uint32_t c = kaPrefixColour[PrefixIndex(szName)];
    Pic p = Shaded(kThumbW, kThumbH, c, 3, Shade(c, 420));
    const char* pUnder = strchr(szName, '_');
    const std::string sHead(szName, pUnder ? (size_t)(pUnder - szName + 1) : strlen(szName));
    NameLabel(&p, sHead.c_str(), kThumbW / 2, 30, 2, kInk);
    if (pUnder) NameLabel(&p, pUnder + 1, kThumbW / 2, 60, 2, kInk);
    return p;
}

}  // namespace

std::vector<QPFINPUT> SampleGalleryPictureEntries() {
    std::vector<QPFINPUT> a;
    Out o{&a};
    o.Add(Name("bg.bmp"), Background(true));
    o.Add(Name("bg2.bmp"), Background(false));
    Title(&o, "cg.bmp", "cg_m.bmp", "CG GALLERY");
    Title(&o, "kaisou.bmp", "kaisou_m.bmp", "RECOLLECTION");
    Title(&o, "mousou.bmp", "mousou_m.bmp", "FANTASY SCENES");
    for (bool bRight : {true, false}) {
        const std::string b = bRight ? "arrow_right" : "arrow_left";
        o.Add(Name((b + ".bmp").c_str()), ArrowPlate(bRight, kHoverFace, kHoverRim, kHoverInk));
        o.Add(Name((b + "_m.bmp").c_str()), PlateMask(kArrowW, kArrowH, 0, 0, kArrowW, kArrowH));
    }
    Digits(&o);
    o.Add("cg\\ev_s\\ev_s_c.bmp", PlateMask(kThumbW, kThumbH, 0, 0, kThumbW, kThumbH));
    Pic light = Shaded(kThumbW, kThumbH, 0xC8C0A0, 4, kHoverRim);
    o.Add("cg\\ev_s\\ev_s_light.bmp", light);
    int i = 0;  // the running index
    for (int p = 0; p < CG_PAGES; p++) {
        for (int s = 0; s < CG_SLOTS; s++) {
            const int n = kCgTables.acVariants[p][s];
            for (int v = 0; v < n; v++, i++) {
                const std::string sName = Row(kCgTables.aszName[i]);
                if (v == 0) o.Add(Row(kCgTables.aszThumbPath[i]), Thumbnail(sName.c_str()));
                a.push_back(QPFINPUT{Row(kCgTables.aszPath[i]), EventPicture(sName.c_str(), p, s, v, n), true});
            }
        }
    }
    // Not a slot's first picture: the fantasy-scene menu shows it.
    o.Add("cg\\ev_s\\dalvi_lh1a.bmp", Thumbnail("dalvi_lh1a"));
    return a;
}
