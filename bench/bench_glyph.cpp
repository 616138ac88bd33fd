// The glyph renderer and the typewriter: TextDrawGlyph per quality and face
// on the sample's lines (characters repeat, so the coverage cache serves
// most of them) and on distinct kanji with the cache emptied, in glyphs per
// second, beside FreeType's bare load and render of the same glyphs at the
// same rasterised height; and a whole 640 x 480 vertical page of 24-pixel
// characters typed at once.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/config.h"
#include "layer/layer.h"
#include "platform/plat_text.h"
#include "text/text.h"

namespace {

const int kSize = 24;

// The sample's lines as Shift-JIS characters.
const char* const kaszSample[] = {
    "ようこそ、ここはＱＯ－ＲＩＭの小さなサンプルゲーム。文字は一つずつ現れ、行末の手前に来た開きかっこは「次の行へ」送られます。",
    "スクリプト２の計算では、七の二乗は４９、浮動小数の値は１．５０００００、マイナスは－１２でした。",
    "一行目。このページは五行ありますが、二行目。窓に入るのは四行までなので、三行目。最後の一行ははみ出して、",
    "縦書きのページは右上から始まり、一列ずつ左へ進みます。読んだメッセージは記録され、二度目の実行ではスキップが使えます。",
};

typedef std::vector<std::pair<uint8_t, uint8_t>> Chars;

Chars Split(const std::string& s) {
    Chars a;
    for (size_t i = 0; i + 1 < s.size(); i += 2) a.push_back({(uint8_t)s[i], (uint8_t)s[i + 1]});
    return a;
}

Chars SampleChars() {
    std::string s;
    for (const char* sz : kaszSample) s += sz;
    return Split(s);
}

// The first-level kanji of Shift-JIS (0x889F to 0x9872), each once.
Chars DistinctKanji() {
    Chars a;
    for (int lead = 0x88; lead <= 0x98; lead++) {
        for (int trail = 0x40; trail <= 0xFC; trail++) {
            if (trail == 0x7F || (lead == 0x88 && trail < 0x9F) || (lead == 0x98 && trail > 0x72)) continue;
            a.push_back({(uint8_t)lead, (uint8_t)trail});
        }
    }
    return a;
}

// A black text layer of w x h in cell (1, 1), active, with the mask.
LAYER* TextLayer(int w, int h) {
    static bool bInit = false;
    if (!bInit) {
        LayerInitStore();
        plfTextFont = (PLATFONTDESC*)calloc(1, sizeof(PLATFONTDESC));
        plfTextFont->iHeight = 24;
        plfTextFont->bCharSet = 128;
        bInit = true;
    }
    LayerFreeAll();
    LayerInitStore();
    free(pbTextMask);
    pbTextMask = (uint8_t*)malloc((size_t)w * h * 3);
    memset(pbTextMask, 0xFF, (size_t)w * h * 3);
    iTextMaskWidth = w;
    iTextMaskHeight = h;
    LAYER* pl = (LAYER*)calloc(1, sizeof(LAYER));
    LayerInitTextRecord(pl, w, h, 0, 352);
    apLayer[0] = pl;
    apbLayerPixels[0] = (uint8_t*)calloc((size_t)w * h * 3, 1);
    aaiLayerCell[1][1] = 0;
    aiGroupLayerCount[1] = 1;
    sTextLayerGroup = 1;
    sTextLayerIndex = 1;
    return pl;
}

void SetFace(int iQuality, int iFace) {
    iGlyphQuality = iQuality;
    iFontKind = iFace;
    CfgSetFontKind(plfTextFont, iFace);
}

std::string Label(int iQuality, int iFace) {
    return std::string(iQuality == 1 ? "x4" : (iQuality == 2 ? "x2" : "x1")) + (iFace == 2 ? "/mincho" : "/gothic");
}

// Draws the characters over a 640 x 480 layer row by row.
void DrawRows(const Chars& a) {
    for (size_t i = 0; i < a.size(); i++) {
        const uint8_t ab[2] = {a[i].first, a[i].second};
        TextDrawGlyph(ab, 2, 0xFFFFFF, kSize, (int)(i % 25) * 22 + 4, (int)(i / 25 % 16) * 27 + 4);
    }
}

// (a) the sample's characters, over a 640 x 480 layer row by row.
void BM_GlyphSample(benchmark::State& state) {
    const int q = (int)state.range(0), f = (int)state.range(1);
    TextLayer(640, 480);
    SetFace(q, f);
    TextFlushGlyphCache();
    const Chars a = SampleChars();
    int64_t n = 0;
    for (auto _ : state) {
        DrawRows(a);
        n += (int64_t)a.size();
    }
    state.counters["glyphs/s"] = benchmark::Counter((double)n, benchmark::Counter::kIsRate);
    state.SetLabel(Label(q, f));
}

// (b) distinct kanji, each rasterised: the cache is emptied before a pass.
void BM_GlyphDistinct(benchmark::State& state) {
    const int q = (int)state.range(0), f = (int)state.range(1);
    TextLayer(640, 480);
    SetFace(q, f);
    const Chars a = DistinctKanji();
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TextFlushGlyphCache();
        state.ResumeTiming();
        DrawRows(a);
        n += (int64_t)a.size();
    }
    state.counters["glyphs/s"] = benchmark::Counter((double)n, benchmark::Counter::kIsRate);
    state.SetLabel(Label(q, f));
}

