// The replay menus, frame by frame with scripted mouse input: the build by
// the unlock flags, the share unlocked, the fades and the music, hover and
// glow, a chosen scene handed to the scenario at return point 2, the way
// back from a replayed scene, and the fantasy-scene menu opened by the story.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/frame_tick.h"
#include "base/input.h"
#include "base/redraw.h"
#include "platform/headless/headless_sound.h"
#include "screen_fixture.h"
#include "screens/bonus_common.h"
#include "screens/replay_menu.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "support/golden.h"

namespace {

// What a test needs to know of each menu.
struct MENU {
    const char* szName;
    int iMode, iGroup, iFlagVar;
    const char (*aszThumb)[64];
    int iResult, iMarker;
    int* piPercent;
    int* aiHover;
    int* piPulse;
};
const MENU aMenus[2] = {
    {"kaisou", MODE_KAISOU, GROUP_KAISOU, VAR_KAISOU_FLAG, szKaisouThumb, 3, 2, &iKaisouPercent, aiKaisouHover,
     &iKaisouPulse},
    {"mousou", MODE_MOUSOU, GROUP_MOUSOU, VAR_MOUSOU_FLAG, szMousouThumb, 2, 1, &iMousouPercent, aiMousouHover,
     &iMousouPulse},
};
const MENU& Kaisou = aMenus[0];
const MENU& Mousou = aMenus[1];

const int COVER = BONUS_COVER_INDEX;

// The story: return point 2 is the handler of the menus' results, which
// goes back to the menu that started the scene, or, for result 5, on with
// the story after its opening of the fantasy-scene menu; the story proper
// idles at return point 4, or, with @01100 = 1, opens the fantasy-scene menu.
const char szHandler[] =
    "    MARKRET2\n"
    "    DIM @01101 = @01101 + 1\n"
    "    DIM @01102 = @01000(0)\n"
    "    DIM @01103 = @01000(3)\n"
    "    IF @01000(0) == 3\n"
    "        BACKTOKAISOU\n"
    "    ENDIF\n"
    "    IF @01000(0) == 2\n"
    "        BACKTOMOUSOU\n"
    "    ENDIF\n"
    "    IF @01000(0) == 5\n"
    "        RETURNTO6\n"
    "    ENDIF\n"
    "    IF @01100 == 1\n"
    "        GO 2:story\n"
    "    ENDIF\n"
    "    GO 2:idle\n";
const char szStory[] =
    "idle:\n"
    "    MARKRET4\n"
    "loop:\n"
    "    WAIT FRAMES=1\n"
    "    GO loop\n"
    "story:\n"
    "    OPENMOUSOU\n"
    "    DIM @01104 = @01104 + 1\n"
    "    GO loop\n";

class Replay : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Pic("cg\\black.bmp", 640, 480, 0);
        Pic("cg\\tip\\cgmode\\bg2.bmp", 640, 480, 0x303030);
        for (const char* w : {"kaisou", "mousou"}) {
            Pic(std::string("cg\\tip\\cgmode\\") + w + ".bmp", 200, 40, 0xC0C0C0);
            Pic(std::string("cg\\tip\\cgmode\\") + w + "_m.bmp", 200, 40, 0);
        }
        for (int d = 0; d < 10; d++) {
            Pic("cg\\tip\\cgmode\\" + std::to_string(d) + ".bmp", 28, 40, 0xFFFFFF);
            Map("cg\\tip\\cgmode\\" + std::to_string(d) + "_m.bmp", 28, 40);
        }
        // Each thumbnail its own colour: 0x01..0x0C for the recollections,
        // 0x81..0x8C for the fantasy scenes.
        for (int i = 0; i < REPLAY_SCENES; i++) {
            Pic(szKaisouThumb[i], 120, 90, (uint32_t)(i + 1) * 0x010101);
            Pic(szMousouThumb[i], 120, 90, (uint32_t)(0x81 + i) * 0x010101);
        }
        // The click map reacts inside a 100 x 70 core of the slot.
        Map("cg\\ev_s\\ev_s_c.bmp", 120, 90, 10, 10, 110, 80);
        Pic("cg\\ev_s\\ev_s_light.bmp", 120, 90, 0xFFFF80);
    }

    // The engine's start writes the option screen's pictures, back among
    // them: the tests' own are written over them.
    bool Start(const std::vector<std::pair<int, std::string>>& aScripts) {
        if (!ScreenTest::Start(aScripts)) return false;
        Pic("cg\\tip\\option\\back_off.bmp", 90, 30, 0x404040);
        Pic("cg\\tip\\option\\back_on.bmp", 90, 30, 0xE0E0E0);
        Map("cg\\tip\\option\\back_m.bmp", 90, 30);
        return true;
    }
    bool Start(const std::string& sScript) { return Start({{1, sScript}}); }

    bool StartStory() {
        if (!Start({{1, szHandler}, {2, szStory}})) return false;
        ScriptRunMain();  // marks points 2 and 4 and idles
        return aiScriptNo[0] == 2 && Var(1101) == 1;
    }

    static void Unlock(const MENU& m, std::initializer_list<int> aScenes) {
        for (int n : aScenes) Var(m.iFlagVar, n) = 1;
    }

    // As the extras menu opens a menu: state 0 with the black cover up.
    static void OpenFromExtras(const MENU& m) {
        ASSERT_EQ(LayerLoad("cg\\black.bmp", m.iGroup, COVER), 0);
        iGameMode = m.iMode;
        iModeState = 0;
        iModeFrame = 0;
        iPrevMode = MODE_EXTRA;
    }
    // The build and the 32 frames of the fade-in.
    void ToInput() {
        Frames(33);
        ASSERT_EQ(iModeState, 3);
        ASSERT_EQ(Alpha(iGroupOf(), COVER), 0);
    }
    int iGroupOf() const { return iGameMode == MODE_MOUSOU ? GROUP_MOUSOU : GROUP_KAISOU; }

    // Where the slot of scene n can be clicked.
    static SCRPOINT SceneSpot(int n) {
        SCRPOINT p = BonusGridPos(n - 1);
        return {p.x + 50, p.y + 40};
    }
    static void ClickScene(int n) { Click(SceneSpot(n).x, SceneSpot(n).y); }
    static void ClickBack() { Click(300, 440); }

    static bool ThreadAt(int k) { return aiScriptNo[0] == aiRetScript[k] && aiPc[0] == aiRetPc[k]; }
    static bool GroupEmpty(int g) {
        for (int i = 1; i < LAYER_INDEXES; i++) {
            if (!Empty(g, i)) return false;
        }
        return aiGroupLayerCount[g] == 0;
    }
    // The grey level of a cell's picture (the fixtures are grey), or -1.
    static int Grey(int g, int i) {
        const uint8_t* pb = LayerPixelsAt(g, i);
        return pb ? pb[0] : -1;
    }
};

