// The input-mode and mouse-cursor commands, seen through the headless
// backend's cursor count, and the frame tick's auto-hide that they drive.
#include <functional>

#include "base/frame_clock.h"
#include "base/input.h"
#include "base/sys.h"
#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "platform/plat_window.h"
#include "script/sys_cmd.h"
#include "sysset_fixture.h"

namespace {

// The cursor as the game left it: shown or hidden, and whether the
// auto-hide timer runs. The count follows bCursorShown.
struct CURSORSTATE {
    uint8_t bShown;
    uint8_t bTimerOn;
};

void SetCursor(CURSORSTATE st) {
    g_hl.iCursorCounter = st.bShown ? 0 : -1;
    bCursorShown = st.bShown;
    bHideTimerOn = st.bTimerOn;
}

struct INPUTCASE {
    const char* szArgs;
    uint8_t bMouseBefore;
    CURSORSTATE stBefore;
    uint8_t bKeyboard, bPad, bMouse, bShown;
};

TEST_F(SysSetTest, InputModeGatesDevicesAndShowsTheCursorWithTheMouse) {
    const INPUTCASE aCases[] = {
        {"KEYBOARD=0", 1, {1, 0}, 0, 0, 1, 1},
        {"PAD=1", 1, {1, 0}, 1, 1, 1, 1},
        // The mouse goes: a shown cursor is hidden.
        {"MOUSE=0", 1, {1, 0}, 1, 0, 0, 0},
        // Hidden already by the auto-hide: it stays so, no count changes.
        {"MOUSE=0", 1, {0, 1}, 1, 0, 0, 0},
        // The mouse comes back: the cursor shows.
        {"MOUSE=1", 0, {0, 1}, 1, 0, 1, 1},
        {"MOUSE=1", 0, {1, 0}, 1, 0, 1, 1},
        // No change of the mouse: the cursor is left alone.
        {"MOUSE=1", 1, {0, 1}, 1, 0, 1, 0},
        {"MOUSE=0", 0, {1, 0}, 1, 0, 0, 1},
        {"KEYBOARD=0, PAD=1, MOUSE=0", 1, {1, 0}, 0, 1, 0, 0},
    };
    for (const INPUTCASE& c : aCases) {
        SetUp();
        ASSERT_TRUE(Start(std::string("    INPUTMODE ") + c.szArgs));
        bMouseEnabled = c.bMouseBefore;
        SetCursor(c.stBefore);
        Step();
        ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
        EXPECT_EQ(bKeyboardEnabled, c.bKeyboard) << c.szArgs;
        EXPECT_EQ(bPadEnabled, c.bPad) << c.szArgs;
        EXPECT_EQ(bMouseEnabled, c.bMouse) << c.szArgs;
        EXPECT_EQ(bCursorShown, c.bShown) << c.szArgs;
        EXPECT_EQ(g_hl.iCursorCounter, c.bShown ? 0 : -1) << c.szArgs << ": the count follows bCursorShown";
        EXPECT_EQ(bHideTimerOn, c.stBefore.bTimerOn) << c.szArgs;
        TearDown();
    }
}

struct CURSORCASE {
    const char* szArgs;
    CURSORSTATE stBefore;
    uint8_t bShown, bTimerOn, bAutoHide;
};

TEST_F(SysSetTest, MouseCursorModes) {
    const CURSORCASE aCases[] = {
        {"MODE=0", {1, 1}, 0, 0, 0},
        {"MODE=0", {0, 0}, 0, 0, 0},
        // Automatic: a hidden cursor shows unless the timer hid it.
        {"MODE=1", {0, 0}, 1, 0, 1},
        {"MODE=1", {0, 1}, 0, 1, 1},
        {"MODE=1", {1, 0}, 1, 0, 1},
        {"MODE=1", {1, 1}, 1, 1, 1},
        {"MODE=2", {0, 1}, 1, 0, 0},
        {"MODE=2", {1, 1}, 1, 0, 0},
    };
    for (const CURSORCASE& c : aCases) {
        SetUp();
        ASSERT_TRUE(Start(std::string("    MOUSECURSOR ") + c.szArgs));
        SetCursor(c.stBefore);
        bCursorAutoHide = 1 - c.bAutoHide;
        Step();
        ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
        EXPECT_EQ(bCursorShown, c.bShown) << c.szArgs << " from " << (int)c.stBefore.bShown;
        EXPECT_EQ(g_hl.iCursorCounter, c.bShown ? 0 : -1) << c.szArgs;
        EXPECT_EQ(bHideTimerOn, c.bTimerOn) << c.szArgs;
        EXPECT_EQ(bCursorAutoHide, c.bAutoHide) << c.szArgs;
        EXPECT_EQ(iCursorHideDelay, 2500) << "no delay given";
        TearDown();
    }
}

TEST_F(SysSetTest, MouseCursorDelayAlone) {
    ASSERT_TRUE(Run("    MOUSECURSOR HIDEMS=0\n    WAIT FRAMES=1\n    MOUSECURSOR HIDEMS=40000"));
    EXPECT_EQ(iCursorHideDelay, 0);
    EXPECT_EQ(bCursorAutoHide, 1);
    EXPECT_EQ(g_hl.iCursorCounter, 0) << "the cursor is left as it was";
    Step();
    EXPECT_EQ(iCursorHideDelay, 40000);
}

// Whole runs: the cursor as the player sees it, frame by frame.
class CursorRun : public SysSetTest {
protected:
    // Plays script 1 with the fnIdle given; the cursor counter after each
    // idle turn is kept in aiCounter.
    void Play(const std::string& sScript, std::function<void(int)> fn) {
        std::string sErr;
        EngineConfigFields cfg;
        ASSERT_TRUE(WriteScenario({{1, sScript}}, &sErr, &cfg)) << sErr;
        g_hl.fnIdle = [this, fn](int i) {
            aiCounter.push_back(g_hl.iCursorCounter);
            fn(i);
        };
        EXPECT_EQ(RunWinMain("qs"), 0);
    }
    bool ShownAt(int i) const { return aiCounter.at((size_t)i) >= 0; }
    std::vector<int> aiCounter;
};

// 60 frames a second: a delay of 100 ms runs out about six ticks after the
// key press that starts it.
TEST_F(CursorRun, AutomaticModeHidesAfterAKeyAndTheDelayAndShowsOnAMove) {
    Play("    MOUSECURSOR MODE=1, HIDEMS=100\nloop:\n    WAIT FRAMES=1\n    GO loop\n", [](int i) {
        if (i == 10) HlPost(PMSG_KEYDOWN, VK_SPACE);
        if (i == 30) HlPost(PMSG_MOUSEMOVE, 0, 5 | (5 << 16));
        if (i == 40) HlPost(PMSG_CLOSE);
    });
    EXPECT_TRUE(ShownAt(10)) << "nothing happens without a key";
    EXPECT_TRUE(ShownAt(14)) << "not before the delay";
    EXPECT_FALSE(ShownAt(20));
    EXPECT_FALSE(ShownAt(30));
    EXPECT_TRUE(ShownAt(32)) << "a mouse move shows it";
    EXPECT_EQ(aiCounter.at(32), 0) << "one show for one hide";
}

TEST_F(CursorRun, ShownModeIgnoresKeysAndHiddenModeHidesAtOnce) {
    Play(
        "    MOUSECURSOR MODE=2, HIDEMS=0\n    WAIT FRAMES=20\n    MOUSECURSOR MODE=0\nloop:\n"
        "    WAIT FRAMES=1\n    GO loop\n",
        [](int i) {
            if (i == 5) HlPost(PMSG_KEYDOWN, VK_SPACE);
            if (i == 30) HlPost(PMSG_MOUSEMOVE, 0, 5 | (5 << 16));
            if (i == 35) HlPost(PMSG_CLOSE);
        });
    EXPECT_TRUE(ShownAt(15)) << "a key press starts no timer while the cursor is simply shown";
    EXPECT_FALSE(ShownAt(25));
    EXPECT_FALSE(ShownAt(33)) << "hidden for good: a move does not show it";
}

TEST_F(CursorRun, DisabledKeyboardAndMouseReachNothing) {
    int iClicks = 0, iDecides = 0;
    Play("    INPUTMODE KEYBOARD=0, MOUSE=0\nloop:\n    WAIT FRAMES=1\n    GO loop\n", [&](int i) {
        if (i >= 5 && (bLeftClick || bRightClick)) iClicks++;
        if (i >= 5 && bInputDecide) iDecides++;
        if (i == 5) {
            HlPost(PMSG_LBUTTONDOWN, 0, 5 | (5 << 16));
            HlPost(PMSG_RBUTTONDOWN, 0, 5 | (5 << 16));
            HlKeyDown(VK_RETURN);
            HlPost(PMSG_KEYDOWN, VK_RETURN);
        }
        if (i == 7) HlKeyUp(VK_RETURN);
        if (i == 10) HlPost(PMSG_CLOSE);
    });
    EXPECT_EQ(iClicks, 0);
    EXPECT_EQ(iDecides, 0);
    EXPECT_FALSE(ShownAt(8)) << "the cursor went with the mouse";
}

}  // namespace
