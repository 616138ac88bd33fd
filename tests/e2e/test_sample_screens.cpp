// The sample's screens played with scripted clicks: the title with a hovered
// button, its quit dialog answered no, start, the choices of two and six
// answers with a lit bar, the message window hidden and brought back, the system menu and its
// title-check dialog, and the way back to the title through black. Each
// screen's composed picture is checked against its golden hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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
#include "support/screen_steps.h"
#include "text/text.h"

namespace {

class SampleScreens : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        std::string sErr;
        ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    }
    TempGameDir dir;
    std::map<std::string, uint64_t> aShot;
};

bool TitleInput() { return iGameMode == MODE_TITLE && iModeState == 3; }

// The choice's input with cAnswers answers.
std::function<bool()> ChoiceOf(int cAnswers) {
    return [=] { return iGameMode == MODE_CHOICE && iModeState == 3 && iChoiceCount == cAnswers; };
}

// A message of the message window typed whole.
bool WindowMessageTyped() {
    return iGameMode == MODE_SCENARIO && TextActiveLayer() && sTextLayerGroup == 170 && !TextTypingPending() &&
           TextActiveLayer()->sTextEnd > 0;
}

// From the title's start to the message window: the first choice's second
// answer, one scene of six, and its fifth answer.
const SCREENSTEP STEP_START{TitleInput, [] { ClickAt(SPOT_TITLE_START); }};
const SCREENSTEP STEP_ANSWER_2_OF_2{ChoiceOf(2), [] { ClickAt(SpotAnswer(2, 1)); }};
const SCREENSTEP STEP_ANSWER_5_OF_6{ChoiceOf(6), [] { ClickAt(SpotAnswer(6, 4)); }};

TEST_F(SampleScreens, EveryScreenByScriptedClicks) {
    int iTitles = 0;
    PlayScreenSteps({
        {TitleInput,  // the title waits: hover start
         [&] {
             iTitles++;
             MoveTo(SPOT_TITLE_START);
         },
         3},
        {nullptr,
         [&] {
             aShot["title_hover"] = ScreenHash();
             EXPECT_EQ(LayerAt(GROUP_TITLE, 11)->sAlpha, 256);
             ClickAt(SPOT_TITLE_EXIT);
         }},
        {InMode(MODE_TITLE, 5),  // the quit dialog
         [&] {
             aShot["quit_dialog"] = ScreenHash();
             RightClick();
         }},
        {TitleInput,  // no: back to the input, the dialog gone
         [] {
             EXPECT_TRUE(LayerAt(GROUP_ENDCHECK, 10) == nullptr);
             ClickAt(SPOT_TITLE_START);
         }},
        {InMode(MODE_CHOICE, 3),  // the first choice: light answer 1
         [] {
             EXPECT_EQ(*VarInt32At(VAR_SCREEN_RESULT, 15), 0) << "read and cleared at the mark";
             MoveTo(SpotAnswer(2, 0));
         },
         2},
        {nullptr,
         [&] {
             aShot["choice2_lit"] = ScreenHash();
             EXPECT_EQ(LayerAt(GROUP_CHOICE, 20)->sAlpha, 256);
             ClickAt(SpotAnswer(2, 1));  // one scene of six
         }},
        {ChoiceOf(6), [] { MoveTo(SpotAnswer(6, 4)); }, 2},  // six answers: light the fifth
        {nullptr,
         [&] {
             aShot["choice6_lit"] = ScreenHash();
             EXPECT_EQ(LayerAt(GROUP_CHOICE, 60)->sAlpha, 256);
             ClickAt(SpotAnswer(6, 4));  // the message window
         }},
        {WindowMessageTyped,  // the first message typed: hide the window
         [] {
             EXPECT_EQ(*VarInt32At(VAR_CHOICE_RESULT, 1), 2);
             EXPECT_EQ(*VarInt32At(VAR_CHOICE_RESULT, 2), 5);
             ClickAt(SPOT_WINDOW_HIDE);
         },
         2},
        {nullptr,
         [&] {
             EXPECT_EQ(iGameMode, MODE_HIDEWINDOW);
             aShot["window_hidden"] = ScreenHash();
             ClickAt({10, 10});  // anywhere: the window back
         },
         2},
        {nullptr,  // back: open the system menu from the window's button
         [] {
             EXPECT_EQ(iGameMode, MODE_SCENARIO);
             EXPECT_EQ(LayerAt(140, 10)->bVisible, 1);
             ClickAt(SPOT_WINDOW_MENU);
         }},
        {InMode(MODE_SYSMENU, 3),
         [&] {
             aShot["sysmenu"] = ScreenHash();
             ClickAt(SPOT_MENU_TITLE);
         }},
        {InMode(MODE_SYSMENU, 7),
         [&] {
             aShot["titlecheck"] = ScreenHash();
             ClickAt(SPOT_DIALOG_YES);
         }},
        {TitleInput,  // through black back to the title
         [&] {
             iTitles++;
             aShot["title_again"] = ScreenHash();
             HlPost(PMSG_CLOSE);
         }},
    });
    EXPECT_EQ(iTitles, 2);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);  // the close question only
    EXPECT_EQ(g_hl.aBoxes[0].sText, "終了します。よろしいですか？");

    CheckGolden("screens.txt", aShot);
}

