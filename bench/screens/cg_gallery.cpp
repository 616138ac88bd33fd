// The CG gallery's cost, each also as a share of a 60 fps frame: a page
// turn with every slot unlocked (12 thumbnails, their click maps and glows
// from the sample's compressed picture pack, composed; goal under a quarter
// of a frame) and the view of a six-picture slot (six 640 x 480 pictures
// read and decoded in one frame, composed; goal under one frame), once with
// the sample's few-colour pictures and once with 24-bit pictures as
// detailed as a photograph in their place, which cost what a real event
// picture costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/input.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "bench/bench_times.h"
#include "bench/screens/screen_benches.h"
#include "bench/support/picture_game.h"
#include "layer/layer.h"
#include "screens/bonus_common.h"
#include "screens/cg_mode.h"
#include "screens/cg_tables.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "sample/make/sample_draw.h"
#include "sample/make/sample_pictures.h"

namespace {

constexpr double kFrameUs = 1e6 / 60;
// The six-picture slot: page 0, slot 2.
constexpr int kSixPage = 0, kSixSlot = 2;

// A picture as detailed as a photograph: a gradient with noise in the low bits.
Pic Detailed(uint32_t seed) {
    Pic p(640, 480);
    uint32_t s = seed;
    for (int y = 0; y < p.h; y++) {
        for (int x = 0; x < p.w; x++) {
            s = s * 214013u + 2531011u;
            const uint32_t n = (s >> 16) & 0x1F;
            p.a[(size_t)y * p.w + x] = ((x * 255 / 639) ^ n) << 16 | ((y * 255 / 479) ^ n) << 8 | (n * 7);
        }
    }
    return p;
}

// A game folder with the sample's pictures (the six slot pictures made
// detailed when asked), every gallery flag set and the gallery taking input.
class GalleryGame {
public:
    explicit GalleryGame(bool bDetailed = false) : folder("gallery", Pictures(bDetailed)) {
        ScrLayoutInit();
        LayerLoad("", iScreenGroup, 0);
        VarReplaceBlock(VAR_CG_FLAG, VAR_INT32, 1024);
        for (const CGFLAGRANGE& r : aCgFlagRange) {
            for (int f = r.iFirst; f <= r.iLast; f++) *VarInt32At(VAR_CG_FLAG, f) = 1;
        }
        LayerLoad("cg\\black.bmp", GROUP_CGMODE, BONUS_COVER_INDEX);
        iGameMode = MODE_CGMODE;
        iModeState = 0;
        iCgPage = 0;
        for (int f = 0; f < 33; f++) ScrCgMode();
        if (bQuitRequest || iModeState != 3) abort();
    }
    ~GalleryGame() {
        LayerFreeAll();
        VarFreeAll();
        iGameMode = iModeState = 0;
    }

private:
    static std::vector<QPFINPUT> Pictures(bool bDetailed) {
        std::vector<QPFINPUT> a = SamplePictureEntries();
        for (QPFINPUT& e : a) {
            if (!bDetailed) break;
            for (int v = 0; v < acCgVariants[kSixPage][kSixSlot]; v++) {
                if (e.sName == szCgPath[CgRunningIndex(kSixPage, kSixSlot, v)]) e.abData = Bmp(Detailed(v + 1));
            }
        }
        return a;
    }
    BenchPictureGame folder;
};

void BM_CgPageTurn(benchmark::State& state) {
    GalleryGame game;
    for (auto _ : state) {
        const int iPage = iCgPage;
        iMouseX = 588 + 20;
        iMouseY = 141 + 100;
        bLeftClick = 1;
        ScrCgMode();
        bRedraw = 1;
        LayerCompose();
        if (iCgPage == iPage || bQuitRequest) {
            state.SkipWithError("the page did not turn");
            break;
        }
    }
}
BENCHMARK(BM_CgPageTurn)->Unit(benchmark::kMicrosecond);

void ViewSix(benchmark::State& state, bool bDetailed) {
    GalleryGame game(bDetailed);
    iCgPage = kSixPage;
    for (auto _ : state) {
        iCgSlot = kSixSlot;
        iModeState = 5;
        ScrCgMode();
        bRedraw = 1;
        LayerCompose();
        state.PauseTiming();
        if (iCgViewCount != 6 || bQuitRequest) state.SkipWithError("the six pictures were not loaded");
        for (int k = 0; k < 6; k++) LayerFree(GROUP_CGMODE, 230 + k);
        state.ResumeTiming();
    }
}
void BM_CgViewSixPictures(benchmark::State& state) { ViewSix(state, false); }
void BM_CgViewSixDetailed(benchmark::State& state) { ViewSix(state, true); }
BENCHMARK(BM_CgViewSixPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgViewSixDetailed)->Unit(benchmark::kMillisecond);

}  // namespace

void CgGalleryBenchReport(BenchTimes& rep) {
    const double dTurn = rep.Get("BM_CgPageTurn"), dView = rep.Get("BM_CgViewSixPictures") * 1000,
                 dDetailed = rep.Get("BM_CgViewSixDetailed") * 1000;
    printf("\n%-36s %12s %10s %8s\n", "CG gallery", "us", "frames", "goal");
    if (dTurn >= 0) printf("%-36s %12.0f %10.2f %8s\n", "page turn (12 thumbnails)", dTurn, dTurn / kFrameUs, "< 0.25");
    if (dView >= 0)
        printf("%-36s %12.0f %10.2f %8s\n", "view (6 sample pictures, 640 x 480)", dView, dView / kFrameUs, "< 1");
    if (dDetailed >= 0) {
        printf("%-36s %12.0f %10.2f %8s\n", "view (6 detailed 24-bit pictures)", dDetailed, dDetailed / kFrameUs,
               "< 1");
    }
}
