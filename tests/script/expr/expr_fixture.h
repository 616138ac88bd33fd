// A fresh variable store and evaluator tables for each expression test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/sys.h"
#include "platform/headless/headless.h"
#include "script/expr.h"
#include "script/var_store.h"
#include "support/app_state.h"

class ExprTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        VarInitAll();
        ExprInitTables();
        // Mode 0 tests a reference as a use of the variable. Tests of declarations set it to 1
        // themselves.
        cRefCheckMode = 0;
    }
    void TearDown() override { VarFreeAll(); }

    // Declares n as an array of the given kind and sizes, elements 0, 1, 2...
    static void DeclareArray(int n, int cKind, std::initializer_list<int32_t> aiSizes) {
        int i = 0;
        int64_t iCount = 1;
        for (int32_t s : aiSizes) {
            aiVarDimSize[n][i++] = s;
            iCount *= s;
        }
        // i has counted the sizes by now, so it is the number of dimensions.
        acVarDim[n] = (int8_t)i;
        acVarType[n] = (uint8_t)cKind;
        ASSERT_TRUE(VarReplaceBlock(n, cKind, iCount));
        // An element holds its own offset, so a value read back tells which element was reached:
        // with sizes {3, 4}, subscripts (2,3) give 2 * 4 + 3 = 11.
        for (int64_t k = 0; k < iCount; k++) {
            if (cKind == VAR_INT32) apVarInt32[n][k] = (int32_t)k;
            if (cKind == VAR_FLOAT) apVarFloat[n][k] = (double)k;
            if (cKind == VAR_INT64) apVarInt64[n][k] = k;
        }
    }
    static int32_t Ref(const char* sz) {
        // Beginning resets cLastRefDims and aiLastRefIndex; the sum fills them, and tests read
        // them after this returns.
        ExprBeginRef(sz);
        return ExprSumRef();
    }
    static size_t Boxes() { return g_hl.aBoxes.size(); }
    // back() on an empty vector is undefined, so no box gives an empty text.
    static std::string LastBox() { return g_hl.aBoxes.empty() ? "" : g_hl.aBoxes.back().sText; }
};
