// Whole runs of the program on the headless backend: start-up rules, the
// message loop, the tick's roads and the closing road.
#include <gtest/gtest.h>

#include "app/sys.h"
#include "base/config.h"
#include "base/frame_clock.h"
#include "base/input.h"
#include "display/display.h"
#include "layer/layer.h"
#include "movie/movie.h"
#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "platform/plat_msgbox.h"
#include "platform/plat_window.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "text/text.h"

// Fixture for whole runs. Tests with several cases call SetUp again inside their loop, so each
// case starts from reset state and freshly written settings, scenario and configuration. The
// scenario never ends by itself, so a run that gets as far as the message loop needs something to
// end it, mostly a posted close.
class Run : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
        dir.Write("bin/qorim", std::string());
        g_hl.sProgramPath = dir.Path() + "/bin/qorim";
        // A scenario that waits a frame at a time for ever.
        std::string sErr;
        ASSERT_TRUE(WriteScenario({{1, "loop:\n WAIT FRAMES=1\n GO loop\n"}}, &sErr)) << sErr;
        WriteConfig({0, 640, 480, 0, "Sample"});
    }
    void WriteConfig(const EngineConfigFields& fields) { dir.Write("qsbin/qscfg.dat", EngineConfigBytes(fields)); }
    // Asks to close after the given number of idle turns; Yes is the answer.
    void CloseAfter(int iTicks) {
        // The hook gets the number of the idle turn, counted from 0. The equality test posts the
        // close once, so an answer of No would leave the run going. Setting the hook replaces any
        // earlier one.
        g_hl.fnIdle = [iTicks](int i) {
            if (i == iTicks) HlPost(PMSG_CLOSE);
        };
    }
    // Matches the whole recorded text, arguments included: "fullscreen 1" does not match
    // "fullscreen 0".
    bool Called(const std::string& s) const {
        for (const std::string& c : g_hl.aWindowCalls) {
            if (c == s) return true;
        }
        return false;
    }
    TempGameDir dir;
};

// The argument must begin with lower-case "qs" or "rd"; what follows is ignored. A refused start
// still returns 0, so the cases are told apart by whether any window call was recorded.
TEST_F(Run, StartArgumentRules) {
    struct Case {
        const char* szArg;  // null: no argument
        bool bRuns;
    };
    const Case aCases[] = {
        {"qs", true}, {"qsanything", true}, {"rd", true},   {"rd123", true},  {"QS", false},
        {"q", false}, {"", false},          {"xqs", false}, {nullptr, false},
    };
    for (const Case& c : aCases) {
        SetUp();
        // Needed by the accepted arguments, whose scenario loops for ever; a refused one never
        // reaches the idle hook.
        CloseAfter(3);
        EXPECT_EQ(RunWinMain(c.szArg), 0) << (c.szArg ? c.szArg : "(none)");
        EXPECT_EQ(!g_hl.aWindowCalls.empty(), c.bRuns) << (c.szArg ? c.szArg : "(none)");
        EXPECT_FALSE(g_hl.bLockHeld) << "the lock is released on every road";
    }
    // Two arguments end it as well.
    SetUp();
    // Writable arrays, because argv holds char* and string literals are const.
    char a0[] = "qorim", a1[] = "qs", a2[] = "qs";
    char* argv[] = {a0, a1, a2, nullptr};
    EXPECT_EQ(WinMain(3, argv), 0);
    EXPECT_TRUE(g_hl.aWindowCalls.empty());
}

