// The glyph service over FreeType (monochrome rendering) and fontconfig.
// The two system faces stand in for the game's gothic and mincho fonts; a
// height is taken as a cell height (OS/2 win ascent + win descent), the
// measure the game's text sizes are given in: its line pitches and glyph
// cells count it. Faces and the code-page converter are opened once and kept.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/plat_glyph.h"
#include "platform/plat_text.h"

// fontconfig's configuration parser loses a few blocks on loading, once per
// process; the leak checker of the sanitizer builds is told to pass over
// what the face lookup allocates.
#if defined(__SANITIZE_ADDRESS__)
#define QO_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QO_LSAN 1
#endif
#endif
#ifdef QO_LSAN
#include <sanitizer/lsan_interface.h>
#define LSAN_OFF() __lsan_disable()
#define LSAN_ON() __lsan_enable()
#else
#define LSAN_OFF()
#define LSAN_ON()
#endif

namespace {

enum { FACE_GOTHIC, FACE_MINCHO, FACE_SYSTEM_COUNT };

struct FACESTATE {
    FT_Library lib = nullptr;
    FT_Face aSystem[FACE_SYSTEM_COUNT] = {nullptr, nullptr};
    bool abTried[FACE_SYSTEM_COUNT] = {false, false};
    FT_Face memory = nullptr;
    uint32_t dwGeneration = 0;
    uint32_t dwNextGeneration = 1;
    iconv_t cd = (iconv_t)-1;
    bool bIconvTried = false;
    // The face whose size was set last, for which cell height and baseline.
    FT_Face sized = nullptr;
    int iSizedHeight = 0;
    int iSizedAscent = 0;
};

FACESTATE g_ft;

bool EnsureLibrary() {
    if (!g_ft.lib && FT_Init_FreeType(&g_ft.lib) != 0) g_ft.lib = nullptr;
    return g_ft.lib != nullptr;
}

// The file of a family by fontconfig; empty when none matches it.
std::string FindFontFile(const char* szFamily) {
    std::string sPath;
    LSAN_OFF();
    bool bInit = FcInit();
    LSAN_ON();
    if (!bInit) return sPath;
    FcPattern* pat = FcPatternCreate();
    if (!pat) return sPath;
    FcPatternAddString(pat, FC_FAMILY, (const FcChar8*)szFamily);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) sPath = (const char*)file;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return sPath;
}

FT_Face SystemFace(int k) {
    if (!g_ft.abTried[k]) {
        g_ft.abTried[k] = true;
        std::string sPath = FindFontFile(k == FACE_MINCHO ? "IPAMincho" : "IPAGothic");
        if (!sPath.empty() && FT_New_Face(g_ft.lib, sPath.c_str(), 0, &g_ft.aSystem[k]) != 0) {
            g_ft.aSystem[k] = nullptr;
        }
    }
    return g_ft.aSystem[k];
}

// The face for a font description: the font file's while one is taken,
// else mincho for "標準明朝" and gothic for every other name. The name's
// answer is kept for the next call, which nearly always brings the same.
FT_Face FaceFor(const PLATFONTDESC* plf) {
    if (g_ft.memory) return g_ft.memory;
    static char szLast[sizeof(plf->szFaceName)];
    static int kLast = -1;
    if (kLast < 0 || memcmp(szLast, plf->szFaceName, sizeof(szLast)) != 0) {
        char szFace[sizeof(plf->szFaceName) + 1];
        memcpy(szFace, plf->szFaceName, sizeof(plf->szFaceName));
        szFace[sizeof(plf->szFaceName)] = 0;
        kLast = PlatSjisToUtf8(szFace) == "標準明朝" ? FACE_MINCHO : FACE_GOTHIC;
        memcpy(szLast, plf->szFaceName, sizeof(szLast));
    }
    FT_Face f = SystemFace(kLast);
    return f ? f : SystemFace(FACE_GOTHIC);
}

// The Unicode code point of a CP932 character; 0 when it has none.
uint32_t ToCodePoint(const uint8_t* pch, int cb) {
    if (!g_ft.bIconvTried) {
        g_ft.bIconvTried = true;
        g_ft.cd = iconv_open("UTF-32LE", "CP932");
    }
    if (g_ft.cd == (iconv_t)-1 || cb < 1 || cb > 2) return 0;
    char abIn[2] = {(char)pch[0], cb == 2 ? (char)pch[1] : (char)0};
    uint8_t abOut[8];
    char* pIn = abIn;
    size_t cbIn = (size_t)cb;
    char* pOut = (char*)abOut;
    size_t cbOut = sizeof(abOut);
    iconv(g_ft.cd, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(g_ft.cd, &pIn, &cbIn, &pOut, &cbOut);
    if (r == (size_t)-1 || cbIn != 0 || sizeof(abOut) - cbOut != 4) return 0;
    return (uint32_t)abOut[0] | (uint32_t)abOut[1] << 8 | (uint32_t)abOut[2] << 16 | (uint32_t)abOut[3] << 24;
}

// Sets the face's size for a cell height; the baseline's distance from the
// cell top in pixels. False when the size cannot be set. A face keeps the
// size it was last given: setting it again would run the font's set-up
// program once more.
bool SetCellHeight(FT_Face face, int iHeight, int* piAscent) {
    if (face == g_ft.sized && iHeight == g_ft.iSizedHeight) {
        *piAscent = g_ft.iSizedAscent;
        return true;
    }
    g_ft.sized = nullptr;
    const TT_OS2* os2 = (const TT_OS2*)FT_Get_Sfnt_Table(face, FT_SFNT_OS2);
    const int64_t sum = os2 ? (int64_t)os2->usWinAscent + os2->usWinDescent : 0;
    if (sum > 0 && face->units_per_EM > 0) {
        // em = height x unitsPerEm / (win ascent + win descent), in 26.6.
        int64_t em64 = ((int64_t)iHeight * face->units_per_EM * 64 + sum / 2) / sum;
        if (em64 < 1) em64 = 1;
        if (FT_Set_Char_Size(face, 0, (FT_F26Dot6)em64, 72, 72) != 0) return false;
        *piAscent = (int)(((int64_t)os2->usWinAscent * iHeight * 2 + sum) / (2 * sum));
    } else {
        // A font file without usable metrics: its own height.
        if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)iHeight) != 0) return false;
        *piAscent = (int)((face->size->metrics.ascender + 32) >> 6);
    }
    g_ft.sized = face;
    g_ft.iSizedHeight = iHeight;
    g_ft.iSizedAscent = *piAscent;
    return true;
}

}  // namespace

