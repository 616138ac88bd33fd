// The variable declaration file reader on arbitrary bytes.
#include <cstdint>

#include "app/sys.h"
#include "platform/headless/headless.h"
#include "script/var_store.h"

// Gives back the blocks the last input replaced (a whole VarInitAll per
// input would dominate the run).
static void ShrinkBlocks() {
    for (int n = 0; n < VAR_COUNT; n++) {
        if (aiVarInt32Count[n] != VarMinInt32Count(n)) VarReplaceBlock(n, VAR_INT32, 1);
        if (aiVarFloatCount[n] != 1) VarReplaceBlock(n, VAR_FLOAT, 1);
        if (aiVarInt64Count[n] != 1) VarReplaceBlock(n, VAR_INT64, 1);
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VarInitAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    // Every record may ask for a block of up to VAR_MAX_ELEMENTS; a few
    // dozen records are enough to reach every road.
    if (cb > 256) return 0;
    VarLoadDecls(pData, cb);
    for (int n = 0; n < VAR_COUNT; n++) {
        if (acVarType[n] > VAR_INT64 || acVarDim[n] < 0 || acVarDim[n] > VAR_MAX_DIMS) __builtin_trap();
        if (aiVarInt32Count[n] < VarMinInt32Count(n)) __builtin_trap();
    }
    ShrinkBlocks();
    g_hl.aBoxes.clear();
    bQuitRequest = 0;
    return 0;
}