// During a fantasy-scene replay (#1048 1) the menu shows save and load
// disabled and the menu button, which asks with the menucheck dialog.
TEST_F(SampleScreens, TheSystemMenuDuringAReplay) {
    PlayScreenSteps({
        STEP_START,
        STEP_ANSWER_2_OF_2,
        STEP_ANSWER_5_OF_6,
        {WindowMessageTyped,
         [] {
             *VarInt32At(VAR_REPLAY_MARKER, 0) = 1;
             ClickAt(SPOT_WINDOW_MENU);
         }},
        {InMode(MODE_SYSMENU, 3),
         [&] {
             aShot["sysmenu_replay"] = ScreenHash();
             EXPECT_EQ(LayerAt(GROUP_SYSMENU, 30)->sAlpha, 192);
             ClickAt(SPOT_MENU_TITLE);  // the menu button
         }},
        {InMode(MODE_SYSMENU, 7),
         [&] {
             aShot["menucheck"] = ScreenHash();
             HlPost(PMSG_CLOSE);
         }},
    });
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    CheckGolden("screens_replay.txt", aShot);
}

// The option screen from the title (its picture, a hovered arrow, a slider
// step and back) and from the system menu during the story (a right click
// closes it back to the menu's input).
TEST_F(SampleScreens, TheOptionScreenFromTheTitleAndTheSystemMenu) {
    const auto OptionInput = InMode(MODE_OPTION, 4);
    PlayScreenSteps({
        {TitleInput, [] { ClickAt(SPOT_TITLE_OPTION); }},
        {OptionInput,
         [&] {
             EXPECT_EQ(iPrevMode, MODE_TITLE);
             aShot["option"] = ScreenHash();
             MoveTo(SPOT_OPTION_SPEED_RIGHT);
         },
         2},
        {nullptr,
         [&] {
             aShot["option_hover"] = ScreenHash();
             ClickAt(SPOT_OPTION_SPEED_5);
         },
         2},
        {nullptr,
         [&] {
             EXPECT_EQ(iMessageSpeedLevel, 5);
             EXPECT_EQ(iCharDelay, 0);
             aShot["option_speed5"] = ScreenHash();
             ClickAt(SPOT_OPTION_BACK);
         }},
        {TitleInput,
         [] {
             EXPECT_EQ(iPrevMode, MODE_OPTION);
             EXPECT_EQ(LayerAt(GROUP_COVER, 1)->sAlpha, 0);
             EXPECT_TRUE(LayerAt(GROUP_OPTION, 10) == nullptr);
             ClickAt(SPOT_TITLE_START);
         }},
        STEP_ANSWER_2_OF_2,
        STEP_ANSWER_5_OF_6,
        {WindowMessageTyped, [] { ClickAt(SPOT_WINDOW_MENU); }},
        {InMode(MODE_SYSMENU, 3), [] { ClickAt(SPOT_MENU_OPTION); }},
        {OptionInput,
         [&] {
             EXPECT_EQ(iPrevMode, MODE_SYSMENU);
             aShot["option_over_menu"] = ScreenHash();
             RightClick();
         }},
        {InMode(MODE_SYSMENU, 3),
         [&] {
             EXPECT_EQ(iPrevMode, MODE_OPTION);
             aShot["sysmenu_after_option"] = ScreenHash();
             HlPost(PMSG_CLOSE);
         }},
    });
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);  // the close question only
    CheckGolden("screens_option.txt", aShot);
}

