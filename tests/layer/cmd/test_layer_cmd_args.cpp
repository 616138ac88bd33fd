// The layer command's decoding: every parameter's range and its message,
// the operators of the ranged and position attributes, and the effect list.
#include <climits>
#include <cstring>

#include "base/sys.h"
#include "layer/layer_cmd.h"
#include "layer_cmd_fixture.h"

namespace {

// These texts must match the message boxes character for character, since the tests compare whole
// strings. Each follows a "LAYER[NAME]\n\n" literal and joins it by literal concatenation.
#define R01 "設定できる値は 0 ～ 1 です。"
#define R02 "設定できる値は 0 ～ 2 です。"
#define R128 "設定できる値は 0 ～ 128 です。"
#define R256 "設定できる値は 0 ～ 256 です。"
#define R360 "設定できる値は 0 ～ 360 です。"
#define RRGB "設定できる値は 0 ～ 0xffffff(16777215) です。"
// LOW belongs to the parameters that refuse 0 as well (GROUP, INDEX, MASKGROUP, MASKINDEX), NEG to
// RULEGROUP and RULEINDEX, where 0 is accepted and only negative values are refused.
#define LOW "0 または 0 未満のレイヤーは指定出来ません。"
#define NEG "0 未満のレイヤーは指定出来ません。"
// The argument must be a string literal such as "257", because it is joined to the literals on
// both sides; a plain number would not compile.
#define HIGH(v) "最大使用可能レイヤー数 256 を超える\nレイヤー " v " が指定されました。"

struct RANGECASE {
    const char* szArgs;  // the instruction's arguments
    const char* szBox;   // the one message
};

// Each refused value stops the command before anything is applied: the
// picture named first is not loaded.
TEST_F(LayerCmdTest, EveryParameterRefusesValuesOutsideItsRange) {
    // The range applies to the operand, not to the result of the operation. A new layer has rule
    // progress 256, so RULE+=-1 would give a valid 255, yet it is refused because -1 itself is out
    // of range. For the same reason ALPHA-=300 reports 300. Of these messages, the ones for ALPHA
    // end with the refused operand.
    const RANGECASE aCases[] = {
        {"FILE=\"" PIC_A "\", GROUP=0", "LAYER[GROUP]\n\n" LOW},
        {"FILE=\"" PIC_A "\", GROUP=-5", "LAYER[GROUP]\n\n" LOW},
        {"FILE=\"" PIC_A "\", GROUP=257", "LAYER[GROUP]\n\n" HIGH("257")},
        // No group at all reads as the refused group 0.
        {"FILE=\"" PIC_A "\", INDEX=1", "LAYER[GROUP]\n\n" LOW},
        {"FILE=\"" PIC_A "\", GROUP=2, INDEX=0", "LAYER[INDEX]\n\n" LOW},
        {"FILE=\"" PIC_A "\", GROUP=2, INDEX=1000", "LAYER[INDEX]\n\n" HIGH("1000")},
        {"FILE=\"" PIC_A "\", GROUP=2, VISIBLE=2", "LAYER[VISIBLE]\n\n" R01},
        {"FILE=\"" PIC_A "\", GROUP=2, VISIBLE=-1", "LAYER[VISIBLE]\n\n" R01},
        // A mask is removed only by loading again: group 0 is refused.
        {"FILE=\"" PIC_A "\", GROUP=2, MASKGROUP=0", "LAYER[MASKGROUP]\n\n" LOW},
        {"FILE=\"" PIC_A "\", GROUP=2, MASKGROUP=257", "LAYER[MASKGROUP]\n\n" HIGH("257")},
        {"FILE=\"" PIC_A "\", GROUP=2, MASKGROUP=3, MASKINDEX=0", "LAYER[MASKINDEX]\n\n" LOW},
        {"FILE=\"" PIC_A "\", GROUP=2, ALPHA=257", "LAYER[ALPHA]\n\n" R256 "\n\n= 257"},
        {"FILE=\"" PIC_A "\", GROUP=2, ALPHA=-1", "LAYER[ALPHA]\n\n" R256 "\n\n= -1"},
        {"FILE=\"" PIC_A "\", GROUP=2, ALPHA-=300", "LAYER[ALPHA]\n\n" R256 "\n\n= 300"},
        {"FILE=\"" PIC_A "\", GROUP=2, RULE=257", "LAYER[RULE]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, RULE+=-1", "LAYER[RULE]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, RULEGROUP=-1", "LAYER[RULEGROUP]\n\n" NEG},
        {"FILE=\"" PIC_A "\", GROUP=2, RULEGROUP=257", "LAYER[RULEGROUP]\n\n" HIGH("257")},
        {"FILE=\"" PIC_A "\", GROUP=2, RULEGROUP=3, RULEINDEX=-2", "LAYER[RULEINDEX]\n\n" NEG},
        {"FILE=\"" PIC_A "\", GROUP=2, RULEINDEX=300", "LAYER[RULEINDEX]\n\n" HIGH("300")},
        {"FILE=\"" PIC_A "\", GROUP=2, RULESOFT=257", "LAYER[RULESOFT]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, BLEND=3", "LAYER[BLEND]\n\n" R02},
        {"FILE=\"" PIC_A "\", GROUP=2, BLEND=-1", "LAYER[BLEND]\n\n" R02},
        {"FILE=\"" PIC_A "\", GROUP=2, SATURATION=257", "LAYER[SATURATION]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, COLORBALANCE=16777216", "LAYER[COLORBALANCE]\n\n" RRGB},
        {"FILE=\"" PIC_A "\", GROUP=2, COLORBALANCE=-1", "LAYER[COLORBALANCE]\n\n" RRGB},
        {"FILE=\"" PIC_A "\", GROUP=2, BRIGHTNESS=257", "LAYER[BRIGHTNESS]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, THRESHOLD=-1", "LAYER[THRESHOLD]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, FX6=361", "LAYER[FX6]\n\n" R360},
        {"FILE=\"" PIC_A "\", GROUP=2, VFLIP=2", "LAYER[VFLIP]\n\n" R01},
        {"FILE=\"" PIC_A "\", GROUP=2, MIRROR=-1", "LAYER[MIRROR]\n\n" R01},
        {"FILE=\"" PIC_A "\", GROUP=2, FX10=129", "LAYER[FX10]\n\n" R128},
        {"FILE=\"" PIC_A "\", GROUP=2, FX9=129", "LAYER[FX9]\n\n" R128},
        {"FILE=\"" PIC_A "\", GROUP=2, MOSAIC=257", "LAYER[MOSAIC]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, FX12=257", "LAYER[FX12]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, SCATTER=257", "LAYER[SCATTER]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, FX14=257", "LAYER[FX14]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, FX15=-1", "LAYER[FX15]\n\n" R256},
        {"FILE=\"" PIC_A "\", GROUP=2, NEGATIVE=2", "LAYER[NEGATIVE]\n\n" R01},
        // Every record is tested as it is decoded: a refused earlier record
        // stops the command although a later one would replace it.
        {"FILE=\"" PIC_A "\", GROUP=2, ALPHA=300, ALPHA=10", "LAYER[ALPHA]\n\n" R256 "\n\n= 300"},
        // A parameter named by its id: the name still comes from the file.
        {"FILE=\"" PIC_A "\", GROUP=2, 13=7", "LAYER[BLEND]\n\n" R02},
    };
    for (const RANGECASE& c : aCases) {
        SCOPED_TRACE(c.szArgs);
        // The test framework calls SetUp and TearDown once around the whole test, so each row
        // restarts the engine itself. Otherwise a row could be judged by the messages or the quit
        // request of the row before it.
        TearDown();
        SetUp();
        ASSERT_TRUE(Run(std::string("LAYER ") + c.szArgs));
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.szBox});
        EXPECT_EQ(bQuitRequest, 1);
        // Every row gives a FILE that exists, so a count of 0 shows that decoding finishes, and
        // can fail, before the picture is loaded.
        EXPECT_EQ(ScriptLayerCount(), 0);
        // Start has already cleared the request raised by the start-up step, so a 1 here could
        // only come from the refused command.
        EXPECT_EQ(bRedraw, 0);
    }
}

