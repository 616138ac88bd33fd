// The declaration commands: record 0 the target "@" and five digits with an
// optional list of sizes, record 1 the initial value.
#include "script/var_decl.h"

#include <cstring>

#include "script/cmd_args.h"
#include "script/expr.h"
#include "script/var_store.h"

#define MSG_DECL "内部エラー\n\n[%s]変数宣言を正しく処理できませんでした。\n作者までお問い合わせください。"

static char szDeclTarget[CMD_MAX_TEXT];
static char szDeclValue[CMD_MAX_TEXT];

static void DeclFail() { SysFail(MSG_DECL, CmdName(iOpcode)); }

// The decimal value of the five characters after the '@' (the first
// character is not examined), up to the first that is not a digit.
static int TargetNumber(const char* sz, size_t cch) {
    int n = 0;
    for (size_t i = 1; i <= 5 && i < cch && sz[i] >= '0' && sz[i] <= '9'; i++) n = n * 10 + (sz[i] - '0');
    return n;
}

// The target's sizes through the reference evaluator in declaration mode.
// False when the evaluator reported an error or the sizes are beyond the
// store (reported here); nothing has changed then.
static bool DeclareSizes(int n, int cKind, int64_t* piCount) {
    int iErrors = iExprErrorCount;
    cRefCheckMode = 1;
    ExprBeginRef(szDeclTarget);
    ExprSumRef();
    cRefCheckMode = 0;
    if (iExprErrorCount != iErrors) return false;
    int iDims = cLastRefDims;
    int64_t iCount = iDims >= 1 && iDims <= VAR_MAX_DIMS ? VarElementCount(aiLastRefIndex, iDims) : -1;
    if (iCount < 0 || !VarReplaceBlock(n, cKind, iCount)) {
        DeclFail();
        return false;
    }
    memcpy(aiVarDimSize[n], aiLastRefIndex, (size_t)iDims * sizeof(int32_t));
    acVarDim[n] = (int8_t)iDims;
    *piCount = iCount;
    return true;
}

static void VarDecl(int cKind) {
    ARGMAP abArgMap;
    if (!CmdArgBegin(abArgMap)) return;
    int iValueKind = 0;
    for (int i = 0; i < iArgCount; i++) {
        if (!CmdArgRecord(i, abArgMap)) return;
        if (i == 0) memcpy(szDeclTarget, szArgText, (size_t)aiArgLen[0] + 1);
        if (i == 1) {
            memcpy(szDeclValue, szArgText, (size_t)aiArgLen[1] + 1);
            iValueKind = aiArgKind[1];
        }
    }
    // Both records are read by position; without them there is nothing to
    // declare.
    if (iArgCount < 2) {
        DeclFail();
        return;
    }
    size_t cch = strlen(szDeclTarget);
    int n = TargetNumber(szDeclTarget, cch);
    if (n >= VAR_COUNT) {
        DeclFail();
        return;
    }
    bool bArray = cch >= 7;
    int64_t iCount = 1;
    if (bArray) {
        if (szDeclTarget[6] != '(') {
            DeclFail();
            return;
        }
        if (!DeclareSizes(n, cKind, &iCount)) return;
    } else {
        // A scalar keeps its block and uses element 0.
        acVarDim[n] = 0;
        aiVarDimSize[n][0] = 1;
    }

    acVarType[n] = (uint8_t)cKind;
    switch (cKind) {
    case VAR_INT32: {
        int32_t v = (int32_t)(uint32_t)(uint64_t)apfnArgEvalInt[iValueKind](szDeclValue);
        for (int64_t k = 0; k < iCount; k++) {
            if (int32_t* p = VarInt32At(n, k)) *p = v;
        }
        break;
    }
    case VAR_INT64: {
        int64_t v = apfnArgEvalInt[iValueKind](szDeclValue);
        for (int64_t k = 0; k < iCount; k++) {
            if (int64_t* p = VarInt64At(n, k)) *p = v;
        }
        break;
    }
    default: {
        float f;
        if (!bArray) {
            f = apfnArgEvalFloat[iValueKind](szDeclValue);
        } else if (iValueKind == 0) {
            f = ExprEvalI64AsFloat(szDeclValue);
        } else if (iValueKind == 1) {
            f = ExprEvalFloat(szDeclValue);
        } else {
            // Value kind 2 sets no element of an array: they keep the zero
            // they were allocated with, which scripts declared so start from.
            break;
        }
        for (int64_t k = 0; k < iCount; k++) {
            if (double* p = VarFloatAt(n, k)) *p = f;
        }
        break;
    }
    }
}

void CmdVarDeclInt() { VarDecl(VAR_INT32); }
void CmdVarDeclFloat() { VarDecl(VAR_FLOAT); }
void CmdVarDeclInt64() { VarDecl(VAR_INT64); }
