// The backlog's page turn beside the typewriter: a full backlog page (five
// kept messages of three 27-character lines, 405 glyphs of 20 pixels) drawn
// by a wheel frame of the backlog screen, and the same 405 characters typed
// at once by the typewriter into a text layer of the backlog's size, both
// four-fold (glyph quality 1) with the gothic face through FreeType. Each is
// also printed as a share of a 60 fps frame; the goals are a quarter of a
// frame for the page and at most 1.2 times the typed page.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/input.h"
#include "bench/bench_times.h"
#include "bench/screens/screen_benches.h"
#include "layer/layer.h"
#include "platform/plat_text.h"
#include "screens/screens.h"
#include "text/text.h"

namespace {

const int W = 520, H = 480;
const int kLineChars = 27, kEntryLines = 3, kEntries = 5;
const int kPageChars = kLineChars * kEntryLines * kEntries;
const double kFrameUs = 1e6 / 60;

// The sample's words without the characters the line-end rules move, so
// that every line holds 27 of them on both roads.
std::vector<std::string> PlainChars() {
    const char* const asz[] = {
        "ようこそここはＱＯＲＩＭの小さなサンプルゲーム文字は一つずつ現れ行末の手前に来た開きかっこは次の行へ送られます",
        "縦書きのページは右上から始まり一列ずつ左へ進みます読んだメッセージは記録され二度目の実行ではスキップが使えます",
    };
    std::vector<std::string> a;
    for (const char* sz : asz) {
        for (size_t i = 0; sz[i] && sz[i + 1]; i += 2) {
            const uint8_t c0 = (uint8_t)sz[i], c1 = (uint8_t)sz[i + 1];
            bool bMoved = TextIsLastPlaceChar(c0, c1);
            for (int k = LINE_END_LAST_COUNT; k < LINE_END_COUNT; k++)
                bMoved = bMoved || TextCharEquals(c0, c1, aszLineEndChars[k]);
            if (!bMoved) a.push_back(std::string(sz + i, 2));
        }
    }
    return a;
}

void InitEngine() {
    static bool bInit = false;
    if (bInit) return;
    LayerInitStore();
    plfTextFont = (PLATFONTDESC*)calloc(1, sizeof(PLATFONTDESC));
    plfTextFont->iHeight = 24;
    plfTextFont->bCharSet = 128;
    iGlyphQuality = 1;
    iFontKind = 1;
    CfgSetFontKind(plfTextFont, 1);
    bInit = true;
}

// A black text layer of the backlog's size in a cell, with its pixels.
LAYER* MakeTextLayer(int g, int i) {
    const int32_t id = LayerFindFreeId();
    LAYER* pl = LayerTakeRecord(id);
    LayerInitTextRecord(pl, W, H, 0, 0);
    apbLayerPixels[id] = (uint8_t*)calloc((size_t)W * H * 3, 1);
    aaiLayerCell[g][i] = id;
    aiGroupLayerCount[g]++;
    return pl;
}

// The ring full of three-line messages, and the backlog screen taking input
// over its own layer and mask (no dialog pictures: the buttons never react).
void OpenBacklog() {
    InitEngine();
    LayerFreeAll();
    LayerInitStore();
    const std::vector<std::string> a = PlainChars();
    size_t n = 0;
    for (int e = 0; e < BACKLOG_ENTRIES; e++) {
        memset(aszBacklogText[e], 0, BACKLOG_TEXT_SIZE);
        memset(aszBacklogKind[e], 0, BACKLOG_TEXT_SIZE);
        for (int c = 0; c < kLineChars * kEntryLines; c++, n++) {
            const std::string& s = a[n % a.size()];
            aszBacklogText[e][2 * c] = s[0];
            aszBacklogText[e][2 * c + 1] = s[1];
            aszBacklogKind[e][2 * c] = TEXT_KIND_DOUBLE;
        }
    }
    iBacklogCount = BACKLOG_ENTRIES;
    iBacklogPos = 0;
    LAYER* pl = MakeTextLayer(GROUP_BACKLOG_TEXT, 1);
    free(pbBacklogMask);
    pbBacklogMask = (uint8_t*)malloc((size_t)W * H * 3);
    memset(pbBacklogMask, 0xFF, (size_t)W * H * 3);
    pl->pbLayerMask = pbBacklogMask;
    pl->iMaskWidth = W;
    pl->iMaskHeight = H;
    iGameMode = MODE_BACKLOG;
    iModeState = 4;
    iBacklogView = 1;
    bKeyboardEnabled = 1;
    bAppActive = 1;
    bKeyPressed = 1;
}

// One wheel frame of the backlog: the next page older or newer (views 1 and
// 2 alternate, both full pages), cleared, laid out and drawn.
void BM_BacklogPage(benchmark::State& state) {
    OpenBacklog();
    int iTurn = 0;
    for (auto _ : state) {
        iWheel = iTurn++ % 2 == 0 ? 1 : -1;
        ScrBacklog();
        benchmark::DoNotOptimize(pbBacklogMask[0]);
    }
    iWheel = 0;
    if (iBacklogView < 1 || iBacklogView > 2 || iModeState != 4) state.SkipWithError("the page did not turn");
    state.counters["glyphs"] = kPageChars;
}

// The same characters queued on an active text layer of 520 x 480 and typed
// at once from its top-left, after a page clear.
void BM_TypedPage(benchmark::State& state) {
    InitEngine();
    LayerFreeAll();
    LayerInitStore();
    LAYER* pl = MakeTextLayer(1, 1);
    free(pbTextMask);
    pbTextMask = (uint8_t*)malloc((size_t)W * H * 3);
    iTextMaskWidth = W;
    iTextMaskHeight = H;
    pl->pbLayerMask = pbTextMask;
    pl->iMaskWidth = W;
    pl->iMaskHeight = H;
    pl->cCharWidth = pl->cCharHeight = 20;
    sTextLayerGroup = 1;
    sTextLayerIndex = 1;
    const std::vector<std::string> a = PlainChars();
    for (auto _ : state) {
        TextClearPage(pl);
        pl->sCursorY = 4;
        for (int i = 0; i < kPageChars; i++) {
            const int e = pl->sTextEnd;
            const std::string& s = a[(size_t)i % a.size()];
            acTextChar[e] = (uint8_t)s[0], acTextKind[e] = TEXT_KIND_DOUBLE;
            acTextChar[e + 1] = (uint8_t)s[1], acTextKind[e + 1] = TEXT_KIND_END;
            for (int k = 0; k < 2; k++) {
                aiTextColor[e + k] = 0xFFFFFF;
                acTextWidth[e + k] = acTextHeight[e + k] = 20;
            }
            pl->sTextEnd = (uint16_t)(e + 2);
        }
        bTypeAllNow = 1;
        TextTypewriterTick();
        benchmark::DoNotOptimize(pl->sTextPos);
    }
    if (pl->sTextPos != pl->sTextEnd || pl->sCursorY != 4 + (kEntryLines * kEntries - 1) * 23)
        state.SkipWithError("the page was not typed whole");
    sTextLayerGroup = 0;
    state.counters["glyphs"] = kPageChars;
}

}  // namespace

void BacklogBenchRegister() {
    benchmark::RegisterBenchmark("backlog_page", BM_BacklogPage)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("typed_page", BM_TypedPage)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

void BacklogBenchReport(BenchTimes& rep) {
    const double dPage = rep.Get("backlog_page"), dTyped = rep.Get("typed_page");
    printf("\n%-36s %12s %10s %8s\n", "backlog (405 glyphs, four-fold)", "us", "frames", "goal");
    if (dPage >= 0) printf("%-36s %12.0f %10.2f %8s\n", "backlog page", dPage, dPage / kFrameUs, "< 0.25");
    if (dTyped >= 0) printf("%-36s %12.0f %10.2f %8s\n", "the same page typed", dTyped, dTyped / kFrameUs, "");
    if (dPage >= 0 && dTyped > 0) printf("backlog page / typed page: %.2fx (goal <= 1.20x)\n", dPage / dTyped);
}
