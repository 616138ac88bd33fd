// The choice command's checks and the choice screen frame by frame: the
// panel and bars, hover, the click, the page and backlog emptied, the
// result in its table cell.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/input.h"
#include "layer/layer.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "text/text.h"

namespace {

// Counts the raster calls since the last SetUp. It lives outside the fixture, so SetUp sets it
// back to zero.
int iGlyphs;
// Reports success without touching the pixel buffer: tests that use it can count glyphs but find
// nothing drawn.
bool CountGlyph(const uint8_t*, int, int, int, int, uint8_t*, int) {
    iGlyphs++;
    return true;
}

// Heights in call order, added to until a test clears them.
std::vector<int> aiGlyphHeights;

class Choice : public ScreenTest {
protected:
    // A glyph of one small block (as DotGlyph), its height noted.
    static bool DotGlyphNoted(const uint8_t* pch, int cb, int iHeight, int x, int y, uint8_t* pb, int iSide) {
        aiGlyphHeights.push_back(iHeight);
        return DotGlyph(pch, cb, iHeight, x, y, pb, iSide);
    }
    void SetUp() override {
        ScreenTest::SetUp();
        ChoicePictures();
        iGlyphs = 0;
    }
    // Runs the script up to the open choice. sBefore goes ahead of the command, for variables it
    // needs set. The DIM after the command marks progress: @01100 stays 0 while the choice holds
    // the script and turns 1 once it goes on.
    bool Run(const std::string& sChoice, const std::string& sBefore = "") {
        if (!Start("    TEXTLAYER GROUP=160, ACTIVE=1\n" + sBefore + "    " + sChoice +
                   "\n    DIM @01100 = 1\n    WAIT FRAMES=1\n"))
            return false;
        // Every Run installs the counting raster, so a test that wants another one must set it
        // after Run.
        pfnGlyphRaster = CountGlyph;
        ScriptRunMain();
        return true;
    }
    static int Y(int g, int i) { return LayerAt(g, i)->iY; }
};

// One choice from command to result, through mode states 1 (built), 2 (fading in), 3 (taking
// input), 4 (picked) and 6 (faded out). The frame after state 6 gives control back to the
// scenario.
TEST_F(Choice, ThreeAnswersFadeInHoverPickAndHandBack) {
    ASSERT_TRUE(
        Run("CHOICE ID=5, COUNT=3, ANSWER1=\"あいう\", ANSWER2=\"えお\", ANSWER3=\"か\"", "    DIM @01005 = 3\n"));
    ASSERT_EQ(iGameMode, MODE_CHOICE);
    EXPECT_EQ(Var(VAR_CHOICE_ACTIVE), 1);
    EXPECT_EQ(Var(1100), 0);
    // Puts something in the backlog, so that finding it empty at the end proves the choice cleared
    // it.
    strcpy(aszBacklogText[3], "before");
    iBacklogPos = 4;
    iBacklogCount = 4;
    Frame();  // build
    EXPECT_EQ(iModeState, 1);
    EXPECT_EQ(LayerAt(GROUP_CHOICE, 10)->iX, 136);
    EXPECT_EQ(Y(GROUP_CHOICE, 10), 150);
    // All six bars are placed though only three answers exist: picture in cell 20 + 10k, click map
    // in 21 + 10k. With three answers the first stands at 201 - 14 x 3 = 159, the next at 185 and
    // 211.
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(Y(GROUP_CHOICE, 20 + 10 * k), 159 + 26 * k) << k;
        EXPECT_EQ(Y(GROUP_CHOICE, 21 + 10 * k), 159 + 26 * k) << k;
        EXPECT_EQ(Alpha(GROUP_CHOICE, 20 + 10 * k), 0) << k;
    }
    Click(200, 190);  // dropped during the fade
    for (int f = 1; f <= 16; f++) {
        Frame();
        EXPECT_EQ(Alpha(GROUP_CHOICE, 10), 16 * f) << f;
        EXPECT_EQ(iModeState, f < 16 ? 2 : 3) << f;
    }
    // 3 + 2 + 1 characters, each drawn once.
    EXPECT_EQ(iGlyphs, 6);
    // The mouse has been over answer 2 since the dropped click, yet its bar is dark: hover is not
    // tested during the fade.
    EXPECT_EQ(Alpha(GROUP_CHOICE, 30), 0);
    MouseAt(200, 190);  // answer 2
    Frame();
    EXPECT_EQ(aiChoiceHover[1], 1);
    EXPECT_EQ(Alpha(GROUP_CHOICE, 30), 256);
    MouseAt(200, 164);  // answer 1: bar 2 off and bar 1 on in one frame
    Frame();
    EXPECT_EQ(Alpha(GROUP_CHOICE, 30), 0);
    EXPECT_EQ(Alpha(GROUP_CHOICE, 20), 256);
    MouseAt(200, 181);  // the gap under bar 1's click map: no answer
    bLeftClick = 1;
    // Cleared before the frame, so that a 1 afterwards can only come from this frame.
    bRedraw = 0;
    Frame();
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Alpha(GROUP_CHOICE, 20), 0);
    EXPECT_EQ(bRedraw, 1);  // bar 1 switched off
    bRedraw = 0;
    Frame();
    EXPECT_EQ(bRedraw, 0);  // nothing changed
    bRightClick = 1;        // does nothing
    Frame();
    EXPECT_EQ(iModeState, 3);
    Click(200, 190);
    Frame();
    EXPECT_EQ(iModeState, 4);
    // The selection counts from 1.
    EXPECT_EQ(cChoiceSelected, 2);
    // Set after the pick, so the zeros checked below must come from the closing frames.
    bPendingNewLine = bPendingPageClear = bTypeNoDelay = bWaitTyping = 1;
    dwTypeTime = 77;
    EXPECT_EQ(Alpha(GROUP_CHOICE, 30), 0);
    // Steps of 32 down from 256. The eighth frame leaves the panel at 32 instead of reaching 0;
    // the frame after it empties the cells.
    const int aiPanel[8] = {224, 192, 160, 128, 96, 64, 32, 32};
    for (int f = 0; f < 8; f++) {
        Frame();
        EXPECT_EQ(Alpha(GROUP_CHOICE, 10), aiPanel[f]) << f;
    }
    EXPECT_EQ(aszBacklogText[3][0], 0);
    EXPECT_EQ(iBacklogPos, 0);
    EXPECT_EQ(iBacklogCount, 0);
    EXPECT_EQ(bPendingNewLine, 0);
    EXPECT_EQ(bPendingPageClear, 0);
    EXPECT_EQ(bTypeNoDelay, 0);
    EXPECT_EQ(bWaitTyping, 0);
    EXPECT_EQ(dwTypeTime, 0u);
    EXPECT_EQ(iModeState, 6);
    Frame();
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(Var(VAR_CHOICE_ACTIVE), 0);
    // Cell 101 is 32 x 3 + 5, from @01005 = 3 and ID = 5.
    EXPECT_EQ(Var(VAR_CHOICE_RESULT, 101), 2);
    EXPECT_TRUE(Empty(GROUP_CHOICE, 10));
    EXPECT_TRUE(Empty(GROUP_CHOICE, 21));
    ScriptRunMain();
    EXPECT_EQ(Var(1100), 1);  // after the command
    EXPECT_TRUE(Boxes().empty());
}