// From the first message: the system menu's save, page 2, a plate saved
// (its thumbnail and caption), back through the menu to the load screen,
// which shows the same page and plate, and its dialog.
TEST_F(SampleScreens, SaveAndLoadScreens) {
    SAMPLESTART start;
    PlayScreenSteps(
        {
            {[] {  // the first message typed: the system menu
                 return iGameMode == MODE_SCENARIO && TextActiveLayer() && !TextTypingPending() &&
                        TextActiveLayer()->sTextEnd != 0;
             },
             [] { ClickAt(SPOT_WINDOW_MENU); }},
            {InMode(MODE_SYSMENU, 3), [] { ClickAt(SPOT_MENU_SAVE); }},
            {InMode(MODE_SAVE, 4),
             [&] {
                 aShot["save_page1"] = ScreenHash();
                 ClickAt(SPOT_SAVE_NEXT_PAGE);
             },
             1},
            {nullptr,
             [] {
                 EXPECT_EQ(iSavePage, 2);
                 ClickAt(SpotPlate(0));  // slot 6
             }},
            {InMode(MODE_SAVE, 21),
             [&] {
                 aShot["save_dialog"] = ScreenHash();
                 ClickAt(SPOT_DIALOG_YES);
             }},
            // written: the mouse off the plates
            {InMode(MODE_SAVE, 4),
             [] {
                 MoveTo({20, 20});
             },
             2},
            {nullptr,
             [&] {
                 aShot["save_written"] = ScreenHash();
                 EXPECT_EQ(dir.Read("save/006.dat").size(), 109840u);
                 RightClick();
             }},
            {InMode(MODE_SYSMENU, 3), [] { ClickAt(SPOT_MENU_LOAD); }},
            {InMode(MODE_LOAD, 4),
             [&] {
                 EXPECT_EQ(iSavePage, 2);
                 EXPECT_EQ(aiLoadPlateUsed[0], 1);
                 aShot["load_page2"] = ScreenHash();
                 ClickAt(SpotPlate(1));  // an empty plate: nothing
             },
             2},
            {nullptr,
             [] {
                 EXPECT_EQ(iModeState, 4);
                 ClickAt(SpotPlate(0));
             }},
            {InMode(MODE_LOAD, 21),
             [&] {
                 aShot["load_dialog"] = ScreenHash();
                 HlPost(PMSG_CLOSE);
             }},
        },
        &start);
    EXPECT_EQ(g_hl.aBoxes.size(), 1u);  // the close question only
    CheckGolden("saveload.txt", aShot);
}