TEST_F(Replay, TheShareUnlockedForZeroToTwelveScenes) {
    const int aiPercent[13] = {0, 8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91, 100};
    // Unlocked in a scattered order, so that each slot's own flag is seen.
    const int aiOrder[12] = {7, 1, 12, 4, 9, 2, 11, 5, 6, 10, 3, 8};
    for (const MENU& m : aMenus) {
        for (int n = 0; n <= 12; n++) {
            SetUp();
            ASSERT_TRUE(Start("    WAIT FRAMES=1\n"));
            for (int j = 0; j < n; j++) Var(m.iFlagVar, aiOrder[j]) = 1;
            OpenFromExtras(m);
            Frame();
            const std::string s = std::string(m.szName) + " " + std::to_string(n);
            EXPECT_EQ(*m.piPercent, aiPercent[n]) << s;
            EXPECT_EQ(iModeState, 1) << s;
            int iDigits = 0;
            for (int i = 150; i <= 200; i++) iDigits += !Empty(m.iGroup, i);
            EXPECT_EQ(iDigits, 2 * (aiPercent[n] == 100 ? 3 : aiPercent[n] >= 10 ? 2 : 1)) << s;
            for (int i = 0; i < REPLAY_SCENES; i++) {
                const bool bOpen = Var(m.iFlagVar, i + 1) == 1;
                for (int c : {40, 60, 80}) ASSERT_EQ(Empty(m.iGroup, c + i), !bOpen) << s << " slot " << i;
                if (!bOpen) continue;
                const SCRPOINT p = BonusGridPos(i);
                for (int c : {40, 60, 80}) {
                    const LAYER* pl = LayerAt(m.iGroup, c + i);
                    EXPECT_EQ(pl->iX, p.x);
                    EXPECT_EQ(pl->iY, p.y);
                    EXPECT_EQ(pl->sAlpha, c == 40 ? 256 : 0);
                }
                EXPECT_EQ(Grey(m.iGroup, 40 + i), m.iMode == MODE_KAISOU ? i + 1 : 0x81 + i) << s << " slot " << i;
            }
        }
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Replay, BuildsTitleBackAndBackgroundInTheirCells) {
    for (const MENU& m : aMenus) {
        SetUp();
        ASSERT_TRUE(Start("    WAIT FRAMES=1\n"));
        OpenFromExtras(m);
        bLeftClick = bRightClick = 1;
        Frame();
        struct Cell {
            int i, x, y, iAlpha, iMask;
        } aCells[] = {
            {20, 52, 16, 256, 21},
            {30, 275, 432, 256, 32},
            {31, 275, 432, 0, 32},
            {32, 275, 432, 0, 0},
        };
        for (const Cell& c : aCells) {
            const LAYER* pl = LayerAt(m.iGroup, c.i);
            ASSERT_TRUE(pl) << m.szName << " " << c.i;
            EXPECT_EQ(pl->iX, c.x) << m.szName << " " << c.i;
            EXPECT_EQ(pl->iY, c.y) << m.szName << " " << c.i;
            EXPECT_EQ(pl->sAlpha, c.iAlpha) << m.szName << " " << c.i;
            if (c.iMask) {
                EXPECT_EQ(pl->sMaskGroup, m.iGroup) << m.szName << " " << c.i;
                EXPECT_EQ(pl->sMaskIndex, c.iMask) << m.szName << " " << c.i;
            }
        }
        EXPECT_EQ(Grey(m.iGroup, 10), 0x30);
        EXPECT_EQ(Alpha(m.iGroup, 10), 256);
        EXPECT_EQ(Alpha(m.iGroup, 21), 0);
        EXPECT_EQ(Alpha(m.iGroup, COVER), 256);
        // No scene: one "0"; the clicks of the build's frame are dropped.
        EXPECT_FALSE(Empty(m.iGroup, 150));
        EXPECT_EQ(LayerAt(m.iGroup, 150)->iX, 495);
        EXPECT_EQ(bLeftClick + bRightClick, 0);
        EXPECT_EQ(iModeState, 1);
    }
}

// Only the value 1 unlocks, and only elements 1..12 are read; no value is
// used as an index.
TEST_F(Replay, OnlyAOneInElementsOneToTwelveUnlocks) {
    ASSERT_TRUE(Start("    WAIT FRAMES=1\n"));
    for (const MENU& m : aMenus) {
        LayerFreeGroup(m.iGroup);
        const int32_t aiValues[16] = {1, 0, 2, -1, 0x7FFFFFFF, (int32_t)0x80000000, 12, 1, 13, 256, 0, 0, -12, 1, 1, 1};
        for (int i = 0; i < 16; i++) Var(m.iFlagVar, i) = aiValues[i];
        OpenFromExtras(m);
        ToInput();
        EXPECT_EQ(*m.piPercent, 8) << m.szName;
        for (int i = 0; i < REPLAY_SCENES; i++) EXPECT_EQ(Empty(m.iGroup, 40 + i), i != 6) << m.szName << " " << i;
        // A locked slot has no click map: a click on scene 2 (flag 2) is nothing.
        ClickScene(2);
        Frame();
        EXPECT_EQ(iModeState, 3) << m.szName;
        EXPECT_EQ(m.aiHover[1], 0);
        iGameMode = 0;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Replay, FadesInWithTheMusicStoppedAndStaysSilent) {
    ASSERT_TRUE(Start("    WAIT FRAMES=1\n"));
    ASSERT_EQ(VoxInit(), 0);
    for (const MENU& m : aMenus) {
        bBgmOpen = 1;
        g_hlsnd.aVoxCalls.clear();
        OpenFromExtras(m);
        Frame();
        EXPECT_TRUE(g_hlsnd.aVoxCalls.empty()) << "the build frame";
        for (int f = 1; f <= 32; f++) {
            Frame();
            EXPECT_EQ(Alpha(m.iGroup, COVER), 256 - 8 * f) << m.szName << " " << f;
            EXPECT_EQ(iModeState, f < 32 ? 2 : 3) << m.szName << " " << f;
            if (f == 1) {
                EXPECT_EQ(g_hlsnd.aVoxCalls, std::vector<std::string>{"Close"});
            }
        }
        Frames(20);
        EXPECT_EQ(g_hlsnd.aVoxCalls, std::vector<std::string>{"Close"}) << m.szName;
        EXPECT_EQ(bBgmOpen, 1) << "the close leaves the open flag";
        LayerFreeGroup(m.iGroup);
        // A cover that does not start at 256 stops at its last step within range.
        OpenFromExtras(m);
        ScrSetAlpha(m.iGroup, COVER, 100);
        Frames(33);
        EXPECT_EQ(Alpha(m.iGroup, COVER), 4) << m.szName;
        EXPECT_EQ(iModeState, 3);
        LayerFreeGroup(m.iGroup);
    }
}

TEST_F(Replay, HoverGlowsAScenePulsingAndLightsBack) {
    ASSERT_TRUE(Start("    WAIT FRAMES=1\n"));
    for (const MENU& m : aMenus) {
        Unlock(m, {7});
        OpenFromExtras(m);
        ToInput();
        const int g = m.iGroup;
        MouseAt(SceneSpot(7).x, SceneSpot(7).y);
        for (int f = 0; f < 3; f++) {
            Frame();
            EXPECT_EQ(m.aiHover[6], 1);
            EXPECT_EQ(Alpha(g, 86), *m.piPulse) << m.szName << " the glow follows the pulse";
        }
        EXPECT_EQ(Alpha(g, 46), 256);
        // Outside the click map's core the slot is not hovered.
        const SCRPOINT p = BonusGridPos(6);
        MouseAt(p.x + 2, p.y + 2);
        Frame();
        EXPECT_EQ(m.aiHover[6], 0);
        EXPECT_EQ(Alpha(g, 86), 0);
        MouseAt(300, 440);
        Frame();
        EXPECT_EQ(m.aiHover[BONUS_GRID_SLOTS], 1);
        EXPECT_EQ(Alpha(g, 31), 256);
        EXPECT_EQ(Alpha(g, 30), 256) << "the unlit picture stays under the lit one";
        MouseAt(0, 0);
        Frame();
        EXPECT_EQ(m.aiHover[BONUS_GRID_SLOTS], 0);
        EXPECT_EQ(Alpha(g, 31), 0);
        EXPECT_EQ(iModeState, 3);
        LayerFreeGroup(g);
    }
}

// Choosing scene 7: 32 frames to black, then the scenario at return point 2
// with the menu's results, under the black picture.
TEST_F(Replay, AChosenSceneGoesToReturnPointTwoWithItsResult) {
    for (const MENU& m : aMenus) {
        SetUp();
        ASSERT_TRUE(StartStory());
        ASSERT_EQ(VoxInit(), 0);
        Pic("cg\\white.bmp", 640, 480, 0xFFFFFF);
        ASSERT_EQ(LayerLoad("", GROUP_COVER, 1), 0);
        ScrSetAlpha(GROUP_COVER, 1, 128);
        ASSERT_EQ(LayerLoad("cg\\white.bmp", GROUP_FADE, 1), 0);
        ASSERT_EQ(LayerLoad("cg\\white.bmp", GROUP_BLACK, 1), 0);
        Var(VAR_SCREEN_RESULT, 11) = 44;
        Unlock(m, {3, 7});
        OpenFromExtras(m);
        ToInput();
        g_hlsnd.aVoxCalls.clear();
        ClickScene(7);
        Frame();
        ASSERT_EQ(iModeState, 5) << m.szName;
        for (int f = 1; f < 32; f++) {
            Frame();
            EXPECT_EQ(Alpha(m.iGroup, COVER), 8 * f) << f;
        }
        ASSERT_EQ(iGameMode, m.iMode);
        EXPECT_EQ(Var(VAR_REPLAY_MARKER), 0) << "set only on the last frame";
        Frame();
        EXPECT_EQ(iGameMode, MODE_SCENARIO) << m.szName;
        EXPECT_EQ(iModeState, 0);
        EXPECT_EQ(iModeFrame, 0);
        EXPECT_EQ(iPrevMode, m.iMode);
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 0), m.iResult) << m.szName;
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 3), 7);
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 10), 0);
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 11), 44);
        EXPECT_EQ(Var(VAR_REPLAY_MARKER), m.iMarker) << m.szName;
        EXPECT_TRUE(GroupEmpty(m.iGroup));
        EXPECT_EQ(Alpha(GROUP_COVER, 1), 0);
        EXPECT_TRUE(Empty(GROUP_FADE, 1));
        EXPECT_EQ(Grey(GROUP_BLACK, 1), 0) << "the black picture under everything";
        EXPECT_TRUE(ThreadAt(2));
        EXPECT_EQ(aiScriptNo[0], 1);
        EXPECT_TRUE(g_hlsnd.aVoxCalls.empty()) << "the music stays stopped";
        EXPECT_TRUE(Boxes().empty());
    }
}

