// Puts the variable store back between inputs without a whole VarInitAll
// (which would dominate the run): only the blocks an input replaced are
// given back, and every kept cell is cleared.
#pragma once
#include <cstring>

#include "script/var_store.h"

inline void FuzzResetVars() {
    for (int n = 0; n < VAR_COUNT; n++) {
        if (aiVarInt32Count[n] != VarMinInt32Count(n)) VarReplaceBlock(n, VAR_INT32, 1);
        if (aiVarFloatCount[n] != 1) VarReplaceBlock(n, VAR_FLOAT, 1);
        if (aiVarInt64Count[n] != 1) VarReplaceBlock(n, VAR_INT64, 1);
        if (apVarInt32[n]) memset(apVarInt32[n], 0, sizeof(int32_t) * (size_t)aiVarInt32Count[n]);
        if (apVarFloat[n]) apVarFloat[n][0] = 0;
        if (apVarInt64[n]) apVarInt64[n][0] = 0;
    }
    memset(acVarType, 0, sizeof(acVarType));
    memset(acVarDim, 0, sizeof(acVarDim));
    memset(aiVarDimSize, 0, sizeof(aiVarDimSize));
}
