// The assignment: every operator on each kind, wrap-around, the single
// precision of FLOAT targets, subscripted targets and the target errors.
#include <climits>
#include <cmath>
#include <cstdio>

#include "base/sys.h"
#include "scenario_fixture.h"
#include "script/var_store.h"

namespace {

#define MSG_LET "内部エラー\n\n[%s]変数宣言を正しく処理できませんでした。\n作者までお問い合わせください。"
#define MSG_SIZE "[エラー]\n\n配列サイズを超えています。"
#define MSG_FORM "[エラー]\n\n配列の記述が不正です。"

// One case: a declaration of @v, then one assignment to it.
struct LETCASE {
    const char* szDecl;  // "DIM = 5": the keyword and the value
    const char* szLet;   // "LET += 1": the keyword and the rest
    double dExpect;      // the integer cases hold exact values
};

// Builds one scenario of all cases, case i on variable iFirst + i.
std::string Scenario(const LETCASE* aCases, size_t n, int iFirst) {
    std::string s;
    for (size_t i = 0; i < n; i++) {
        std::string sVar = "@0" + std::to_string(iFirst + (int)i);
        std::string sDecl = aCases[i].szDecl, sLet = aCases[i].szLet;
        size_t d = sDecl.find(' '), l = sLet.find(' ');
        s += "    " + sDecl.substr(0, d) + " " + sVar + sDecl.substr(d) + "\n";
        s += "    " + sLet.substr(0, l) + " " + sVar + sLet.substr(l) + "\n";
    }
    return s;
}

class VarLet : public ScenarioTest {};

TEST_F(VarLet, ThirtyTwoBitOperatorsWrapAndDivideTowardZero) {
    const LETCASE aCases[] = {
        {"DIM = 5", "LET = 9", 9},
        {"DIM = 0", "LET = 4294967301", 5},  // the low 32 bits of the value
        {"DIM = 7", "LET += 5", 12},
        {"DIM = 2147483647", "LET += 1", INT32_MIN},
        {"DIM = -2147483648", "LET -= 1", INT32_MAX},
        {"DIM = 3", "LET -= 10", -7},
        {"DIM = 65536", "LET *= 65536", 0},
        {"DIM = 65535", "LET *= 65537", -1},
        {"DIM = -7", "LET /= 2", -3},
        {"DIM = 7", "LET /= -2", -3},
        // Divisions that would trap leave the element as it is.
        {"DIM = 17", "LET /= 0", 17},
        {"DIM = -2147483648", "LET /= -1", INT32_MIN},
        {"DIM = 10", "LET /= 4294967296", 10},  // low 32 bits: 0
        // A floating value goes through the integer evaluator entry of its
        // kind: truncated to 64 bits, then its low 32 bits.
        {"DIM = 0", "LET.F = 2.9", 2},
        {"DIM = 0", "LET.F = -2.9", -2},
        {"DIM = 5", "LET.F *= 2.5", 10},
        {"DIM = 0", "LET.F = 3000000000", -1294967296},
        {"DIM = 7", "LET.F = 1 / 0", 0},  // -2^63, whose low 32 bits are 0
    };
    const size_t n = sizeof(aCases) / sizeof(aCases[0]);
    ASSERT_TRUE(Run(Scenario(aCases, n, 1200)));
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    for (size_t i = 0; i < n; i++) {
        EXPECT_EQ(acVarType[1200 + i], VAR_INT32);
        EXPECT_EQ(I32(1200 + (int)i), (int32_t)aCases[i].dExpect) << aCases[i].szDecl << " / " << aCases[i].szLet;
    }
}

TEST_F(VarLet, SixtyFourBitOperatorsWrapAndDivideTowardZero) {
    struct CASE {
        const char* szDecl;
        const char* szLet;
        int64_t iExpect;
    };
    const CASE aCases[] = {
        {"DIM64 = 0", "LET = 4294967301", 4294967301},
        {"DIM64 = 9223372036854775807", "LET += 1", INT64_MIN},
        {"DIM64 = -9223372036854775808", "LET -= 1", INT64_MAX},
        {"DIM64 = 1", "LET -= 3", -2},
        {"DIM64 = 4294967296", "LET *= 4294967296", 0},
        {"DIM64 = 3037000500", "LET *= 3037000500", -9223372036709301616},
        {"DIM64 = -9", "LET /= 2", -4},
        {"DIM64 = 17", "LET /= 0", 17},
        {"DIM64 = -9223372036854775808", "LET /= -1", INT64_MIN},
        {"DIM64 = 0", "LET.F = -2.9", -2},
        {"DIM64 = 0", "LET.F = 1 / 0", INT64_MIN},
        {"DIM64 = 0", "LET.F = 0 / 0", INT64_MIN},
    };
    std::string s;
    for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); i++) {
        LETCASE c = {aCases[i].szDecl, aCases[i].szLet, 0};
        s += Scenario(&c, 1, 1230 + (int)i);
    }
    ASSERT_TRUE(Run(s));
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); i++) {
        EXPECT_EQ(acVarType[1230 + i], VAR_INT64);
        EXPECT_EQ(I64(1230 + (int)i), aCases[i].iExpect) << aCases[i].szDecl << " / " << aCases[i].szLet;
    }
}

