// System values: keys, clicks, the wheel, the movie, the setup value, and the
// date and time with a fake local clock.
#include "base/config.h"
#include "base/input.h"
#include "expr_fixture.h"
#include "movie/movie.h"
#include "platform/plat_input.h"
#include "script/sysvalue.h"

// Has to equal the program's text byte for byte, since LastBox is compared as a whole string.
#define MSG_SIZE "[エラー]\n\n配列サイズを超えています。"

class SysValueTest : public ExprTest {
protected:
    void SetUp() override {
        // The base resets the program's state first; the two flags come after it, or the reset
        // could undo them. Keys are not queried unless both are set.
        ExprTest::SetUp();
        bAppActive = 1;
        bKeyboardEnabled = 1;
    }
};

// The virtual key of each number 3..87.
static int ExpectedKey(int n) {
    static const int aiOther[] = {0x08, 0x09, 0x0D, 0x20, 0x10, 0x11, 0x25, 0x27,
                                  0x26, 0x28, 0x2D, 0x2E, 0x2F, 0x91, 0x90};
    // 3 gives 'A' and 28 gives 'Z'; number 19 is 'A' + 16 = 'Q', the key used in the next test but
    // one.
    if (n <= 28) return 'A' + (n - 3);
    if (n <= 38) return '0' + (n - 29);
    if (n <= 48) return 0x60 + (n - 39);
    if (n <= 72) return 0x70 + (n - 49);
    // Numbers 73 to 87 index the 15 entries from 0, so 76 takes entry 3, 0x20, which is VK_SPACE.
    return aiOther[n - 73];
}

static std::string At(int n) { return "@" + std::to_string(n); }

TEST_F(SysValueTest, EachKeyNumberReadsItsOwnKeyOnly) {
    for (int n = 3; n <= 87; n++) {
        SCOPED_TRACE(n);
        HlKeyDown(ExpectedKey(n));
        // Reads all 85 numbers while one key is down, so two numbers sharing a key would show up.
        for (int m = 3; m <= 87; m++) EXPECT_EQ(ExprEvalI64(At(m).c_str()), m == n ? 1 : 0) << m;
        HlKeyUp(ExpectedKey(n));
        ExprEvalI64(At(n).c_str());  // forget the press
    }
}

TEST_F(SysValueTest, KeyPressedSinceTheLastQueryCounts) {
    // The key is already up again when the script asks, so the first 1 comes from the remembered
    // press, and the query uses it up.
    HlKeyDown('Q');
    HlKeyUp('Q');
    EXPECT_EQ(ExprEvalI64("@19"), 1);
    EXPECT_EQ(ExprEvalI64("@19"), 0);
}

TEST_F(SysValueTest, DisabledKeyboardOrInactiveWindowIsNotQueried) {
    HlKeyDown(VK_SPACE);
    HlKeyUp(VK_SPACE);
    bKeyboardEnabled = 0;
    EXPECT_EQ(ExprEvalI64("@76"), 0);
    bKeyboardEnabled = 1;
    bAppActive = 0;
    EXPECT_EQ(ExprEvalI64("@76"), 0);
    bAppActive = 1;
    EXPECT_EQ(ExprEvalI64("@76"), 1) << "the press was kept for the next query";
    HlKeyDown('A');
    EXPECT_EQ(ExprEvalFloat("@3"), -1.0f) << "no system values in the floating evaluator";
    EXPECT_EQ(Ref("@3"), 0);
}

