// The sample's screens played with scripted clicks: the title with a hovered
// button, its quit dialog answered no, start, the choices of two and six
// answers with a lit bar, the message window hidden and brought back, the system menu and its
// title-check dialog, and the way back to the title through black. Each
// screen's composed picture is checked against its golden hash.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "save/slot.h"
#include "screens/cg_mode.h"
#include "screens/saveload.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/golden.h"
#include "support/sample_start.h"
#include "text/text.h"

namespace {

void MoveTo(int x, int y) { HlPost(PMSG_MOUSEMOVE, 0, (int64_t)x | (int64_t)y << 16); }

TEST(SampleScreens, EveryScreenByScriptedClicks) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    std::map<std::string, uint64_t> aShot;
    int iStep = 0, iWait = 0, iTitles = 0;
    std::vector<int> aSteps;
    auto Next = [&](int iFrames = 0) {
        iStep++;
        iWait = iFrames;
    };
    g_hl.fnIdle = [&](int) {
        if (iWait > 0) {
            iWait--;
            return;
        }
        const bool bTitleInput = iGameMode == MODE_TITLE && iModeState == 3;
        const bool bChoiceInput = iGameMode == MODE_CHOICE && iModeState == 3;
        switch (iStep) {
        case 0:  // the title waits: hover start
            if (!bTitleInput) break;
            iTitles++;
            MoveTo(228 + 90, 235 + 18);
            Next(3);
            break;
        case 1:
            aShot["title_hover"] = ScreenHash();
            EXPECT_EQ(LayerAt(GROUP_TITLE, 11)->sAlpha, 256);
            HlClickAt(228 + 90, 385 + 18);  // exit
            Next();
            break;
        case 2:  // the quit dialog
            if (!(iGameMode == MODE_TITLE && iModeState == 5)) break;
            aShot["quit_dialog"] = ScreenHash();
            HlPost(PMSG_RBUTTONDOWN, 0, 0);
            HlPost(PMSG_RBUTTONUP, 0, 0);
            Next();
            break;
        case 3:  // no: back to the input, the dialog gone
            if (!bTitleInput) break;
            EXPECT_TRUE(LayerAt(GROUP_ENDCHECK, 10) == nullptr);
            HlClickAt(228 + 90, 235 + 18);  // start
            Next();
            break;
        case 4:  // the first choice: light answer 1
            if (!bChoiceInput) break;
            EXPECT_EQ(*VarInt32At(VAR_SCREEN_RESULT, 15), 0) << "read and cleared at the mark";
            MoveTo(300, 201 - 28 + 12);
            Next(2);
            break;
        case 5:
            aShot["choice2_lit"] = ScreenHash();
            EXPECT_EQ(LayerAt(GROUP_CHOICE, 20)->sAlpha, 256);
            HlClickAt(300, 201 - 28 + 26 + 12);  // answer 2: one scene of six
            iStep = 60;
            break;
        case 60:  // six answers: light the fifth
            if (!bChoiceInput || iChoiceCount != 6) break;
            MoveTo(300, 201 + 26 * 4 - 84 + 12);
            Next(2);
            break;
        case 61:
            aShot["choice6_lit"] = ScreenHash();
            EXPECT_EQ(LayerAt(GROUP_CHOICE, 60)->sAlpha, 256);
            HlClickAt(300, 201 + 26 * 4 - 84 + 12);  // the message window
            iStep = 6;
            break;
        case 6:  // the first message typed: hide the window
            if (iGameMode != MODE_SCENARIO || !TextActiveLayer() || sTextLayerGroup != 170 ||
                TextTypingPending() || TextActiveLayer()->sTextEnd == 0)
                break;
            EXPECT_EQ(*VarInt32At(VAR_CHOICE_RESULT, 1), 2);
            EXPECT_EQ(*VarInt32At(VAR_CHOICE_RESULT, 2), 5);
            HlClickAt(452 + 20, 324 + 10);
            Next(2);
            break;
        case 7:
            EXPECT_EQ(iGameMode, MODE_HIDEWINDOW);
            aShot["window_hidden"] = ScreenHash();
            HlClickAt(10, 10);
            Next(2);
            break;
        case 8:  // back: open the system menu from the window's button
            EXPECT_EQ(iGameMode, MODE_SCENARIO);
            EXPECT_EQ(LayerAt(140, 10)->bVisible, 1);
            HlClickAt(392 + 20, 324 + 10);
            Next();
            break;
        case 9:
            if (!(iGameMode == MODE_SYSMENU && iModeState == 3)) break;
            aShot["sysmenu"] = ScreenHash();
            HlClickAt(246 + 70, 256 + 16);  // title
            Next();
            break;
        case 10:
            if (!(iGameMode == MODE_SYSMENU && iModeState == 7)) break;
            aShot["titlecheck"] = ScreenHash();
            HlClickAt(216 + 40, 236 - 16 + 15);  // yes
            Next();
            break;
        case 11:  // through black back to the title
            if (!bTitleInput) break;
            iTitles++;
            aShot["title_again"] = ScreenHash();
            HlPost(PMSG_CLOSE);
            Next();
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 12);
    EXPECT_EQ(iTitles, 2);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);  // the close question only
    EXPECT_EQ(g_hl.aBoxes[0].sText, "終了します。よろしいですか？");

