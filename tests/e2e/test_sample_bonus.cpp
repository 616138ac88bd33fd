// The sample's bonus roads end to end: the story's shift screen (a left
// click and a key leave it up, a right click goes on) and its fantasy-scene
// menu, back where the story was; from the title, the side-story menu and a
// side story that ends at the title, and the scenes the replay menus start,
// each going back to its menu.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "screens/screens.h"
#include "screens/story_screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"

namespace {

int32_t Var(int n, int i = 0) { return ScrVar(n, i); }

void RightClick() {
    HlPost(PMSG_RBUTTONDOWN, 0, 0);
    HlPost(PMSG_RBUTTONUP, 0, 0);
}

class SampleBonus : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        std::string sErr;
        ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    }
    void TearDown() override { AppResetState(); }
    TempGameDir dir;
};

TEST_F(SampleBonus, TheStoryOpensTheShiftScreenAndTheFantasyMenuAndGoesOn) {
    SAMPLESTART st;
    int iStep = 0, iWait = 0, iScriptAtShift = 0, iPcAtShift = 0;
    bool bMousouFromStory = false, bBack = false, bOnToTheEnd = false;
    g_hl.fnIdle = [&](int i) {
        if (bBack && aiScriptNo[0] == 1 && iGameMode == MODE_SCENARIO) bOnToTheEnd = true;
        if (iGameMode == MODE_MOUSOU && iModeState == 2000) bMousouFromStory = true;
        if (!bBack && Var(1141) == 1) {
            // Back in the story after OPENMOUSOU, the menu's black gone.
            bBack = true;
            EXPECT_EQ(iGameMode, MODE_SCENARIO);
            EXPECT_EQ(Var(VAR_SCREEN_RESULT, 0), 0);
            EXPECT_EQ(Var(VAR_SCREEN_RESULT, 10), 0);  // the story clears the menu's mark of it
            EXPECT_EQ(Var(VAR_SCREEN_RESULT, 11), 1);
            EXPECT_TRUE(LayerAt(GROUP_FADE, 1) == nullptr);
            EXPECT_EQ(Var(VAR_REPLAY_MARKER), 0);
        }
        if (iWait > 0) {
            iWait--;
            return;
        }
        switch (iStep) {
        case 0:
            if (iGameMode == MODE_SHIFT && iModeState == 3) {
                EXPECT_EQ(LayerAt(GROUP_SHIFT, 10)->sAlpha, 256);
                EXPECT_EQ(Var(1019, 1), 1);  // the unlocks came first
                EXPECT_EQ(Var(1016, 202), 1);
                iScriptAtShift = aiScriptNo[0];
                iPcAtShift = aiPc[0];
                HlClickAt(320, 240);
                HlKeyDown(VK_RETURN);
                iStep = 1;
                iWait = 5;
                return;
            }
            break;
        case 1:
            HlKeyUp(VK_RETURN);
            EXPECT_EQ(iGameMode, MODE_SHIFT);
            EXPECT_EQ(iModeState, 3);
            EXPECT_EQ(aiPc[0], iPcAtShift);  // the script waits
            RightClick();
            iStep = 2;
            return;
        case 2:
            if (iGameMode == MODE_SHIFT) return;
            EXPECT_EQ(iPrevMode, MODE_SHIFT);
            EXPECT_TRUE(LayerAt(GROUP_SHIFT, 10) == nullptr);
            EXPECT_EQ(aiScriptNo[0], iScriptAtShift);
            EXPECT_GT(aiPc[0], iPcAtShift);  // went on after the command
            iStep = 3;
            break;
        default:
            break;
        }
        // The fantasy-scene menu, when it waits, is closed by st's right click.
        st.Step(i);
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty()) << g_hl.aBoxes[0].sText;
    EXPECT_EQ(iStep, 3);
    EXPECT_TRUE(bMousouFromStory);
    EXPECT_TRUE(bBack);
    EXPECT_TRUE(bOnToTheEnd);  // back in script 1, on to its END
}

