// The integer evaluator: signed 64-bit, wrapping, with the system values.
#include "script/expr.h"
#include "script/expr_token.h"
#include "script/sysvalue.h"
#include "script/var_store.h"

static EXPRSTATE stI64;

void ExprBeginI64(const char* szText) { ExprStateBegin(&stI64, szText, false); }

static void Next() { ExprReadToken(&stI64); }

// Division by zero and INT64_MIN / -1 would trap; both give 0.
static int64_t DivI64(int64_t a, int64_t b) {
    if (b == 0 || (b == -1 && a == INT64_MIN)) return 0;
    return a / b;
}

static int64_t TermI64() {
    int64_t v = ExprFactorI64();
    for (;;) {
        bool bMul = ExprTokenIs(&stI64, '*');
        if (!bMul && !ExprTokenIs(&stI64, '/')) return v;
        Next();
        if (ExprAtEnd(&stI64)) return v;  // a trailing operator is ignored
        int64_t f = ExprFactorI64();
        v = bMul ? (int64_t)((uint64_t)v * (uint64_t)f) : DivI64(v, f);
    }
}

int64_t ExprSumI64() {
    uint64_t v;
    if (ExprTokenIs(&stI64, '+')) {
        Next();
        v = (uint64_t)TermI64();
    } else if (ExprTokenIs(&stI64, '-')) {
        // The sign covers the whole first term: -2 * 3 is -(2 * 3).
        Next();
        v = 0 - (uint64_t)TermI64();
    } else {
        v = (uint64_t)TermI64();
    }
    for (;;) {
        bool bAdd = ExprTokenIs(&stI64, '+');
        if (!bAdd && !ExprTokenIs(&stI64, '-')) break;
        Next();
        if (ExprAtEnd(&stI64)) break;
        uint64_t t = (uint64_t)TermI64();
        v = bAdd ? v + t : v - t;
    }
    return (int64_t)v;
}

// '@' n without subscripts.
static int64_t PlainRefI64(int n) {
    if (n >= VAR_COUNT) return 0;
    if (n >= 1000) {
        switch (acVarType[n]) {
        case VAR_INT32: {
            const int32_t* p = VarInt32At(n, 0);
            return p ? *p : 0;
        }
        case VAR_INT64: {
            const int64_t* p = VarInt64At(n, 0);
            return p ? *p : 0;
        }
        default:
            ExprError(MSG_EXPR_FLOAT_VAR);
            return 0;
        }
    }
    if (n >= 1 && n <= 93) return SysValue(n);
    return 0;
}

// The element that the subscripts of '@' n name; the token after ')' is
// current and not yet consumed.
static int64_t ElementI64(int n, const int64_t* aiSub, int iSubs) {
    // Numbers from 1000 up hold storage: a negative subscript is refused.
    bool bStore = n >= 1000;
    if (!ExprSubsInBounds(n, aiSub, iSubs, bStore)) {
        ExprError(MSG_EXPR_SIZE);
        return 0;
    }
    int64_t iOffset;
    bool bOffsetOk = ExprElementOffset(n, aiSub, iSubs, &iOffset);
    if (!bStore) {
        if (n != 0) return -1;
        return bOffsetOk ? SysDateTimeValue(iOffset) : -1;
    }
    if (acVarType[n] == VAR_FLOAT) {
        ExprError(MSG_EXPR_FLOAT_VAR);
        return 0;
    }
    if (bOffsetOk && acVarType[n] == VAR_INT32) {
        if (const int32_t* p = VarInt32At(n, iOffset)) return *p;
    } else if (bOffsetOk) {
        if (const int64_t* p = VarInt64At(n, iOffset)) return *p;
    }
    // Stale sizes that reach past the block actually allocated.
    ExprError(MSG_EXPR_SIZE);
    return 0;
}

int64_t ExprFactorI64() {
    if (ExprTokenIsNumber(&stI64)) {
        int64_t v = (int64_t)ExprDigitsValue(stI64.szToken);  // modulo 2^64
        Next();
        return v;
    }
    if (ExprTokenIs(&stI64, '(')) {
        Next();
        int64_t v = ExprSumI64();
        Next();  // the closing parenthesis is not tested
        return v;
    }
    if (!ExprTokenIs(&stI64, '@')) return 0;  // left in place for the caller

    Next();
    int n = (int32_t)(uint32_t)ExprDigitsValue(stI64.szToken);
    Next();
    if (!ExprTokenIs(&stI64, '(')) return PlainRefI64(n);

    int64_t aiSub[EXPR_MAX_SUBS];
    int k = 0;
    for (;;) {
        Next();
        aiSub[k++] = ExprSumI64();
        if (ExprTokenIs(&stI64, ')')) break;
        if (ExprTokenIs(&stI64, ',') && k == EXPR_MAX_SUBS) {
            // A tenth subscript: no variable has that many dimensions.
            ExprError(MSG_EXPR_FORM);
            return 0;
        }
        if (!ExprTokenIs(&stI64, ',')) {
            // The offending token stays, so the enclosing sums end at it.
            ExprError(MSG_EXPR_SEP_I64);
            return 0;
        }
    }
    int64_t v = ElementI64(n, aiSub, k);
    Next();
    return v;
}

int64_t ExprEvalI64(const char* szText) {
    ExprBeginI64(szText);
    return ExprSumI64();
}

float ExprEvalI64AsFloat(const char* szText) { return (float)ExprEvalI64(szText); }
