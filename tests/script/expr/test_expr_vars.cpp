// Variables in expressions: kinds, arrays and subscripts, and their errors.
#include "expr_fixture.h"

#define MSG_SIZE "[エラー]\n\n配列サイズを超えています。"
#define MSG_FORM "[エラー]\n\n配列の記述が不正です。"
#define MSG_FLOAT_VAR "[内部エラー]\n\nFLOAT型の変数を検出しました。"
// The three evaluators word their separator error differently, so a test can tell which one
// reported it. The size and form messages are shared.
#define MSG_SEP_I64 "HOP64-Err1.\n\n内部エラーです。作者までお問い合わせください。"
#define MSG_SEP_FLOAT "HOPF-Err.\n\n内部エラーです。作者までお問い合わせください。"
#define MSG_SEP_REF "HOP2-Err.\n\n内部エラーです。作者までお問い合わせください。"

TEST_F(ExprTest, ScalarsOfEachKind) {
    *VarInt32At(1000, 0) = -5;
    // The type decides which typed block a reference reads, so it has to agree with the accessor
    // used to write the value.
    acVarType[1001] = VAR_INT64;
    *VarInt64At(1001, 0) = 0x123456789LL;
    acVarType[1002] = VAR_FLOAT;
    *VarFloatAt(1002, 0) = -2.75;
    acVarType[1003] = VAR_FLOAT;
    *VarFloatAt(1003, 0) = 0.1;  // a double that single precision rounds

    EXPECT_EQ(ExprEvalI64("@01000 * 2"), -10);
    EXPECT_EQ(ExprEvalI64("@1000"), -5) << "@1000 and @01000 are the same reference";
    EXPECT_EQ(ExprEvalI64("@01001"), 0x123456789LL);
    EXPECT_EQ(ExprEvalFloat("@01000"), -5.0f);
    EXPECT_EQ(ExprEvalFloat("@01001"), (float)0x123456789LL);
    EXPECT_EQ(ExprEvalFloat("@01003"), 0.1f);
    EXPECT_EQ(Ref("@01000"), -5);
    EXPECT_EQ(Ref("@01001"), 0x23456789) << "the low 32 bits";
    EXPECT_EQ(Ref("@01002"), -2) << "truncated toward zero";
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ExprTest, NeverWrittenVariablesReadZero) {
    EXPECT_EQ(ExprEvalI64("@05000 + @08191"), 0);
    EXPECT_EQ(ExprEvalFloat("@05000"), 0.0f);
    // @00005 is below 1000: the reference evaluator reads it as a plain cell, while the integer
    // evaluator would take it as a system value.
    EXPECT_EQ(Ref("@00005 + @08191"), 0);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ExprTest, FloatVariableInTheIntegerEvaluatorIsOneErrorAndZero) {
    acVarType[1000] = VAR_FLOAT;
    *VarFloatAt(1000, 0) = 9.0;
    EXPECT_EQ(ExprEvalI64("@01000"), 0);
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastBox(), MSG_FLOAT_VAR);
    // The error also asks the program to quit, though the evaluator still returns normally.
    EXPECT_EQ(bQuitRequest, 1);
    // The evaluation goes on after it: the factor is 0.
    EXPECT_EQ(ExprEvalI64("@01000 + 3"), 3);
    DeclareArray(1001, VAR_FLOAT, {4});
    EXPECT_EQ(ExprEvalI64("@01001(2) + 3"), 3);
    // One box for each of the three failing evaluations so far; the array element is refused just
    // like the scalar.
    EXPECT_EQ(Boxes(), 3u);
    EXPECT_EQ(LastBox(), MSG_FLOAT_VAR);
}

TEST_F(ExprTest, ArraySubscriptsAreRowMajorOverTheGivenOnes) {
    DeclareArray(1001, VAR_INT32, {3, 4});
    EXPECT_EQ(ExprEvalI64("@01001(2,3)"), 11);
    EXPECT_EQ(ExprEvalI64("@01001(1)"), 1) << "one subscript: offset 1";
    EXPECT_EQ(ExprEvalI64("@01001"), 0) << "no subscripts: element 0";
    // Spaces and sums inside the list are allowed: (2,2) is offset 2 * 4 + 2 = 10, and 10 * 10 =
    // 100.
    EXPECT_EQ(ExprEvalI64("@01001( 1 + 1 , 3 - 1 ) * 10"), 100);
    EXPECT_EQ(ExprEvalFloat("@01001(2.9, 3.9)"), 11.0f) << "floating subscripts truncate";
    EXPECT_EQ(Ref("@01001(1,2)"), 6);

    DeclareArray(1002, VAR_INT64, {2, 3, 4});
    // (1 * 3 + 2) * 4 + 3 = 23, the last of the 24 elements.
    EXPECT_EQ(ExprEvalI64("@01002(1,2,3)"), 23);
    // 1 * 3 + 2 = 5. The last size, 4, is not multiplied in, so a short list does not address the
    // start of a row.
    EXPECT_EQ(ExprEvalI64("@01002(1,2)"), 5) << "only the sizes between the given subscripts";
    EXPECT_EQ(ExprEvalFloat("@01002(1,0,1)"), 13.0f);
    EXPECT_EQ(Ref("@01002(1,2,3)"), 23);

    // Subscripts are expressions that read other variables.
    *VarInt32At(1003, 0) = 2;
    // The inner reference gives 1, and 1 + 2 = 3; @01003 gives 2. The outer reference is therefore
    // (2,3), offset 11. The nested list must not disturb the outer one, which is half read at that
    // point.
    EXPECT_EQ(ExprEvalI64("@01001(@01003, @01001(0,1) + 2)"), 11);
    EXPECT_EQ(Boxes(), 0u) << LastBox();
}