TEST_F(VarLet, FloatTargetsComputeAtSinglePrecision) {
    const LETCASE aCases[] = {
        {"DIMF = 0", "LET.F = 0.1", (double)0.1f},
        {"DIMF = 0.1", "LET.F += 0.2", (double)(0.1f + 0.2f)},
        {"DIMF = 16777216", "LET += 1", 16777216.0},
        {"DIMF = 0", "LET = 16777217", 16777216.0},
        {"DIMF = 1", "LET.F -= 0.25", 0.75},
        {"DIMF = 3", "LET.F *= 0.1", (double)(3.0f * 0.1f)},
        {"DIMF = 1", "LET.F /= 3", (double)(1.0f / 3.0f)},
        // 3.4e38 * 2 passes the single range, not the double one.
        {"DIMF = 340000000000000000000000000000000000000", "LET *= 2", INFINITY},
        {"DIMF = 1", "LET /= 0", INFINITY},
        {"DIMF = -1", "LET /= 0", -INFINITY},
        {"DIMF = 0", "LET /= 0", NAN},
        // The integer evaluator reads 0.5 as 0.
        {"DIMF = 5", "LET *= 0.5", 0.0},
    };
    const size_t n = sizeof(aCases) / sizeof(aCases[0]);
    ASSERT_TRUE(Run(Scenario(aCases, n, 1260)));
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    for (size_t i = 0; i < n; i++) {
        SCOPED_TRACE(std::string(aCases[i].szDecl) + " / " + aCases[i].szLet);
        EXPECT_EQ(acVarType[1260 + i], VAR_FLOAT);
        double d = F(1260 + (int)i);
        if (std::isnan(aCases[i].dExpect)) {
            EXPECT_TRUE(std::isnan(d)) << d;
        } else {
            EXPECT_EQ(d, aCases[i].dExpect);
        }
    }
}

TEST_F(VarLet, AStoredDoubleIsRoundedBeforeTheOperation) {
    // A declaration file stores its double unrounded; the operation takes
    // it at single precision: 16777217 becomes 16777216 first.
    ASSERT_TRUE(Start("    LET @01107 -= 16777216"));
    ASSERT_EQ(acVarType[1107], VAR_FLOAT);
    *VarFloatAt(1107, 0) = 16777217.0;
    Step();
    EXPECT_EQ(F(1107), 0.0);
}

TEST_F(VarLet, SubscriptedTargetsAndOtherOperators) {
    ASSERT_TRUE(Run(R"(
    DIM @01200(3,4) = 0
    DIM @01201 = 2
    LET @01200(2,3) = 5             ; element 11
    LET @01200(1, @01201) += 7      ; element 6
    LET @01200(0,1) -= 4            ; element 1
    LET @01200 = 9                  ; no subscripts: element 0 of the array
    DIMF @01202(2) = 0.5
    LET.F @01202(1) *= 3
    DIM64 @01203(2,2) = 1
    LET @01203(1,1) = 4294967296
    DIM @01204 = 3
    RAW 25 [5 0 0 "@01204"] [1 0 0 "9"]     ; operator 5: nothing
    RAW 25 [255 0 0 "@01204"] [1 0 0 "9"]
    )"));
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    const int aiExpect[12] = {9, -4, 0, 0, 0, 0, 7, 0, 0, 0, 0, 5};
    for (int k = 0; k < 12; k++) EXPECT_EQ(I32(1200, k), aiExpect[k]) << k;
    EXPECT_EQ(F(1202, 0), 0.5);
    EXPECT_EQ(F(1202, 1), 1.5);
    EXPECT_EQ(I64(1203, 3), 4294967296);
    EXPECT_EQ(I64(1203, 0), 1);
    EXPECT_EQ(I32(1204), 3);
}

// Every refused target stops the run with one message and stores nothing.
TEST_F(VarLet, RefusedTargetsStoreNothing) {
    struct CASE {
        const char* szLine;
        std::string sBox;
    };
    const CASE aCases[] = {
        {"LET @01200x = 5", WithName(MSG_LET, "LET")},
        {"LET @012000 = 5", WithName(MSG_LET, "LET")},
        {"LET @09000 = 5", WithName(MSG_LET, "LET")},  // beyond the store
        {"LET @01200(3) = 5", MSG_SIZE},
        {"LET @01200(-1) = 5", MSG_SIZE},
        {"LET @01200(1,0) = 5", MSG_FORM},
        {"RAW 25 [0 0 0 \"@01200\"]", WithName(MSG_LET, "LET")},  // no value record
        {"RAW 25 COUNT=0", WithName(MSG_LET, "LET")},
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
