// The mathematical functions: each on ordinary values, outside its domain
// and on NaN and infinite operands; the results into each kind of target;
// which function runs when several are named; the refused targets of the
// two commands that share its message.
#include <climits>
#include <cmath>

#include "base/sys.h"
#include "scenario_fixture.h"
#include "script/var_store.h"

namespace {

#define MSG_VAR "内部エラー\n\n[%s]変数を正しく処理できませんでした。\n作者までお問い合わせください。"
#define MSG_SIZE "[エラー]\n\n配列サイズを超えています。"
#define MSG_FORM "[エラー]\n\n配列の記述が不正です。"

#define INF INFINITY
#define NAN_ (double)NAN
// The function computed in double from a single-precision operand, then
// rounded to single precision.
#define F1(fn, x) (double)(float)std::fn((double)(float)(x))
#define F2(fn, x, y) (double)(float)std::fn((double)(float)(x), (double)(float)(y))

struct MATHCASE {
    const char* szDecl;  // "DIMF = 0": the target's declaration
    const char* szArgs;  // VARMATH's arguments after TARGET
    double dExpect;      // integer targets: an exact value
};

// One scenario of all cases, case i on variable 1200 + i.
std::string Scenario(const MATHCASE* aCases, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; i++) {
        std::string sVar = "@0" + std::to_string(1200 + (int)i);
        std::string sDecl = aCases[i].szDecl;
        size_t d = sDecl.find(' ');
        s += "    " + sDecl.substr(0, d) + " " + sVar + sDecl.substr(d) + "\n";
        s += "    VARMATH TARGET=" + sVar + ", " + aCases[i].szArgs + "\n";
    }
    return s;
}

bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

class VarMath : public ScenarioTest {
protected:
    void RunTable(const MATHCASE* aCases, size_t n) {
        ASSERT_TRUE(Run(Scenario(aCases, n)));
        ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
        for (size_t i = 0; i < n; i++) {
            SCOPED_TRACE(std::string(aCases[i].szDecl) + " / " + aCases[i].szArgs);
            int v = 1200 + (int)i;
            switch (acVarType[v]) {
            case VAR_INT32:
                EXPECT_EQ(I32(v), (int32_t)aCases[i].dExpect);
                break;
            case VAR_INT64:
                EXPECT_EQ(I64(v), (int64_t)aCases[i].dExpect);
                break;
            default:
                EXPECT_TRUE(Same(F(v), aCases[i].dExpect)) << F(v) << " != " << aCases[i].dExpect;
                break;
            }
        }
    }
};

TEST_F(VarMath, EachFunctionOnOrdinaryValues) {
    const MATHCASE aCases[] = {
        {"DIMF = 0", "X.F=0.5, SIN=", F1(sin, 0.5)},
        {"DIMF = 0", "X.F=0.5, ASIN=", F1(asin, 0.5)},
        {"DIMF = 0", "X.F=1.5, SINH=", F1(sinh, 1.5)},
        {"DIMF = 0", "X.F=2, COS=", F1(cos, 2)},
        {"DIMF = 0", "X.F=-0.5, ACOS=", F1(acos, -0.5)},
        {"DIMF = 0", "X.F=1.5, COSH=", F1(cosh, 1.5)},
        {"DIMF = 0", "X.F=1, TAN=", F1(tan, 1)},
        {"DIMF = 0", "X.F=2, ATAN=", F1(atan, 2)},
        // atan2 with x first: the second quadrant, 3/4 pi.
        {"DIMF = 0", "X.F=1, Y.F=-1, ATAN2=", (double)2.3561945f},
        {"DIMF = 0", "X.F=0.75, TANH=", F1(tanh, 0.75)},
        {"DIMF = 0", "X.F=2, SQRT=", (double)1.41421354f},
        {"DIMF = 0", "X.F=-2.5, ABS=", 2.5},
        {"DIMF = 0", "X.F=1, EXP=", (double)2.71828175f},
        {"DIMF = 0", "X.F=10, LOG=", F1(log, 10)},
        {"DIMF = 0", "X.F=1000, LOG10=", 3.0},
        {"DIMF = 0", "X.F=2, Y.F=10, POW=", 1024.0},
        {"DIMF = 0", "X.F=2, Y.F=0.5, POW=", (double)1.41421354f},
        // The operand is single precision, the function double.
        {"DIMF = 0", "X.F=0.1, SIN=", F1(sin, 0.1f)},
        {"DIMF = 0", "X.F=0.1, Y.F=3, POW=", F2(pow, 0.1f, 3)},
        // The operand by its record's kind.
        {"DIMF = 0", "X=7 / 2, SQRT=", F1(sqrt, 3)},
        {"DIMF = 0", "X.K2=7 / 2, SQRT=", F1(sqrt, 3.5)},
    };
    RunTable(aCases, sizeof(aCases) / sizeof(aCases[0]));
}

