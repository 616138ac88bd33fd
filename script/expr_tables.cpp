// The argument-evaluator tables, indexed by an argument record's value kind.
#include "script/expr.h"

PFNARGEVALINT apfnArgEvalInt[3];
PFNARGEVALFLOAT apfnArgEvalFloat[3];

void ExprInitTables() {
    apfnArgEvalInt[0] = ExprEvalI64;
    apfnArgEvalInt[1] = ExprEvalFloatAsI64;
    apfnArgEvalInt[2] = ExprEvalFloatAsI64;
    apfnArgEvalFloat[0] = ExprEvalI64AsFloat;
    apfnArgEvalFloat[1] = ExprEvalFloat;
    apfnArgEvalFloat[2] = ExprEvalFloat;
}
