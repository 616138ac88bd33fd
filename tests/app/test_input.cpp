// The window procedure's input values, the key poll and the close box.
#include <gtest/gtest.h>

#include "app/frame_tick.h"
#include "app/input.h"
#include "app/sys.h"
#include "base/config.h"
#include "display/display.h"
#include "movie/movie.h"
#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "platform/plat_msgbox.h"
#include "platform/plat_window.h"
#include "support/app_state.h"

// Drives WndMainProc and InputPoll on the headless platform and checks the input globals they
// leave behind. Mouse, wheel and system messages go straight in through Send, while held keys are
// set with HlKeyDown and HlKeyUp and seen by the next InputPoll. Send skips the queue, so a
// message that the procedure posts takes effect after Pump. Answers to the close question go into
// g_hl.aBoxAnswers before the message that opens the box. SetUp makes the app active, because keys
// are ignored otherwise.
class Input : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        iScreenWidth = 640;
        iScreenHeight = 480;
        // The frame takes 6 x 25, so 646 x 505 gives a client area of 640 x 480.
        hMainWnd = PlatCreateWindow("t", WndMainProc, 0, 0, 646, 505, PWS_CAPTION);
        bAppActive = 1;
    }
    int64_t Send(uint32_t uMsg, uint64_t wParam = 0, int64_t lParam = 0) {
        return WndMainProc(hMainWnd, uMsg, wParam, lParam);
    }
    // Dispatches what the procedure posted (the close request of Escape).
    void Pump() {
        PLATMSG msg;
        g_hl.fnIdle = nullptr;
        while (PlatPeekMessage(&msg, true)) PlatDispatchMessage(&msg);
    }
};

TEST_F(Input, ClickCountsOnThePress) {
    Send(PMSG_LBUTTONDOWN);
    Send(PMSG_LBUTTONUP);
    EXPECT_EQ(bLeftClick, 1);
    EXPECT_EQ(bMouseActivity, 1);
    bLeftClick = 0;
    bMouseActivity = 0;
    Send(PMSG_LBUTTONUP);
    EXPECT_EQ(bLeftClick, 0) << "a release alone is no click";
    EXPECT_EQ(bMouseActivity, 1);
    Send(PMSG_RBUTTONDOWN);
    EXPECT_EQ(bRightClick, 1);
}

TEST_F(Input, MouseDisabledIgnoresButtonsButNotWheelOrMiddle) {
    bMouseEnabled = 0;
    Send(PMSG_LBUTTONDOWN);
    Send(PMSG_MOUSEMOVE, 0, 10 | (20 << 16));
    EXPECT_EQ(bLeftClick, 0);
    EXPECT_EQ(bMouseActivity, 0);
    EXPECT_EQ(iMouseX, 0);
    // The turn is the signed high word: -120 becomes 0xFF88 there and counts as -1 in iWheel.
    Send(PMSG_MOUSEWHEEL, (uint64_t)(uint16_t)-120 << 16);
    EXPECT_EQ(iWheel, -1);
    Send(PMSG_MBUTTONDOWN);
    EXPECT_EQ(iMiddleClick, 1);
}

TEST_F(Input, MousePositionIsTheUnsignedHalves) {
    // All bits of the y half are set; read as signed it would come out as -1 instead of 65535.
    Send(PMSG_MOUSEMOVE, 0, 0x0123 | (0xFFFF << 16));
    EXPECT_EQ(iMouseX, 0x123);
    EXPECT_EQ(iMouseY, 0xFFFF);
}

TEST_F(Input, WheelTowardsThePlayerDecidesForOneFrame) {
    bMouseEnabled = 0;
    Send(PMSG_MOUSEWHEEL, (uint64_t)(uint16_t)-120 << 16);
    InputPoll();
    EXPECT_EQ(bInputDecide, 1);
    SysFrameTick();  // the tick clears the per-frame values at its end
    InputPoll();
    EXPECT_EQ(bInputDecide, 0);
    Send(PMSG_MOUSEWHEEL, (uint64_t)120 << 16);
    EXPECT_EQ(iWheel, 1);
    InputPoll();
    EXPECT_EQ(bInputDecide, 0) << "a turn away only sets the wheel value";
}