// Each answer's characters 20 pixels apart from x 130, its line 10 below
// the panel's top and 26 below the last, at size 22 (each glyph's block
// shows 2 pixels in from its cell's corner).
TEST_F(Choice, TheAnswersAreDrawnAtTheirPlacesAndSize) {
    ASSERT_TRUE(Run("CHOICE COUNT=3, ANSWER1=\"あいう\", ANSWER2=\"えお\", ANSWER3=\"か\""));
    // Run has just installed the counting raster, so this one replaces it. The cache is flushed to
    // keep glyphs rasterised earlier from being reused, which would skip the call that notes the
    // height.
    pfnGlyphRaster = DotGlyphNoted;
    TextFlushGlyphCache();
    aiGlyphHeights.clear();
    // The build and 15 of the 16 fade steps.
    Frames(16);
    EXPECT_TRUE(aiGlyphHeights.empty()) << "drawn in the fade's last frame";
    Frame();
    ASSERT_EQ(iModeState, 3);
    const LAYER* pl = TextActiveLayer();
    const uint8_t* pb = TextActivePixels();
    ASSERT_TRUE(pl && pb);
    // Rows are stored bottom up, three bytes a pixel. Places outside the layer count as dark, so
    // the neighbour tests below also work at its edges.
    auto Lit = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < pl->iWidth && y < pl->iHeight &&
               pb[((size_t)(pl->iHeight - 1 - y) * pl->iWidth + x) * 3] == 255;
    };
    std::vector<std::pair<int, int>> aOrigins, aWant;
    for (int y = 0; y < pl->iHeight; y++) {
        for (int x = 0; x < pl->iWidth; x++) {
            // A lit pixel with dark ones to its left and above is a block's top left corner, so
            // each glyph gives one origin.
            if (Lit(x, y) && !Lit(x - 1, y) && !Lit(x, y - 1)) aOrigins.push_back({x, y});
        }
    }
    const int yPanel = 192 - 14 * 3;
    const int aiChars[3] = {3, 2, 1};
    for (int i = 0; i < 3; i++) {
        // For the second character of answer 2: x = 130 + 20 + 2 = 152, y = 150 + 10 + 26 + 2 =
        // 188.
        for (int j = 0; j < aiChars[i]; j++) aWant.push_back({130 + 20 * j + 2, yPanel + 10 + 26 * i + 2});
    }
    // The scan finds corners row by row, so the wanted ones are ordered by y, then x.
    std::sort(aWant.begin(), aWant.end(),
              [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    EXPECT_EQ(aOrigins, aWant);
    const int f = TextGlyphStyle().iFactor;
    // The raster height grows with the style's factor: 84 for 4, 42 for 2, otherwise 21.
    const int iHeight = f == 4 ? 4 * 22 - 4 : (f == 2 ? 2 * 22 - 2 : 22 - 1);
    // The six characters all differ, so the glyph cache cannot save a call.
    EXPECT_EQ(aiGlyphHeights, std::vector<int>(6, iHeight));
}

// The panel is drawn through its mask: where the mask is white the scene shows.
TEST_F(Choice, ThePanelIsDrawnThroughItsMask) {
    Pic("cg\\white.bmp", 640, 480, 0xFFFFFF);
    Pic("cg\\tip\\select\\3a.bmp", 368, 118, 0x2040C0);
    // The panel spans x 136 to 503, so its shown half ends at 319 and the points at x 490 lie in
    // the half cut away.
    Map("cg\\tip\\select\\3a_m.bmp", 368, 118, 0, 0, 184, 118);  // the left half shown
    ASSERT_TRUE(Run("CHOICE COUNT=3"));
    ASSERT_EQ(LayerLoad("cg\\white.bmp", 1, 1), 0);
    Frames(17);
    ASSERT_EQ(Alpha(GROUP_CHOICE, 10), 256);
    LayerCompose();
    const uint8_t* pb = LayerPixelsAt(iScreenGroup, 0);
    ASSERT_NE(pb, nullptr);
    auto Screen = [&](int x, int y) {
        const uint8_t* p = pb + ((size_t)(480 - 1 - y) * 640 + x) * 3;
        return (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
    };
    EXPECT_EQ(Screen(140, 155), 0x2040C0u);  // panel, left of the bars
    EXPECT_EQ(Screen(490, 155), 0xFFFFFFu);  // cut away by the mask
    EXPECT_EQ(Screen(490, 265), 0xFFFFFFu);
    EXPECT_EQ(Screen(100, 155), 0xFFFFFFu);  // outside the panel
}

TEST_F(Choice, OneToSixAnswersStandWhereTheCountPutsThem) {
    for (int n = 1; n <= 6; n++) {
        ScreenTest::SetUp();
        ChoicePictures();
        ASSERT_TRUE(Run("CHOICE COUNT=" + std::to_string(n)));
        Frame();
        EXPECT_EQ(Empty(GROUP_CHOICE, 10), n == 1) << n;  // no panel for one answer
        if (n > 1) {
            EXPECT_EQ(Y(GROUP_CHOICE, 10), 192 - 14 * n) << n;
        }
        EXPECT_EQ(Y(GROUP_CHOICE, 20 + 10 * (n - 1)), 201 + 26 * (n - 1) - 14 * n) << n;
        // Sixteen fade steps and one idle frame in state 3.
        Frames(17);
        ASSERT_EQ(iModeState, 3) << n;
        // The last answer takes a click; one past it does not exist.
        Click(200, 201 + 26 * n - 14 * n + 5);
        Frame();
        EXPECT_EQ(iModeState, 3) << n;
        Click(200, 201 + 26 * (n - 1) - 14 * n + 5);
        Frame();
        EXPECT_EQ(cChoiceSelected, n) << n;
        // Eight frames of fading out and the one that hands back.
        Frames(9);
        EXPECT_EQ(iGameMode, MODE_SCENARIO) << n;
        EXPECT_EQ(Var(VAR_CHOICE_RESULT, 0), n) << n;
        EXPECT_TRUE(Boxes().empty()) << n;
    }
}

// A refused command shows one message, leaves the scenario running and copies no answer text. A
// missing COUNT is refused like 0, while a missing ID is allowed.
TEST_F(Choice, CommandErrors) {
    struct Case {
        std::string sCmd, sMessage;
    } aCases[] = {
        {"CHOICE ID=17, COUNT=2", "CHOICE[ID]\n\n設定できる値は 0 ～ 16 です。"},
        {"CHOICE ID=-1, COUNT=2", "CHOICE[ID]\n\n設定できる値は 0 ～ 16 です。"},
        {"CHOICE COUNT=7", "CHOICE[COUNT]\n\n設定できる値は 1 ～ 6 です。"},
        {"CHOICE COUNT=0", "CHOICE[COUNT]\n\n設定できる値は 1 ～ 6 です。"},
        {"CHOICE ID=1", "CHOICE[COUNT]\n\n設定できる値は 1 ～ 6 です。"},
        {"CHOICE COUNT=2, ANSWER2=\"あいうえおかきくけこさしすせそ\"",
         "[あいうえおかきくけこさしすせそ]\n\n選択肢文字列が長すぎます。全角１４文字以内にしてください。"},
    };
    for (const Case& c : aCases) {
        ScreenTest::SetUp();
        ChoicePictures();
        strcpy(aszChoiceText[1], "kept");
        ASSERT_TRUE(Run(c.sCmd));
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.sMessage}) << c.sCmd;
        EXPECT_EQ(iGameMode, MODE_SCENARIO) << c.sCmd;
        EXPECT_STREQ(aszChoiceText[1], "kept") << c.sCmd;
    }
}