    CheckGolden("screens.txt", aShot);
}

// During a fantasy-scene replay (#1048 1) the menu shows save and load
// disabled and the menu button, which asks with the menucheck dialog.
TEST(SampleScreens, TheSystemMenuDuringAReplay) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    std::map<std::string, uint64_t> aShot;
    int iStep = 0;
    g_hl.fnIdle = [&](int) {
        switch (iStep) {
        case 0:
            if (iGameMode != MODE_TITLE || iModeState != 3) break;
            HlClickAt(228 + 90, 235 + 18);
            iStep++;
            break;
        case 1:
        case 2:  // answer 2, then the message window of six
            if (iGameMode != MODE_CHOICE || iModeState != 3 || iChoiceCount != (iStep == 1 ? 2 : 6)) break;
            HlClickAt(300, iStep == 1 ? 201 - 28 + 26 + 12 : 201 + 26 * 4 - 84 + 12);
            iStep++;
            break;
        case 3:
            if (iGameMode != MODE_SCENARIO || !TextActiveLayer() || sTextLayerGroup != 170 || TextTypingPending() ||
                TextActiveLayer()->sTextEnd == 0)
                break;
            *VarInt32At(VAR_REPLAY_MARKER, 0) = 1;
            HlClickAt(392 + 20, 324 + 10);
            iStep++;
            break;
        case 4:
            if (iGameMode != MODE_SYSMENU || iModeState != 3) break;
            aShot["sysmenu_replay"] = ScreenHash();
            EXPECT_EQ(LayerAt(GROUP_SYSMENU, 30)->sAlpha, 192);
            HlClickAt(246 + 70, 256 + 16);  // the menu button
            iStep++;
            break;
        case 5:
            if (iGameMode != MODE_SYSMENU || iModeState != 7) break;
            aShot["menucheck"] = ScreenHash();
            HlPost(PMSG_CLOSE);
            iStep++;
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 6);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    CheckGolden("screens_replay.txt", aShot);
}