TEST_F(Input, HeldReturnActsOnce) {
    HlKeyDown(VK_RETURN);
    InputPoll();
    ASSERT_EQ(bInputDecide, 1);
    // The consumer acts and latches.
    ASSERT_EQ(bHeldDecide, 0);
    // bInputDecide follows the key and stays 1 while it is down. bHeldDecide is what marks the
    // press as used, and a poll that finds the key up clears it.
    bHeldDecide = 1;
    abKeyInput[KEYIN_DECIDE] = 0;
    InputPoll();  // still down
    EXPECT_EQ(bInputDecide, 1);
    EXPECT_EQ(bHeldDecide, 1) << "no new decide while held";
    HlKeyUp(VK_RETURN);
    abKeyInput[KEYIN_DECIDE] = 0;
    InputPoll();
    EXPECT_EQ(bInputDecide, 0);
    EXPECT_EQ(bHeldDecide, 0) << "released and polled up: the latch clears";
}

TEST_F(Input, KeysAreNotPolledWhileInactiveDisabledOrAfterFallback) {
    struct Case {
        int bActive;
        uint8_t bKeyboard, bPressed;
        uint8_t bExpect;
    };
    for (Case c : {Case{1, 1, 1, 1}, Case{0, 1, 1, 0}, Case{1, 0, 1, 0}, Case{1, 1, 0, 0}}) {
        abKeyInput[KEYIN_DECIDE] = 0;
        bAppActive = c.bActive;
        bKeyboardEnabled = c.bKeyboard;
        bKeyPressed = c.bPressed;
        HlKeyDown(VK_NUMPAD6);
        HlKeyDown(VK_RETURN);
        InputPoll();
        EXPECT_EQ(bInputDecide, c.bExpect);
        EXPECT_EQ(abInput[KEYIN_RIGHT], c.bExpect);
        HlKeyUp(VK_NUMPAD6);
        HlKeyUp(VK_RETURN);
        // Reading the key state uses up a press that a case with polling off has not read, so it
        // can't show up in the next case.
        PlatGetAsyncKeyState(VK_RETURN);
        PlatGetAsyncKeyState(VK_NUMPAD6);
        abKeyInput[KEYIN_RIGHT] = 0;
    }
}

TEST_F(Input, EscapeAsksEvenWithTheKeyboardDisabled_NoDoesNotLeakReturn) {
    bKeyboardEnabled = 0;
    g_hl.aBoxAnswers = {PID_NO};
    Send(PMSG_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(bKeyActivity, 0);
    Pump();
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, "終了します。よろしいですか？");
    EXPECT_EQ(g_hl.aBoxes[0].sCaption, "QO-RIM");
    EXPECT_EQ(g_hl.aBoxes[0].dwFlags, (uint32_t)(PMB_YESNO | PMB_ICONINFORMATION));
    EXPECT_TRUE(PlatIsWindow(hMainWnd)) << "No keeps the game";

    // With the keyboard on, the Return that answered No must not decide.
    bKeyboardEnabled = 1;
    g_hl.aBoxAnswers = {PID_NO};
    HlKeyDown(VK_RETURN);
    Send(PMSG_CLOSE);
    // The close box sets both latches, so a key still down from the answer counts as already used.
    EXPECT_EQ(bHeldDecide, 1);
    EXPECT_EQ(bHeldCancel, 1);
    InputPoll();
    EXPECT_EQ(bInputDecide, 1);
    EXPECT_EQ(bHeldDecide, 1) << "the latch stays while Return is down";
}

TEST_F(Input, CloseYesDestroysAndQuits) {
    g_hl.aBoxAnswers = {PID_YES};
    Send(PMSG_CLOSE);
    EXPECT_FALSE(PlatIsWindow(hMainWnd));
    ASSERT_FALSE(g_hl.aQueue.empty());
    EXPECT_EQ(g_hl.aQueue.back().uMsg, (uint32_t)PMSG_QUIT);
    EXPECT_EQ(bReleaseDone, 1);
}

TEST_F(Input, CloseWhileClosingAsksNothing) {
    bClosing = 1;
    Send(PMSG_CLOSE);
    EXPECT_TRUE(g_hl.aBoxes.empty());
    EXPECT_FALSE(PlatIsWindow(hMainWnd));
}