// The whole round through the frame tick: the scene's script runs in the
// frame the menu hands over, comes back to the menu by its command, and the
// menu waits at return point 4 until it is left for the extras.
TEST_F(Replay, TheScriptRunsInTheSameFrameAndComesBackThroughStateThousand) {
    for (const MENU& m : aMenus) {
        SetUp();
        ASSERT_TRUE(StartStory());
        ASSERT_EQ(VoxInit(), 0);
        bBgmOpen = 1;  // the extras menu's music
        Unlock(m, {7});
        OpenFromExtras(m);
        for (int f = 0; f < 33; f++) SysFrameTick();
        ASSERT_EQ(iModeState, 3);
        ClickScene(7);
        for (int f = 0; f < 33; f++) SysFrameTick();  // the click, then 32 to black
        // The handler ran in the 32nd frame: it saw the result and asked for
        // the menu again, to be built from the next frame.
        EXPECT_EQ(Var(1101), 2) << m.szName;
        EXPECT_EQ(Var(1102), m.iResult);
        EXPECT_EQ(Var(1103), 7);
        EXPECT_EQ(iGameMode, m.iMode);
        EXPECT_EQ(iModeState, 1000);
        EXPECT_EQ(aiScriptNo[0], 1);
        SysFrameTick();
        EXPECT_EQ(iModeState, 0);
        EXPECT_TRUE(ThreadAt(4)) << m.szName;
        EXPECT_EQ(aiScriptNo[0], 2);
        EXPECT_EQ(Alpha(m.iGroup, COVER), 256);
        SysFrameTick();
        EXPECT_FALSE(Empty(m.iGroup, 46)) << "built again";
        for (int f = 0; f < 32; f++) SysFrameTick();
        EXPECT_EQ(iModeState, 3);
        EXPECT_EQ(Alpha(m.iGroup, COVER), 0);
        EXPECT_TRUE(ThreadAt(4));
        // Back: the extras menu's music.
        g_hlsnd.aVoxCalls.clear();
        ClickBack();
        SysFrameTick();
        EXPECT_EQ(iModeState, 4);
        for (int f = 0; f < 31; f++) SysFrameTick();
        EXPECT_EQ(iGameMode, m.iMode);
        EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
        ScrDispatch();
        EXPECT_EQ(iGameMode, MODE_EXTRA) << m.szName;
        EXPECT_EQ(iPrevMode, m.iMode);
        EXPECT_EQ(iModeState, 0);
        EXPECT_TRUE(GroupEmpty(m.iGroup));
        ASSERT_EQ(g_hlsnd.aVoxCalls.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(g_hlsnd.aVoxCalls.begin(), g_hlsnd.aVoxCalls.begin() + 4),
                  (std::vector<std::string>{"Close", "Open bgm\\OP2.ogg", "SetLoop 65536", "Play"}));
        EXPECT_EQ(g_hlsnd.aVoxCalls[4].rfind("SetVolume ", 0), 0u);
        EXPECT_EQ(Var(1101), 2) << "the scenario did not run";
        EXPECT_TRUE(ThreadAt(4));
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 0), m.iResult) << "results are left as the scene set them";
        EXPECT_EQ(Var(VAR_REPLAY_MARKER), m.iMarker);
        EXPECT_TRUE(Boxes().empty());
    }
}