// The option screen from the title (its picture, a hovered arrow, a slider
// step and back) and from the system menu during the story (a right click
// closes it back to the menu's input).
TEST(SampleScreens, TheOptionScreenFromTheTitleAndTheSystemMenu) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    std::map<std::string, uint64_t> aShot;
    int iStep = 0, iWait = 0;
    g_hl.fnIdle = [&](int) {
        if (iWait > 0) {
            iWait--;
            return;
        }
        const bool bOptionInput = iGameMode == MODE_OPTION && iModeState == 4;
        switch (iStep) {
        case 0:
            if (iGameMode != MODE_TITLE || iModeState != 3) break;
            HlClickAt(228 + 90, 335 + 18);  // option
            iStep++;
            break;
        case 1:
            if (!bOptionInput) break;
            EXPECT_EQ(iPrevMode, MODE_TITLE);
            aShot["option"] = ScreenHash();
            MoveTo(542 + 17, 173 + 17);  // the message speed's right arrow
            iStep++;
            iWait = 2;
            break;
        case 2:
            aShot["option_hover"] = ScreenHash();
            HlClickAt(272 + 240 + 12, 178 + 12);  // its fifth step
            iStep++;
            iWait = 2;
            break;
        case 3:
            EXPECT_EQ(iMessageSpeedLevel, 5);
            EXPECT_EQ(iCharDelay, 0);
            aShot["option_speed5"] = ScreenHash();
            HlClickAt(65 + 60, 404 + 18);  // back
            iStep++;
            break;
        case 4:
            if (iGameMode != MODE_TITLE || iModeState != 3) break;
            EXPECT_EQ(iPrevMode, MODE_OPTION);
            EXPECT_EQ(LayerAt(GROUP_COVER, 1)->sAlpha, 0);
            EXPECT_TRUE(LayerAt(GROUP_OPTION, 10) == nullptr);
            HlClickAt(228 + 90, 235 + 18);  // start
            iStep++;
            break;
        case 5:
        case 6:  // answer 2, then the message window of six
            if (iGameMode != MODE_CHOICE || iModeState != 3 || iChoiceCount != (iStep == 5 ? 2 : 6)) break;
            HlClickAt(300, iStep == 5 ? 201 - 28 + 26 + 12 : 201 + 26 * 4 - 84 + 12);
            iStep++;
            break;
        case 7:
            if (iGameMode != MODE_SCENARIO || !TextActiveLayer() || sTextLayerGroup != 170 || TextTypingPending() ||
                TextActiveLayer()->sTextEnd == 0)
                break;
            HlClickAt(392 + 20, 324 + 10);  // the system menu
            iStep++;
            break;
        case 8:
            if (iGameMode != MODE_SYSMENU || iModeState != 3) break;
            HlClickAt(246 + 70, 218 + 16);  // option
            iStep++;
            break;
        case 9:
            if (!bOptionInput) break;
            EXPECT_EQ(iPrevMode, MODE_SYSMENU);
            aShot["option_over_menu"] = ScreenHash();
            HlPost(PMSG_RBUTTONDOWN, 0, 0);
            HlPost(PMSG_RBUTTONUP, 0, 0);
            iStep++;
            break;
        case 10:
            if (iGameMode != MODE_SYSMENU || iModeState != 3) break;
            EXPECT_EQ(iPrevMode, MODE_OPTION);
            aShot["sysmenu_after_option"] = ScreenHash();
            HlPost(PMSG_CLOSE);
            iStep++;
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 11);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);  // the close question only
    CheckGolden("screens_option.txt", aShot);
}

}  // namespace

