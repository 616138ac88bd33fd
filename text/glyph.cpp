// The glyph renderer: one character drawn white on black at two or four
// times its size (or at its size), reduced to coverage values, then a dark
// rim opened in the text mask around the strokes and the colour blended
// into the active text layer. Every write stays inside the layer.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/config.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "platform/plat_glyph.h"
#include "text/text.h"

#define MSG_NO_BITMAP "[CreateDIBSection]\nメモリ不足により文字表示に失敗しました。"

PFNGLYPHRASTER pfnGlyphRaster = TextRasterSystem;

// The font description's face and weight, with the height of this call.
bool TextRasterSystem(const uint8_t* pch, int cb, int iHeight, int x, int y, uint8_t* pb, int iSide) {
    PLATFONTDESC fd;
    if (plfTextFont) {
        fd = *plfTextFont;
    } else {
        memset(&fd, 0, sizeof(fd));
        fd.bCharSet = 128;
        CfgSetFontKind(&fd, 1);
    }
    fd.iHeight = iHeight;
    if (plfTextFont) plfTextFont->iHeight = iHeight;
    return PlatDrawGlyph(&fd, pch, cb, x, y, pb, iSide);
}

// ---- the coverage cache ----
// Coverages depend only on the rasteriser, face, weight, size, quality and
// character, so a page of repeating characters is rasterised once per
// character. Direct-mapped, bounded in entries and in bytes.

#define GLYPH_CACHE_SLOTS 4096
#define GLYPH_CACHE_BYTES (8u << 20)

struct GLYPHKEY {
    PFNGLYPHRASTER pfn;
    uint32_t dwGeneration;
    uint32_t dwFaceHash;
    int32_t iWeight;
    int32_t iSize;
    int32_t iFactor;
    uint16_t wChar;
    uint8_t cb;
};

struct GLYPHSLOT {
    GLYPHKEY key;
    uint8_t* pbCoverage;  // iSize x iSize, null when the slot is empty
};

static GLYPHSLOT aGlyphCache[GLYPH_CACHE_SLOTS];
static size_t cbGlyphCacheUsed;

void TextFlushGlyphCache() {
    for (GLYPHSLOT& s : aGlyphCache) {
        free(s.pbCoverage);
        s.pbCoverage = nullptr;
    }
    cbGlyphCacheUsed = 0;
}

static bool KeyEquals(const GLYPHKEY& a, const GLYPHKEY& b) {
    return a.pfn == b.pfn && a.dwGeneration == b.dwGeneration && a.dwFaceHash == b.dwFaceHash &&
           a.iWeight == b.iWeight && a.iSize == b.iSize && a.iFactor == b.iFactor && a.wChar == b.wChar && a.cb == b.cb;
}

static uint32_t KeyHash(const GLYPHKEY& k) {
    uint32_t h = 2166136261u;
    auto Mix = [&](uint32_t v) { h = (h ^ v) * 16777619u; };
    Mix(k.wChar);
    Mix(k.cb);
    Mix((uint32_t)k.iSize);
    Mix((uint32_t)k.iFactor);
    Mix(k.dwFaceHash);
    Mix((uint32_t)k.iWeight);
    Mix(k.dwGeneration);
    return h;
}

static GLYPHKEY MakeKey(const uint8_t* pch, int cb, int s, int f) {
    GLYPHKEY k;
    memset(&k, 0, sizeof(k));
    k.pfn = pfnGlyphRaster;
    k.dwGeneration = PlatGlyphFaceGeneration();
    if (plfTextFont) {
        uint32_t h = 2166136261u;
        for (size_t i = 0; i < sizeof(plfTextFont->szFaceName) && plfTextFont->szFaceName[i]; i++) {
            h = (h ^ (uint8_t)plfTextFont->szFaceName[i]) * 16777619u;
        }
        k.dwFaceHash = h;
        k.iWeight = plfTextFont->iWeight;
    }
    k.iSize = s;
    k.iFactor = f;
    k.cb = (uint8_t)cb;
    k.wChar = (uint16_t)(cb == 2 ? (pch[0] << 8 | pch[1]) : pch[0]);
    return k;
}

// ---- coverage ----

