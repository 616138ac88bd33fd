// The game screens in one run, each also as a share of a 60 fps frame: the
// save screen's build (66 pictures from the compressed pack, five captions,
// five slots; goal under two frames) and a page turn with five four-line
// captions (goal under a quarter of a frame); a full backlog page (goal
// under a quarter of a frame) beside the same page typed at quality 1 (goal
// at most 1.2 times it); the extras menu's build (39 pictures from the
// compressed pack; goal under one frame).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/screens/screen_benches.h"

int main(int argc, char** argv) {
    BacklogBenchRegister();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchTimes rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    SaveScreenBenchReport(rep);
    BacklogBenchReport(rep);
    ExtrasBenchReport(rep);
    CgGalleryBenchReport(rep);
    printf("one frame at 60 fps is %.0f us.\n", 1e6 / 60);
    benchmark::Shutdown();
    return 0;
}
