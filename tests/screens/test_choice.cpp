// The choice command's checks and the choice screen frame by frame: the
// panel and bars, hover, the click, the page and backlog emptied, the
// result in its table cell.
#include <cstring>

#include "app/input.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "text/text.h"

namespace {

int iGlyphs;
bool CountGlyph(const uint8_t*, int, int, int, int, uint8_t*, int) {
    iGlyphs++;
    return true;
}

class Choice : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ChoicePictures();
        iGlyphs = 0;
    }
    bool Run(const std::string& sChoice, const std::string& sBefore = "") {
        if (!Start("    TEXTLAYER GROUP=160, ACTIVE=1\n" + sBefore + "    " + sChoice +
                   "\n    DIM @01100 = 1\n    WAIT FRAMES=1\n"))
            return false;
        pfnGlyphRaster = CountGlyph;
        ScriptRunMain();
        return true;
    }
    static int32_t Var(int n, int i = 0) { return *VarInt32At(n, i); }
    static int Y(int g, int i) { return LayerAt(g, i)->iY; }
};

TEST_F(Choice, ThreeAnswersFadeInHoverPickAndHandBack) {
    ASSERT_TRUE(Run("CHOICE ID=5, COUNT=3, ANSWER1=\"あいう\", ANSWER2=\"えお\", ANSWER3=\"か\"",
                    "    DIM @01005 = 3\n"));
    ASSERT_EQ(iGameMode, MODE_CHOICE);
    EXPECT_EQ(Var(VAR_CHOICE_ACTIVE), 1);
    EXPECT_EQ(Var(1100), 0);
    strcpy(aszBacklogText[3], "before");
    iBacklogPos = 4;
    iBacklogCount = 4;
    Frame();  // build
    EXPECT_EQ(iModeState, 1);
    EXPECT_EQ(LayerAt(GROUP_CHOICE, 10)->iX, 136);
    EXPECT_EQ(Y(GROUP_CHOICE, 10), 150);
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
    EXPECT_EQ(iGlyphs, 6);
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
    Frame();
    EXPECT_EQ(iModeState, 3);
    bRightClick = 1;  // does nothing
    Frame();
    EXPECT_EQ(iModeState, 3);
    Click(200, 190);
    Frame();
    EXPECT_EQ(iModeState, 4);
    EXPECT_EQ(cChoiceSelected, 2);
    EXPECT_EQ(Alpha(GROUP_CHOICE, 30), 0);
    const int aiPanel[8] = {224, 192, 160, 128, 96, 64, 32, 32};
    for (int f = 0; f < 8; f++) {
        Frame();
        EXPECT_EQ(Alpha(GROUP_CHOICE, 10), aiPanel[f]) << f;
    }
    EXPECT_EQ(aszBacklogText[3][0], 0);
    EXPECT_EQ(iBacklogPos, 0);
    EXPECT_EQ(iBacklogCount, 0);
    EXPECT_EQ(iModeState, 6);
    Frame();
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(Var(VAR_CHOICE_ACTIVE), 0);
    EXPECT_EQ(Var(VAR_CHOICE_RESULT, 101), 2);
    EXPECT_TRUE(Empty(GROUP_CHOICE, 10));
    EXPECT_TRUE(Empty(GROUP_CHOICE, 21));
    ScriptRunMain();
    EXPECT_EQ(Var(1100), 1);  // after the command
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Choice, OneToSixAnswersStandWhereTheCountPutsThem) {
    for (int n = 1; n <= 6; n++) {
        ScreenTest::SetUp();
        ChoicePictures();
        ASSERT_TRUE(Run("CHOICE COUNT=" + std::to_string(n)));
        Frame();
        EXPECT_EQ(Empty(GROUP_CHOICE, 10), n == 1) << n;  // no panel for one answer
        if (n > 1) { EXPECT_EQ(Y(GROUP_CHOICE, 10), 192 - 14 * n) << n; }
        EXPECT_EQ(Y(GROUP_CHOICE, 20 + 10 * (n - 1)), 201 + 26 * (n - 1) - 14 * n) << n;
        Frames(17);
        ASSERT_EQ(iModeState, 3) << n;
        // The last answer takes a click; one past it does not exist.
        Click(200, 201 + 26 * n - 14 * n + 5);
        Frame();
        EXPECT_EQ(iModeState, 3) << n;
        Click(200, 201 + 26 * (n - 1) - 14 * n + 5);
        Frame();
        EXPECT_EQ(cChoiceSelected, n) << n;
        Frames(9);
        EXPECT_EQ(iGameMode, MODE_SCENARIO) << n;
        EXPECT_EQ(Var(VAR_CHOICE_RESULT, 0), n) << n;
        EXPECT_TRUE(Boxes().empty()) << n;
    }
}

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
    ASSERT_TRUE(Run("CHOICE COUNT=4, ANSWER1=\"あいうえおかきくけこさしすせ\", ANSWER2=\"b\""));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(strlen(aszChoiceText[0]), 28u);
    EXPECT_STREQ(aszChoiceText[1], "b");
    EXPECT_STREQ(aszChoiceText[2], "old3");
    EXPECT_STREQ(aszChoiceText[3], "old4");
    EXPECT_EQ(iChoiceCount, 4);
    EXPECT_EQ(iChoiceId, 0);
}

TEST_F(Choice, AResultOutsideTheTableIsNotWritten) {
    ASSERT_TRUE(Run("CHOICE ID=16, COUNT=2", "    DIM @01005 = 2147483647\n"));
    Frames(18);
    Click(200, 201 - 28 + 5);
    Frames(10);
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
