// Expression texts and their exact values in the three evaluators.
#include <cmath>
#include <limits>

#include "expr_fixture.h"

namespace {

struct EXPRCASE {
    const char* szText;
    int64_t iI64;  // integer evaluator
    float fFloat;  // floating evaluator
    int32_t iRef;  // reference evaluator
};

const EXPRCASE aCases[] = {
    // precedence, association, signs
    {"2 + 3 * 4", 14, 14.0f, 14},
    {"-2 * 3", -6, -6.0f, -6},
    {"-(2 + 3) * 2", -10, -10.0f, -10},
    {"2 * (3 + 4)", 14, 14.0f, 14},
    {"8 - 2 - 1", 5, 5.0f, 5},
    {"100 / 10 / 5", 2, 2.0f, 2},
    {"10 / 3", 3, 10.0f / 3.0f, 3},
    {"-7 / 2", -3, -3.5f, -3},
    {"+5", 5, 5.0f, 5},
    {"\t3 +\t4 ", 7, 7.0f, 7},
    // a sign after an operator is a factor of its own kind, read again by the sum
    {"2 * -3", -3, -3.0f, -3},
    {"1 - -2", -1, -1.0f, -1},
    {"1 + + 2", 3, 3.0f, 3},
    // tolerance: missing ')', trailing operators, rest of the text ignored
    {"(1 + 2", 3, 3.0f, 3},
    {"(1 + 2] * 2", 6, 6.0f, 6},
    {"5 5", 5, 5.0f, 5},
    {"5 +", 5, 5.0f, 5},
    {"5 *", 5, 5.0f, 5},
    {"5 * ", 5, 5.0f, 5},
    {"", 0, 0.0f, 0},
    {"   ", 0, 0.0f, 0},
    {")", 0, 0.0f, 0},
    // numbers: the integer evaluator stops at '.', the others take digits and dots
    {"1.5", 1, 1.5f, 1},
    {"1.5 * 2", 1, 3.0f, 2},
    {"1.2.3", 1, 1.2f, 1},
    {"7.", 7, 7.0f, 7},
    {".5", 0, 0.0f, 0},
    {"5 * .5", 0, 0.0f, 0},
    {"1e5", 1, 1.0f, 1},
    // wrap-around in 64 and 32 bits
    {"9223372036854775807 + 1", INT64_MIN, 9223372036854775808.0f, 0},
    {"99999999999999999999", 7766279631452241919LL, 1e20f, 1661992959},
    {"2147483647 + 1", 2147483648LL, 2147483648.0f, INT32_MIN},
    {"4294967297", 4294967297LL, 4294967296.0f, 1},
    {"65536 * 65536 * 65536 * 65536", 0, 18446744073709551616.0f, 0},
    // division by zero, and the most negative value by -1, give 0 in the
    // integer evaluators
    {"7 / 0", 0, std::numeric_limits<float>::infinity(), 0},
    {"-7 / 0", 0, -std::numeric_limits<float>::infinity(), 0},
    {"(0 - 9223372036854775807 - 1) / (0 - 1)", 0, 9223372036854775808.0f, 0},
    {"(0 - 2147483647 - 1) / (0 - 1)", 2147483648LL, 2147483648.0f, 0},
    // single precision: every sum rounded, literals by strtof
    {"16777216 + 1 + 1", 16777218, 16777216.0f, 16777218},
    {"16777217", 16777217, 16777216.0f, 16777217},
    {"1.0000000596046448", 1, 1.00000011920928955078125f, 1},
    // system values below 1000: integer only; pi in the floating evaluator;
    // plain cells in the reference evaluator
    {"@2", 0, 3.14159274101257324f, 0},
    {"@94", 0, -1.0f, 0},
    {"@999", 0, -1.0f, 0},
    {"@0", 0, -1.0f, 0},
    {"@2 * 2", 0, 6.28318548202514648f, 0},
    {"@0(-1)", -1, -1.0f, 0},
};

}  // namespace

TEST_F(ExprTest, TableOfValuesInTheThreeEvaluators) {
    for (const EXPRCASE& c : aCases) {
        SCOPED_TRACE(c.szText);
        EXPECT_EQ(ExprEvalI64(c.szText), c.iI64);
        EXPECT_EQ(ExprEvalFloat(c.szText), c.fFloat);
        if (std::string(c.szText) != "@0(-1)") {
            EXPECT_EQ(Ref(c.szText), c.iRef);
        }
    }
    EXPECT_EQ(Boxes(), 0u) << LastBox();
    EXPECT_EQ(bQuitRequest, 0);
}

TEST_F(ExprTest, FloatingDivisionByZeroGivesNaNWithoutError) {
    EXPECT_TRUE(std::isnan(ExprEvalFloat("0 / 0")));
    EXPECT_TRUE(std::isnan(ExprEvalFloat("1 / 0 - 1 / 0")));
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ExprTest, ArgumentTablesByValueKind) {
    EXPECT_EQ(apfnArgEvalInt[0]("2.9 + 1"), 2);
    EXPECT_EQ(apfnArgEvalInt[1]("2.9 + 1"), 3);
    EXPECT_EQ(apfnArgEvalInt[2]("-2.9"), -2);
    EXPECT_EQ(apfnArgEvalInt[1]("1 / 0"), INT64_MIN);
    EXPECT_EQ(apfnArgEvalInt[1]("0 / 0"), INT64_MIN);
    EXPECT_EQ(apfnArgEvalFloat[0]("16777217"), 16777216.0f);
    EXPECT_EQ(apfnArgEvalFloat[0]("7 / 2"), 3.0f);
    EXPECT_EQ(apfnArgEvalFloat[1]("7 / 2"), 3.5f);
    EXPECT_EQ(apfnArgEvalFloat[2]("1.25"), 1.25f);
    EXPECT_EQ(ExprEvalI64AsFloat("9223372036854775807"), 9223372036854775808.0f);
}

TEST_F(ExprTest, SumStopsAtTheFirstTokenItDoesNotConsume) {
    ExprBeginI64("1 + 2 , 7");
    EXPECT_EQ(ExprSumI64(), 3);
    EXPECT_EQ(ExprFactorI64(), 0) << "',' is not a factor";
    ExprBeginFloat("4 * 2 ) 9");
    EXPECT_EQ(ExprSumFloat(), 8.0f);
    ExprBeginRef("6 / 2 ; 1");
    EXPECT_EQ(ExprSumRef(), 3);
}

TEST_F(ExprTest, LongTextsAndTokensAreCutNotOverrun) {
    std::string sLong(3000, '1');
    // 127 digits make one token; the rest is the next token, which ends the sum.
    EXPECT_EQ(ExprEvalI64(sLong.c_str()), ExprEvalI64(std::string(127, '1').c_str()));
    std::string sSum = "1";
    while (sSum.size() < 2000) sSum += "+1";
    EXPECT_EQ(ExprEvalI64(sSum.c_str()), 512) << "the text is cut at 1023 characters";
    std::string sParens(1500, '(');
    EXPECT_EQ(ExprEvalFloat((sParens + "2").c_str()), 0.0f);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(ExprTest, EvaluatorsKeepSeparateStates) {
    // A reference evaluation between two integer steps leaves the integer
    // evaluator's cursor alone.
    ExprBeginI64("10 - 4");
    EXPECT_EQ(ExprFactorI64(), 10);
    EXPECT_EQ(Ref("3 * 3"), 9);
    EXPECT_EQ(ExprEvalFloat("0.5"), 0.5f);
    EXPECT_EQ(ExprSumI64(), -4) << "the sum goes on at '-' 4";
}
