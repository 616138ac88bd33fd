// The three evaluators on arbitrary text, over a store with a few arrays of
// each kind (numbers below and above 1000) so that subscripts reach blocks.
#include <cstdint>
#include <cstring>

#include "base/sys.h"
#include "platform/headless/headless.h"
#include "script/expr.h"
#include "script/var_store.h"

static void Declare(int n, int cKind, int32_t a, int32_t b) {
    acVarType[n] = (uint8_t)cKind;
    acVarDim[n] = b > 0 ? 2 : 1;
    aiVarDimSize[n][0] = a;
    aiVarDimSize[n][1] = b;
    VarReplaceBlock(n, cKind, b > 0 ? (int64_t)a * b : a);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VarInitAll();
    ExprInitTables();
    Declare(0, VAR_INT32, 16, 0);
    Declare(5, VAR_INT32, 4, 3);
    Declare(1001, VAR_INT32, 3, 4);
    Declare(1002, VAR_FLOAT, 8, 0);
    Declare(1003, VAR_INT64, 2, 2);
    // Stale sizes: a 32-bit scalar that still carries the sizes of a
    // FLOAT array.
    Declare(1004, VAR_FLOAT, 10, 10);
    acVarType[1004] = VAR_INT32;
    acVarDim[1004] = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    // Texts longer than the evaluators' buffer are cut by them; a longer
    // input adds nothing.
    char sz[2048];
    size_t n = cb < sizeof(sz) - 1 ? cb : sizeof(sz) - 1;
    memcpy(sz, pData, n);
    sz[n] = 0;
    for (int k = 0; k < 3; k++) {
        apfnArgEvalInt[k](sz);
        apfnArgEvalFloat[k](sz);
    }
    for (uint8_t cMode = 0; cMode < 2; cMode++) {
        cRefCheckMode = cMode;
        ExprBeginRef(sz);
        ExprSumRef();
        if (cLastRefDims < 1 || cLastRefDims > 9) __builtin_trap();
    }
    cRefCheckMode = 0;
    g_hl.aBoxes.clear();
    bQuitRequest = 0;
    return 0;
}
