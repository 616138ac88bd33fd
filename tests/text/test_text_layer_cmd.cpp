// The text-layer command: ranges and their messages, defaults, operators,
// the direction change, the tick and typing flags, and the message hook.
#include <string>
#include <vector>

#include "base/redraw.h"
#include "base/sys.h"
#include "script/script_thread.h"
#include "text_fixture.h"

namespace {

// The boxes are compared as whole strings, so these texts must match the command's wording to the
// byte. Literals side by side join, so a case reads as its parameter heading followed by one of
// these endings.
#define R01 "設定できる値は 0 ～ 1 です。"
#define R02 "設定できる値は 0 ～ 2 です。"
#define R256 "設定できる値は 0 ～ 256 です。"
#define RSIZE "設定できる値は 1 ～ 2048 です。"
#define RDELAY "設定できる値は 0 ～ 2048 です。"
#define RCOLOR "設定できる色の値は 0 ～ 16777215(0xffffff) です。"
#define LOW "０、または０未満のレイヤーは指定出来ません。"
// The refused number is part of the message, so it is passed as a string literal: HIGH("257") puts
// 257 between the two halves.
#define HIGH(v) "最大使用可能レイヤー数 256 を超える\nレイヤー " v " が指定されました。"

using TextLayerCmd = TextTest;

// Each case gives one bad value and expects exactly one box, a quit request and no layer at (3,
// 1). A refused value therefore has to be found before the cell is created.
TEST_F(TextLayerCmd, EveryParameterRefusesValuesOutsideItsRange) {
    struct Case {
        const char* szArgs;
        const char* szBox;
    };
    // With an operator it is the operand that is tested, not the result: WIDTH+=3000 is refused
    // because 3000 is above 2048, and ALPHA-=300 because 300 is above 256. Operands inside the
    // range whose result leaves it are limited silently instead, as
    // OperatorsAreLimitedToTheTestedRanges shows.
    const Case aCases[] = {
        {"GROUP=0", "TEXTLAYER[GROUP]\n\n" LOW},
        {"GROUP=257", "TEXTLAYER[GROUP]\n\n" HIGH("257")},
        {"GROUP=3, INDEX=-1", "TEXTLAYER[INDEX]\n\n" LOW},
        {"GROUP=3, VISIBLE=2", "TEXTLAYER[VISIBLE]\n\n" R01},
        {"GROUP=3, MASKGROUP=257", "TEXTLAYER[MASKGROUP]\n\n" HIGH("257")},
        {"GROUP=3, RULEINDEX=300", "TEXTLAYER[RULEINDEX]\n\n" HIGH("300")},
        {"GROUP=3, ALPHA=257", "TEXTLAYER[ALPHA]\n\n" R256},
        {"GROUP=3, ALPHA-=300", "TEXTLAYER[ALPHA]\n\n" R256},
        {"GROUP=3, RULE=-1", "TEXTLAYER[RULE]\n\n" R256},
        {"GROUP=3, RULESOFT=257", "TEXTLAYER[RULESOFT]\n\n" R256},
        {"GROUP=3, WIDTH=0", "TEXTLAYER[WIDTH]\n\n" RSIZE},
        {"GROUP=3, WIDTH+=3000", "TEXTLAYER[WIDTH]\n\n" RSIZE},
        {"GROUP=3, HEIGHT=2049", "TEXTLAYER[HEIGHT]\n\n" RSIZE},
        {"GROUP=3, DELAY=-1", "TEXTLAYER[DELAY]\n\n" RDELAY},
        {"GROUP=3, DELAY=2049", "TEXTLAYER[DELAY]\n\n" RDELAY},
        {"GROUP=3, VERTICAL=2", "TEXTLAYER[VERTICAL]\n\n" R01},
        {"GROUP=3, BLEND=3", "TEXTLAYER[BLEND]\n\n" R02},
        {"GROUP=3, COLOR=16777216", "TEXTLAYER[COLOR]\n\n" RCOLOR},
        {"GROUP=3, COLOR=-1", "TEXTLAYER[COLOR]\n\n" RCOLOR},
        {"GROUP=3, SIZE=7", "TEXTLAYER[SIZE]設定できるフォントサイズは 8 ～ 128 です。\n\n= 7"},
        {"GROUP=3, SIZE=129", "TEXTLAYER[SIZE]設定できるフォントサイズは 8 ～ 128 です。\n\n= 129"},
        {"GROUP=3, SHADOW=2", "TEXTLAYER[SHADOW]\n\n設定できる文字影の設定値は 0 ～ 1 です。"},
        {"GROUP=3, ACTIVE=2", "TEXTLAYER[ACTIVE]\n\n" R01},
        {"GROUP=3, NEWLINE=-1", "TEXTLAYER[NEWLINE]\n\n" R01},
        {"GROUP=3, CLEAR=2", "TEXTLAYER[CLEAR]\n\n" R01},
        {"GROUP=3, TICKEND=2", "TEXTLAYER[TICKEND]\n\n" R01},
        {"GROUP=3, NEWLINEAFTER=2", "TEXTLAYER[NEWLINEAFTER]\n\n" R01},
        {"GROUP=3, CLEARAFTER=2", "TEXTLAYER[CLEARAFTER]\n\n" R01},
        {"GROUP=3, TICKENDAFTER=2", "TEXTLAYER[TICKENDAFTER]\n\n" R01},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szArgs);
        // The fixture is restarted by hand for every case, otherwise the box, the quit request or
        // a layer from the case before would still be there.
        TearDown();
        SetUp();
        ASSERT_TRUE(Run(std::string("TEXTLAYER ") + c.szArgs));
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.szBox});
        EXPECT_EQ(bQuitRequest, 1);
        // The index was left out in most cases and defaults to 1, so this is the cell a premature
        // creation would have filled.
        EXPECT_EQ(LayerAt(3, 1), nullptr);
    }
}