// A right click in the frame of a click on a scene: back wins.
TEST_F(Replay, ACancelInTheFrameOfAPickGoesBack) {
    ASSERT_TRUE(StartStory());
    Var(VAR_SCREEN_RESULT, 11) = 9;
    const int iPc = aiPc[0];
    for (const MENU& m : aMenus) {
        Unlock(m, {7});
        OpenFromExtras(m);
        ToInput();
        ClickScene(7);
        bRightClick = 1;
        Frame();
        EXPECT_EQ(iModeState, 4) << m.szName;
        Frames(32);
        EXPECT_EQ(iGameMode, MODE_EXTRA) << m.szName;
        EXPECT_EQ(iPrevMode, m.iMode);
        EXPECT_TRUE(GroupEmpty(m.iGroup));
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 0), 0);
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 3), 0);
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 10), 0);
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 11), 9);
        EXPECT_EQ(Var(VAR_REPLAY_MARKER), 0);
        EXPECT_EQ(aiScriptNo[0], 2) << "the thread is not moved";
        EXPECT_EQ(aiPc[0], iPc);
    }
    // The cancel key leaves once per press.
    OpenFromExtras(Kaisou);
    ToInput();
    bInputCancel = 1;
    Frame();
    EXPECT_EQ(iModeState, 4);
    EXPECT_EQ(bHeldCancel, 1);
    ScrSetState(3);
    Frame();
    EXPECT_EQ(iModeState, 3) << "a held key does not leave again";
}