TEST_F(Run, SecondInstanceExitsSilently) {
    // 0 is the answer of a lock that another instance holds. The program leaves with success,
    // without a window or a message.
    g_hl.iLockResult = 0;
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(g_hl.aWindowCalls.empty());
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

TEST_F(Run, NoLockAtAllStillRuns) {
    // -1 stands for no lock to be had at all, as opposed to one held by another instance, and must
    // not keep the game from starting.
    g_hl.iLockResult = -1;
    CloseAfter(2);
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_FALSE(g_hl.aWindowCalls.empty());
}

TEST_F(Run, DesktopCheck) {
    struct Case {
        int w, h;
        bool bRefused, bFull;
    };
    // The game is 640 x 480 here. One pixel less either way is refused, the exact size starts in
    // full screen, and one pixel more already gives a window.
    for (Case c : {Case{639, 480, true, false}, Case{640, 479, true, false}, Case{640, 480, false, true},
                   Case{641, 480, false, false}}) {
        SetUp();
        g_hl.iDesktopWidth = c.w;
        g_hl.iDesktopHeight = c.h;
        CloseAfter(3);
        int iExit = RunWinMain("qs");
        if (c.bRefused) {
            // Unlike a wrong argument or a second instance, a desktop that is too small gives a
            // non-zero exit code. The message has no owner, since it comes before any window is
            // made.
            EXPECT_NE(iExit, 0);
            ASSERT_EQ(g_hl.aBoxes.size(), 1u);
            EXPECT_EQ(g_hl.aBoxes[0].sText, "画面サイズが対応していません。");
            EXPECT_EQ(g_hl.aBoxes[0].sCaption, "エラー");
            EXPECT_EQ(g_hl.aBoxes[0].hwndOwner, 0u);
            EXPECT_TRUE(g_hl.aWindowCalls.empty());
        } else {
            EXPECT_EQ(iExit, 0);
            EXPECT_EQ(bStartFullScreen, c.bFull ? 1 : 0) << c.w << "x" << c.h;
            EXPECT_EQ(Called("fullscreen 1"), c.bFull) << c.w << "x" << c.h;
        }
    }
}

TEST_F(Run, WindowIsCentredWithFrameAndTitle) {
    WriteConfig({0, 800, 600, 0, "タイトル"});
    CloseAfter(1);
    EXPECT_EQ(RunWinMain("qs"), 0);
    // 1920 x 1080 desktop, frame 3, caption 19.
    ASSERT_FALSE(g_hl.aWindowCalls.empty());
    // The position centres the 800 x 600 picture, not the outer frame: (1920 - 800) / 2 = 560 and
    // (1080 - 600) / 2 = 240. The outer size adds the frame on both sides and the caption: 800 + 2
    // * 3 = 806, 600 + 2 * 3 + 19 = 625.
    EXPECT_EQ(g_hl.aWindowCalls[0], "create 560 240 806 625");
    EXPECT_EQ(g_hl.sTitle, "タイトル");
    EXPECT_EQ(g_hl.dwStyle, (uint32_t)(PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX));
}

TEST_F(Run, WindowCreationFailureIsReported) {
    g_hl.bCreateWindowFails = true;
    EXPECT_NE(RunWinMain("qs"), 0);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, "ウィンドウが生成できませんでした。");
    EXPECT_EQ(g_hl.aBoxes[0].sCaption, "エラー");
}

TEST_F(Run, StartupErrorClosesBeforeTheFirstTick) {
    // Taken away by relative path, which works because the temporary game folder is the current
    // directory.
    std::remove("qsbin/qscfg.dat");
    std::remove("qo-rim.dat");
    int iTicks = 0;
    g_hl.fnIdle = [&](int) { iTicks++; };
    EXPECT_EQ(RunWinMain("qs"), 0);
    // Settings, pack reader and configuration messages; no confirmation.
    for (const HLMSGBOX& b : g_hl.aBoxes) EXPECT_NE(b.sCaption, "QO-RIM");
    EXPECT_EQ(g_hl.aBoxes[0].sText, "[エラー]\n\nファイル[qo-rim.dat]が\n存在しません。");
    EXPECT_EQ(g_hl.aBoxes[0].hwndOwner, 0u) << "no window exists yet";
    EXPECT_EQ(iTickMode, 1) << "no tick ran";
    EXPECT_EQ(iDrawCount, 0);
    // Same arithmetic as for the centred window: (1920 - 640) / 2 = 640, (1080 - 480) / 2 = 300,
    // 640 + 6 = 646, 480 + 6 + 19 = 505.
    EXPECT_TRUE(Called("create 640 300 646 505")) << "640 x 480 after the failure";
    EXPECT_EQ(g_hl.sTitle, " ");
}

