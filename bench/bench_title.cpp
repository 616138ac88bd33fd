// The title screen's cost: building it (its 30 button pictures read from the
// sample's picture pack in one frame; goal within 16 ms) and one input frame
// with the mouse over a button, composed (goal within the compositor
// benchmark's typical frame).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "base/config.h"
#include "base/input.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "bench/support/picture_game.h"
#include "layer/layer.h"
#include "screens/screens.h"

namespace {

// The sample's pictures, the title's background and its cover.
class PictureGame {
public:
    PictureGame() {
        LayerLoad("", iScreenGroup, 0);
        LayerLoad("cg\\title.bmp", GROUP_TITLE_BACK, 1);
        LayerLoad("cg\\black.bmp", GROUP_COVER, 1);
        ScrSetAlpha(GROUP_COVER, 1, 0);
        if (bQuitRequest) abort();
    }

private:
    BenchPictureGame folder{"title"};
};

void Open() {
    iGameMode = MODE_TITLE;
    iModeState = 0;
    iPrevMode = 0;
}

void BM_TitleBuild(benchmark::State& state) {
    PictureGame game;
    for (auto _ : state) {
        Open();
        ScrTitle();
        state.PauseTiming();
        if (iModeState != 2 || bQuitRequest) state.SkipWithError("the title was not built");
        LayerFreeGroup(GROUP_TITLE);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TitleBuild)->Unit(benchmark::kMillisecond);

void BM_TitleHoverFrame(benchmark::State& state) {
    PictureGame game;
    Open();
    for (int f = 0; f < 9; f++) ScrTitle();  // built and faded in
    iMouseX = 228 + 90;
    iMouseY = 235 + 18;
    for (auto _ : state) {
        ScrTitle();
        bRedraw = 1;
        LayerCompose();
    }
    if (iModeState != 3 || aiTitleHover[0] != 1) state.SkipWithError("the start button is not hovered");
}
BENCHMARK(BM_TitleHoverFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