struct SUBERRCASE {
    const char* szText;
    // Null stands for the separator error, whose text depends on the evaluator; the loop puts in
    // the right one.
    const char* szMessage;
    int64_t iI64;  // value in the integer evaluator (the float one gives the same)
};

TEST_F(ExprTest, SubscriptErrorsAreReportedOnceAndGiveZero) {
    DeclareArray(1001, VAR_INT32, {3, 4});
    // Subscripts are tested one by one, not by the final offset: (0,4) would be offset 4 and
    // (-1,5) offset -4 + 5 = 1, both inside the block of 12, yet both are errors.
    const SUBERRCASE aCases[] = {
        {"@01001(3,0)", MSG_SIZE, 0},
        {"@01001(0,4)", MSG_SIZE, 0},
        {"@01001(-1,5)", MSG_SIZE, 0},  // a negative subscript never reads before the block
        {"@01001(0,-1)", MSG_SIZE, 0},
        {"@01001(1 2)", nullptr, 0},                   // separator error: stops at once
        {"@01001(1", nullptr, 0},                      // the end of the text without ')'
        {"@01001(1 2) + 5", nullptr, 0},               // the offending token ends the enclosing sums
        {"@01001(3,0) + 5", MSG_SIZE, 5},              // after a size error the evaluation goes on
        {"@09999(0)", MSG_SIZE, 0},                    // no such variable: no sizes
        {"@01001(0,0,0,0,0,0,0,0,0,0)", MSG_FORM, 0},  // a tenth subscript
    };
    for (const SUBERRCASE& c : aCases) {
        SCOPED_TRACE(c.szText);
        // Emptied before each evaluator runs, so that the count of 1 proves a single report per
        // evaluation.
        g_hl.aBoxes.clear();
        EXPECT_EQ(ExprEvalI64(c.szText), c.iI64);
        ASSERT_EQ(Boxes(), 1u);
        EXPECT_EQ(LastBox(), c.szMessage ? c.szMessage : MSG_SEP_I64);
        g_hl.aBoxes.clear();
        EXPECT_EQ(ExprEvalFloat(c.szText), (float)c.iI64);
        ASSERT_EQ(Boxes(), 1u);
        EXPECT_EQ(LastBox(), c.szMessage ? c.szMessage : MSG_SEP_FLOAT);
        g_hl.aBoxes.clear();
        EXPECT_EQ(Ref(c.szText), c.iI64);
        ASSERT_EQ(Boxes(), 1u);
        EXPECT_EQ(LastBox(), c.szMessage ? c.szMessage : MSG_SEP_REF);
    }
}

TEST_F(ExprTest, ErrorCountTellsCallersAnEvaluationFailed) {
    DeclareArray(1001, VAR_INT32, {2});
    // Compares with the count before the calls, so the test does not depend on where the counter
    // starts. With size 2, subscript 1 is the last valid one and 2 fails.
    int n = iExprErrorCount;
    ExprEvalI64("@01001(1)");
    EXPECT_EQ(iExprErrorCount, n);
    ExprEvalI64("@01001(2)");
    EXPECT_EQ(iExprErrorCount, n + 1);
}

TEST_F(ExprTest, StaleSizesNeverReachPastTheAllocatedBlock) {
    // Declared a FLOAT array of 100, then a 32-bit scalar whose sizes stay:
    // the 32-bit block still holds one element.
    DeclareArray(1100, VAR_FLOAT, {10, 10});
    // Changes the type by hand without replacing the block. The sizes {10, 10} now describe the
    // float block, not the 32-bit one that will be read.
    acVarType[1100] = VAR_INT32;
    acVarDim[1100] = 0;
    EXPECT_EQ(ExprEvalI64("@01100(0,0)"), 0);
    EXPECT_EQ(Boxes(), 0u) << "element 0 exists";
    // The sizes allow (5,5), but offset 5 * 10 + 5 = 55 is past the single element, so the block's
    // own length has to be tested too.
    EXPECT_EQ(ExprEvalI64("@01100(5,5)"), 0);
    EXPECT_EQ(ExprEvalFloat("@01100(9,9)"), 0.0f);
    // In use mode the reference evaluator refuses subscripts on a variable with no dimensions.
    // With 2 set again it passes the form test and reaches the size test meant here.
    acVarDim[1100] = 2;
    EXPECT_EQ(Ref("@01100(9,9)"), 0);
    EXPECT_EQ(Boxes(), 3u);
    EXPECT_EQ(LastBox(), MSG_SIZE);
}