TEST_F(VarMath, OutsideTheDomainAndOnNanAndInfinity) {
    const MATHCASE aCases[] = {
        {"DIMF = 0", "X.F=2, ASIN=", NAN_},
        {"DIMF = 0", "X.F=2, ACOS=", NAN_},
        {"DIMF = 0", "X.F=-1, SQRT=", NAN_},
        {"DIMF = 0", "X.F=-1, LOG=", NAN_},
        {"DIMF = 0", "X.F=0, LOG=", -INF},
        {"DIMF = 0", "X.F=0, LOG10=", -INF},
        {"DIMF = 0", "X.F=-8, Y.F=1 / 3, POW=", NAN_},
        {"DIMF = 0", "X.F=0, Y.F=-1, POW=", INF},
        // Finite in double, past the single range.
        {"DIMF = 0", "X.F=100, EXP=", INF},
        {"DIMF = 0", "X.F=100, SINH=", INF},
        {"DIMF = 0", "X.F=-100, COSH=", INF},
        // NaN operands (0 / 0).
        {"DIMF = 0", "X.F=0 / 0, SIN=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, ASIN=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, SINH=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, COS=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, ACOS=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, COSH=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, TAN=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, ATAN=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, Y.F=1, ATAN2=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, TANH=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, SQRT=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, ABS=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, EXP=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, LOG=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, LOG10=", NAN_},
        {"DIMF = 0", "X.F=0 / 0, Y.F=0, POW=", 1.0},
        {"DIMF = 0", "X.F=1, Y.F=0 / 0, POW=", 1.0},
        // Infinite operands (1 / 0, -1 / 0).
        {"DIMF = 0", "X.F=1 / 0, SIN=", NAN_},
        {"DIMF = 0", "X.F=1 / 0, ASIN=", NAN_},
        {"DIMF = 0", "X.F=-1 / 0, SINH=", -INF},
        {"DIMF = 0", "X.F=-1 / 0, COS=", NAN_},
        {"DIMF = 0", "X.F=-1 / 0, ACOS=", NAN_},
        {"DIMF = 0", "X.F=1 / 0, COSH=", INF},
        {"DIMF = 0", "X.F=1 / 0, TAN=", NAN_},
        {"DIMF = 0", "X.F=1 / 0, ATAN=", (double)1.57079637f},
        {"DIMF = 0", "X.F=1 / 0, Y.F=-1 / 0, ATAN2=", (double)2.3561945f},
        {"DIMF = 0", "X.F=1, Y.F=1 / 0, ATAN2=", 0.0},
        {"DIMF = 0", "X.F=-1 / 0, TANH=", -1.0},
        {"DIMF = 0", "X.F=1 / 0, SQRT=", INF},
        {"DIMF = 0", "X.F=-1 / 0, SQRT=", NAN_},
        {"DIMF = 0", "X.F=-1 / 0, ABS=", INF},
        {"DIMF = 0", "X.F=-1 / 0, EXP=", 0.0},
        {"DIMF = 0", "X.F=1 / 0, EXP=", INF},
        {"DIMF = 0", "X.F=1 / 0, LOG=", INF},
        {"DIMF = 0", "X.F=1 / 0, LOG10=", INF},
        {"DIMF = 0", "X.F=1 / 0, Y.F=-1, POW=", 0.0},
        {"DIMF = 0", "X.F=-1 / 0, Y.F=3, POW=", -INF},
        {"DIMF = 0", "X.F=2, Y.F=-1 / 0, POW=", 0.0},
    };
    RunTable(aCases, sizeof(aCases) / sizeof(aCases[0]));
}

TEST_F(VarMath, IntegerTargetsTruncateAndTakeTheMostNegativeValue) {
    const MATHCASE aCases[] = {
        {"DIM = 7", "X.F=10, SQRT=", 3},
        {"DIM = 7", "X.F=0, COS=", 1},
        {"DIM = 7", "X.F=-10, Y.F=-1, ATAN2=", -1},
        {"DIM = 7", "X.F=2, Y.F=30, POW=", 1073741824},
        {"DIM = 7", "X.F=-1, SQRT=", INT32_MIN},
        {"DIM = 7", "X.F=1 / 0, SIN=", INT32_MIN},
        {"DIM = 7", "X.F=0, LOG=", INT32_MIN},
        {"DIM = 7", "X.F=30, EXP=", INT32_MIN},
        {"DIM = 7", "X.F=2, Y.F=31, POW=", INT32_MIN},
        {"DIM = 7", "X.F=0 / 0, ABS=", INT32_MIN},
        {"DIM64 = 7", "X.F=-1, SQRT=", (double)INT64_MIN},
        {"DIM64 = 7", "X.F=2, Y.F=62, POW=", 4611686018427387904.0},
        {"DIM64 = 7", "X.F=2, Y.F=63, POW=", (double)INT64_MIN},
        {"DIM64 = 7", "X.F=40, EXP=", (double)(int64_t)(float)std::exp(40.0)},
        {"DIM64 = 7", "X.F=1 / 0, COSH=", (double)INT64_MIN},
        // The absolute value of an integer operand is a 32-bit integer;
        // the most negative value stays as it is.
        {"DIM = 7", "X=-5, ABS=", 5},
        {"DIM = 7", "X=4294967291, ABS=", 5},
        {"DIM = 7", "X=-2147483648, ABS=", INT32_MIN},
        {"DIM64 = 7", "X=-2147483648, ABS=", INT32_MIN},
        {"DIM64 = 7", "X=-9, ABS=", 9},
        {"DIM = 7", "X.F=-2.5, ABS=", 2},
        // Into a FLOAT target it is rounded to single precision.
        {"DIMF = 7", "X=-16777217, ABS=", 16777216.0},
        // An operand of kind 2 gives no absolute value.
        {"DIM = 7", "X.K2=-5, ABS=", 7},
        {"DIMF = 7", "X.K2=-5, ABS=", 7.0},
    };
    RunTable(aCases, sizeof(aCases) / sizeof(aCases[0]));
}