// The coverage of every output pixel (0..16 four-fold, 0..4 two-fold, 0..1
// without oversampling) into pbCov (s x s). False when no bitmap can be had.
static bool ComputeCoverage(const uint8_t* pch, int cb, int s, int f, uint8_t* pbCov) {
    const int iSide = f == 4 ? 4 * s + 64 : 2 * s + 32;
    uint8_t* pb = PlatGlyphBitmap((size_t)iSide * iSide);
    if (!pb) return false;
    memset(pb, 0, (size_t)iSide * iSide);
    const int iHeight = f == 4 ? 4 * s - 4 : (f == 2 ? 2 * s - 2 : s - 1);
    const int iAt = f == 1 ? 0 : 4;
    if (iHeight > 0) pfnGlyphRaster(pch, cb, iHeight, iAt, iAt, pb, iSide);
    if (f == 1) {
        for (int r = 0; r < s; r++) {
            for (int c = 0; c < s; c++) pbCov[r * s + c] = pb[r * iSide + c] != 0;
        }
        return true;
    }
    // Output pixel (c, r) sums the f x f samples from bitmap column f c + f / 2
    // and row f r + f / 2 (four-fold: 4c + 2 .. 4c + 5; two-fold: 2c + 1 ..
    // 2c + 2): first each row's f-sample sums, then f rows of them.
    static std::vector<int> aiRowSum;
    if (aiRowSum.size() < (size_t)s) aiRowSum.resize((size_t)s);
    const int iFirst = f / 2;
    for (int r = 0; r < s; r++) {
        std::fill(aiRowSum.begin(), aiRowSum.begin() + s, 0);
        for (int yy = f * r + iFirst; yy < f * r + iFirst + f; yy++) {
            const uint8_t* row = pb + (size_t)yy * iSide + iFirst;
            for (int c = 0; c < s; c++) {
                const uint8_t* q = row + f * c;
                aiRowSum[c] += f == 4 ? q[0] + q[1] + q[2] + q[3] : q[0] + q[1];
            }
        }
        for (int c = 0; c < s; c++) pbCov[r * s + c] = (uint8_t)(aiRowSum[c] / 255);
    }
    return true;
}

// The coverage of a character, from the cache when it holds it. Null when
// no bitmap can be had.
static const uint8_t* Coverage(const uint8_t* pch, int cb, int s, int f) {
    const GLYPHKEY key = MakeKey(pch, cb, s, f);
    GLYPHSLOT& slot = aGlyphCache[KeyHash(key) % GLYPH_CACHE_SLOTS];
    if (slot.pbCoverage && KeyEquals(slot.key, key)) return slot.pbCoverage;
    const size_t cbCov = (size_t)s * s;
    static uint8_t* pbScratch;
    static size_t cbScratch;
    if (slot.pbCoverage) {
        free(slot.pbCoverage);
        slot.pbCoverage = nullptr;
        cbGlyphCacheUsed -= (size_t)slot.key.iSize * slot.key.iSize;
    }
    if (cbGlyphCacheUsed + cbCov > GLYPH_CACHE_BYTES) TextFlushGlyphCache();
    uint8_t* pbCov = (uint8_t*)malloc(cbCov ? cbCov : 1);
    if (!pbCov) {
        // No room to keep it: compute into a scratch buffer.
        if (cbCov > cbScratch) {
            uint8_t* p = (uint8_t*)realloc(pbScratch, cbCov);
            if (!p) return nullptr;
            pbScratch = p;
            cbScratch = cbCov;
        }
        return ComputeCoverage(pch, cb, s, f, pbScratch) ? pbScratch : nullptr;
    }
    if (!ComputeCoverage(pch, cb, s, f, pbCov)) {
        free(pbCov);
        return nullptr;
    }
    slot.key = key;
    slot.pbCoverage = pbCov;
    cbGlyphCacheUsed += cbCov;
    return pbCov;
}

// ---- drawing into the layer ----

struct GLYPHTARGET {
    uint8_t* pbPixels;
    uint8_t* pbMask;
    int64_t w, h;
};

// The two passes, pixel by pixel in row order as the rendering is defined.
// CHECK: each write tests its pixel against the layer (a glyph across an
// edge); without, the whole footprint is known to lie inside.
template <bool CHECK>
struct GLYPHPASS {
    const GLYPHTARGET& g;

    // Byte offset of layer pixel (px, py), or -1 outside the layer.
    int64_t Offset(int64_t px, int64_t py) const {
        if (CHECK && (px < 0 || py < 0 || px >= g.w || py >= g.h)) return -1;
        return ((g.h - 1 - py) * g.w + px) * 3;
    }
    void LowerMask(int64_t o, int t, int k) const {
        if (CHECK && o < 0) return;
        const int m = g.pbMask[o];
        // A shown pixel stays shown: nothing to write (most of a stroke's
        // neighbours are reached several times).
        if (m == 0) return;
        const int n = m - ((t * m) >> k);
        g.pbMask[o] = g.pbMask[o + 1] = g.pbMask[o + 2] = (uint8_t)(n < 0 ? 0 : n);
    }
    void ZeroMask(int64_t o) const {
        if (CHECK && o < 0) return;
        g.pbMask[o] = g.pbMask[o + 1] = g.pbMask[o + 2] = 0;
    }
    // p := p + (((colour - p) x t) >> k) on each of blue, green and red.
    void ColorStep(int64_t o, const int* aiBgr, int t, int k) const {
        if (CHECK && o < 0) return;
        for (int i = 0; i < 3; i++) {
            int p = g.pbPixels[o + i];
            g.pbPixels[o + i] = (uint8_t)(p + (((aiBgr[i] - p) * t) >> k));
        }
    }
    void ColorSet(int64_t o, const int* aiBgr) const {
        if (CHECK && o < 0) return;
        for (int i = 0; i < 3; i++) g.pbPixels[o + i] = (uint8_t)aiBgr[i];
    }