TEST_F(ExprTest, NumbersBelow1000WithSubscriptsAreTestedAgainstTheirSizes) {
    EXPECT_EQ(ExprEvalI64("@5(0)"), 0);
    EXPECT_EQ(LastBox(), MSG_SIZE) << "undeclared: no sizes";
    g_hl.aBoxes.clear();
    DeclareArray(5, VAR_INT32, {4});
    // The subscript is valid, so no error, but the result is -1 and not the stored 3: the integer
    // evaluator does not read storage for this number.
    EXPECT_EQ(ExprEvalI64("@5(3)"), -1);
    EXPECT_EQ(ExprEvalFloat("@5(3)"), -1.0f);
    // A negative subscript gives -1 without a box here, unlike variables from 1000 up, where it is
    // a size error.
    EXPECT_EQ(ExprEvalI64("@5(-7)"), -1);
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_EQ(ExprEvalI64("@5(4)"), 0);
    EXPECT_EQ(Boxes(), 1u);
    // The reference evaluator reads numbers below 1000 as storage.
    EXPECT_EQ(Ref("@5(3)"), 3);
    EXPECT_EQ(Ref("@5(-1)"), 0);
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_EQ(LastBox(), MSG_SIZE);
}

TEST_F(ExprTest, ReferenceUseModeChecksTheArrayForm) {
    DeclareArray(1001, VAR_INT32, {3, 4});
    // The reference evaluator wants as many subscripts as there are dimensions. The integer
    // evaluator accepts this same text and gives 1.
    EXPECT_EQ(Ref("@01001(1)"), 0);
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastBox(), MSG_FORM);
    EXPECT_EQ(Ref("@01000(0)"), 0) << "a scalar takes no subscripts";
    EXPECT_EQ(LastBox(), MSG_FORM);
    g_hl.aBoxes.clear();
    EXPECT_EQ(Ref("@01001(2,3)"), 11);
    EXPECT_EQ(cLastRefDims, 2);
    EXPECT_EQ(aiLastRefIndex[0], 2);
    EXPECT_EQ(aiLastRefIndex[1], 3);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ExprTest, ReferenceDeclarationModeTakesTheOutermostListAsSizes) {
    DeclareArray(1001, VAR_INT32, {3, 4});
    cRefCheckMode = 1;
    // In use mode (3,4) would be a size error for an array of {3, 4}. Here the numbers are sizes
    // to declare, handed back through aiLastRefIndex.
    EXPECT_EQ(Ref("@01001(3,4)"), 0);
    EXPECT_EQ(cLastRefDims, 2);
    EXPECT_EQ(aiLastRefIndex[0], 3);
    EXPECT_EQ(aiLastRefIndex[1], 4);
    EXPECT_EQ(aiLastRefIndex[2], 0);
    EXPECT_EQ(Boxes(), 0u) << "the outermost list is not tested";

    // An inner reference is tested against its own declaration.
    DeclareArray(1002, VAR_INT32, {2});
    // 7 differs from the subscript 1, so the checks can tell the element's value from its index.
    apVarInt32[1002][1] = 7;
    Ref("@01005(@01002(1), 2 * 3)");
    EXPECT_EQ(Boxes(), 0u) << LastBox();
    EXPECT_EQ(cLastRefDims, 2);
    EXPECT_EQ(aiLastRefIndex[0], 7);
    EXPECT_EQ(aiLastRefIndex[1], 6);
    Ref("@01005(@01002(2))");
    EXPECT_EQ(LastBox(), MSG_SIZE);
    // The inner array has two dimensions and gets one subscript, so the form test applies to it
    // even in declaration mode.
    Ref("@01005(@01001(1))");
    EXPECT_EQ(LastBox(), MSG_FORM);
    EXPECT_EQ(Boxes(), 2u);

    // A separator error keeps the results of the last completed list.
    g_hl.aBoxes.clear();
    Ref("@01005(@01002(1), 4");
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastBox(), MSG_SEP_REF);
    // The inner list (1) was the last one completed, so its count and its subscript 1 remain, not
    // the element's value 7.
    EXPECT_EQ(cLastRefDims, 1);
    EXPECT_EQ(aiLastRefIndex[0], 1);
}

TEST_F(ExprTest, BeginRefResetsTheResults) {
    cRefCheckMode = 1;
    // Three subscripts pass without any declaration because mode 1 does not test the outermost
    // list.
    Ref("@01001(5,6,7)");
    EXPECT_EQ(cLastRefDims, 3);
    ExprBeginRef("@01001");
    EXPECT_EQ(cLastRefDims, 1);
    // Nine entries cover the longest list allowed, since a tenth subscript is a form error.
    for (int i = 0; i < 9; i++) EXPECT_EQ(aiLastRefIndex[i], 0);
}