TEST_F(Choice, FourteenCharactersAreAcceptedAndMissingTextsKeepThePreviousOnes) {
    strcpy(aszChoiceText[2], "old3");
    strcpy(aszChoiceText[3], "old4");
    iChoiceId = 9;  // the last choice's: an absent id is 0
    ASSERT_TRUE(Run("CHOICE COUNT=4, ANSWER1=\"あいうえおかきくけこさしすせ\", ANSWER2=\"b\""));
    EXPECT_TRUE(Boxes().empty());
    // Fourteen characters of two bytes each, the longest answer accepted.
    EXPECT_EQ(strlen(aszChoiceText[0]), 28u);
    EXPECT_STREQ(aszChoiceText[1], "b");
    EXPECT_STREQ(aszChoiceText[2], "old3");
    EXPECT_STREQ(aszChoiceText[3], "old4");
    EXPECT_EQ(iChoiceCount, 4);
    EXPECT_EQ(iChoiceId, 0);
}

TEST_F(Choice, AResultOutsideTheTableIsNotWritten) {
    // The ID is the highest allowed; the row from @01005 is what puts the cell outside the table.
    ASSERT_TRUE(Run("CHOICE ID=16, COUNT=2", "    DIM @01005 = 2147483647\n"));
    Frames(18);
    // The first of two answers, whose bar stands at 201 - 14 x 2 = 173.
    Click(200, 201 - 28 + 5);
    // The pick, eight frames of fading out and the hand-back, which must still happen without a
    // result written.
    Frames(10);
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