// Saved through the screens at the first message (page 2, plate 0), played
// on to a later day, loaded through the system menu's load screen: the story
// is back at the saved position with the saved variables.
TEST_F(SampleScreens, SaveOnPageTwoPlayOnAndLoad) {
    const auto Var = [](int n, int i = 0) { return *VarInt32At(n, i); };
    const auto Waiting = [] {
        const LAYER* pl = TextActiveLayer();
        return iGameMode == MODE_SCENARIO && pl && sTextLayerGroup == 170 && pl->sTextEnd > 0 &&
               pl->sTextPos == pl->sTextEnd;
    };
    SAMPLESTART start;
    int iPc = 0, iScript = 0, iDepth = 0, iClickedAt = 0;
    std::vector<int> aiFrames;
    std::vector<int32_t> aiVar1001;
    PlayScreenSteps(
        {
            {[&] { return Waiting() && Var(VAR_GAME_DAY) == 1; },  // day 1's first message: the system menu, save
             [] { ClickAt(SPOT_WINDOW_MENU); }},
            {InMode(MODE_SYSMENU, 3), [] { ClickAt(SPOT_MENU_SAVE); }},
            {InMode(MODE_SAVE, 4), [] { ClickAt(SPOT_SAVE_NEXT_PAGE); }},    // page 2
            {[] { return iSavePage == 2; }, [] { ClickAt(SpotPlate(0)); }},  // slot 6
            {InMode(MODE_SAVE, 21),
             [&] {
                 iPc = aiPc[0];
                 iScript = aiScriptNo[0];
                 iDepth = aiCallDepth[0];
                 aiFrames.assign(aaiCallRetPc[0], aaiCallRetPc[0] + iDepth);
                 aiVar1001.assign(VarInt32At(1001, 0), VarInt32At(1001, 0) + 16);
                 ClickAt(SPOT_DIALOG_YES);
             }},
            {InMode(MODE_SAVE, 4),  // written: out of the save screen and the menu
             [&] {
                 EXPECT_EQ(dir.Read("save/006.dat").size(), 109840u);
                 RightClick();
             }},
            {InMode(MODE_SYSMENU, 3), RightClick},
            {[&] {  // played on to day 22, each message clicked on: the system menu, load
                 const int i = g_hl.iIdleCount;
                 if (Waiting() && Var(VAR_GAME_DAY) != 22 && i > iClickedAt + 5) {
                     ClickAt(SPOT_MESSAGE);
                     iClickedAt = i;
                 }
                 return Waiting() && Var(VAR_GAME_DAY) == 22;
             },
             [] { ClickAt(SPOT_WINDOW_MENU); }},
            {InMode(MODE_SYSMENU, 3), [] { ClickAt(SPOT_MENU_LOAD); }},
            {InMode(MODE_LOAD, 4),
             [] {
                 EXPECT_EQ(iSavePage, 2);
                 EXPECT_EQ(aiLoadPlateDay[0], 1);
                 ClickAt(SpotPlate(0));
             }},
            {InMode(MODE_LOAD, 21), [] { ClickAt(SPOT_DIALOG_YES); }},  // 16 frames to black, then the load
            {[] { return iGameMode == MODE_SCENARIO; },                 // the load handler ran its saved-state command
             [&] {
                 EXPECT_EQ(iLoadSlot, 6);
                 EXPECT_EQ(iPrevMode, MODE_LOAD);
                 EXPECT_EQ(Var(VAR_GAME_DAY), 1);
                 EXPECT_EQ(std::vector<int32_t>(VarInt32At(1001, 0), VarInt32At(1001, 0) + 16), aiVar1001);
                 EXPECT_EQ(aiScriptNo[0], iScript);
                 EXPECT_EQ(aiPc[0], iPc);
                 EXPECT_EQ(aiCallDepth[0], iDepth);
                 EXPECT_EQ(std::vector<int>(aaiCallRetPc[0], aaiCallRetPc[0] + iDepth), aiFrames);
                 HlPost(PMSG_CLOSE);
             }},
        },
        &start);
    EXPECT_EQ(g_hl.aBoxes.size(), 1u);  // the close question only
}