    // The pixels whose mask a stroke pixel lowers: its 3 x 3 block and, with
    // the shadow, three more towards the lower right.
    void Edge(const uint8_t* pbCov, int s, int f, int64_t x, int64_t y, bool bShadow) const {
        static const int aaiEdge[12][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0},
                                           {-1, 1},  {0, 1},  {1, 1},  {2, 1},  {1, 2}, {2, 2}};
        const int k = f == 4 ? 4 : 2;
        const int n = bShadow ? 12 : 9;
        for (int r = 0; r < s; r++) {
            for (int c = 0; c < s; c++) {
                const int t = pbCov[r * s + c];
                if (t == 0) continue;
                for (int i = 0; i < n; i++) {
                    const int* d = aaiEdge[i];
                    const int64_t o = Offset(x + c + d[0], y + r + d[1]);
                    if (f == 1)
                        ZeroMask(o);
                    else
                        LowerMask(o, t, k);
                }
            }
        }
    }

    void Color(const uint8_t* pbCov, int s, int f, int64_t x, int64_t y, const int* aiBgr, const GLYPHSTYLE& st) const {
        const bool bMincho = st.bMincho;
        const int k = f == 4 ? 4 : 2;
        for (int r = 0; r < s; r++) {
            for (int c = 0; c < s; c++) {
                const int t = pbCov[r * s + c];
                if (t == 0) continue;
                const int64_t o = Offset(x + c, y + r);
                const int64_t oRight = Offset(x + c + 1, y + r);
                if (f == 1) {
                    ColorSet(o, aiBgr);
                    if (bMincho) ColorSet(oRight, aiBgr);
                    continue;
                }
                ColorStep(o, aiBgr, t, k);
                LowerMask(o, t, k);
                if (bMincho) {
                    ColorStep(oRight, aiBgr, t, k);
                    if (f == 4 || st.bMinchoMaskAlways) LowerMask(oRight, t, k);
                }
            }
        }
    }
};

template <bool CHECK>
static void DrawPasses(const GLYPHTARGET& g, const uint8_t* pbCov, int s, int f, int64_t x, int64_t y, const int* aiBgr,
                       const GLYPHSTYLE& st) {
    const GLYPHPASS<CHECK> pass{g};
    pass.Edge(pbCov, s, f, x, y, st.bShadow);
    pass.Color(pbCov, s, f, x, y, aiBgr, st);
}

GLYPHSTYLE TextGlyphStyle() {
    GLYPHSTYLE st;
    st.iFactor = iGlyphQuality == 1 ? 4 : (iGlyphQuality == 2 ? 2 : 1);
    st.bShadow = true;
    st.bMincho = iFontKind == 2;
    st.bMinchoMaskAlways = false;
    return st;
}

int TextDrawGlyphOn(const GLYPHSTYLE& st, const GLYPHCANVAS& cv, const uint8_t* pch, int cb, uint32_t dwColor,
                    int iSize, int x, int y) {
    const int aiBgr[3] = {(int)(dwColor & 0xFF), (int)((dwColor >> 8) & 0xFF), (int)((dwColor >> 16) & 0xFF)};
    const int f = st.iFactor == 4 || st.iFactor == 2 ? st.iFactor : 1;
    const int s = iSize > 0 ? iSize : 0;
    if (s > 0 && cv.iWidth > 0 && cv.iHeight > 0) {
        const uint8_t* pbCov = Coverage(pch, cb == 2 ? 2 : 1, s, f);
        if (!pbCov) {
            SysFail(MSG_NO_BITMAP);
            return 1;
        }
        const GLYPHTARGET g{cv.pbPixels, cv.pbMask, cv.iWidth, cv.iHeight};
        // The footprint: (x - 1, y - 1) to (x + s + 1, y + s + 1).
        const bool bInside =
            (int64_t)x - 1 >= 0 && (int64_t)y - 1 >= 0 && (int64_t)x + s + 1 < g.w && (int64_t)y + s + 1 < g.h;
        if (bInside)
            DrawPasses<false>(g, pbCov, s, f, x, y, aiBgr, st);
        else
            DrawPasses<true>(g, pbCov, s, f, x, y, aiBgr, st);
    }
    bTextVisible = 1;
    return 0;
}

int TextDrawGlyph(const uint8_t* pch, int cb, uint32_t dwColor, int iSize, int x, int y) {
    LAYER* pl = TextActiveLayer();
    uint8_t* pbPixels = TextActivePixels();
    if (!pl || !pbPixels) return 0;
    // A layer whose size the mask does not have is not typed into.
    if (!TextMaskFits(pl)) return 0;
    const GLYPHCANVAS cv{pbPixels, pbTextMask, pl->iWidth, pl->iHeight};
    return TextDrawGlyphOn(TextGlyphStyle(), cv, pch, cb, dwColor, iSize, x, y);
}

void TextFreeFonts() {
    free(plfTextFont);
    plfTextFont = nullptr;
    PlatGlyphShutdown();
    free(pFontData);
    pFontData = nullptr;
    cbFontData = 0;
    free(pbTextMask);
    pbTextMask = nullptr;
    iTextMaskWidth = iTextMaskHeight = 0;
    TextFlushGlyphCache();
}
