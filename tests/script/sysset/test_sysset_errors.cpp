// Every range error of the four commands: its exact message naming the
// command and the parameter, the quit request, and nothing applied, not even
// the values decoded before the bad one.
#include "base/frame_clock.h"
#include "base/input.h"
#include "base/sys.h"
#include "display/display.h"
#include "platform/headless/headless.h"
#include "script/sys_cmd.h"
#include "sysset_fixture.h"

namespace {

// Message tails shared by several cases. The command and parameter in front of them are joined on
// by literal concatenation.
#define FRAMES "設定できるフレーム値は 1 ～ 256 です。"
#define R01 "設定できる値は 0 ～ 1 です。"

struct ERRCASE {
    const char* szLine;
    const char* szBox;
};

// What every command may change, to see that nothing did.
struct SETTINGSNAP {
    int iFrameRate, iTickCount, iCursorHideDelay, iCursorCounter;
    uint8_t bFrameSkip, bKeyboardEnabled, bPadEnabled, bMouseEnabled, bCursorShown, bCursorAutoHide, bFullScreen,
        bRedraw;
    std::string sTitle;
    // Compares every member, so a field added here is checked without further code, but Snap must
    // then fill it too.
    bool operator==(const SETTINGSNAP&) const = default;
};

// The values are matched to the members by position, so their order must follow the declaration.
SETTINGSNAP Snap() {
    return SETTINGSNAP{iFrameRate,       iTickCount,  iCursorHideDelay, g_hl.iCursorCounter, bFrameSkip,
                       bKeyboardEnabled, bPadEnabled, bMouseEnabled,    bCursorShown,        bCursorAutoHide,
                       bFullScreen,      bRedraw,     g_hl.sTitle};
}

TEST_F(SysSetTest, EveryRangeErrorNamesItsCommandAndParameter) {
    // Operands are checked before they are applied: FPS+=257 is refused for the 257 itself, and
    // FPS/=0 gets the range message. In FPS=30, SKIP=2 the good rate must not stick either. The
    // INPUTMODE texts have no blank line after the bracket, and the comparison is exact.
    const ERRCASE aCases[] = {
        {"FRAMERATE FPS=0", "FRAMERATE[FPS]\n\n" FRAMES},
        {"FRAMERATE FPS=257", "FRAMERATE[FPS]\n\n" FRAMES},
        {"FRAMERATE FPS+=257", "FRAMERATE[FPS]\n\n" FRAMES},
        {"FRAMERATE FPS/=0", "FRAMERATE[FPS]\n\n" FRAMES},
        {"FRAMERATE SKIP=0, FPS=-1", "FRAMERATE[FPS]\n\n" FRAMES},
        {"FRAMERATE FPS=30, SKIP=2", "FRAMERATE[SKIP]\n\n" R01},
        {"FRAMERATE SKIP=-1", "FRAMERATE[SKIP]\n\n" R01},
        {"INPUTMODE KEYBOARD=2", "INPUTMODE[KEYBOARD]設定できるキーボード入力モードは 0 ～ 1 です。"},
        {"INPUTMODE KEYBOARD=0, PAD=-1", "INPUTMODE[PAD]設定できるゲームパッド入力モードは 0 ～ 1 です。"},
        {"INPUTMODE KEYBOARD=0, MOUSE=2", "INPUTMODE[MOUSE]設定できるマウス入力モードは 0 ～ 1 です。"},
        {"MOUSECURSOR MODE=3", "MOUSECURSOR[MODE]\n\n設定できるマウス表示モードは 0 ～ 2 です。"},
        {"MOUSECURSOR MODE=-1", "MOUSECURSOR[MODE]\n\n設定できるマウス表示モードは 0 ～ 2 です。"},
        {"MOUSECURSOR MODE=0, HIDEMS=-1", "MOUSECURSOR[HIDEMS]\n\n設定できるタイム値は 正の数 です。"},
        {"SCREENMODE TITLE=\"t\", FULLSCREEN=2", "SCREENMODE[FULLSCREEN]\n\n" R01},
        {"SCREENMODE FULLSCREEN=-1", "SCREENMODE[FULLSCREEN]\n\n" R01},
        // An earlier bad record stops the run although a later one is good.
        {"MOUSECURSOR MODE=5, MODE=2", "MOUSECURSOR[MODE]\n\n設定できるマウス表示モードは 0 ～ 2 です。"},
    };
    for (const ERRCASE& c : aCases) {
        SetUp();
        ASSERT_TRUE(Start(std::string("    ") + c.szLine));
        // A value other than 0, because an accepted rate restarts the counters: a refused command
        // that still did so would turn 9 into 0 and fail the comparison.
        iTickCount = 9;
        SETTINGSNAP before = Snap();
        Step();
        // Exactly one box is expected, so a second error from a later record would fail here.
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.szBox}) << c.szLine;
        EXPECT_EQ(bQuitRequest, 1) << c.szLine;
        EXPECT_TRUE(Snap() == before) << c.szLine << ": a setting changed";
        // The title is a window call as well, so this covers TITLE="t" ahead of the bad
        // FULLSCREEN.
        EXPECT_TRUE(g_hl.aWindowCalls.empty()) << c.szLine;
        TearDown();
    }
}

// Values at the edges of each range are accepted.
TEST_F(SysSetTest, RangeEdgesAreAccepted) {
    // Both ends of each range appear; 2147483647 is the largest signed 32-bit number, as HIDEMS
    // has no upper limit of its own.
    const char* aszLines[] = {
        "FRAMERATE FPS=1, SKIP=0",
        "FRAMERATE FPS=256, SKIP=1",
        "INPUTMODE KEYBOARD=0, PAD=0, MOUSE=0",
        "INPUTMODE KEYBOARD=1, PAD=1, MOUSE=1",
        "MOUSECURSOR MODE=0, HIDEMS=0",
        "MOUSECURSOR MODE=2, HIDEMS=2147483647",
        "SCREENMODE FULLSCREEN=0",
    };
    for (const char* sz : aszLines) {
        // A fresh engine for each line, so that a box or quit request cannot come from the line
        // before.
        SetUp();
        ASSERT_TRUE(Run(std::string("    ") + sz));
        EXPECT_TRUE(Boxes().empty()) << sz;
        EXPECT_EQ(bQuitRequest, 0) << sz;
        TearDown();
    }
}

}  // namespace