// The backlog from the message window: the wheel turned away opens it over
// the second message with the first one on its page; the newer button
// closes it and the script goes on.
TEST_F(SampleScreens, TheBacklogFromTheMessageWindow) {
    PlayScreenSteps({
        STEP_START,
        STEP_ANSWER_2_OF_2,
        STEP_ANSWER_5_OF_6,
        {WindowMessageTyped,  // the first message typed: on to the second
         [] {
             EXPECT_EQ(iBacklogCount, 0);
             ClickAt(SPOT_MESSAGE);
         },
         2},
        {[] { return WindowMessageTyped() && iBacklogCount == 1; },  // the second typed: the wheel away
         [] { HlPost(PMSG_MOUSEWHEEL, 120 << 16, 0); }},
        {InMode(MODE_BACKLOG, 4), [] {}, 2},
        {nullptr,
         [&] {
             aShot["backlog"] = ScreenHash();
             EXPECT_EQ(LayerAt(GROUP_BACKLOG, 10)->sAlpha, 256);
             EXPECT_EQ(bTextVisible, 1);
             ClickAt(SPOT_BACKLOG_NEWER);  // the newest page closes
         }},
        {[] { return iGameMode == MODE_SCENARIO; },
         [] {
             EXPECT_EQ(iPrevMode, MODE_BACKLOG);
             EXPECT_TRUE(LayerAt(GROUP_BACKLOG_TEXT, 1) == nullptr);
             EXPECT_TRUE(pbBacklogMask == nullptr);
         },
         2},
        {nullptr,
         [&] {
             aShot["backlog_closed"] = ScreenHash();
             HlPost(PMSG_CLOSE);
         }},
    });
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    CheckGolden("screens_backlog.txt", aShot);
}

// The gallery in the sample, opened as the extras menu opens it (black in
// its cover cell), with a few pictures seen: the first page with a slot
// lit, a seen picture full size, the last page after a wrap, and the way
// back with every picture in the sample found.
TEST_F(SampleScreens, TheGalleryPagesAndAPicture) {
    const auto GalleryInput = InMode(MODE_CGMODE, 3);
    PlayScreenSteps({
        {TitleInput,
         [] {
             for (int f : {101, 102, 104, 107, 108, 706, 707}) *VarInt32At(VAR_CG_FLAG, f) = 1;
             LayerLoad("cg\\black.bmp", GROUP_CGMODE, 256);
             iGameMode = MODE_CGMODE;
             iModeState = 0;
             iModeFrame = 0;
         }},
        {GalleryInput, [] { MoveTo(SPOT_GALLERY_SLOT1); }, 3},
        {nullptr,
         [&] {
             aShot["gallery_page0"] = ScreenHash();
             EXPECT_EQ(iCgPercent, 3);
             EXPECT_GT(LayerAt(GROUP_CGMODE, 101)->sAlpha, 0);
             ClickAt(SPOT_GALLERY_SLOT1);
         }},
        {InMode(MODE_CGMODE, 7),
         [&] {
             aShot["gallery_view"] = ScreenHash();
             ClickAt(SPOT_GALLERY_SLOT1);
         }},
        {GalleryInput, [] { ClickAt(SPOT_GALLERY_PREVIOUS); }, 2},  // the last page
        {nullptr,
         [&] {
             EXPECT_EQ(iCgPage, 6);
             aShot["gallery_page6"] = ScreenHash();
             RightClick();
         }},
        {[] { return iGameMode != MODE_CGMODE; },
         [] {
             if (iGameMode == MODE_EXTRA) {
                 EXPECT_EQ(iPrevMode, MODE_CGMODE);
             }
             EXPECT_EQ(aiGroupLayerCount[GROUP_CGMODE], 0);
             HlPost(PMSG_CLOSE);
         }},
    });
    ASSERT_EQ(g_hl.aBoxes.size(), 1u) << g_hl.aBoxes[0].sText;  // the close question only
    CheckGolden("screens_gallery.txt", aShot);
}

}  // namespace