namespace {

// From the first message: the system menu's save, page 2, a plate saved
// (its thumbnail and caption), back through the menu to the load screen,
// which shows the same page and plate, and its dialog.
TEST(SampleScreens, SaveAndLoadScreens) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    std::map<std::string, uint64_t> aShot;
    SAMPLESTART start;
    int iStep = 0, iWait = 0;
    auto Next = [&](int iFrames = 0) {
        iStep++;
        iWait = iFrames;
    };
    auto In = [](int iMode, int iState) { return iGameMode == iMode && iModeState == iState; };
    g_hl.fnIdle = [&](int i) {
        if (!start.Running()) {
            start.Step(i);
            return;
        }
        if (iWait > 0) {
            iWait--;
            return;
        }
        switch (iStep) {
        case 0:  // the first message typed: the system menu
            if (iGameMode != MODE_SCENARIO || !TextActiveLayer() || TextTypingPending() ||
                TextActiveLayer()->sTextEnd == 0)
                break;
            HlClickAt(392 + 20, 324 + 10);
            Next();
            break;
        case 1:
            if (!In(MODE_SYSMENU, 3)) break;
            HlClickAt(246 + 70, 142 + 16);  // save
            Next();
            break;
        case 2:
            if (!In(MODE_SAVE, 4)) break;
            aShot["save_page1"] = ScreenHash();
            HlClickAt(496 + 20, 46 + 20);  // the next page
            Next(1);
            break;
        case 3:
            EXPECT_EQ(iSavePage, 2);
            HlClickAt(320, 104);  // plate 0 of page 2: slot 6
            Next();
            break;
        case 4:
            if (!In(MODE_SAVE, 21)) break;
            aShot["save_dialog"] = ScreenHash();
            HlClickAt(216 + 40, 220 + 15);  // yes
            Next();
            break;
        case 5:
            if (!In(MODE_SAVE, 4)) break;
            MoveTo(20, 20);
            Next(2);
            break;
        case 6:
            aShot["save_written"] = ScreenHash();
            EXPECT_EQ(dir.Read("save/006.dat").size(), 109840u);
            HlPost(PMSG_RBUTTONDOWN, 0, 0);
            HlPost(PMSG_RBUTTONUP, 0, 0);
            Next();
            break;
        case 7:
            if (!In(MODE_SYSMENU, 3)) break;
            HlClickAt(246 + 70, 180 + 16);  // load
            Next();
            break;
        case 8:
            if (!In(MODE_LOAD, 4)) break;
            EXPECT_EQ(iSavePage, 2);
            EXPECT_EQ(aiLoadPlateUsed[0], 1);
            aShot["load_page2"] = ScreenHash();
            HlClickAt(320, 104 + 71);  // an empty plate: nothing
            Next(2);
            break;
        case 9:
            EXPECT_EQ(iModeState, 4);
            HlClickAt(320, 104);
            Next();
            break;
        case 10:
            if (!In(MODE_LOAD, 21)) break;
            aShot["load_dialog"] = ScreenHash();
            HlPost(PMSG_CLOSE);
            Next();
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 11);
    EXPECT_EQ(g_hl.aBoxes.size(), 1u);  // the close question only
    CheckGolden("saveload.txt", aShot);
}

}  // namespace