TEST_F(Input, CloseShowsAHiddenCursor) {
    PlatShowCursor(false);
    bCursorShown = 0;
    bHideTimerOn = 1;
    // The cursor display is a counter, so the handler has to raise it exactly once to undo the
    // single hide above.
    int iBefore = g_hl.iCursorCounter;
    g_hl.aBoxAnswers = {PID_NO};
    Send(PMSG_CLOSE);
    EXPECT_EQ(g_hl.iCursorCounter, iBefore + 1);
    EXPECT_EQ(bCursorShown, 1);
    EXPECT_EQ(bHideTimerOn, 0);
}

TEST_F(Input, SizeMessageRestoresTheClientSize) {
    // The window's client area came out 600 x 450: the edges move back.
    PlatMoveWindow(hMainWnd, 10, 20, 606, 475, true);
    PLATRECT rc;
    PlatGetClientRect(hMainWnd, &rc);
    EXPECT_EQ(rc.right, 640);
    EXPECT_EQ(rc.bottom, 480);
    PlatGetWindowRect(hMainWnd, &rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 20);

    // In full screen the correction is skipped.
    bFullScreen = 1;
    g_hl.aWindowCalls.clear();
    Send(PMSG_SIZE, 0, 100 | (100 << 16));
    EXPECT_TRUE(g_hl.aWindowCalls.empty());
}

TEST_F(Input, PaintRequestsAWholeScreenRedraw) {
    Send(PMSG_PAINT);
    EXPECT_EQ(bRedraw, 1);
    EXPECT_EQ(rcPending.left, 0);
    EXPECT_EQ(rcPending.right, 640);
    EXPECT_EQ(rcPending.top, 0);
    EXPECT_EQ(rcPending.bottom, 480);
}

TEST_F(Input, DisplayDepthChangeFallsBackToGdi) {
    // iDesktopBits is the depth the engine remembers, g_hl.iDesktopBits the one the platform
    // reports. The first message just clears the ignore flag; the second finds 32 against 16 and
    // drops DirectDraw and Direct3D.
    iDesktopBits = 32;
    g_hl.iDesktopBits = 16;
    bIgnoreDisplayChange = 1;
    Send(PMSG_DISPLAYCHANGE);
    EXPECT_EQ(bUseDirectDraw, 1) << "the switch's own notification is ignored once";
    EXPECT_EQ(bIgnoreDisplayChange, 0);
    Send(PMSG_DISPLAYCHANGE);
    EXPECT_EQ(bUseDirectDraw, 0);
    EXPECT_EQ(bUseDirect3D, 0);
    EXPECT_EQ(iDesktopBits, 16);
    EXPECT_EQ(iBitsPerPixel, 16);
    EXPECT_TRUE(g_hl.aBoxes.empty());
    EXPECT_TRUE(PlatIsWindow(hMainWnd));
}

TEST_F(Input, ActivationFlushesKeys) {
    // Pressed and released with no poll in between, so the press is still pending in the key
    // state. The switch away and back has to use it up, or the poll would decide.
    HlKeyDown(VK_RETURN);
    HlKeyUp(VK_RETURN);
    Send(PMSG_ACTIVATEAPP, 0);
    EXPECT_EQ(bAppActive, 0);
    Send(PMSG_ACTIVATEAPP, 1);
    EXPECT_EQ(bAppActive, 1);
    InputPoll();
    EXPECT_EQ(bInputDecide, 0) << "the press made while inactive is forgotten";
}

TEST_F(Input, KeyDownWhileInactiveIsIgnored) {
    bAppActive = 0;
    bKeyPressed = 0;
    // While the app is active the same key leads to the close question.
    Send(PMSG_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(bKeyPressed, 0);
    EXPECT_TRUE(g_hl.aQueue.empty());
}

TEST_F(Input, MovieEndCountsAsClick) {
    // Both parts must match: wParam names the movie window and lParam the event, and 525 is the
    // value that counts as a click.
    hMovieWnd = 7;
    Send(PMSG_MOVIENOTIFY, 3, 525);
    EXPECT_EQ(bLeftClick, 0) << "another window's notification";
    Send(PMSG_MOVIENOTIFY, 7, 524);
    EXPECT_EQ(bLeftClick, 0);
    Send(PMSG_MOVIENOTIFY, 7, 525);
    EXPECT_EQ(bLeftClick, 1);
}
