// The floating evaluator: single precision, every intermediate result
// rounded to float (the build keeps the compiler from fusing operations).
#include <clocale>
#include <cstdlib>

#include "script/expr.h"
#include "script/expr_token.h"
#include "script/float_int.h"
#include "script/var_store.h"

static EXPRSTATE stFloat;

// The number tokens are read in the C locale whatever the process uses.
static locale_t locC;

void ExprBeginFloat(const char* szText) { ExprStateBegin(&stFloat, szText, true); }

static void Next() { ExprReadToken(&stFloat); }

static float TermFloat() {
    float v = ExprFactorFloat();
    for (;;) {
        bool bMul = ExprTokenIs(&stFloat, '*');
        if (!bMul && !ExprTokenIs(&stFloat, '/')) return v;
        Next();
        if (ExprAtEnd(&stFloat)) return v;
        float f = ExprFactorFloat();
        // Division by zero gives an infinity or a NaN, no error.
        v = bMul ? v * f : v / f;
    }
}

float ExprSumFloat() {
    float v;
    if (ExprTokenIs(&stFloat, '+')) {
        Next();
        v = TermFloat();
    } else if (ExprTokenIs(&stFloat, '-')) {
        Next();
        v = -TermFloat();
    } else {
        v = TermFloat();
    }
    for (;;) {
        bool bAdd = ExprTokenIs(&stFloat, '+');
        if (!bAdd && !ExprTokenIs(&stFloat, '-')) break;
        Next();
        if (ExprAtEnd(&stFloat)) break;
        float t = TermFloat();
        v = bAdd ? v + t : v - t;
    }
    return v;
}

static float NumberFloat(const char* szToken) {
    if (!locC) locC = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    // strtof stops at the second '.': "1.2.3" is 1.2.
    return locC ? strtof_l(szToken, nullptr, locC) : strtof(szToken, nullptr);
}

// Element iOffset of a variable from 1000 up, converted; false when the
// block does not hold it.
static bool VarElementFloat(int n, int64_t iOffset, float* pf) {
    switch (acVarType[n]) {
    case VAR_INT32:
        if (const int32_t* p = VarInt32At(n, iOffset)) {
            *pf = (float)*p;
            return true;
        }
        return false;
    case VAR_FLOAT:
        if (const double* p = VarFloatAt(n, iOffset)) {
            *pf = (float)*p;
            return true;
        }
        return false;
    default:
        if (const int64_t* p = VarInt64At(n, iOffset)) {
            *pf = (float)*p;
            return true;
        }
        return false;
    }
}

static float PlainRefFloat(int n) {
    if (n >= VAR_COUNT) return 0.0f;
    if (n >= 1000) {
        float f;
        return VarElementFloat(n, 0, &f) ? f : 0.0f;
    }
    // The only system value of this evaluator.
    if (n == 2) return (float)3.141592653589793;
    return -1.0f;
}

static float ElementFloat(int n, const int64_t* aiSub, int iSubs) {
    bool bStore = n >= 1000;
    if (!ExprSubsInBounds(n, aiSub, iSubs, bStore)) {
        ExprError(MSG_EXPR_SIZE);
        return 0.0f;
    }
    if (!bStore) return -1.0f;
    int64_t iOffset;
    float f;
    if (ExprElementOffset(n, aiSub, iSubs, &iOffset) && VarElementFloat(n, iOffset, &f)) return f;
    ExprError(MSG_EXPR_SIZE);
    return 0.0f;
}

float ExprFactorFloat() {
    if (ExprTokenIsNumber(&stFloat)) {
        float v = NumberFloat(stFloat.szToken);
        Next();
        return v;
    }
    if (ExprTokenIs(&stFloat, '(')) {
        Next();
        float v = ExprSumFloat();
        Next();
        return v;
    }
    // Any other token, the empty one included, is 0.0 and stays current:
    // 2 * -3 is 2 * 0.0 - 3.
    if (!ExprTokenIs(&stFloat, '@')) return 0.0f;

    Next();
    int n = (int32_t)(uint32_t)ExprDigitsValue(stFloat.szToken);
    Next();
    if (!ExprTokenIs(&stFloat, '(')) return PlainRefFloat(n);

    int64_t aiSub[EXPR_MAX_SUBS];
    int k = 0;
    for (;;) {
        Next();
        aiSub[k++] = FloatToInt64(ExprSumFloat());
        if (ExprTokenIs(&stFloat, ')')) break;
        if (ExprTokenIs(&stFloat, ',') && k == EXPR_MAX_SUBS) {
            ExprError(MSG_EXPR_FORM);
            return 0.0f;
        }
        if (!ExprTokenIs(&stFloat, ',')) {
            ExprError(MSG_EXPR_SEP_FLOAT);
            return 0.0f;
        }
    }
    float v = ElementFloat(n, aiSub, k);
    Next();
    return v;
}

float ExprEvalFloat(const char* szText) {
    ExprBeginFloat(szText);
    return ExprSumFloat();
}

int64_t ExprEvalFloatAsI64(const char* szText) { return FloatToInt64(ExprEvalFloat(szText)); }