TEST_F(VarMath, TheFirstFunctionOfTheOrderRunsAlone) {
    const MATHCASE aCases[] = {
        {"DIMF = 77", "X.F=0.5, COS=, SIN=", F1(sin, 0.5)},
        {"DIMF = 77", "X.F=0.5, ASIN=, TAN=", F1(tan, 0.5)},
        {"DIMF = 77", "X.F=0.5, TANH=, ACOS=", F1(acos, 0.5)},
        {"DIMF = 77", "X.F=-4, ABS=, ATAN=", F1(atan, -4)},
        {"DIMF = 77", "X.F=0.5, Y.F=1, LOG10=, ATAN2=", F2(atan2, 0.5, 1)},
        // The arc tangent comes before the two-argument one; y of -1 tells them apart.
        {"DIMF = 77", "X.F=0.5, Y.F=-1, ATAN2=, ATAN=", F1(atan, 0.5)},
        {"DIMF = 77", "X.F=4, RANDOM=, SQRT=", 2.0},
        // The function's own value is not read; records come in any order
        // and a later one replaces an earlier one.
        {"DIMF = 77", "SQRT=-1, X.F=9, X.F=4", 2.0},
        // Nothing runs: no function, or a missing operand.
        {"DIMF = 77", "X.F=5", 77.0},
        {"DIMF = 77", "SQRT=", 77.0},
        {"DIMF = 77", "X.F=2, POW=", 77.0},
        {"DIMF = 77", "Y.F=2, ATAN2=", 77.0},
    };
    RunTable(aCases, sizeof(aCases) / sizeof(aCases[0]));
}

TEST_F(VarMath, SubscriptedTargets) {
    ASSERT_TRUE(Run(R"(
    DIMF @01200(2,3) = 0
    VARMATH TARGET=@01200(1,2), X.F=9, SQRT=
    VARMATH TARGET=@01200, X.F=-3, ABS=
    DIM @01201(4) = 0
    VARMATH X.F=16, SQRT=, TARGET=@01201(3)
    VARMATH X.F=16, SQRT=                    ; no target: nothing
    )"));
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_EQ(F(1200, 5), 3.0);
    EXPECT_EQ(F(1200, 0), 3.0);
    EXPECT_EQ(F(1200, 1), 0.0);
    EXPECT_EQ(I32(1201, 3), 4);
    EXPECT_EQ(I32(1201, 0), 0);
}

// The mathematical and random commands share their target message; every
// refused target stops the run with one message and stores nothing.
TEST_F(VarMath, RefusedTargetsOfMathAndRandomStoreNothing) {
    struct CASE {
        const char* szLine;
        std::string sBox;
    };
    const CASE aCases[] = {
        {"VARMATH TARGET=@01200x, X.F=1, SQRT=", WithName(MSG_VAR, "VARMATH")},
        {"VARMATH TARGET=@09999, X.F=1, SQRT=", WithName(MSG_VAR, "VARMATH")},
        {"VARMATH TARGET=@01200(3), X.F=1, SQRT=", MSG_SIZE},
        {"VARMATH TARGET=@01200(0,0), X.F=1, SQRT=", MSG_FORM},
        // The refused record stops the command although a later one is good.
        {"VARMATH TARGET=@01200y, TARGET=@01200(1), X.F=1, SQRT=", WithName(MSG_VAR, "VARMATH")},
        // The target is parsed as it is decoded, also with no function.
        {"VARMATH TARGET=@01200zz", WithName(MSG_VAR, "VARMATH")},
        {"RAND TARGET=@01200x, MIN=1, MAX=2", WithName(MSG_VAR, "RAND")},
        {"RAND TARGET=@01200(5), MIN=1, MAX=2", MSG_SIZE},
        {"RAND MIN=1, MAX=2, TARGET=@01200(1,1)", MSG_FORM},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szLine);
        Restart();
        ASSERT_TRUE(Run(std::string("    DIM @01200(3) = 1\n    ") + c.szLine + "\n    DIM @01201 = 1"));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], c.sBox);
        EXPECT_EQ(bQuitRequest, 1);
        for (int k = 0; k < 3; k++) EXPECT_EQ(I32(1200, k), 1);
        EXPECT_EQ(I32(1201), 0) << "the run stopped at the refused target";
    }
}

}  // namespace