// The accepted counterpart of the refusal test: each row sits on the lowest or highest value of a
// range, so the two tests together pin each limit from both sides. For ALPHA, 256 passes here and
// 257 is refused there. When a range changes, both tables and the message text have to change with
// it.
TEST_F(LayerCmdTest, EdgesOfEveryRangeAreAccepted) {
    const char* const aszArgs[] = {
        "GROUP=256, INDEX=256",
        "GROUP=1, INDEX=1",
        "GROUP=2, VISIBLE=0",
        "GROUP=2, VISIBLE=1",
        "GROUP=2, MASKGROUP=256, MASKINDEX=256",
        "GROUP=2, MASKGROUP=1, MASKINDEX=1",
        "GROUP=2, ALPHA=0",
        "GROUP=2, ALPHA=256",
        "GROUP=2, RULE=0",
        "GROUP=2, RULE=256",
        "GROUP=2, RULEGROUP=0, RULEINDEX=0",
        "GROUP=2, RULEGROUP=256, RULEINDEX=256",
        "GROUP=2, RULESOFT=0",
        "GROUP=2, RULESOFT=256",
        "GROUP=2, BLEND=0",
        "GROUP=2, BLEND=2",
        "GROUP=2, X=-2147483648, Y=2147483647",
        "GROUP=2, SATURATION=256, COLORBALANCE=16777215, BRIGHTNESS=256, THRESHOLD=256, FX6=360, VFLIP=1, "
        "MIRROR=1, FX10=128, FX9=128, MOSAIC=256, FX12=256, SCATTER=256, FX14=256, FX15=256, NEGATIVE=1",
        "GROUP=2, SATURATION=0, COLORBALANCE=0, BRIGHTNESS=0, THRESHOLD=0, FX6=0, VFLIP=0, MIRROR=0, "
        "FX10=0, FX9=0, MOSAIC=0, FX12=0, SCATTER=0, FX14=0, FX15=0, NEGATIVE=0",
        // The reserved id is not evaluated; ids the command does not know
        // are decoded and ignored.
        "GROUP=2, RESERVED=999999, 30=-5, 200=1",
    };
    for (const char* szArgs : aszArgs) {
        SCOPED_TRACE(szArgs);
        TearDown();
        SetUp();
        ASSERT_TRUE(Run(std::string("LAYER FILE=\"" PIC_A "\", ") + szArgs));
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        EXPECT_EQ(bQuitRequest, 0);
        // The count does not depend on the cell, so rows are free to load into group 2 or group
        // 256 alike. A row must not use GROUP_OPTION, though: ScriptLayerCount skips that group
        // and would return 0.
        EXPECT_EQ(ScriptLayerCount(), 1);
    }
}

