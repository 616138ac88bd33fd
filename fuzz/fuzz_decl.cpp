// The variable declaration file reader on arbitrary bytes.
#include <cstdint>

#include "base/sys.h"
#include "fuzz/fuzz_vars.h"
#include "platform/headless/headless.h"
#include "script/var_store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VarInitAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    VarLoadDecls(pData, cb);
    // Checked however the load went: even rejected bytes must leave each variable's type,
    // dimension count and block size consistent.
    for (int n = 0; n < VAR_COUNT; n++) {
        if (acVarType[n] > VAR_INT64 || acVarDim[n] < 0 || acVarDim[n] > VAR_MAX_DIMS) __builtin_trap();
        if (aiVarInt32Count[n] < VarMinInt32Count(n)) __builtin_trap();
    }
    // VarInitAll runs once per process, so without this reset a trap could depend on declarations
    // from earlier inputs.
    FuzzResetVars();
    g_hl.aBoxes.clear();
    bQuitRequest = 0;
    return 0;
}
