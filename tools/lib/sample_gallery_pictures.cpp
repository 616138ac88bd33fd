// The gallery's pictures. The event pictures are drawn cheaply, rows of one
// colour with a frame and the name in large letters, so that 197 of them
// build fast and pack small; every name comes from the gallery's own list.
#include "tools/lib/sample_gallery_pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "screens/cg_tables.h"
#include "tools/lib/sample_draw.h"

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
const uint32_t kaPrefixColour[CG_PREFIXES] = {0xC04048, 0xD070A8, 0x48A058, 0x7050B8,
                                              0xD08838, 0x309898, 0x4068C8};

std::string Name(const char* szFile) { return std::string(kDir) + szFile; }

int PrefixIndex(const char* szName) {
    for (int k = 0; k < CG_PREFIXES; k++) {
        const size_t n = strlen(kaszCgPrefix[k]);
        if (strncmp(szName, kaszCgPrefix[k], n) == 0 && szName[n] == '_') return k;
    }
    return 0;
}

// A picture name in the block font, in capitals; the font has no '_', which
// is drawn as a bar on the base line.
void NameLabel(Pic* p, const char* sz, int cx, int cy, int s, uint32_t c) {
    const int x0 = cx - LabelWidth(sz, s) / 2, y0 = cy - 7 * s / 2;
    for (int i = 0; sz[i]; i++) {
        const int x = x0 + i * 6 * s;
        if (sz[i] == '_') {
            for (int y = y0 + 6 * s; y < y0 + 7 * s; y++) {
                for (int dx = 0; dx < 5 * s; dx++) p->Set(x + dx, y, c);
            }
            continue;
        }
        const char one[2] = {(char)(sz[i] >= 'a' && sz[i] <= 'z' ? sz[i] - 'a' + 'A' : sz[i]), 0};
        Label(p, one, x + 5 * s / 2, cy, s, c);
    }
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

// A BMP with the picture's own palette, in as few bits as its colours need
// (1, 4 or 8): the event pictures then hold a sixth of a 24-bit picture's
// bytes and the 197 of them pack quickly. More than 256 colours: 24 bits.
std::vector<uint8_t> BmpIndexed(const Pic& p) {
    std::vector<uint32_t> aPal;
    std::vector<uint8_t> abIndex(p.a.size());
    uint32_t cLast = 0xFFFFFFFF;
    uint8_t bLast = 0;
    for (size_t i = 0; i < p.a.size(); i++) {
        const uint32_t c = p.a[i];
        if (c != cLast) {
            const size_t k = (size_t)(std::find(aPal.begin(), aPal.end(), c) - aPal.begin());
            if (k == aPal.size()) {
                if (k == 256) return Bmp(p);
                aPal.push_back(c);
            }
            bLast = (uint8_t)k;
            cLast = c;
        }
        abIndex[i] = bLast;
    }
    const int iBits = aPal.size() <= 2 ? 1 : (aPal.size() <= 16 ? 4 : 8);
    const uint32_t cbRow = (((uint32_t)p.w * iBits + 31) / 32) * 4, cbPal = 4 * (uint32_t)aPal.size();
    std::vector<uint8_t> ab = {'B', 'M'};
    PutLE(&ab, 54 + cbPal + cbRow * (uint32_t)p.h, 4);
    PutLE(&ab, 0, 4);
    PutLE(&ab, 54 + cbPal, 4);
    PutLE(&ab, 40, 4);
    PutLE(&ab, (uint32_t)p.w, 4);
    PutLE(&ab, (uint32_t)p.h, 4);
    PutLE(&ab, 1, 2);
    PutLE(&ab, (uint32_t)iBits, 2);
    PutLE(&ab, 0, 4);  // uncompressed
    PutLE(&ab, cbRow * (uint32_t)p.h, 4);
    PutLE(&ab, 2835, 4);
    PutLE(&ab, 2835, 4);
    PutLE(&ab, (uint32_t)aPal.size(), 4);
    PutLE(&ab, 0, 4);
    for (uint32_t c : aPal) PutLE(&ab, c, 4);  // blue, green, red, 0
    for (int y = p.h - 1; y >= 0; y--) {
        const size_t iRow = ab.size();
        ab.resize(iRow + cbRow, 0);
        const uint8_t* pb = abIndex.data() + (size_t)y * p.w;
        for (int x = 0; x < p.w; x++) {
            // The leftmost pixel in the highest bits.
            const int iBit = x * iBits;
            ab[iRow + iBit / 8] |= (uint8_t)(pb[x] << (8 - iBits - iBit % 8));
        }
    }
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

// A full-size event picture: the name large, its page, slot and variant below.
Pic EventPicture(const char* szName, int p, int s, int v, int n) {
    const uint32_t c = kaPrefixColour[PrefixIndex(szName)];
    Pic pic = Shaded(640, 480, c, 8, Shade(c, 420), 12);
    NameLabel(&pic, szName, 320, 200, 6, kInk);
    char sz[48];
    snprintf(sz, sizeof(sz), "PAGE %d  SLOT %d  %d/%d", p, s, v + 1, n);
    Label(&pic, sz, 320, 290, 3, Shade(kInk, 200));
    return pic;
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
                a.push_back(QPFINPUT{Row(kCgTables.aszPath[i]), BmpIndexed(EventPicture(sName.c_str(), p, s, v, n)), true});
            }
        }
    }
    // Not a slot's first picture: the fantasy-scene menu shows it.
    o.Add("cg\\ev_s\\dalvi_lh1a.bmp", Thumbnail("dalvi_lh1a"));
    return a;
}
