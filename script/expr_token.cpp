// Token reading and the helpers the three evaluators share.
#include "script/expr_token.h"

#include "base/sys.h"
#include "script/expr.h"
#include "script/var_store.h"

int iExprErrorCount;

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void ExprReadToken(EXPRSTATE* ps) {
    const char* p = ps->szText + ps->iPos;
    char* t = ps->szToken;
    t[0] = 0;
    while (*p == ' ' || *p == '\t') p++;
    if (*p == 0) {
        ps->iPos = (int)(p - ps->szText);
        return;
    }
    int n = 0;
    if (IsDigit(*p)) {
        // A run longer than a token goes on as the next token.
        while (n < EXPR_TOKEN_MAX - 1 && (IsDigit(*p) || (ps->bDotInNumber && *p == '.'))) t[n++] = *p++;
    } else if (*p == '.' && ps->bDotInNumber) {
        // ".5" is no number here: an empty token, and the cursor stays on '.'.
    } else {
        t[n++] = *p++;
    }
    t[n] = 0;
    ps->iPos = (int)(p - ps->szText);
}

void ExprStateBegin(EXPRSTATE* ps, const char* szText, bool bDotInNumber) {
    int n = 0;
    if (szText) {
        while (n < EXPR_TEXT_MAX - 1 && szText[n]) {
            ps->szText[n] = szText[n];
            n++;
        }
    }
    ps->szText[n] = 0;
    ps->iPos = 0;
    ps->bDotInNumber = bDotInNumber;
    ExprReadToken(ps);
}

uint64_t ExprDigitsValue(const char* sz) {
    uint64_t v = 0;
    for (; IsDigit(*sz); sz++) v = v * 10 + (uint64_t)(*sz - '0');
    return v;
}

void ExprError(const char* szText) {
    iExprErrorCount++;
    SysFail("%s", szText);
}

static int32_t DimSize(int iNum, int i) {
    if (iNum < 0 || iNum >= VAR_COUNT) return 0;
    return aiVarDimSize[iNum][i];
}

bool ExprSubsInBounds(int iNum, const int64_t* aiSub, int iSubs, bool bNoNegative) {
    for (int i = 0; i < iSubs; i++) {
        if (aiSub[i] >= DimSize(iNum, i)) return false;
        if (bNoNegative && aiSub[i] < 0) return false;
    }
    return true;
}

bool ExprElementOffset(int iNum, const int64_t* aiSub, int iSubs, int64_t* piOffset) {
    // Row-major over the given subscripts only: the sizes between them count.
    int64_t iOffset = iSubs > 0 ? aiSub[0] : 0;
    for (int i = 1; i < iSubs; i++) {
        if (__builtin_mul_overflow(iOffset, (int64_t)DimSize(iNum, i), &iOffset)) return false;
        if (__builtin_add_overflow(iOffset, aiSub[i], &iOffset)) return false;
    }
    *piOffset = iOffset;
    return true;
}
