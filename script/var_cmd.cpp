// The variable commands. The target is parsed through the reference
// evaluator while its record is decoded; values are evaluated after the
// whole instruction is decoded (CmdVarRand's as they are decoded).
#include "script/var_cmd.h"

#include <cmath>
#include <cstring>

#include "base/sys.h"
#include "platform/plat_rand.h"
#include "script/cmd_args.h"
#include "script/expr.h"
#include "script/float_int.h"
#include "script/var_store.h"

#define MSG_LET_TARGET "内部エラー\n\n[%s]変数宣言を正しく処理できませんでした。\n作者までお問い合わせください。"
#define MSG_VAR_TARGET "内部エラー\n\n[%s]変数を正しく処理できませんでした。\n作者までお問い合わせください。"

enum { OP_ASSIGN, OP_ADD, OP_SUB, OP_MUL, OP_DIV };
enum {
    FN_SIN = 3,
    FN_ASIN,
    FN_SINH,
    FN_COS,
    FN_ACOS,
    FN_COSH,
    FN_TAN,
    FN_ATAN,
    FN_ATAN2,
    FN_TANH,
    FN_SQRT,
    FN_ABS,
    FN_EXP,
    FN_LOG,
    FN_LOG10,
    FN_POW,
    FN_RANDOM
};

// A parsed target: the variable and the element offset in its block.
struct VARTARGET {
    int iNum;
    int64_t iElem;
};

static char szLetTarget[CMD_MAX_TEXT];
static char szLetValue[CMD_MAX_TEXT];
static char szMathTarget[CMD_MAX_TEXT];
static char szMathX[CMD_MAX_TEXT];
static char szMathY[CMD_MAX_TEXT];
static char szRandTarget[CMD_MAX_TEXT];

static int32_t Low32(int64_t v) { return (int32_t)(uint32_t)(uint64_t)v; }

static void CopyText(char* szOut, int i) { memcpy(szOut, szArgText, (size_t)aiArgLen[i] + 1); }

// The five digits after the '@' (the first character is not examined) up
// to the first that is not a digit, then the subscripts in use mode. False
// after a report; nothing is stored then. A number beyond the store gets
// the command's own message.
static bool ParseTarget(const char* szText, const char* szFail, VARTARGET* pTarget) {
    size_t cch = strlen(szText);
    int n = 0;
    for (size_t i = 1; i <= 5 && i < cch && szText[i] >= '0' && szText[i] <= '9'; i++) n = n * 10 + (szText[i] - '0');
    if (n >= VAR_COUNT || (cch >= 7 && szText[6] != '(')) {
        SysFail(szFail, CmdName(iOpcode));
        return false;
    }
    pTarget->iNum = n;
    pTarget->iElem = 0;
    if (cch < 7) return true;

    int iErrors = iExprErrorCount;
    cRefCheckMode = 0;
    ExprBeginRef(szText);
    ExprSumRef();
    if (iExprErrorCount != iErrors) return false;
    // The evaluator has checked that the subscripts are as many as the
    // dimensions and each below its size; the offset is row-major, in
    // 32 bits. A negative one finds no element and stores nothing.
    int iDims = acVarDim[n] < VAR_MAX_DIMS ? acVarDim[n] : VAR_MAX_DIMS;
    uint32_t dwOffset = 0;
    for (int i = 0; i < iDims; i++) {
        uint32_t dwStride = 1;
        for (int j = i + 1; j < iDims; j++) dwStride *= (uint32_t)aiVarDimSize[n][j];
        dwOffset += (uint32_t)aiLastRefIndex[i] * dwStride;
    }
    pTarget->iElem = (int32_t)dwOffset;
    return true;
}

// An integer result into the target's kind; into a FLOAT target rounded to
// single precision when bSingle.
static void StoreInt(const VARTARGET& tg, int32_t v, bool bSingle) {
    switch (acVarType[tg.iNum]) {
    case VAR_INT32:
        if (int32_t* p = VarInt32At(tg.iNum, tg.iElem)) *p = v;
        break;
    case VAR_FLOAT:
        if (double* p = VarFloatAt(tg.iNum, tg.iElem)) *p = bSingle ? (double)(float)v : (double)v;
        break;
    case VAR_INT64:
        if (int64_t* p = VarInt64At(tg.iNum, tg.iElem)) *p = v;
        break;
    }
}

