// The reference evaluator: signed 32-bit, wrapping. The variable commands
// use it to parse a target such as @01000(2,3) and collect its subscripts;
// its references read the store for every number, without system values.
#include <cstring>

#include "script/expr.h"
#include "script/expr_token.h"
#include "script/float_int.h"
#include "script/var_store.h"

uint8_t cRefCheckMode;
int8_t cLastRefDims;
int32_t aiLastRefIndex[9];

static EXPRSTATE stRef;
static int iRefNest;  // subscript lists being parsed at the moment

void ExprBeginRef(const char* szText) {
    ExprStateBegin(&stRef, szText, true);
    cLastRefDims = 1;
    memset(aiLastRefIndex, 0, sizeof(aiLastRefIndex));
    iRefNest = 0;
}

static void Next() { ExprReadToken(&stRef); }

static int32_t DivI32(int32_t a, int32_t b) {
    if (b == 0 || (b == -1 && a == INT32_MIN)) return 0;
    return a / b;
}

static int32_t TermRef() {
    int32_t v = ExprFactorRef();
    for (;;) {
        bool bMul = ExprTokenIs(&stRef, '*');
        if (!bMul && !ExprTokenIs(&stRef, '/')) return v;
        Next();
        if (ExprAtEnd(&stRef)) return v;
        int32_t f = ExprFactorRef();
        v = bMul ? (int32_t)((uint32_t)v * (uint32_t)f) : DivI32(v, f);
    }
}

int32_t ExprSumRef() {
    uint32_t v;
    if (ExprTokenIs(&stRef, '+')) {
        Next();
        v = (uint32_t)TermRef();
    } else if (ExprTokenIs(&stRef, '-')) {
        Next();
        v = 0 - (uint32_t)TermRef();
    } else {
        v = (uint32_t)TermRef();
    }
    for (;;) {
        bool bAdd = ExprTokenIs(&stRef, '+');
        if (!bAdd && !ExprTokenIs(&stRef, '-')) break;
        Next();
        if (ExprAtEnd(&stRef)) break;
        uint32_t t = (uint32_t)TermRef();
        v = bAdd ? v + t : v - t;
    }
    return (int32_t)v;
}

// Element iOffset of variable n by its kind; false when the block does not
// hold it.
static bool VarElementRef(int n, int64_t iOffset, int32_t* pv) {
    switch (acVarType[n]) {
    case VAR_INT32:
        if (const int32_t* p = VarInt32At(n, iOffset)) {
            *pv = *p;
            return true;
        }
        return false;
    case VAR_FLOAT:
        if (const double* p = VarFloatAt(n, iOffset)) {
            *pv = FloatToInt32(*p);
            return true;
        }
        return false;
    default:
        if (const int64_t* p = VarInt64At(n, iOffset)) {
            *pv = (int32_t)(uint32_t)(uint64_t)*p;  // the low 32 bits
            return true;
        }
        return false;
    }
}

// The checks and the read of a completed subscript list.
static int32_t ElementRef(int n, const int64_t* aiSub, int iSubs) {
    if (n < 0 || n >= VAR_COUNT) {
        ExprError(MSG_EXPR_SIZE);
        return 0;
    }
    if (iSubs != (acVarDim[n] > 0 ? acVarDim[n] : 0)) {
        ExprError(MSG_EXPR_FORM);
        return 0;
    }
    int64_t iOffset;
    int32_t v;
    if (!ExprSubsInBounds(n, aiSub, iSubs, true) || !ExprElementOffset(n, aiSub, iSubs, &iOffset) ||
        !VarElementRef(n, iOffset, &v)) {
        ExprError(MSG_EXPR_SIZE);
        return 0;
    }
    return v;
}

int32_t ExprFactorRef() {
    if (ExprTokenIsNumber(&stRef)) {
        int32_t v = (int32_t)(uint32_t)ExprDigitsValue(stRef.szToken);  // 1.5 gives 1
        Next();
        return v;
    }
    if (ExprTokenIs(&stRef, '(')) {
        Next();
        int32_t v = ExprSumRef();
        Next();
        return v;
    }
    if (!ExprTokenIs(&stRef, '@')) return 0;

    Next();
    int n = (int32_t)(uint32_t)ExprDigitsValue(stRef.szToken);
    Next();
    if (!ExprTokenIs(&stRef, '(')) {
        int32_t v = 0;
        if (n >= 0 && n < VAR_COUNT) VarElementRef(n, 0, &v);
        return v;
    }

    iRefNest++;
    int64_t aiSub[EXPR_MAX_SUBS];
    int k = 0;
    for (;;) {
        Next();
        aiSub[k++] = ExprSumRef();
        if (ExprTokenIs(&stRef, ')')) break;
        if (ExprTokenIs(&stRef, ',') && k == EXPR_MAX_SUBS) {
            ExprError(MSG_EXPR_FORM);
            iRefNest--;
            return 0;
        }
        if (!ExprTokenIs(&stRef, ',')) {
            // Reported once; the last completed list's results stand.
            ExprError(MSG_EXPR_SEP_REF);
            iRefNest--;
            return 0;
        }
    }
    cLastRefDims = (int8_t)k;
    for (int i = 0; i < k; i++) aiLastRefIndex[i] = (int32_t)aiSub[i];
    iRefNest--;

    int32_t v = 0;
    // In a declaration the outermost list holds the sizes being declared.
    if (cRefCheckMode == 0 || iRefNest > 0) v = ElementRef(n, aiSub, k);
    Next();
    return v;
}