TEST_F(SysValueTest, ClicksWheelAndMovie) {
    // One of pb and pi is set in a row and the other is null, because the inputs are variables of
    // different types.
    struct {
        int n;
        uint8_t* pb;
        int* pi;
        int iSet;
    } aCases[] = {
        {88, &bLeftClick, nullptr, 1}, {89, &bRightClick, nullptr, 1}, {90, nullptr, &iMiddleClick, 1},
        {91, nullptr, &iWheel, 1},     {92, nullptr, &iWheel, -1},
    };
    for (auto& c : aCases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(ExprEvalI64(At(c.n).c_str()), 0);
        if (c.pb) *c.pb = (uint8_t)c.iSet;
        if (c.pi) *c.pi = c.iSet;
        EXPECT_EQ(ExprEvalI64(At(c.n).c_str()), 1);
        EXPECT_EQ(ExprEvalI64(At(c.n).c_str()), 1) << "reading changes nothing";
        // Wheel 1 answers as @91 and -1 as @92. The sum would be 2 if both answered, and it is 0
        // for the click rows.
        EXPECT_EQ(ExprEvalI64("@91 + @92"), c.n >= 91 ? 1 : 0) << "never both";
        // Back to 0, so that the next row's first check starts from nothing pressed.
        if (c.pb) *c.pb = 0;
        if (c.pi) *c.pi = 0;
    }
    // A value above 1 still reads as 1: the script gets a yes or no, not the number.
    iMiddleClick = 3;
    EXPECT_EQ(ExprEvalI64("@90"), 1);
    // State 1 alone reads as 1; state 2 is nonzero but gives 0.
    cMovieState = 1;
    EXPECT_EQ(ExprEvalI64("@93"), 1);
    cMovieState = 2;
    EXPECT_EQ(ExprEvalI64("@93"), 0);
}

TEST_F(SysValueTest, SetupValueAndConstants) {
    stSettings.iSetupValue = -77;
    EXPECT_EQ(ExprEvalI64("@1"), -77);
    EXPECT_EQ(ExprEvalFloat("@1"), -1.0f);
    EXPECT_EQ(ExprEvalI64("@2"), 0);
    EXPECT_EQ(ExprEvalI64("@0 + @94 + @999 + @4294967295"), 0);
}

TEST_F(SysValueTest, DateAndTimeThroughVariableZero) {
    // The third and fourth fields, 5 and 26, are read the other way round: @0(2) gives 26 and
    // @0(3) gives 5. The start time below is swapped in the same way.
    g_hl.stLocal = PLATTIME{2031, 12, 5, 26, 23, 58, 59, 987};
    stStartTime = PLATTIME{2030, 1, 0, 2, 3, 4, 5, 6};
    EXPECT_EQ(ExprEvalI64("@0(0)"), 0);
    EXPECT_EQ(LastBox(), MSG_SIZE) << "undeclared: no sizes";
    EXPECT_EQ(ExprEvalI64("@0(-1)"), -1);
    g_hl.aBoxes.clear();

    // The sizes are needed just to let the subscripts pass. The elements hold 0 to 15, so the
    // expected values cannot come from storage. Subscripts 0 to 7 read the clock, 8 to 15 the
    // start time.
    DeclareArray(0, VAR_INT32, {16});
    const int64_t aiWant[16] = {2031, 12, 26, 5, 23, 58, 59, 987, 2030, 1, 2, 0, 3, 4, 5, 6};
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(ExprEvalI64(("@0(" + std::to_string(i) + ")").c_str()), aiWant[i]) << i;
        EXPECT_EQ(ExprEvalFloat(("@0(" + std::to_string(i) + ")").c_str()), -1.0f) << i;
    }
    EXPECT_EQ(Boxes(), 0u) << LastBox();
    EXPECT_EQ(ExprEvalI64("@0(16)"), 0);
    EXPECT_EQ(LastBox(), MSG_SIZE);
    EXPECT_EQ(ExprEvalI64("@0(-3)"), -1);

    // Taken anew at each reference.
    g_hl.stLocal.wMilliseconds = 1;
    EXPECT_EQ(ExprEvalI64("@0(7)"), 1);
    // Two subscripts give a row-major offset.
    DeclareArray(0, VAR_INT32, {2, 8});
    // 1 * 8 + 7 = 15, the last field of the start time, 6.
    EXPECT_EQ(ExprEvalI64("@0(1,7)"), 6);
    // 23 * 100 + 58 = 2358, so two system references can stand in one expression.
    EXPECT_EQ(ExprEvalI64("@0(0,4) * 100 + @0(0,5)"), 2358);
}