// A floating result; NaN and values out of range give an integer target the
// most negative value of its width.
static void StoreFloat(const VARTARGET& tg, float f) {
    switch (acVarType[tg.iNum]) {
    case VAR_INT32:
        if (int32_t* p = VarInt32At(tg.iNum, tg.iElem)) *p = FloatToInt32(f);
        break;
    case VAR_FLOAT:
        if (double* p = VarFloatAt(tg.iNum, tg.iElem)) *p = f;
        break;
    case VAR_INT64:
        if (int64_t* p = VarInt64At(tg.iNum, tg.iElem)) *p = FloatToInt64(f);
        break;
    }
}

// The integer operators wrap. A division by zero, or of the most negative
// value by -1, would trap: the element is left as it is.
static int32_t ApplyInt32(int iOp, int32_t e, int32_t v) {
    switch (iOp) {
    case OP_ASSIGN:
        return v;
    case OP_ADD:
        return (int32_t)((uint32_t)e + (uint32_t)v);
    case OP_SUB:
        return (int32_t)((uint32_t)e - (uint32_t)v);
    case OP_MUL:
        return (int32_t)((uint32_t)e * (uint32_t)v);
    default:
        return v == 0 || (v == -1 && e == INT32_MIN) ? e : e / v;
    }
}

static int64_t ApplyInt64(int iOp, int64_t e, int64_t v) {
    switch (iOp) {
    case OP_ASSIGN:
        return v;
    case OP_ADD:
        return (int64_t)((uint64_t)e + (uint64_t)v);
    case OP_SUB:
        return (int64_t)((uint64_t)e - (uint64_t)v);
    case OP_MUL:
        return (int64_t)((uint64_t)e * (uint64_t)v);
    default:
        return v == 0 || (v == -1 && e == INT64_MIN) ? e : e / v;
    }
}

// Single precision throughout: the stored double is rounded first.
static float ApplyFloat(int iOp, double e, float f) {
    float fe = (float)e;
    switch (iOp) {
    case OP_ASSIGN:
        return f;
    case OP_ADD:
        return fe + f;
    case OP_SUB:
        return fe - f;
    case OP_MUL:
        return fe * f;
    default:
        return fe / f;
    }
}

void CmdVarLet() {
    ARGMAP abArgMap;
    if (!CmdArgBegin(abArgMap)) return;
    VARTARGET tg = {0, 0};
    int iValueKind = 0;
    for (int i = 0; i < iArgCount; i++) {
        if (!CmdArgRecord(i, abArgMap)) return;
        if (i == 0) {
            CopyText(szLetTarget, 0);
            if (!ParseTarget(szLetTarget, MSG_LET_TARGET, &tg)) return;
        } else if (i == 1) {
            CopyText(szLetValue, 1);
            iValueKind = aiArgKind[1];
        }
    }
    // Both records are read by position.
    if (iArgCount < 2) {
        SysFail(MSG_LET_TARGET, CmdName(iOpcode));
        return;
    }
    int iOp = aiArgParam[0];
    bool bKnownOp = iOp >= OP_ASSIGN && iOp <= OP_DIV;
    switch (acVarType[tg.iNum]) {
    case VAR_INT32: {
        int32_t v = Low32(apfnArgEvalInt[iValueKind](szLetValue));
        int32_t* p = VarInt32At(tg.iNum, tg.iElem);
        if (p && bKnownOp) *p = ApplyInt32(iOp, *p, v);
        break;
    }
    case VAR_FLOAT: {
        float f = apfnArgEvalFloat[iValueKind](szLetValue);
        double* p = VarFloatAt(tg.iNum, tg.iElem);
        if (p && bKnownOp) *p = ApplyFloat(iOp, *p, f);
        break;
    }
    case VAR_INT64: {
        int64_t v = apfnArgEvalInt[iValueKind](szLetValue);
        int64_t* p = VarInt64At(tg.iNum, tg.iElem);
        if (p && bKnownOp) *p = ApplyInt64(iOp, *p, v);
        break;
    }
    }
}

// minimum + (r mod (maximum - minimum + 1)) with r the next draw 0..32767.
// The span is taken in 64 bits, where it cannot wrap to zero; a span of
// zero (the maximum one below the minimum) would divide by zero and gives
// the minimum. A reversed span gives a remainder of r by its magnitude.
static int32_t RandomBetween(int32_t iMin, int32_t iMax) {
    int64_t r = PlatRandom();
    int64_t iSpan = (int64_t)iMax - (int64_t)iMin + 1;
    if (iSpan == 0) return iMin;
    return Low32((int64_t)iMin + r % iSpan);
}