struct OPCASE {
    const char* szArgs;  // applied to a layer at X 100, Y -40, ALPHA 200, RULE 200
    // All four values are checked for every row, so a row also shows that the attributes it does
    // not name keep their start values of 200, 200, 100 and -40.
    int iAlpha, iRule, iX, iY;
};

TEST_F(LayerCmdTest, OperatorsOfOpacityProgressAndPosition) {
    // Expected values follow from the start layer. ALPHA*=2 gives 400 and is cut to 256, RULE-=201
    // gives -1 and is cut to 0, and ALPHA/=3 gives 66. Y/=3 turns -40 into -13, where rounding
    // down would give -14. Dividing by 0 leaves the old value in place.
    const OPCASE aCases[] = {
        {"ALPHA=7", 7, 200, 100, -40},
        // Opacity and progress are limited to 0..256 after the operation.
        {"ALPHA+=100", 256, 200, 100, -40},
        {"ALPHA-=50", 150, 200, 100, -40},
        {"ALPHA-=256", 0, 200, 100, -40},
        {"ALPHA*=2", 256, 200, 100, -40},
        {"ALPHA*=0", 0, 200, 100, -40},
        {"ALPHA/=3", 66, 200, 100, -40},
        {"ALPHA/=0", 200, 200, 100, -40},
        {"RULE+=100", 200, 256, 100, -40},
        {"RULE-=201", 200, 0, 100, -40},
        {"RULE/=0", 200, 200, 100, -40},
        {"RULE*=1", 200, 200, 100, -40},
        // Positions are not limited to the screen; "/=" truncates toward 0.
        {"X=-5000", 200, 200, -5000, -40},
        {"X+=-150", 200, 200, -50, -40},
        {"X-=30", 200, 200, 70, -40},
        {"X*=-3", 200, 200, -300, -40},
        {"X/=-7", 200, 200, -14, -40},
        {"X/=0", 200, 200, 100, -40},
        {"Y/=3", 200, 200, 100, -13},
        {"Y*=-2, X-=100", 200, 200, 0, 80},
        // Each record uses its own operator.
        {"ALPHA-=100, RULE+=10, X*=2, Y+=40", 100, 210, 200, 0},
    };
    for (const OPCASE& c : aCases) {
        SCOPED_TRACE(c.szArgs);
        TearDown();
        SetUp();
        ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\", X=100, Y=-40, ALPHA=200, RULE=200\n"
                          "WAIT FRAMES=1\n"
                          "LAYER GROUP=2, " +
                          std::string(c.szArgs)));
        Step();
        // The first step ends at the WAIT after the load; this one runs the row's instruction up
        // to the WAIT that Start appends. The operators therefore work on values stored by an
        // earlier tick.
        Step();
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        const LAYER* pl = LayerAt(2, 1);
        ASSERT_NE(pl, nullptr);
        EXPECT_EQ(pl->sAlpha, c.iAlpha);
        EXPECT_EQ(pl->sRuleProgress, c.iRule);
        EXPECT_EQ(pl->iX, c.iX);
        EXPECT_EQ(pl->iY, c.iY);
    }
}