// Back from a replayed scene: the thread moves to return point 4 and the
// menu is built again behind black and faded in.
TEST_F(Replay, StateThousandRestoresPointFourAndBuildsAgain) {
    ASSERT_TRUE(StartStory());
    for (const MENU& m : aMenus) {
        Unlock(m, {1, 12});
        RetPointRestore(2);  // the thread is elsewhere, as after a scene
        iGameMode = m.iMode;
        iModeState = 1000;
        bLeftClick = 1;
        Frame();
        EXPECT_TRUE(ThreadAt(4)) << m.szName;
        EXPECT_EQ(Alpha(m.iGroup, COVER), 256);
        EXPECT_EQ(iModeState, 0);
        EXPECT_TRUE(Empty(m.iGroup, 40)) << "built in the next frame";
        Frame();
        EXPECT_FALSE(Empty(m.iGroup, 40));
        EXPECT_FALSE(Empty(m.iGroup, 51));
        EXPECT_EQ(*m.piPercent, 16);
        Frames(31);
        EXPECT_EQ(Alpha(m.iGroup, COVER), 8);
        Frame();
        EXPECT_EQ(iModeState, 3);
        EXPECT_TRUE(ThreadAt(4));
        LayerFreeGroup(m.iGroup);
    }
}

// The scenes' thumbnails by name, row by row.
TEST_F(Replay, TheThumbnailNames) {
    const char* const aszMousou[REPLAY_SCENES] = {
        "cg\\ev_s\\torel_lh1a.bmp", "cg\\ev_s\\torel_lh2a.bmp", "cg\\ev_s\\pimu_lh1a.bmp",  "cg\\ev_s\\pimu_lh2a.bmp",
        "cg\\ev_s\\sorre_lh1a.bmp", "cg\\ev_s\\sorre_lh2a.bmp", "cg\\ev_s\\dalvi_lh1a.bmp", "cg\\ev_s\\dalvi_lh2a.bmp",
        "cg\\ev_s\\ubeth_lh1a.bmp", "cg\\ev_s\\ubeth_lh2a.bmp", "cg\\ev_s\\fenra_lh1a.bmp", "cg\\ev_s\\fenra_lh2a.bmp",
    };
    for (int i = 0; i < REPLAY_SCENES; i++) EXPECT_STREQ(szMousouThumb[i], aszMousou[i]) << i;
}