// FreeType alone: the same kanji loaded and rendered in monochrome at the
// size the renderer rasterises them at (a cell of 4s − 4, 2s − 2 or s − 1
// pixels by the OS/2 metrics) and weight (mincho is drawn at 700, by
// emboldening).
void BM_FreeTypeBare(benchmark::State& state) {
    const int q = (int)state.range(0), f = (int)state.range(1);
    FcInit();
    FcPattern* pat = FcNameParse((const FcChar8*)(f == 2 ? "IPAMincho" : "IPAGothic"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcChar8* file = nullptr;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FT_Library lib;
    FT_Face face;
    FT_Init_FreeType(&lib);
    if (!file || FT_New_Face(lib, (const char*)file, 0, &face) != 0) {
        state.SkipWithError("no face");
        return;
    }
    const int iHeight = q == 1 ? 4 * kSize - 4 : (q == 2 ? 2 * kSize - 2 : kSize - 1);
    const TT_OS2* os2 = (const TT_OS2*)FT_Get_Sfnt_Table(face, FT_SFNT_OS2);
    const int64_t sum = os2 ? (int64_t)os2->usWinAscent + os2->usWinDescent : face->units_per_EM;
    FT_Set_Char_Size(face, 0, (FT_F26Dot6)(((int64_t)iHeight * face->units_per_EM * 64 + sum / 2) / sum), 72, 72);
    std::vector<uint32_t> aCode;
    for (const auto& c : DistinctKanji()) {
        char sz[3] = {(char)c.first, (char)c.second, 0};
        std::string u = PlatSjisToUtf8(sz);
        const uint8_t* p = (const uint8_t*)u.data();
        if (u.size() == 3)
            aCode.push_back((uint32_t)(p[0] & 0x0F) << 12 | (uint32_t)(p[1] & 0x3F) << 6 | (p[2] & 0x3F));
    }
    int64_t n = 0;
    for (auto _ : state) {
        for (uint32_t cp : aCode) {
            FT_UInt gi = FT_Get_Char_Index(face, cp);
            if (FT_Load_Glyph(face, gi, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) == 0) {
                if (f == 2) FT_GlyphSlot_Embolden(face->glyph);
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
            }
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
        n += (int64_t)aCode.size();
    }
    state.counters["glyphs/s"] = benchmark::Counter((double)n, benchmark::Counter::kIsRate);
    state.SetLabel(Label(q, f));
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    FcPatternDestroy(match);
    FcPatternDestroy(pat);
}

// A full vertical page of the sample's characters typed at once: 26
// columns of 19 characters on a 640 x 480 layer, with a page clear before.
void BM_VerticalPage(benchmark::State& state) {
    const int q = (int)state.range(0), f = (int)state.range(1);
    LAYER* pl = TextLayer(640, 480);
    SetFace(q, f);
    TextFlushGlyphCache();
    pl->bVertical = 1;
    const Chars a = SampleChars();
    for (auto _ : state) {
        TextClearPage(pl);
        for (int i = 0; i < 26 * 19; i++) {
            int e = pl->sTextEnd;
            const auto& c = a[(size_t)i % a.size()];
            acTextChar[e] = c.first, acTextKind[e] = TEXT_KIND_DOUBLE;
            acTextChar[e + 1] = c.second, acTextKind[e + 1] = TEXT_KIND_END;
            for (int k = 0; k < 2; k++) {
                aiTextColor[e + k] = 0xFFFFFF;
                acTextWidth[e + k] = acTextHeight[e + k] = kSize;
            }
            pl->sTextEnd = (uint16_t)(e + 2);
        }
        bTypeAllNow = 1;
        TextTypewriterTick();
        benchmark::DoNotOptimize(pl->sTextPos);
    }
    state.SetLabel(Label(q, f));
}

void Args(benchmark::internal::Benchmark* b) {
    for (int q : {1, 2, 3})
        for (int f : {1, 2}) b->Args({q, f});
}

BENCHMARK(BM_GlyphSample)->Apply(Args)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlyphDistinct)->Apply(Args)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTypeBare)->Apply(Args)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalPage)->Apply(Args)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