TEST_F(TextLayerCmd, EdgesAreAcceptedAndUntestedIdsDoNothing) {
    ASSERT_TRUE(
        Run("TEXTLAYER GROUP=256, INDEX=256, VISIBLE=1, MASKGROUP=-5, MASKINDEX=256, ALPHA=0, RULE=256, "
            "RULEGROUP=-9, RULEINDEX=0, RULESOFT=0, WIDTH=2048, HEIGHT=1, DELAY=2048, VERTICAL=0, "
            "BLEND=2, COLOR=16777215, SIZE=128, SHADOW=1, ACTIVE=1, NEWLINE=0, CLEAR=0, TICKEND=0, "
            "NEWLINEAFTER=1, CLEARAFTER=1, TICKENDAFTER=1"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const LAYER* pl = LayerAt(256, 256);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->sMaskGroup, 0);
    EXPECT_EQ(pl->sRuleGroup, 0);
    EXPECT_EQ(pl->iWidth, 2048);
    EXPECT_EQ(pl->iHeight, 1);
    EXPECT_EQ(iCharDelay, 2048);
    EXPECT_EQ(pl->cBlend, 2);
    EXPECT_EQ(pl->dwTextColor, 0xFFFFFFu);
    EXPECT_EQ(pl->cCharWidth, 128);
    EXPECT_EQ(pl->bNewLineAfterMsg + pl->bClearAfterMsg + pl->bTickEndAfterMsg, 3);
}

// An empty cell becomes a black, fully transparent text layer of the game
// size, typing from (0, 352); nothing shows until a glyph is drawn.
TEST_F(TextLayerCmd, AnEmptyCellBecomesADefaultTextLayer) {
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, INDEX=2, ACTIVE=1"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const LAYER* pl = LayerAt(3, 2);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->cKind, LAYER_TEXT);
    EXPECT_EQ(pl->iWidth, 640);
    EXPECT_EQ(pl->iHeight, 480);
    EXPECT_EQ(pl->cCharWidth, 24);
    EXPECT_EQ(pl->cCharHeight, 24);
    EXPECT_EQ(pl->dwTextColor, 0xFFFFFFu);
    EXPECT_EQ(pl->sCursorX, 0);
    EXPECT_EQ(pl->sCursorY, 352);
    EXPECT_EQ(aiGroupLayerCount[3], 1);
    EXPECT_EQ(bRedraw, 1);
    EXPECT_EQ(bTextVisible, 0);
    EXPECT_EQ(sTextLayerGroup, 3);
    EXPECT_EQ(sTextLayerIndex, 2);
    EXPECT_EQ(TextActiveLayer(), pl);
    // This has to hold before the loop below, which indexes the mask with the layer's own 640 x
    // 480 x 3 byte count.
    ASSERT_TRUE(TextMaskFits(pl));
    EXPECT_EQ(pl->pbLayerMask, pbTextMask);
    const uint8_t* pb = LayerPixelsAt(3, 2);
    // A step of 997 samples about 925 of the 921600 bytes. It leaves remainder 1 when divided by
    // 3, so successive samples go through all three colour bytes of a pixel.
    for (size_t k = 0; k < 640 * 480 * 3; k += 997) {
        ASSERT_EQ(pb[k], 0);
        ASSERT_EQ(pbTextMask[k], 0xFF);
    }
}

// The result of an operator is brought back to the nearest end of the parameter's range without a
// box. WIDTH*=4 gives 2560 and becomes 2048, HEIGHT-=1000 gives -520 and becomes 1, SIZE/=8 gives
// 3 and becomes 8.
TEST_F(TextLayerCmd, OperatorsAreLimitedToTheTestedRanges) {
    struct Case {
        const char* szArgs;  // on a fresh layer: 640 x 480, size 24, white, at (0, 0), delay 30
        int iWidth, iHeight, iSize, iDelay, iAlpha;
        uint32_t dwColor;
        int iX;
    };
    // Division drops the remainder: 480 / 7 is 68 and 16777215 / 2 is 0x7FFFFF. X has no narrow
    // range but stops at the largest 32-bit value instead of wrapping. The last case shows that
    // going below the smallest value and dividing by zero neither stop the run nor raise a box; Y
    // itself is not compared.
    const Case aCases[] = {
        {"WIDTH*=4", 2048, 480, 24, 30, 256, 0xFFFFFF, 0},
        {"HEIGHT-=1000", 640, 1, 24, 30, 256, 0xFFFFFF, 0},
        {"WIDTH-=2, HEIGHT/=7", 638, 68, 24, 30, 256, 0xFFFFFF, 0},
        {"SIZE+=120", 640, 480, 128, 30, 256, 0xFFFFFF, 0},
        {"SIZE-=100", 640, 480, 8, 30, 256, 0xFFFFFF, 0},
        {"SIZE/=8", 640, 480, 8, 30, 256, 0xFFFFFF, 0},
        {"SIZE=32", 640, 480, 32, 30, 256, 0xFFFFFF, 0},
        {"DELAY*=100", 640, 480, 24, 2048, 256, 0xFFFFFF, 0},
        {"DELAY-=31", 640, 480, 24, 0, 256, 0xFFFFFF, 0},
        {"ALPHA-=200", 640, 480, 24, 30, 56, 0xFFFFFF, 0},
        {"ALPHA*=2", 640, 480, 24, 30, 256, 0xFFFFFF, 0},
        {"COLOR+=5", 640, 480, 24, 30, 256, 0xFFFFFF, 0},
        {"COLOR-=16777215", 640, 480, 24, 30, 256, 0, 0},
        {"COLOR/=2", 640, 480, 24, 30, 256, 0x7FFFFF, 0},
        {"X=2147483647\n    TEXTLAYER GROUP=3, X+=100", 640, 480, 24, 30, 256, 0xFFFFFF, 2147483647},
        {"X=-5\n    TEXTLAYER GROUP=3, X*=3", 640, 480, 24, 30, 256, 0xFFFFFF, -15},
        {"Y=-2147483647\n    TEXTLAYER GROUP=3, Y-=100, X/=0", 640, 480, 24, 30, 256, 0xFFFFFF, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szArgs);
        TearDown();
        SetUp();
        // The first command creates the layer, so the operator in the second has the defaults to
        // work on. Cases with a line break in szArgs add a third command, which operates on the
        // value just assigned.
        ASSERT_TRUE(Run(std::string("TEXTLAYER GROUP=3\n    TEXTLAYER GROUP=3, ") + c.szArgs));
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        const LAYER* pl = LayerAt(3, 1);
        ASSERT_NE(pl, nullptr);
        EXPECT_EQ(pl->iWidth, c.iWidth);
        EXPECT_EQ(pl->iHeight, c.iHeight);
        EXPECT_EQ(pl->cCharWidth, c.iSize);
        EXPECT_EQ(pl->cCharHeight, c.iSize);
        EXPECT_EQ(iCharDelay, c.iDelay);
        EXPECT_EQ(pl->sAlpha, c.iAlpha);
        EXPECT_EQ(pl->dwTextColor, c.dwColor);
        EXPECT_EQ(pl->iX, c.iX);
        // A new size brings a new black buffer and the mask follows it.
        EXPECT_TRUE(TextMaskFits(pl));
    }
}

TEST_F(TextLayerCmd, TheDirectionChangeClearsThePage) {
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, ACTIVE=1\n    TEXT STR=\"あいう\"\n    TEXTLAYER VERTICAL=0"));
    LAYER* pl = LayerAt(3, 1);
    ASSERT_NE(pl, nullptr);
    // The end counts bytes, so three double-byte characters make 6.
    EXPECT_EQ(pl->sTextEnd, 6);  // the same direction again keeps the page
    TearDown();
    SetUp();
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, ACTIVE=1\n    TEXT STR=\"あいう\"\n    TEXTLAYER VERTICAL=1"));
    // The layer is looked up again because the earlier pointer belongs to the run before the
    // restart.
    pl = LayerAt(3, 1);
    EXPECT_EQ(pl->sTextEnd, 0);
    EXPECT_EQ(acTextKind[0], 0);
    // Vertical text starts in the rightmost column: 640 less one 24-pixel character is 616.
    EXPECT_EQ(pl->sCursorX, 616);
    EXPECT_EQ(pl->sCursorY, 2);
}