// The fantasy-scene menu opened by the story: 32 frames to black over the
// story, the build, 32 frames in; back gives result 5 at return point 2
// under the black fade, and the story goes on after its opening command.
TEST_F(Replay, OpenedByTheStoryItGoesBackToTheStory) {
    ASSERT_TRUE(Start({{1, szHandler}, {2, szStory}}));
    ASSERT_EQ(VoxInit(), 0);
    Var(1012) = 21;
    Var(1100) = 1;
    Var(VAR_REPLAY_MARKER) = 1;  // left over from a replay
    ScriptRunMain();
    ASSERT_EQ(iGameMode, MODE_MOUSOU);
    ASSERT_EQ(iModeState, 2000);
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 10), 1);
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 11), 21);
    const int g = GROUP_MOUSOU;
    for (int f = 1; f <= 32; f++) {
        SysFrameTick();
        EXPECT_EQ(Alpha(g, COVER), 8 * f) << f;
        EXPECT_EQ(iModeState, f < 32 ? 2010 : 0) << f;
    }
    EXPECT_TRUE(Empty(g, 10));
    g_hlsnd.aVoxCalls.clear();
    SysFrameTick();
    EXPECT_FALSE(Empty(g, 10)) << "built behind black";
    EXPECT_EQ(Alpha(g, COVER), 256);
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
    for (int f = 1; f <= 32; f++) SysFrameTick();
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Alpha(g, COVER), 0);
    EXPECT_EQ(g_hlsnd.aVoxCalls, std::vector<std::string>{"Close"});
    // Back: to black, then the story.
    Var(VAR_SCREEN_RESULT, 3) = 7;  // written over with 0
    bRightClick = 1;
    SysFrameTick();
    for (int f = 1; f < 32; f++) ScrDispatch();
    EXPECT_EQ(iGameMode, MODE_MOUSOU);
    ScrDispatch();
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(iModeState, 0);
    EXPECT_EQ(iPrevMode, MODE_MOUSOU);
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 0), 5);
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 3), 0);
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 10), 1) << "never cleared";
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 11), 21);
    EXPECT_EQ(Var(VAR_REPLAY_MARKER), 0);
    EXPECT_EQ(Alpha(GROUP_FADE, 1), 256);
    EXPECT_EQ(Grey(GROUP_FADE, 1), 0);
    EXPECT_TRUE(GroupEmpty(g));
    EXPECT_TRUE(ThreadAt(2));
    EXPECT_EQ(g_hlsnd.aVoxCalls, std::vector<std::string>{"Close"}) << "the music is not restarted";
    // The handler sees result 5 and resumes the story at point 6.
    ScriptRunMain();
    EXPECT_EQ(Var(1102), 5);
    EXPECT_TRUE(ThreadAt(6));
    EXPECT_EQ(Var(1104), 0);
    SysFrameTick();
    EXPECT_EQ(Var(1104), 1) << "the instruction after the opening command";
    EXPECT_TRUE(Boxes().empty());
}