// Positions are summed in 64 bits and saturated, never wrapped; an
// operator code outside 0..4 changes nothing; the plain attributes assign
// whatever their operator.
TEST_F(LayerCmdTest, PositionsSaturateAndOddOperatorsAreHarmless) {
    struct EDGECASE {
        const char* szStart;
        const char* szArgs;
        int32_t iX;
    };
    // Each result lies outside 32 bits and must stop at the nearer limit. -2147483648 / -1 is
    // 2147483648, one more than INT32_MAX, and a 32-bit division could not represent it.
    // 1073741824 * 4 is 2 to the power 32, which would wrap to 0, and -1073741824 * 3 would wrap
    // to a positive number.
    const EDGECASE aCases[] = {
        {"X=2147483647", "X+=10", INT32_MAX},  {"X=-2147483648", "X-=1", INT32_MIN},
        {"X=-2147483648", "X/=-1", INT32_MAX}, {"X=-2147483648", "X*=-1", INT32_MAX},
        {"X=1073741824", "X*=4", INT32_MAX},   {"X=-1073741824", "X*=3", INT32_MIN},
        {"X=2147483647", "X-=-1", INT32_MAX},
    };
    for (const EDGECASE& c : aCases) {
        SCOPED_TRACE(c.szArgs);
        TearDown();
        SetUp();
        // The start value is assigned by the loading instruction and the operator follows in the
        // next tick, so the arithmetic begins from exactly the limit named in the row.
        ASSERT_TRUE(Start(std::string("LAYER GROUP=2, FILE=\"" PIC_A "\", ") + c.szStart +
                          "\nWAIT FRAMES=1\nLAYER GROUP=2, " + c.szArgs));
        Step();
        Step();
        ASSERT_NE(LayerAt(2, 1), nullptr);
        EXPECT_EQ(LayerAt(2, 1)->iX, c.iX);
    }

    // The operator-code part needs an engine of its own, since the last row above has left a layer
    // in the same cell.
    TearDown();
    SetUp();
    // Records [id kind op "text"]: group 2; opacity, progress and x with
    // operator 5.
    ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\", X=100, ALPHA=200\n"
                      "WAIT FRAMES=1\n"
                      "RAW 1 [0 0 0 \"2\"] [6 0 5 \"10\"] [7 0 5 \"10\"] [11 0 5 \"10\"]\n"
                      "WAIT FRAMES=1\n"
                      "LAYER GROUP=2, VISIBLE+=0, BLEND*=2, RULESOFT-=5, MASKGROUP/=3, MASKINDEX+=4, "
                      "RULEGROUP*=6"));
    Step();
    // Loading the picture has raised the request. It is cleared by hand so that the check after
    // the next step sees only what the raw instruction did.
    bRedraw = 0;
    Step();
    // This pointer is used again after the following step. That works because the last instruction
    // has no FILE and changes the layer in place; a load would replace the layer, and the pointer
    // would have to be fetched again.
    const LAYER* pl = LayerAt(2, 1);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->sAlpha, 200);
    // The start instruction gives no RULE, so 256 is the default progress. The operand 10 is
    // within range, which leaves the unknown operator as the reason that nothing changed.
    EXPECT_EQ(pl->sRuleProgress, 256);
    EXPECT_EQ(pl->iX, 100);
    EXPECT_EQ(bRedraw, 0);
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    // The operands are chosen so that obeying the operator would give another result. VISIBLE+=0
    // would leave 1, MASKGROUP/=3 and RULEGROUP*=6 would leave the default 0, and RULESOFT-=5
    // could not produce 5 from a softness of 0 or more unless it started at 10. The rule index is
    // 1 because RULEGROUP came without RULEINDEX.
    EXPECT_EQ(pl->bVisible, 0);
    EXPECT_EQ(pl->cBlend, 2);
    EXPECT_EQ(pl->sRuleSoft, 5);
    EXPECT_EQ(pl->sMaskGroup, 3);
    EXPECT_EQ(pl->sMaskIndex, 4);
    EXPECT_EQ(pl->sRuleGroup, 6);
    EXPECT_EQ(pl->sRuleIndex, 1);
}

