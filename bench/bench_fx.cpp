// The picture effects at their heaviest values on a 640 x 480 layer, each
// against one memcpy of the layer's buffer in the same run. After the runs a
// table gives each effect's time, the memcpy's and their ratio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_times.h"
#include "layer/layer_cmd.h"
#include "layer/layer_fx.h"
#include "platform/plat_rand.h"

namespace {

const int W = 640, H = 480;

// szName is both the name the benchmark is registered under and the key its time is looked up by
// afterwards, so it must differ from case to case and from "memcpy".
struct FXCASE {
    const char* szName;
    int iType;
    int32_t v;
};
const FXCASE aCases[] = {
    {"saturation 0", FX_SATURATION, 0},
    {"saturation 256", FX_SATURATION, 256},
    {"colorbalance 0xff2080", FX_COLORBALANCE, 0xFF2080},
    {"brightness 255", FX_BRIGHTNESS, 255},
    {"threshold 128", FX_THRESHOLD, 128},
    {"vflip", FX_VFLIP, 1},
    {"mirror", FX_MIRROR, 1},
    {"mosaic 2", FX_MOSAIC, 2},
    {"mosaic 256", FX_MOSAIC, 256},
    {"scatter 2", FX_SCATTER, 2},
    {"scatter 256", FX_SCATTER, 256},
    {"negative", FX_NEGATIVE, 1},
};

std::vector<uint8_t> Picture() {
    std::vector<uint8_t> ab((size_t)W * H * 3);
    // The fixed seed gives each benchmark the same noise. The bytes come from bits 16 to 23
    // because the low bits of such a generator repeat after short periods.
    uint32_t s = 12345;
    for (uint8_t& b : ab) {
        s = s * 214013u + 2531011u;
        b = (uint8_t)(s >> 16);
    }
    return ab;
}

void BM_Effect(benchmark::State& state, const FXCASE* pc) {
    std::vector<uint8_t> ab = Picture();
    LayerFxInitPerm();
    PlatSeedRandom(1);
    for (auto _ : state) {
        // The effect works in place and the buffer is not refilled, so from the second iteration
        // on it starts from its own output; a refill inside the loop would be timed too.
        FxApplyPixels(ab.data(), W, H, pc->iType, pc->v, 0);
        benchmark::DoNotOptimize(ab.data());
        benchmark::ClobberMemory();
    }
}

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> a = Picture(), b(a.size());
    for (auto _ : state) {
        memcpy(b.data(), a.data(), a.size());
        // Without this and the clobber the compiler could drop the copy, as nothing else reads b.
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const FXCASE& c : aCases) {
        // The benchmark keeps this pointer until it runs, after the loop has ended, so c must be a
        // reference into the static table and not a copy.
        benchmark::RegisterBenchmark(c.szName, BM_Effect, &c)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("memcpy", BM_Memcpy)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so what is left here is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchTimes rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    const double dCopy = rep.Get("memcpy");
    printf("\n%-24s %12s %12s %8s\n", "640 x 480, median", "effect us", "memcpy us", "ratio");
    for (const FXCASE& c : aCases) {
        const double dEffect = rep.Get(c.szName);
        // A negative time is taken as no result, and the row is left out. A missing memcpy time
        // only turns the ratio into 0.0.
        if (dEffect < 0) continue;
        printf("%-24s %12.1f %12.1f %7.1fx\n", c.szName, dEffect, dCopy, dCopy > 0 ? dEffect / dCopy : 0.0);
    }
    printf("ratio: the effect's time over one memcpy of the layer's %d bytes; one frame is 16,667 us.\n", W * H * 3);
    benchmark::Shutdown();
    return 0;
}