// The mark of an opening by the story stays: a later opening from the
// extras also goes back to the story. The recollection menu ignores it.
TEST_F(Replay, TheStoryMarkStaysForALaterOpeningFromTheExtras) {
    ASSERT_TRUE(StartStory());
    ASSERT_EQ(VoxInit(), 0);
    Var(VAR_SCREEN_RESULT, 10) = 1;
    for (const MENU& m : aMenus) {
        bBgmOpen = 1;
        g_hlsnd.aVoxCalls.clear();
        OpenFromExtras(m);
        ToInput();
        ClickBack();
        Frames(33);
        const bool bStory = m.iMode == MODE_MOUSOU;
        EXPECT_EQ(iGameMode, bStory ? MODE_SCENARIO : MODE_EXTRA) << m.szName;
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 0), bStory ? 5 : 0) << m.szName;
        EXPECT_EQ(ThreadAt(2), bStory) << m.szName;
        EXPECT_EQ(g_hlsnd.aVoxCalls.size(), bStory ? 1u : 6u) << m.szName << " music only for the extras";
        iGameMode = 0;
    }
    // Other values than 1 are not the mark.
    for (int32_t v : {2, -1}) {
        Var(VAR_SCREEN_RESULT, 10) = v;
        OpenFromExtras(Mousou);
        ToInput();
        ClickBack();
        Frames(33);
        EXPECT_EQ(iGameMode, MODE_EXTRA) << v;
    }
}

// A scene chosen in a menu opened by the story starts as from the extras.
TEST_F(Replay, ASceneChosenAfterAnOpeningByTheStoryStartsAsAnyOther) {
    ASSERT_TRUE(Start({{1, szHandler}, {2, szStory}}));
    Var(1100) = 1;
    Var(1012) = 6;
    Unlock(Mousou, {12});
    ScriptRunMain();
    ASSERT_EQ(iModeState, 2000);
    Frames(33 + 32);
    ASSERT_EQ(iModeState, 3);
    ClickScene(12);
    Frames(33);
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 0), 2);
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 3), 12);
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 10), 1);
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 11), 6);
    EXPECT_EQ(Var(VAR_REPLAY_MARKER), 1);
    EXPECT_TRUE(ThreadAt(2));
    EXPECT_FALSE(Empty(GROUP_BLACK, 1));
}

// States the menu does not have only pulse and drop the clicks; the
// recollection menu has no opening by the story.
TEST_F(Replay, OtherStatesOnlyPulse) {
    ASSERT_TRUE(Start("    WAIT FRAMES=1\n"));
    struct Case {
        const MENU* pm;
        int iState;
    } aCases[] = {{&Kaisou, 6}, {&Kaisou, 2000}, {&Kaisou, 2010}, {&Mousou, 999}, {&Mousou, -1}, {&Mousou, 2020}};
    for (const Case& c : aCases) {
        iGameMode = c.pm->iMode;
        iModeState = c.iState;
        iModeFrame = 0;
        const int iPulse = *c.pm->piPulse;
        bLeftClick = bRightClick = 1;
        ScrDispatch();
        EXPECT_EQ(iModeState, c.iState);
        EXPECT_EQ(iModeFrame, 0);
        EXPECT_NE(*c.pm->piPulse, iPulse);
        EXPECT_EQ(bLeftClick + bRightClick, 0);
        EXPECT_TRUE(GroupEmpty(c.pm->iGroup)) << c.iState;
    }
}

