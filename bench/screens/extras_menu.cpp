// The extras menu's build: its 39 pictures read from the sample's compressed
// picture pack in one frame, also as a share of a 60 fps frame (goal under
// one frame).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/config.h"
#include "app/sys.h"
#include "bench/bench_times.h"
#include "bench/screens/screen_benches.h"
#include "blit/blit.h"
#include "display/display.h"
#include "layer/layer.h"
#include "pack/pack_dir.h"
#include "screens/extras.h"
#include "tools/lib/sample_pictures.h"

namespace {

// A game folder holding the sample's picture pack, made the current directory.
class ExtrasGame {
public:
    ExtrasGame() {
        sDir = (std::filesystem::temp_directory_path() / "qorim-bench-extras-XXXXXX").string();
        if (!mkdtemp(sDir.data()) || chdir(sDir.c_str()) != 0) abort();
        std::filesystem::create_directory("pac");
        std::vector<uint8_t> ab;
        std::string sErr;
        if (!SampleBuildPicturePack(&ab, &sErr)) abort();
        FILE* fp = fopen("pac/cg.qpf", "wb");
        if (!fp || fwrite(ab.data(), 1, ab.size(), fp) != ab.size()) abort();
        fclose(fp);
        BltInitBlendTables();
        BltInitRoutineTable();
        iScreenWidth = 640;
        iScreenHeight = 480;
        LayerInitStore();
        if (bQuitRequest) abort();
    }
    ~ExtrasGame() {
        LayerFreeAll();
        PackForgetDirectories();
        if (chdir("/") == 0) std::filesystem::remove_all(sDir);
    }
    std::string sDir;
};

void BM_ExtrasBuild(benchmark::State& state) {
    ExtrasGame game;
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
