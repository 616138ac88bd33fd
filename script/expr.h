// The three expression evaluators (integer 64-bit, floating single
// precision, reference 32-bit) and the argument-evaluator tables.
#pragma once
#include <cstdint>

typedef int64_t (*PFNARGEVALINT)(const char* szText);
typedef float (*PFNARGEVALFLOAT)(const char* szText);

// Indexed by an argument record's value kind 0..2.
extern PFNARGEVALINT apfnArgEvalInt[3];
extern PFNARGEVALFLOAT apfnArgEvalFloat[3];
// Fills both tables (engine initialisation).
void ExprInitTables();

int64_t ExprEvalI64(const char* szText);
float ExprEvalI64AsFloat(const char* szText);
int64_t ExprEvalFloatAsI64(const char* szText);
float ExprEvalFloat(const char* szText);

void ExprBeginI64(const char* szText);
void ExprBeginFloat(const char* szText);
void ExprBeginRef(const char* szText);
int64_t ExprSumI64();
float ExprSumFloat();
int32_t ExprSumRef();
int64_t ExprFactorI64();
float ExprFactorFloat();
int32_t ExprFactorRef();

// Reference results shared with the variable commands.
extern uint8_t cRefCheckMode;  // 0 use, 1 declaration
extern int8_t cLastRefDims;
extern int32_t aiLastRefIndex[9];

// Counts every error the evaluators report (never reset): a caller that must
// know whether an evaluation failed compares it before and after.
extern int iExprErrorCount;
