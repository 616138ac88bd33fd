// Random numbers, from the random command and from the random function of
// the mathematical command, on an injected seed: ordinary, equal, reversed
// and extreme bounds, and the span of zero.
#include <climits>

#include "platform/plat_rand.h"
#include "scenario_fixture.h"
#include "script/var_store.h"

namespace {

#define SEED 20240601u

struct RANDCASE {
    const char* szLine;           // the instruction; @v stands for its target
    int64_t (*pfnExpect)(int r);  // the stored value for the draw r
};

std::string Scenario(const RANDCASE* aCases, size_t n, const char* szDecl) {
    std::string s;
    for (size_t i = 0; i < n; i++) {
        std::string sVar = "@0" + std::to_string(1200 + (int)i);
        std::string sLine = aCases[i].szLine;
        sLine.replace(sLine.find("@v"), 2, sVar);
        s += std::string("    ") + szDecl + " " + sVar + " = 7\n    " + sLine + "\n";
    }
    return s;
}

class VarRand : public ScenarioTest {
protected:
    // Runs the cases on targets declared by szDecl, then replays the seed:
    // every instruction takes exactly one draw.
    void RunTable(const RANDCASE* aCases, size_t n, const char* szDecl) {
        ASSERT_TRUE(Start(Scenario(aCases, n, szDecl)));
        PlatSeedRandom(SEED);
        Step();
        ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
        PlatSeedRandom(SEED);
        for (size_t i = 0; i < n; i++) {
            SCOPED_TRACE(aCases[i].szLine);
            int r = PlatRandom();
            int64_t iExpect = aCases[i].pfnExpect(r);
            int v = 1200 + (int)i;
            switch (acVarType[v]) {
            case VAR_INT32:
                EXPECT_EQ(I32(v), iExpect) << "draw " << r;
                break;
            case VAR_INT64:
                EXPECT_EQ(I64(v), iExpect) << "draw " << r;
                break;
            default:
                EXPECT_EQ(F(v), (double)iExpect) << "draw " << r;
                break;
            }
        }
    }
};

const RANDCASE aBounds[] = {
    {"RAND TARGET=@v, MIN=1, MAX=6", [](int r) -> int64_t { return 1 + r % 6; }},
    {"RAND TARGET=@v, MIN=-5, MAX=5", [](int r) -> int64_t { return -5 + r % 11; }},
    {"RAND TARGET=@v, MIN=5, MAX=5", [](int) -> int64_t { return 5; }},
    {"RAND TARGET=@v, MIN=0, MAX=32767", [](int r) -> int64_t { return r; }},
    {"RAND TARGET=@v, MIN=0, MAX=65535", [](int r) -> int64_t { return r; }},
    // Reversed: the divisor is negative, the remainder 0 up to its size.
    {"RAND TARGET=@v, MIN=5, MAX=1", [](int r) -> int64_t { return 5 + r % 3; }},
    {"RAND TARGET=@v, MIN=100, MAX=-100", [](int r) -> int64_t { return 100 + r % 199; }},
    // The maximum one below the minimum: a span of zero gives the minimum.
    {"RAND TARGET=@v, MIN=0, MAX=-1", [](int) -> int64_t { return 0; }},
    {"RAND TARGET=@v, MIN=10, MAX=9", [](int) -> int64_t { return 10; }},
    // The whole 32-bit range spans 2^32, which 32 bits would wrap to zero.
    {"RAND TARGET=@v, MIN=-2147483648, MAX=2147483647", [](int r) -> int64_t { return INT32_MIN + r; }},
    {"RAND TARGET=@v, MIN=-2147483648, MAX=-2147483648", [](int) -> int64_t { return INT32_MIN; }},
    {"RAND TARGET=@v, MIN=2147483647, MAX=2147483647", [](int) -> int64_t { return INT32_MAX; }},
    // Reversed extremes: the span is -(2^32 - 2); the sum wraps in 32 bits.
    {"RAND TARGET=@v, MIN=2147483647, MAX=-2147483648",
     [](int r) -> int64_t { return (int32_t)(uint32_t)((int64_t)INT32_MAX + r); }},
    // Bounds are the low 32 bits of their value, floating ones truncated.
    {"RAND TARGET=@v, MIN=4294967297, MAX=4294967298", [](int r) -> int64_t { return 1 + r % 2; }},
    {"RAND TARGET=@v, MIN.F=1.9, MAX.F=-2.9", [](int r) -> int64_t { return 1 + r % 2; }},
    // The random function of the mathematical command: the same rule.
    {"VARMATH TARGET=@v, X=1, Y=6, RANDOM=", [](int r) -> int64_t { return 1 + r % 6; }},
    {"VARMATH TARGET=@v, X=5, Y=1, RANDOM=", [](int r) -> int64_t { return 5 + r % 3; }},
    {"VARMATH TARGET=@v, X=3, Y=2, RANDOM=", [](int) -> int64_t { return 3; }},
    {"VARMATH TARGET=@v, X=-2147483648, Y=2147483647, RANDOM=", [](int r) -> int64_t { return INT32_MIN + r; }},
    {"VARMATH TARGET=@v, X.F=2.9, Y.K2=4.5, RANDOM=", [](int r) -> int64_t { return 2 + r % 3; }},
};

TEST_F(VarRand, BoundsIntoThirtyTwoBitTargets) { RunTable(aBounds, sizeof(aBounds) / sizeof(aBounds[0]), "DIM"); }

TEST_F(VarRand, BoundsIntoSixtyFourBitTargets) { RunTable(aBounds, sizeof(aBounds) / sizeof(aBounds[0]), "DIM64"); }

// Random numbers are exact in a FLOAT target, not rounded to single.
TEST_F(VarRand, BoundsIntoFloatTargetsAreExact) {
    const RANDCASE aCases[] = {
        {"RAND TARGET=@v, MIN=16777217, MAX=16777217", [](int) -> int64_t { return 16777217; }},
        {"RAND TARGET=@v, MIN=16777216, MAX=16777300", [](int r) -> int64_t { return 16777216 + r % 85; }},
        {"VARMATH TARGET=@v, X=2147483647, Y=2147483647, RANDOM=", [](int) -> int64_t { return INT32_MAX; }},
    };
    RunTable(aCases, sizeof(aCases) / sizeof(aCases[0]), "DIMF");
    Restart();
    RunTable(aBounds, sizeof(aBounds) / sizeof(aBounds[0]), "DIMF");
}

TEST_F(VarRand, MissingBoundsOrTargetStoreNothingAndDrawNothing) {
    ASSERT_TRUE(Start(R"(
    DIM @01200 = 7
    RAND TARGET=@01200, MIN=1
    RAND TARGET=@01200, MAX=1
    RAND MIN=1, MAX=6
    VARMATH TARGET=@01200, X=1, RANDOM=
    RAND TARGET=@01200, MIN=0, MAX=32767
    )"));
    PlatSeedRandom(SEED);
    Step();
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    PlatSeedRandom(SEED);
    EXPECT_EQ(I32(1200), PlatRandom()) << "the first draw went to the last command";
}

}  // namespace
