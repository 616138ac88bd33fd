// The extras menu's build: its 39 pictures read from the sample's compressed
// picture pack in one frame, also as a share of a 60 fps frame (goal under
// one frame).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "base/config.h"
#include "base/sys.h"
#include "bench/bench_times.h"
#include "bench/screens/screen_benches.h"
#include "bench/support/picture_game.h"
#include "layer/layer.h"
#include "screens/extras.h"

namespace {

void BM_ExtrasBuild(benchmark::State& state) {
    BenchPictureGame game("extras");
    for (auto _ : state) {
        iGameMode = MODE_EXTRA;
        iModeState = 0;
        ScrExtra();
        state.PauseTiming();
        if (iModeState != 2 || bQuitRequest || aiGroupLayerCount[GROUP_EXTRA] != 39)
            state.SkipWithError("the menu was not built");
        LayerFreeGroup(GROUP_EXTRA);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExtrasBuild)->Unit(benchmark::kMillisecond);

}  // namespace

void ExtrasBenchReport(BenchTimes& rep) {
    const double dBuild = rep.Get("BM_ExtrasBuild") * 1000, dFrameUs = 1e6 / 60;
    printf("\n%-36s %12s %10s %8s\n", "extras menu", "us", "frames", "goal");
    if (dBuild >= 0) printf("%-36s %12.0f %10.2f %8s\n", "build (39 pictures)", dBuild, dBuild / dFrameUs, "< 1");
}
