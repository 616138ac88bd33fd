// The save screen's cost, each also as a share of a 60 fps frame: its build
// (66 pictures from the sample's compressed picture pack, five caption
// layers, five slot files read and drawn; goal under two frames) and a page
// turn by the arrow with five four-line captions, composed (goal under a
// quarter of a frame).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/config.h"
#include "base/input.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "bench/bench_times.h"
#include "bench/screens/screen_benches.h"
#include "bench/support/picture_game.h"
#include "layer/layer.h"
#include "save/slot.h"
#include "screens/saveload.h"
#include "screens/screens.h"
#include "script/script_load.h"
#include "text/text.h"

namespace {

constexpr double kFrameUs = 1e6 / 60;

// A game folder with the sample's picture pack and slots 1..10, each with
// a caption of four full lines, made the current directory.
class SaveGame {
public:
    SaveGame() {
        std::filesystem::create_directory("save");
        iScriptCount = 2;  // the slots' script 1 lies in the table
        static SAVESLOT s;
        for (int n = 1; n <= 10; n++) {
            memset(&s, 0, sizeof(s));
            s.iSaveVersion = SLOT_VERSION;
            s.iScriptNo = 1;
            s.iDay = n;
            memset(s.abThumb, 16 * n, sizeof(s.abThumb));
            // 76 different kanji: four lines of 19.
            for (int i = 0; i < 76; i++) {
                s.abCaption[2 * i] = (uint8_t)(0x88 + i / 60);
                s.abCaption[2 * i + 1] = (uint8_t)(0x9F + i % 60);
                s.abCaptionKind[2 * i] = TEXT_KIND_DOUBLE;
            }
            char sz[32];
            snprintf(sz, sizeof(sz), "save/%03d.dat", n);
            FILE* fp = fopen(sz, "wb");
            if (!fp || fwrite(&s, 1, sizeof(s), fp) != sizeof(s)) abort();
            fclose(fp);
        }
        ScrLayoutInit();
        LayerLoad("", iScreenGroup, 0);
        LayerLoad("cg\\title.bmp", 1, 1);
        if (bQuitRequest) abort();
    }
    ~SaveGame() {
        LayerFreeAll();
        SvFreeCaptionMasks();
        TextFreeFonts();
    }

private:
    BenchPictureGame folder{"save"};
};

void Open() {
    iGameMode = MODE_SAVE;
    iModeState = 0;
    iPrevMode = MODE_SYSMENU;
    iSavePage = 1;
}

void BM_SaveBuild(benchmark::State& state) {
    SaveGame game;
    for (auto _ : state) {
        Open();
        ScrSave();
        state.PauseTiming();
        if (iModeState != 1 || bQuitRequest || aiPlateDay[4] != 5) state.SkipWithError("the screen was not built");
        LayerFreeGroup(GROUP_SAVE);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveBuild)->Unit(benchmark::kMillisecond);

void BM_SavePageTurn(benchmark::State& state) {
    SaveGame game;
    Open();
    for (int f = 0; f < 10; f++) ScrSave();  // built, faded in, taking input
    int iPage = 1;
    for (auto _ : state) {
        // Forth by the next arrow, back by the previous one.
        iMouseX = iPage == 1 ? 516 : 112;
        iMouseY = 66;
        bLeftClick = 1;
        ScrSave();
        bRedraw = 1;
        LayerCompose();
        if (iSavePage == iPage) {
            state.SkipWithError("the page did not turn");
            break;
        }
        iPage = iSavePage;
    }
}
BENCHMARK(BM_SavePageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

void SaveScreenBenchReport(BenchTimes& rep) {
    const double dBuild = rep.Get("BM_SaveBuild") * 1000, dTurn = rep.Get("BM_SavePageTurn");
    printf("\n%-36s %12s %10s %8s\n", "save screen", "us", "frames", "goal");
    if (dBuild >= 0)
        printf("%-36s %12.0f %10.2f %8s\n", "build (66 pictures, 5 slots)", dBuild, dBuild / kFrameUs, "< 2");
    if (dTurn >= 0)
        printf("%-36s %12.0f %10.2f %8s\n", "page turn (5 four-line captions)", dTurn, dTurn / kFrameUs, "< 0.25");
}
