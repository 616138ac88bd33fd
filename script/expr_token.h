// What the three evaluators share: the state layout, the token reader, the
// error report and the element offset of a subscripted reference. Each
// evaluator owns one EXPRSTATE of its own.
#pragma once
#include <cstdint>

#define EXPR_TEXT_MAX 1024
#define EXPR_TOKEN_MAX 128
#define EXPR_MAX_SUBS 9

#define MSG_EXPR_FLOAT_VAR "[内部エラー]\n\nFLOAT型の変数を検出しました。"
#define MSG_EXPR_SIZE "[エラー]\n\n配列サイズを超えています。"
#define MSG_EXPR_FORM "[エラー]\n\n配列の記述が不正です。"
#define MSG_EXPR_SEP_I64 "HOP64-Err1.\n\n内部エラーです。作者までお問い合わせください。"
#define MSG_EXPR_SEP_FLOAT "HOPF-Err.\n\n内部エラーです。作者までお問い合わせください。"
#define MSG_EXPR_SEP_REF "HOP2-Err.\n\n内部エラーです。作者までお問い合わせください。"

struct EXPRSTATE {
    char szText[EXPR_TEXT_MAX];
    int iPos;
    char szToken[EXPR_TOKEN_MAX];
    bool bDotInNumber;  // the floating and reference evaluators: "1.2" is one token
};

// Copies the text (cut at 1023 characters) and reads the first token.
void ExprStateBegin(EXPRSTATE* ps, const char* szText, bool bDotInNumber);
void ExprReadToken(EXPRSTATE* ps);

inline bool ExprTokenIs(const EXPRSTATE* ps, char c) { return ps->szToken[0] == c && ps->szToken[1] == 0; }
inline bool ExprTokenIsNumber(const EXPRSTATE* ps) { return ps->szToken[0] >= '0' && ps->szToken[0] <= '9'; }
// Only blanks were left after the last operator.
inline bool ExprAtEnd(const EXPRSTATE* ps) { return ps->szToken[0] == 0 && ps->szText[ps->iPos] == 0; }
// The leading decimal digits of a token, modulo 2^64 (0 when there are none).
uint64_t ExprDigitsValue(const char* sz);

// Shows the message, raises the quit request and counts the error.
void ExprError(const char* szText);

// Subscripts against the dimension sizes of variable n: true when each is
// below its size (a number outside the store has none). With bNoNegative a
// negative subscript fails too.
bool ExprSubsInBounds(int iNum, const int64_t* aiSub, int iSubs, bool bNoNegative);
// The element offset of the given subscripts (the sizes after each one, up
// to the last given); false when it overflows 64 bits.
bool ExprElementOffset(int iNum, const int64_t* aiSub, int iSubs, int64_t* piOffset);