bool PlatDrawGlyph(const PLATFONTDESC* plf, const uint8_t* pch, int cb, int x, int y, uint8_t* pb, int iSide) {
    if (!plf || !pb || iSide <= 0) return false;
    if (!EnsureLibrary()) return false;
    FT_Face face = FaceFor(plf);
    if (!face) return false;
    const int iHeight = plf->iHeight < 0 ? -plf->iHeight : plf->iHeight;
    if (iHeight <= 0) return true;
    uint32_t cp = ToCodePoint(pch, cb);
    if (cp == 0) return true;
    FT_UInt gi = FT_Get_Char_Index(face, cp);
    if (gi == 0) return true;
    int iAscent = 0;
    if (!SetCellHeight(face, iHeight, &iAscent)) return true;
    if (FT_Load_Glyph(face, gi, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0) return true;
    if (plf->iWeight >= 700 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return true;
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO) return true;
    const int64_t x0 = (int64_t)x + face->glyph->bitmap_left;
    const int64_t y0 = (int64_t)y + iAscent - face->glyph->bitmap_top;
    // The glyph's rows and columns that fall inside the bitmap.
    const int64_t r0 = y0 < 0 ? -y0 : 0, r1 = std::min<int64_t>(bm.rows, iSide - y0);
    const int64_t c0 = x0 < 0 ? -x0 : 0, c1 = std::min<int64_t>(bm.width, iSide - x0);
    for (int64_t r = r0; r < r1; r++) {
        const uint8_t* row = bm.buffer + r * bm.pitch;
        uint8_t* out = pb + (y0 + r) * iSide + x0;
        // A byte at a time: most of a glyph's bitmap is empty.
        for (int64_t bi = c0 >> 3; bi <= (c1 - 1) >> 3 && c0 < c1; bi++) {
            const uint8_t b = row[bi];
            if (b == 0) continue;
            for (int bit = 0; bit < 8; bit++) {
                const int64_t c = bi * 8 + bit;
                if ((b & (0x80 >> bit)) && c >= c0 && c < c1) out[c] = 255;
            }
        }
    }
    return true;
}

bool PlatGlyphUseMemoryFace(const uint8_t* pbData, size_t cbData) {
    PlatGlyphDropMemoryFace();
    if (!pbData || cbData == 0 || !EnsureLibrary()) return false;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(g_ft.lib, pbData, (FT_Long)cbData, 0, &face) != 0) return false;
    if (!(face->face_flags & FT_FACE_FLAG_SCALABLE)) {
        FT_Done_Face(face);
        return false;
    }
    g_ft.memory = face;
    g_ft.dwGeneration = g_ft.dwNextGeneration++;
    return true;
}

void PlatGlyphDropMemoryFace() {
    if (g_ft.memory && g_ft.sized == g_ft.memory) g_ft.sized = nullptr;
    if (g_ft.memory) FT_Done_Face(g_ft.memory);
    g_ft.memory = nullptr;
    g_ft.dwGeneration = 0;
}

uint32_t PlatGlyphFaceGeneration() { return g_ft.dwGeneration; }

int g_iPlatGlyphBitmapFailures;
static uint8_t* s_pbBitmap;
static size_t s_cbBitmap;

uint8_t* PlatGlyphBitmap(size_t cb) {
    if (g_iPlatGlyphBitmapFailures > 0) {
        g_iPlatGlyphBitmapFailures--;
        return nullptr;
    }
    if (cb > s_cbBitmap) {
        uint8_t* pb = (uint8_t*)realloc(s_pbBitmap, cb);
        if (!pb) return nullptr;
        s_pbBitmap = pb;
        s_cbBitmap = cb;
    }
    return s_pbBitmap;
}

void PlatGlyphShutdown() {
    free(s_pbBitmap);
    s_pbBitmap = nullptr;
    s_cbBitmap = 0;
    PlatGlyphDropMemoryFace();
    g_ft.sized = nullptr;
    for (int k = 0; k < FACE_SYSTEM_COUNT; k++) {
        if (g_ft.aSystem[k]) FT_Done_Face(g_ft.aSystem[k]);
        g_ft.aSystem[k] = nullptr;
        g_ft.abTried[k] = false;
    }
    if (g_ft.lib) FT_Done_FreeType(g_ft.lib);
    g_ft.lib = nullptr;
    if (g_ft.cd != (iconv_t)-1) iconv_close(g_ft.cd);
    g_ft.cd = (iconv_t)-1;
    g_ft.bIconvTried = false;
}