// What a replay menu does when a scene is chosen: the marker, black in
// (10, 1), the main thread at return point 2 with the result.
void StartReplayScene(int iResult, int iScene) {
    ScrSetVar(VAR_REPLAY_MARKER, 0, iResult == 3 ? 2 : 1);
    LayerLoad("cg\\black.bmp", GROUP_BLACK, 1);
    iThread = 0;
    RetPointRestore(2);
    ScrSetVar(VAR_SCREEN_RESULT, 0, iResult);
    ScrSetVar(VAR_SCREEN_RESULT, 3, iScene);
    iGameMode = MODE_SCENARIO;
    iModeState = 0;
}

TEST_F(SampleBonus, FromTheTitleASideStoryAndTheReplayedScenesGoBack) {
    int iStep = 0;
    std::set<int> aiMenusBack;
    // One right click for each visit of a menu's input (posting one every
    // idle would keep the message queue from ever emptying for a frame).
    int iClickMode = -1;
    auto RightClickOnce = [&]() {
        if (iClickMode == iGameMode) return;
        iClickMode = iGameMode;
        RightClick();
    };
    g_hl.fnIdle = [&](int) {
        const bool bTitle = iGameMode == MODE_TITLE && iModeState == 3;
        if (iModeState != 3) iClickMode = -1;
        if ((iGameMode == MODE_KAISOU || iGameMode == MODE_MOUSOU) && iModeState == 1000) {
            aiMenusBack.insert(iGameMode);
        }
        switch (iStep) {
        case 0:  // the extras hand over to the side-story menu, every entry open
            if (!bTitle) break;
            for (int k = 1; k <= 6; k++) *VarInt32At(VAR_CLEAR_FLAG, k) = 1;
            LayerLoad("cg\\black.bmp", GROUP_ANOTHER, 256);
            ScrGoMode(MODE_ANOTHER, 0);
            iStep = 1;
            break;
        case 1:
            if (iGameMode != MODE_ANOTHER || iModeState != 3) break;
            HlClickAt(116 + 200, 238 + 60);  // the first entry
            iStep = 2;
            break;
        case 2:  // the side story runs with its marker
            if (iGameMode != MODE_SCENARIO || Var(1142) != 4) break;
            EXPECT_EQ(Var(VAR_REPLAY_MARKER), 3);
            EXPECT_EQ(Var(VAR_SCREEN_RESULT, 0), 0);  // taken by the handler
            EXPECT_EQ(aiScriptNo[0], 15);
            ASSERT_TRUE(LayerAt(230, 1));  // the scene's picture
            iStep = 3;
            break;
        case 3:  // its end returns to the title
            if (!bTitle) break;
            EXPECT_EQ(Var(VAR_REPLAY_MARKER), 0);
            EXPECT_TRUE(LayerAt(230, 1) == nullptr);
            StartReplayScene(3, 1);
            iStep = 4;
            break;
        case 4:
            if (!bTitle || !aiMenusBack.count(MODE_KAISOU)) break;
            EXPECT_EQ(aiScriptNo[0], 9);  // the menu moved the thread to the title's return point 4
            StartReplayScene(2, 1);
            iStep = 5;
            break;
        case 5:
            if (!bTitle || !aiMenusBack.count(MODE_MOUSOU)) break;
            EXPECT_EQ(aiScriptNo[0], 9);
            HlPost(PMSG_CLOSE);
            iStep = 6;
            break;
        default:
            break;
        }
        // A menu come back waits for its way out.
        if (iStep >= 4 && iStep < 6 && iGameMode >= MODE_EXTRA && iGameMode != MODE_BACKLOG && iModeState == 3)
            RightClickOnce();
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 6);
    EXPECT_EQ(aiMenusBack, (std::set<int>{MODE_KAISOU, MODE_MOUSOU}));
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);  // the close question only
}

}  // namespace