// A picture that cannot be read has been reported; the menu goes on
// without it and no field of an empty cell is written.
TEST_F(Replay, MissingPicturesLeaveTheirCellsEmpty) {
    ASSERT_TRUE(StartStory());
    for (const char* sz : {"cg/tip/cgmode/kaisou.bmp", "cg/tip/cgmode/kaisou_m.bmp", "cg/tip/option/back_on.bmp",
                           "cg/ev_s/dalvi_sh1a.bmp", "cg/ev_s/ev_s_light.bmp", "cg/tip/cgmode/6.bmp", "cg/black.bmp"}) {
        ASSERT_EQ(std::remove((dir.Path() + "/" + sz).c_str()), 0) << sz;
    }
    Unlock(Kaisou, {7, 8});
    iGameMode = MODE_KAISOU;
    iModeState = 1000;
    Frame();
    EXPECT_TRUE(Empty(GROUP_KAISOU, COVER));
    Frame();
    for (int i : {20, 21, 31, 46, 86, 87, 176}) EXPECT_TRUE(Empty(GROUP_KAISOU, i)) << i;
    for (int i : {10, 30, 32, 47, 66, 67, 151, 186}) EXPECT_FALSE(Empty(GROUP_KAISOU, i)) << i;
    EXPECT_FALSE(Boxes().empty());
    // It still fades, takes input, and leaves.
    Frames(32);
    EXPECT_EQ(iModeState, 3);
    ClickScene(7);
    Frames(33);
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_TRUE(Empty(GROUP_BLACK, 1));
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 3), 7);
}

// The composed menus: scenes on the grid over the background, the share in
// digits, a hovered scene's glow; checked at a few points and by hash.
TEST_F(Replay, ComposedMenusMatchTheirGoldenFrames) {
    // Digits with a stripe per unit of their value, so that each digit draws
    // differently.
    for (int d = 0; d < 10; d++) {
        PicFn("cg\\tip\\cgmode\\" + std::to_string(d) + ".bmp", 28, 40,
              [d](int, int y) { return y / 4 <= d && y % 4 < 2 ? 0xF0F0F0u : 0x101010u; });
    }
    PicFn("cg\\tip\\cgmode\\bg2.bmp", 640, 480,
          [](int x, int y) { return (x / 40 + y / 40) % 2 ? 0x303030u : 0x383838u; });
    ASSERT_TRUE(StartStory());
    std::map<std::string, uint64_t> aShot;
    auto Screen = [](int x, int y) {
        const uint8_t* pb = LayerPixelsAt(iScreenGroup, 0);
        return pb ? pb[((480 - 1 - y) * 640 + x) * 3] : -1;
    };
    // The recollection menu with three scenes, scene 7 hovered.
    Unlock(Kaisou, {1, 7, 12});
    OpenFromExtras(Kaisou);
    ToInput();
    MouseAt(SceneSpot(7).x, SceneSpot(7).y);
    Frame();
    LayerCompose();
    aShot["kaisou_hover"] = ScreenHash();
    EXPECT_EQ(Screen(SceneSpot(1).x, SceneSpot(1).y), 1) << "scene 1's thumbnail";
    EXPECT_EQ(Screen(SceneSpot(2).x, SceneSpot(2).y) & 0xF0, 0x30) << "a locked slot shows the background";
    EXPECT_GT(Screen(SceneSpot(7).x, SceneSpot(7).y), 7) << "the glow over scene 7";
    // The fantasy-scene menu with every scene: 100.
    for (int n = 1; n <= 12; n++) Var(VAR_MOUSOU_FLAG, n) = 1;
    LayerFreeGroup(GROUP_KAISOU);
    OpenFromExtras(Mousou);
    ToInput();
    MouseAt(0, 0);
    Frame();
    LayerCompose();
    aShot["mousou_full"] = ScreenHash();
    for (int n = 1; n <= 12; n++) EXPECT_EQ(Screen(SceneSpot(n).x, SceneSpot(n).y), 0x80 + n) << n;
    // Half way to black on the way back.
    ClickBack();
    Frames(17);
    LayerCompose();
    aShot["mousou_leaving"] = ScreenHash();
    EXPECT_EQ(Alpha(GROUP_MOUSOU, COVER), 128);
    EXPECT_LT(Screen(SceneSpot(1).x, SceneSpot(1).y), 0x81);
    EXPECT_TRUE(Boxes().empty());
    CheckGolden("replay_menus.txt", aShot, "test_screens (Replay)");
}

}  // namespace