TEST_F(TextLayerCmd, WithoutACellTheActiveLayerIsUsed) {
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, ACTIVE=1\n    TEXTLAYER NEWLINE=1"));
    EXPECT_EQ(LayerAt(3, 1)->sTextEnd, 1);
    EXPECT_EQ(acTextKind[0], TEXT_KIND_BREAK);
    // With none active the command stops the run.
    TearDown();
    SetUp();
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3\n    TEXTLAYER NEWLINE=1"));
    EXPECT_EQ(
        Boxes(),
        std::vector<std::string>{
            "アクティブテキストレイヤーが無効になっているので、\nテキストレイヤーNo.を省略することは出来ません。"});
    EXPECT_EQ(bQuitRequest, 1);
}

TEST_F(TextLayerCmd, APictureCellIsRefused) {
    ASSERT_TRUE(Run("LAYER GROUP=2, FILE=\"\"\n    TEXTLAYER GROUP=2, ACTIVE=1"));
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{
                  "レイヤー[2-1] をテキストレイヤーとして指定しましたが、\n指定したレイヤーはすでに存在します。"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(sTextLayerGroup, 0);
}

TEST_F(TextLayerCmd, TickAndTypingFlags) {
    // SETMSGNO is there only as a probe: its number would show up if the tick ran past TICKEND=1.
    ASSERT_TRUE(Start("TEXTLAYER GROUP=3, TICKEND=1\n    SETMSGNO 5"));
    Step();
    EXPECT_EQ(bTickEnd, 1);
    EXPECT_NE(iMsgNo, 5);  // the tick ended before it
    TearDown();
    SetUp();
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, TICKENDAFTER=0"));
    // bWaitTyping is the reverse of the parameter: 0 raises it, and a later 1 takes it down again.
    EXPECT_EQ(bWaitTyping, 1);
    EXPECT_EQ(LayerAt(3, 1)->bTickEndAfterMsg, 0);
    TearDown();
    SetUp();
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, TICKENDAFTER=0\n    TEXTLAYER GROUP=3, TICKENDAFTER=1"));
    EXPECT_EQ(bWaitTyping, 0);
}

// Switches at 0 do nothing: no active layer, no tick end; colour 0 is
// black text; a break and a clear in one command clear after the break.
TEST_F(TextLayerCmd, SwitchesAtZeroAndTheirOrder) {
    ASSERT_TRUE(
        Start("TEXTLAYER GROUP=3, ACTIVE=1\n    TEXTLAYER GROUP=4, ACTIVE=0, TICKEND=0, COLOR=0\n"
              "    SETMSGNO 5\n    TEXT STR=\"あ\"\n    TEXTLAYER NEWLINE=1, CLEAR=1"));
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(sTextLayerGroup, 3);
    EXPECT_EQ(iMsgNo, 5);  // the tick went on past the second command
    ASSERT_NE(LayerAt(4, 1), nullptr);
    EXPECT_EQ(LayerAt(4, 1)->dwTextColor, 0u);
    EXPECT_EQ(LayerAt(3, 1)->dwTextColor, 0xFFFFFFu);
    // The break, then the clear: an empty page with the cursor at its start.
    const LAYER* pl = LayerAt(3, 1);
    EXPECT_EQ(pl->sTextEnd, 0);
    EXPECT_EQ(acTextKind[0], 0);
    EXPECT_EQ(pl->sCursorY, 352);
}

// The hook is named as its record is read, so it stays when a later record
// is refused.
TEST_F(TextLayerCmd, TheHookIsNamedBeforeALaterError) {
    // The order of the parameters matters here: HOOK has to stand before the refused WIDTH=0.
    // Unlike the cell, which is not created on a refusal, the hook's script and position are kept.
    ASSERT_TRUE(Run("TEXTLAYER HOOK=>hook, GROUP=3, WIDTH=0\n    END\nhook:\n    ENDSUB"));
    EXPECT_EQ(bMsgHook, 1);
    EXPECT_EQ(iMsgHookScript, 1);
    EXPECT_GT(iMsgHookPc, 0);
    EXPECT_EQ(bQuitRequest, 1);
}

// Ids 13 and 14 give a layer its own size and the one mask follows it; a
// layer of another size is then not typed into until its size comes back.
TEST_F(TextLayerCmd, TheOneMaskFollowsTheLayerBeingSetUp) {
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, ACTIVE=1\n    TEXTLAYER GROUP=4, WIDTH=100, HEIGHT=50"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    // Group 4 is not the active layer, yet setting its size to 100 x 50 remakes the shared mask,
    // so the active 640 x 480 layer no longer fits it.
    EXPECT_FALSE(TextMaskFits(LayerAt(3, 1)));
    EXPECT_TRUE(TextMaskFits(LayerAt(4, 1)));
    EXPECT_EQ(iTextMaskWidth, 100);
    // Both layers see the current mask; the blits read it only at their size.
    EXPECT_EQ(LayerAt(3, 1)->pbLayerMask, pbTextMask);
    EXPECT_EQ(LayerAt(3, 1)->iMaskWidth, 100);
}

// Giving a size, even the same one, makes the pixels and the mask anew.
TEST_F(TextLayerCmd, ASizeMakesAFreshPage) {
    // WAIT FRAMES=1 splits the script over two ticks, so the test can draw a glyph between the
    // layer's creation and the second WIDTH.
    ASSERT_TRUE(Start("TEXTLAYER GROUP=3, ACTIVE=1\n    WAIT FRAMES=1\n    TEXTLAYER GROUP=3, WIDTH=640"));
    Step();
    LAYER* pl = LayerAt(3, 1);
    pfnGlyphRaster = TestRaster;
    aTestLit = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const uint8_t ab[2] = {0x82, 0xA0};
    ASSERT_EQ(TextDrawGlyph(ab, 2, 0xFFFFFF, 24, 10, 10), 0);
    // Drawing turns the mask byte from 0xFF to 0. Without this check the 0xFF expected after the
    // second tick would also pass if nothing had been drawn.
    ASSERT_EQ(pbTextMask[At(pl, 10, 10)], 0);
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    // The pixels are fetched anew since the size replaced the buffer, while pl still names the
    // same layer. WIDTH=640 equals the old width, so the black pixel shows that the page is remade
    // even when the size does not change.
    EXPECT_EQ(LayerPixelsAt(3, 1)[At(pl, 10, 10)], 0);
    EXPECT_EQ(pbTextMask[At(pl, 10, 10)], 0xFF);
    EXPECT_TRUE(TextMaskFits(pl));
}

}  // namespace