namespace {

// Saved through the screens at the first message (page 2, plate 0), played
// on to a later day, loaded through the system menu's load screen: the story
// is back at the saved position with the saved variables.
TEST(SampleScreens, SaveOnPageTwoPlayOnAndLoad) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    const auto Var = [](int n, int i = 0) { return *VarInt32At(n, i); };
    auto In = [](int iMode, int iState) { return iGameMode == iMode && iModeState == iState; };
    auto Waiting = []() {
        const LAYER* pl = TextActiveLayer();
        return iGameMode == MODE_SCENARIO && pl && sTextLayerGroup == 170 && pl->sTextEnd > 0 &&
               pl->sTextPos == pl->sTextEnd;
    };
    auto RightClick = []() {
        HlPost(PMSG_RBUTTONDOWN, 0, 0);
        HlPost(PMSG_RBUTTONUP, 0, 0);
    };
    SAMPLESTART start;
    int iStep = 0, iPc = 0, iScript = 0, iDepth = 0, iClickedAt = 0;
    std::vector<int> aiFrames;
    std::vector<int32_t> aiVar1001;
    g_hl.fnIdle = [&](int i) {
        if (!start.Running()) {
            start.Step(i);
            return;
        }
        switch (iStep) {
        case 0:  // day 1's first message: the system menu, save
            if (!(Waiting() && Var(VAR_GAME_DAY) == 1)) break;
            HlClickAt(392 + 20, 324 + 10);
            iStep++;
            break;
        case 1:
            if (!In(MODE_SYSMENU, 3)) break;
            HlClickAt(246 + 70, 142 + 16);
            iStep++;
            break;
        case 2:
            if (!In(MODE_SAVE, 4)) break;
            HlClickAt(496 + 20, 46 + 20);  // page 2
            iStep++;
            break;
        case 3:
            if (iSavePage != 2) break;
            HlClickAt(320, 104);  // plate 0: slot 6
            iStep++;
            break;
        case 4:
            if (!In(MODE_SAVE, 21)) break;
            iPc = aiPc[0];
            iScript = aiScriptNo[0];
            iDepth = aiCallDepth[0];
            aiFrames.assign(aaiCallRetPc[0], aaiCallRetPc[0] + iDepth);
            aiVar1001.assign(VarInt32At(1001, 0), VarInt32At(1001, 0) + 16);
            HlClickAt(216 + 40, 220 + 15);  // yes
            iStep++;
            break;
        case 5:  // written: out of the save screen and the menu
            if (!In(MODE_SAVE, 4)) break;
            EXPECT_EQ(dir.Read("save/006.dat").size(), 109840u);
            RightClick();
            iStep++;
            break;
        case 6:
            if (!In(MODE_SYSMENU, 3)) break;
            RightClick();
            iStep++;
            break;
        case 7:  // played on to day 22, each message clicked on: the system menu, load
            if (Waiting() && Var(VAR_GAME_DAY) != 22 && i > iClickedAt + 5) {
                HlClickAt(100, 420);
                iClickedAt = i;
            }
            if (!(Waiting() && Var(VAR_GAME_DAY) == 22)) break;
            HlClickAt(392 + 20, 324 + 10);
            iStep++;
            break;
        case 8:
            if (!In(MODE_SYSMENU, 3)) break;
            HlClickAt(246 + 70, 180 + 16);
            iStep++;
            break;
        case 9:
            if (!In(MODE_LOAD, 4)) break;
            EXPECT_EQ(iSavePage, 2);
            EXPECT_EQ(aiLoadPlateDay[0], 1);
            HlClickAt(320, 104);
            iStep++;
            break;
        case 10:
            if (!In(MODE_LOAD, 21)) break;
            HlClickAt(216 + 40, 220 + 15);  // yes: 16 frames to black, then the load
            iStep++;
            break;
        case 11:  // the load handler ran its saved-state command
            if (iGameMode != MODE_SCENARIO) break;
            EXPECT_EQ(iLoadSlot, 6);
            EXPECT_EQ(iPrevMode, MODE_LOAD);
            EXPECT_EQ(Var(VAR_GAME_DAY), 1);
            EXPECT_EQ(std::vector<int32_t>(VarInt32At(1001, 0), VarInt32At(1001, 0) + 16), aiVar1001);
            EXPECT_EQ(aiScriptNo[0], iScript);
            EXPECT_EQ(aiPc[0], iPc);
            EXPECT_EQ(aiCallDepth[0], iDepth);
            EXPECT_EQ(std::vector<int>(aaiCallRetPc[0], aaiCallRetPc[0] + iDepth), aiFrames);
            HlPost(PMSG_CLOSE);
            iStep++;
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 12);
    EXPECT_EQ(g_hl.aBoxes.size(), 1u);  // the close question only
}

}  // namespace