struct FXENTRY {
    // The value and the mode are the first two of the four parameters stored for an effect; FxList
    // checks that the other two are 0.
    int iType, iValue, iMode;
};

// Copies the counted part of the engine's global effect list. The list describes the latest layer
// command, so it has to be read after the step that ran that command and before the next one. The
// checks inside do not stop the test: a stray third or fourth parameter is reported with its
// position and the copy goes on.
static std::vector<FXENTRY> FxList() {
    std::vector<FXENTRY> a;
    for (int i = 0; i < iFxCount; i++) {
        EXPECT_EQ(aaiFxParam[i][2], 0) << i;
        EXPECT_EQ(aaiFxParam[i][3], 0) << i;
        a.push_back(FXENTRY{aiFxType[i], aaiFxParam[i][0], aaiFxParam[i][1]});
    }
    return a;
}

// Needed to compare whole vectors, so that order and length are checked together with the
// contents.
static bool operator==(const FXENTRY& a, const FXENTRY& b) {
    return a.iType == b.iType && a.iValue == b.iValue && a.iMode == b.iMode;
}

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// FXENTRY. Without it a failed comparison would print the entries as raw bytes.
static void PrintTo(const FXENTRY& e, std::ostream* os) {
    *os << "{" << e.iType << "," << e.iValue << "," << e.iMode << "}";
}

// Looks at all FX_LIST_SIZE slots instead of stopping at iFxCount, so that an old entry left
// behind the count is found too.
static bool ListCleared() {
    for (int i = 0; i < FX_LIST_SIZE; i++) {
        if (aiFxType[i] != 0) return false;
        for (int k = 0; k < 4; k++) {
            if (aaiFxParam[i][k] != 0) return false;
        }
    }
    return iFxCount == 0;
}

TEST_F(LayerCmdTest, EffectListKeepsTheInstructionsOrder) {
    // Every effect parameter once, from the last id down, between other
    // parameters, then the same effect twice.
    ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\", NEGATIVE=1, FX15=15, FX14=14, X=3, SCATTER=13, FX12=12, "
                      "MOSAIC=11, FX9=9, FX10=10, MIRROR=1, VFLIP=0, ALPHA=9, FX6=6, THRESHOLD=5, "
                      "BRIGHTNESS=4, COLORBALANCE=8421504, SATURATION=2, BRIGHTNESS=200\n"
                      "WAIT FRAMES=1\n"
                      "LAYER GROUP=2, VFLIP=1, MIRROR=1\n"
                      "WAIT FRAMES=1\n"
                      "LAYER GROUP=2, X=4\n"
                      "WAIT FRAMES=1\n"
                      "LAYER GROUP=2, MOSAIC=3, SCATTER=300"));
    Step();
    // X and ALPHA stand between the effects and leave no gap in the list. Many values equal their
    // effect's type number, so a swapped entry shows at once. VFLIP=0 still takes an entry,
    // BRIGHTNESS has two because repeats are not merged, and FX14 and FX15 are the entries with
    // mode 1. 8421504 is 0x808080.
    EXPECT_EQ(FxList(), (std::vector<FXENTRY>{{16, 1, 0},
                                              {15, 15, 1},
                                              {14, 14, 1},
                                              {13, 13, 0},
                                              {12, 12, 0},
                                              {11, 11, 0},
                                              {9, 9, 0},
                                              {10, 10, 0},
                                              {8, 1, 0},
                                              {7, 0, 0},
                                              {6, 6, 0},
                                              {5, 5, 0},
                                              {4, 4, 0},
                                              {3, 0x808080, 0},
                                              {2, 2, 0},
                                              {4, 200, 0}}));
    // On an existing layer: flip, then mirror, as written.
    Step();
    EXPECT_EQ(FxList(), (std::vector<FXENTRY>{{FX_VFLIP, 1, 0}, {FX_MIRROR, 1, 0}}));
    // Every command starts from an empty list.
    Step();
    // The command just run names no effect, so the flip and mirror entries of the one before it
    // must have been wiped, not merely left uncounted.
    EXPECT_TRUE(ListCleared());
    // A refused effect is entered but not counted.
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"LAYER[SCATTER]\n\n" R256});
    EXPECT_EQ(FxList(), (std::vector<FXENTRY>{{FX_MOSAIC, 3, 0}}));
    // Slot 1 lies past the count of 1, so FxList does not return it and the array is read
    // directly. Code that walks the list must therefore go by iFxCount, not by the first type that
    // is 0.
    EXPECT_EQ(aiFxType[1], FX_SCATTER);
    EXPECT_EQ(LayerAt(2, 1)->iX, 4);
}

}  // namespace
