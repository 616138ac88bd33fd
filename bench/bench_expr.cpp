// The evaluators parse their text every time an instruction runs: texts of
// the shapes scenarios use, per evaluation.
#include <benchmark/benchmark.h>

#include "script/expr.h"
#include "script/var_store.h"

namespace {

struct Store {
    // Makes variable 1001 a 32 x 32 integer array and sets variable 1005 to 3. The dimension sizes
    // must multiply to the block's 32 * 32 cells.
    Store() {
        VarInitAll();
        ExprInitTables();
        acVarDim[1001] = 2;
        aiVarDimSize[1001][0] = 32;
        aiVarDimSize[1001][1] = 32;
        VarReplaceBlock(1001, VAR_INT32, 32 * 32);
        *VarInt32Cell(1005) = 3;
    }
    ~Store() { VarFreeAll(); }
};

// With @01005 at 3 the third text comes to 15 * 640 / 3 - 7 = 3193, and the fourth reads cells (6,
// 4) and (0, 31), both inside the 32 x 32 array.
const char* const aszTexts[] = {
    "1",
    "@01005",
    "(@01005 + 12) * 640 / 3 - 7",
    "@01001(@01005 * 2, @01005 + 1) + @01001(0, 31)",
};

void BM_EvalI64(benchmark::State& state) {
    Store store;
    const char* sz = aszTexts[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(ExprEvalI64(sz));
    state.SetLabel(sz);
}

void BM_EvalFloat(benchmark::State& state) {
    Store store;
    const char* sz = aszTexts[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(ExprEvalFloat(sz));
    state.SetLabel(sz);
}

void BM_EvalRefTarget(benchmark::State& state) {
    Store store;
    cRefCheckMode = 0;
    for (auto _ : state) {
        ExprBeginRef("@01001(@01005, 2)");
        benchmark::DoNotOptimize(ExprSumRef());
    }
}

}  // namespace

// DenseRange includes both ends, so 0 to 3 covers the four texts; a text added to the table needs
// a higher bound here and below.
BENCHMARK(BM_EvalI64)->DenseRange(0, 3);
BENCHMARK(BM_EvalFloat)->DenseRange(0, 3);
BENCHMARK(BM_EvalRefTarget);
BENCHMARK_MAIN();