static float MathFunction(int iFn, float x, float y) {
    // Computed in double from the single-precision operands, then rounded.
    double dx = x, dy = y, r = 0.0;
    switch (iFn) {
    case FN_SIN:
        r = std::sin(dx);
        break;
    case FN_ASIN:
        r = std::asin(dx);
        break;
    case FN_SINH:
        r = std::sinh(dx);
        break;
    case FN_COS:
        r = std::cos(dx);
        break;
    case FN_ACOS:
        r = std::acos(dx);
        break;
    case FN_COSH:
        r = std::cosh(dx);
        break;
    case FN_TAN:
        r = std::tan(dx);
        break;
    case FN_ATAN:
        r = std::atan(dx);
        break;
    case FN_ATAN2:
        r = std::atan2(dx, dy);
        break;
    case FN_TANH:
        r = std::tanh(dx);
        break;
    case FN_SQRT:
        r = std::sqrt(dx);
        break;
    case FN_EXP:
        r = std::exp(dx);
        break;
    case FN_LOG:
        r = std::log(dx);
        break;
    case FN_LOG10:
        r = std::log10(dx);
        break;
    case FN_POW:
        r = std::pow(dx, dy);
        break;
    }
    return (float)r;
}

void CmdVarMath() {
    ARGMAP abArgMap;
    if (!CmdArgBegin(abArgMap)) return;
    VARTARGET tg = {0, 0};
    bool bTarget = false;
    for (int i = 0; i < iArgCount; i++) {
        if (!CmdArgRecord(i, abArgMap)) return;
        switch (aiArgParam[i]) {
        case 0:
            CopyText(szMathTarget, i);
            if (!ParseTarget(szMathTarget, MSG_VAR_TARGET, &tg)) return;
            bTarget = true;
            break;
        case 1:
            CopyText(szMathX, i);
            break;
        case 2:
            CopyText(szMathY, i);
            break;
        }
    }
    // The first function present in this order runs; the others are ignored.
    static const uint8_t acOrder[] = {FN_SIN,   FN_COS,  FN_TAN, FN_ASIN, FN_ACOS, FN_SINH,  FN_COSH, FN_TANH,  FN_ATAN,
                                      FN_ATAN2, FN_SQRT, FN_ABS, FN_EXP,  FN_LOG,  FN_LOG10, FN_POW,  FN_RANDOM};
    int iFn = 0;
    for (uint8_t c : acOrder) {
        if (abArgMap[c] != ARG_ABSENT) {
            iFn = c;
            break;
        }
    }
    if (iFn == 0) return;
    // Without the target or an operand the function reads, nothing is stored.
    bool bY = iFn == FN_ATAN2 || iFn == FN_POW || iFn == FN_RANDOM;
    if (!bTarget || abArgMap[1] == ARG_ABSENT || (bY && abArgMap[2] == ARG_ABSENT)) return;
    int iKindX = aiArgKind[abArgMap[1]];
    int iKindY = bY ? aiArgKind[abArgMap[2]] : 0;

    if (iFn == FN_RANDOM) {
        int32_t x = Low32(apfnArgEvalInt[iKindX](szMathX));
        int32_t y = Low32(apfnArgEvalInt[iKindY](szMathY));
        StoreInt(tg, RandomBetween(x, y), false);
        return;
    }
    if (iFn == FN_ABS) {
        // By the operand's kind: a 32-bit integer (the most negative value
        // stays as it is) or a floating value; kind 2 stores nothing.
        if (iKindX == 0) {
            int32_t v = Low32(apfnArgEvalInt[0](szMathX));
            StoreInt(tg, v < 0 && v != INT32_MIN ? -v : v, true);
        } else if (iKindX == 1) {
            StoreFloat(tg, std::fabs(apfnArgEvalFloat[1](szMathX)));
        }
        return;
    }
    float x = apfnArgEvalFloat[iKindX](szMathX);
    float y = bY ? apfnArgEvalFloat[iKindY](szMathY) : 0.0f;
    StoreFloat(tg, MathFunction(iFn, x, y));
}

void CmdVarRand() {
    ARGMAP abArgMap;
    if (!CmdArgBegin(abArgMap)) return;
    VARTARGET tg = {0, 0};
    bool bTarget = false;
    for (int i = 0; i < iArgCount; i++) {
        if (!CmdArgRecord(i, abArgMap)) return;
        switch (aiArgParam[i]) {
        case 0:
            CopyText(szRandTarget, i);
            if (!ParseTarget(szRandTarget, MSG_VAR_TARGET, &tg)) return;
            bTarget = true;
            break;
        case 1:
        case 2:
            CmdArgInt(i);
            break;  // no range test
        }
    }
    if (!bTarget || abArgMap[1] == ARG_ABSENT || abArgMap[2] == ARG_ABSENT) return;
    StoreInt(tg, RandomBetween(aiArgValue[abArgMap[1]], aiArgValue[abArgMap[2]]), false);
}
