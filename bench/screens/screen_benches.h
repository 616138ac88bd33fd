// The game screens' benchmarks, run together by bench_game_screens.
#pragma once
#include "bench/bench_times.h"

// The save screen's build and page turn (registered statically).
void SaveScreenBenchReport(BenchTimes& rep);
// The backlog's page beside the same page typed.
void BacklogBenchRegister();
void BacklogBenchReport(BenchTimes& rep);
// The extras menu's build (registered statically).
void ExtrasBenchReport(BenchTimes& rep);
// The CG gallery's page turn and the view of a six-picture slot (registered statically).
void CgGalleryBenchReport(BenchTimes& rep);
