// The title screen's cost: building it (its 30 button pictures read from the
// sample's picture pack in one frame; goal within 16 ms) and one input frame
// with the mouse over a button, composed (goal within the compositor
// benchmark's typical frame).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/config.h"
#include "app/input.h"
#include "app/sys.h"
#include "blit/blit.h"
#include "display/display.h"
#include "layer/layer.h"
#include "pack/pack_dir.h"
#include "screens/screens.h"
#include "tools/lib/sample_pictures.h"

namespace {

// A game folder holding only the sample's picture pack, made the current directory.
class PictureGame {
public:
    PictureGame() {
        sDir = (std::filesystem::temp_directory_path() / "qorim-bench-title-XXXXXX").string();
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
        LayerLoad("", iScreenGroup, 0);
        LayerLoad("cg\\title.bmp", GROUP_TITLE_BACK, 1);
        LayerLoad("cg\\black.bmp", GROUP_COVER, 1);
        ScrSetAlpha(GROUP_COVER, 1, 0);
        if (bQuitRequest) abort();
    }
    ~PictureGame() {
        LayerFreeAll();
        PackForgetDirectories();
        if (chdir("/") == 0) std::filesystem::remove_all(sDir);
    }
    std::string sDir;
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