namespace {

// The backlog from the message window: the wheel turned away opens it over
// the second message with the first one on its page; the newer button
// closes it and the script goes on.
TEST(SampleScreens, TheBacklogFromTheMessageWindow) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    std::map<std::string, uint64_t> aShot;
    int iStep = 0, iWait = 0;
    auto Typed = [] {
        return iGameMode == MODE_SCENARIO && TextActiveLayer() && sTextLayerGroup == 170 && !TextTypingPending() &&
               TextActiveLayer()->sTextEnd > 0;
    };
    g_hl.fnIdle = [&](int) {
        if (iWait > 0) {
            iWait--;
            return;
        }
        switch (iStep) {
        case 0:
            if (iGameMode != MODE_TITLE || iModeState != 3) break;
            HlClickAt(228 + 90, 235 + 18);
            iStep++;
            break;
        case 1:
        case 2:  // answer 2, then the message window of six
            if (iGameMode != MODE_CHOICE || iModeState != 3 || iChoiceCount != (iStep == 1 ? 2 : 6)) break;
            HlClickAt(300, iStep == 1 ? 201 - 28 + 26 + 12 : 201 + 26 * 4 - 84 + 12);
            iStep++;
            break;
        case 3:  // the first message typed: on to the second
            if (!Typed()) break;
            EXPECT_EQ(iBacklogCount, 0);
            HlClickAt(100, 420);
            iStep++;
            iWait = 2;
            break;
        case 4:  // the second typed: the wheel away from the player
            if (!Typed() || iBacklogCount != 1) break;
            HlPost(PMSG_MOUSEWHEEL, 120 << 16, 0);
            iStep++;
            break;
        case 5:
            if (iGameMode != MODE_BACKLOG || iModeState != 4) break;
            iWait = 2;
            iStep++;
            break;
        case 6:
            aShot["backlog"] = ScreenHash();
            EXPECT_EQ(LayerAt(GROUP_BACKLOG, 10)->sAlpha, 256);
            EXPECT_EQ(bTextVisible, 1);
            HlClickAt(584 + 24, 436 + 18);  // newer: the newest page closes
            iStep++;
            break;
        case 7:
            if (iGameMode != MODE_SCENARIO) break;
            EXPECT_EQ(iPrevMode, MODE_BACKLOG);
            EXPECT_TRUE(LayerAt(GROUP_BACKLOG_TEXT, 1) == nullptr);
            EXPECT_TRUE(pbBacklogMask == nullptr);
            iWait = 2;
            iStep++;
            break;
        case 8:
            aShot["backlog_closed"] = ScreenHash();
            HlPost(PMSG_CLOSE);
            iStep++;
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 9);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    CheckGolden("screens_backlog.txt", aShot);
}

// The gallery in the sample, opened as the extras menu opens it (black in
// its cover cell), with a few pictures seen: the first page with a slot
// lit, a seen picture full size, the last page after a wrap, and the way
// back with every picture in the sample found.
TEST(SampleScreens, TheGalleryPagesAndAPicture) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    std::map<std::string, uint64_t> aShot;
    int iStep = 0, iWait = 0;
    const int iSlotX = 65 + 129 + 60, iSlotY = 121 + 45;  // slot 1
    auto Input = [] { return iGameMode == MODE_CGMODE && iModeState == 3; };
    g_hl.fnIdle = [&](int) {
        if (iWait > 0) {
            iWait--;
            return;
        }
        switch (iStep) {
        case 0:
            if (iGameMode != MODE_TITLE || iModeState != 3) break;
            for (int f : {101, 102, 104, 107, 108, 706, 707}) *VarInt32At(VAR_CG_FLAG, f) = 1;
            LayerLoad("cg\\black.bmp", GROUP_CGMODE, 256);
            iGameMode = MODE_CGMODE;
            iModeState = 0;
            iModeFrame = 0;
            iStep++;
            break;
        case 1:
            if (!Input()) break;
            MoveTo(iSlotX, iSlotY);
            iWait = 3;
            iStep++;
            break;
        case 2:
            aShot["gallery_page0"] = ScreenHash();
            EXPECT_EQ(iCgPercent, 3);
            EXPECT_GT(LayerAt(GROUP_CGMODE, 101)->sAlpha, 0);
            HlClickAt(iSlotX, iSlotY);
            iStep++;
            break;
        case 3:
            if (!(iGameMode == MODE_CGMODE && iModeState == 7)) break;
            aShot["gallery_view"] = ScreenHash();
            HlClickAt(iSlotX, iSlotY);
            iStep++;
            break;
        case 4:
            if (!Input()) break;
            HlClickAt(9 + 22, 141 + 100);  // previous: the last page
            iWait = 2;
            iStep++;
            break;
        case 5:
            EXPECT_EQ(iCgPage, 6);
            aShot["gallery_page6"] = ScreenHash();
            HlPost(PMSG_RBUTTONDOWN, 0, 0);
            HlPost(PMSG_RBUTTONUP, 0, 0);
            iStep++;
            break;
        case 6:
            if (iGameMode == MODE_CGMODE) break;
            if (iGameMode == MODE_EXTRA) {
                EXPECT_EQ(iPrevMode, MODE_CGMODE);
            }
            EXPECT_EQ(aiGroupLayerCount[GROUP_CGMODE], 0);
            HlPost(PMSG_CLOSE);
            iStep++;
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 7);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u) << g_hl.aBoxes[0].sText;  // the close question only
    CheckGolden("screens_gallery.txt", aShot);
}

}  // namespace