TEST_F(Run, RunsPacedTicksUntilClosed) {
    CloseAfter(120);
    uint32_t dwStart = g_hl.dwNow;
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iTickMode, 2);
    // 120 ticks at 60 frames per second: two seconds of the fake clock.
    EXPECT_NEAR((double)(g_hl.dwNow - dwStart), 2000.0, 20.0);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, "終了します。よろしいですか？");
    EXPECT_FALSE(PlatIsWindow(1));
    EXPECT_GT(g_hl.iPresentCount, 0) << "the reset's redraw request was presented";
}

TEST_F(Run, EscapeAsksAndNoGoesOn) {
    // Answers are used in order: No for the Escape at turn 5, Yes for the one at turn 10. Turns 0
    // to 10 make the 11 idle turns counted below.
    g_hl.aBoxAnswers = {PID_NO, PID_YES};
    g_hl.fnIdle = [](int i) {
        if (i == 5 || i == 10) HlPost(PMSG_KEYDOWN, VK_ESCAPE);
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(g_hl.aBoxes.size(), 2u);
    EXPECT_EQ(g_hl.iIdleCount, 11);
}

TEST_F(Run, DeactivationInFullScreenReturnsToAWindow) {
    g_hl.iDesktopWidth = 640;
    g_hl.iDesktopHeight = 480;  // exactly the game size: full screen
    g_hl.fnIdle = [](int i) {
        // A zero parameter means the application loses activation. The close comes three turns
        // later, so the switch to a window happens while the game is still running.
        if (i == 3) HlPost(PMSG_ACTIVATEAPP, 0);
        if (i == 6) HlPost(PMSG_CLOSE);
    };
    SETTINGS st = MakeSettings(3);
    st.aiOption[5] = 1;  // full screen
    dir.Write("qo-rim.dat", SettingsBytes(st));
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(Called("fullscreen 0"));
    // The settings file asked for 1, full screen; leaving it through deactivation changes the
    // setting as well as the window.
    EXPECT_EQ(iScreenSetting, 2);
    EXPECT_EQ(bKeyPressed, 0);
}

TEST_F(Run, InitialFullScreenPausesOnlyAfterASuccessfulSwitch) {
    struct Case {
        bool bFails;
        bool bPause;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SetUp();
        // The fourth field asks for full screen at the start; the default desktop is larger than
        // the game, so the size rule does not cause the switch.
        WriteConfig({0, 640, 480, 1, "G"});
        g_hl.bFullScreenFails = c.bFails;
        uint32_t dwAtFirstTick = 0;
        uint32_t dwAtSecondTick = 0;
        uint32_t dwStyleAfterStartup = 0;
        // 2 is neither expected result, so a hook that never reached turn 1 fails the check.
        uint8_t bFullAfterStartup = 2;
        g_hl.fnIdle = [&](int i) {
            if (i == 0) dwAtFirstTick = g_hl.dwNow;
            if (i == 1) {
                dwAtSecondTick = g_hl.dwNow;
                // Style and state are copied before the close is posted, because the release puts
                // the caption back and would hide the difference between the cases.
                dwStyleAfterStartup = g_hl.dwStyle;
                bFullAfterStartup = bFullScreen;
                HlPost(PMSG_CLOSE);
            }
        };
        EXPECT_EQ(RunWinMain("qs"), 0);
        // Fake-clock time between the first two idle turns, which holds the whole first tick and
        // so the pause of at least 1500 ms after a successful switch.
        uint32_t dwFirstTick = dwAtSecondTick - dwAtFirstTick;
        if (c.bPause) {
            EXPECT_GE(dwFirstTick, 1500u);
            EXPECT_EQ(dwStyleAfterStartup, (uint32_t)PWS_POPUP);
            EXPECT_EQ(bFullAfterStartup, 1);
        } else {
            EXPECT_LT(dwFirstTick, 100u);
            // The refused switch leaves the game in a captioned window.
            EXPECT_EQ(dwStyleAfterStartup, (uint32_t)(PWS_POPUP | PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX));
            EXPECT_EQ(bFullAfterStartup, 0);
            ASSERT_FALSE(g_hl.aBoxes.empty());
            EXPECT_EQ(g_hl.aBoxes[0].sText, "フルスクリーンに変更できません。");
        }
        // The release leaves full screen: the caption is back either way.
        EXPECT_EQ(g_hl.dwStyle, (uint32_t)(PWS_POPUP | PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX));
    }
}

TEST_F(Run, NestingLimitStopsTheGame) {
    g_hl.fnIdle = [](int i) {
        // Sets the depth of script thread 0 straight to one past the limit of 255 instead of
        // nesting that many calls. No close is posted: the error itself must end the run, and the
        // single box shows that no close question follows.
        if (i == 2) aiCallDepth[0] = 256;
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, "[エラー]\n\nネストの数が２５５を超えました。\n終了します。");
    EXPECT_TRUE(bClosing);
}

TEST_F(Run, ReleaseRunsOnce) {
    CloseAfter(2);
    EXPECT_EQ(RunWinMain("qs"), 0);
    int iCursor = g_hl.iCursorCounter;
    // The run has already released everything on its way out, so this is the second call. A
    // repeated release would show in the cursor counter.
    SysReleaseAll();
    EXPECT_EQ(g_hl.iCursorCounter, iCursor) << "the second call releases nothing";
}

TEST_F(Run, CtrlEndsAMillisecondWaitButNotAFrameWait) {
    g_hl.fnIdle = [](int i) {
        if (i == 2) {
            // Both kinds of wait are put on thread 0 together, with a start time other than 0 so
            // that its clearing can be seen. The ticks after turns 2 and 3 take the frame wait
            // from 9 to 7 before the close at turn 4.
            aiWaitMs[0] = 5000;
            adwWaitStart[0] = 1;
            aiWaitFrames[0] = 9;
            HlKeyDown(VK_CONTROL);
        }
        if (i == 4) HlPost(PMSG_CLOSE);
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(aiWaitMs[0], 0);
    EXPECT_EQ(adwWaitStart[0], 0u);
    EXPECT_EQ(aiWaitFrames[0], 7) << "a frame wait goes on counting, one a tick";
    EXPECT_EQ(bTypeAllNow, 1);
}

TEST_F(Run, SkipButtonEndsOnAClickAndHidesTheLitButton) {
    int32_t iSkipAfter = -1;
    int iAlphaAfter = -1;
    uint8_t bTypeAllAfter = 0;
    g_hl.fnIdle = [&](int i) {
        if (i == 3) {
            *VarInt32Cell(1017) = 1;
            LayerLoad("", 140, 40);
            LayerAt(140, 40)->sAlpha = 256;
            // Cleared so that the 1 read at turn 5 can only come from the ticks in between.
            bTypeAllNow = 0;
        }
        if (i == 5) {
            // Lit for two ticks: everything queued is typed at once.
            bTypeAllAfter = bTypeAllNow;
            EXPECT_EQ(*VarInt32Cell(1017), 1);
            // Set after the check that the skip is still on; the tick between turns 5 and 6 must
            // use the click, clear cell 1017 and make the layer transparent.
            bLeftClick = 1;
        }
        if (i == 6) {
            iSkipAfter = *VarInt32Cell(1017);
            iAlphaAfter = LayerAt(140, 40)->sAlpha;
            HlPost(PMSG_CLOSE);
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(bTypeAllAfter, 1);
    EXPECT_EQ(iSkipAfter, 0);
    EXPECT_EQ(iAlphaAfter, 0);
}

TEST_F(Run, NothingIsPresentedOverTheFullWindowMovie) {
    int iPresentsBefore = -1, iPresentsAfter = -1;
    // Starts at 1, so the final check for 0 fails if turn 5 is never reached.
    uint8_t bRedrawAfter = 1;
    g_hl.fnIdle = [&](int i) {
        if (i == 3) {
            cMovieState = 1;
            bRedraw = 1;
            // Counted once the movie state and the redraw request are set; the ticks after turns 3
            // and 4 must leave the count alone and still clear the request.
            iPresentsBefore = g_hl.iPresentCount;
        }
        if (i == 5) {
            iPresentsAfter = g_hl.iPresentCount;
            bRedrawAfter = bRedraw;
            cMovieState = 0;
            HlPost(PMSG_CLOSE);
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iPresentsAfter, iPresentsBefore);
    EXPECT_EQ(bRedrawAfter, 0) << "the redraw request is dropped";
}
