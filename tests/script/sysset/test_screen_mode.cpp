// The screen-mode command: the window title, and the switch between a
// window and full screen (the scaled full screen of the headless backend).
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "display/display.h"
#include "platform/headless/headless.h"
#include "platform/plat_window.h"
#include "script/sys_cmd.h"
#include "sysset_fixture.h"

namespace {

// The whole box text with its command prefix, since the boxes are compared for equality.
#define FULL_SIZES                                                                                                                     \
    "SCREENMODE[FULLSCREEN]\n\nフルスクリーンに設定するには、ウィンドウサイズが\n640x480, 800x600, 1024x768, " \
    "1280x1024 である必要があります。"
// The same style bits the fixture creates its window with, so a return from full screen can be
// checked by equality.
#define WINDOW_STYLE (PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX)

// Scenario texts are UTF-8; narrow literals here are Shift-JIS.
std::string U8(const char8_t* sz) { return reinterpret_cast<const char*>(sz); }

TEST_F(SysSetTest, TitleGoesToTheWindowOnly) {
    ASSERT_TRUE(Run(U8(u8"    SCREENMODE TITLE=\"第二章 @01000+1\"")));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(g_hl.sTitle, "第二章 @01000+1") << "the text as written, not evaluated";
    EXPECT_STREQ(szWindowTitle, "Sample") << "the configured title stays";
    EXPECT_EQ(bFullScreen, 0);
    EXPECT_EQ(bRedraw, 0);
}

// The limit is 255 bytes, and a Shift-JIS kana takes two. After 253 letters the kana ends exactly
// at 255 and stays; after 254 it would end at 256, so it goes whole and 254 bytes remain, not 255
// with half a character.
TEST_F(SysSetTest, LongTitlesAreCutBeforeAWholeCharacter) {
    struct Case {
        std::string sIn, sOut;
    };
    const std::string a253(253, 'a'), a254(254, 'a'), a255(255, 'a');
    const Case aCases[] = {
        {a255, a255},
        {a255 + "b", a255},
        {a253 + "あ", a253 + "あ"},
        {a254 + "あ", a254},
        {a254 + "あい", a254},
        {std::string(300, 'x'), std::string(255, 'x')},
        {"", ""},
    };
    for (const Case& c : aCases) {
        // CutWindowTitle shortens the text in place, so it needs a writable copy.
        char sz[1024];
        strcpy(sz, c.sIn.c_str());
        CutWindowTitle(sz);
        EXPECT_EQ(std::string(sz), c.sOut) << c.sIn.size() << " bytes";
    }
    // The same through the command.
    ASSERT_TRUE(Run("    SCREENMODE TITLE=\"" + a254 + U8(u8"あ\"")));
    // The kana is three bytes in the UTF-8 scenario, yet the cut falls where it does for the
    // two-byte form.
    EXPECT_EQ(g_hl.sTitle, a254);
}

struct SIZECASE {
    int w, h;
    bool bRefused;
};

// Width and height must match as a pair: 800x480 and 640x600 are refused although each number
// occurs in an accepted size.
TEST_F(SysSetTest, FullScreenOnlyForTheFourSizes) {
    const SIZECASE aCases[] = {
        {640, 480, false}, {800, 600, false}, {1024, 768, false}, {1280, 1024, false},
        {1152, 864, true}, {1280, 960, true}, {800, 480, true},   {640, 600, true},
    };
    for (const SIZECASE& c : aCases) {
        SetUp();
        // Set before Start, which reads the desktop size to place the window. 1600x1200 is larger
        // than every size tested.
        g_hl.iDesktopWidth = 1600;
        g_hl.iDesktopHeight = 1200;
        ASSERT_TRUE(Start("    SCREENMODE FULLSCREEN=1", c.w, c.h));
        // The order is left, right, top, bottom. Four different numbers make a swapped or missed
        // field show, and the empty rcPending proves that the command filled it.
        rcPresented = DISPRECT{10, 300, 20, 200};
        rcPending = DISPRECT{0, 0, 0, 0};
        Step();
        std::string sSize = std::to_string(c.w) + "x" + std::to_string(c.h);
        if (c.bRefused) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{FULL_SIZES}) << sSize;
            // A size that cannot go full screen ends the game, unlike a refusal by the host, which
            // leaves bQuitRequest at 0.
            EXPECT_EQ(bQuitRequest, 1) << sSize;
            EXPECT_EQ(bFullScreen, 0) << sSize;
            EXPECT_EQ(bRedraw, 0) << sSize;
            EXPECT_TRUE(g_hl.aWindowCalls.empty()) << sSize << ": the display is left alone";
        } else {
            EXPECT_TRUE(Boxes().empty()) << sSize;
            EXPECT_EQ(bFullScreen, 1) << sSize;
            EXPECT_TRUE(g_hl.bFullScreen) << sSize;
            EXPECT_TRUE(Called("mode " + std::to_string(c.w) + " " + std::to_string(c.h) + " 32")) << sSize;
            EXPECT_EQ(bRedraw, 1) << sSize;
            EXPECT_EQ(rcPending.left, 10);
            EXPECT_EQ(rcPending.right, 300);
            EXPECT_EQ(rcPending.top, 20);
            EXPECT_EQ(rcPending.bottom, 200) << sSize << ": the last presented area again";
        }
        TearDown();
    }
}

// Run plays the first command, and each Step goes on to the next WAIT. The fourth command stops at
// the WAIT that Start appends, so every switch is followed by its own checks.
TEST_F(SysSetTest, ThereAndBackAgain) {
    ASSERT_TRUE(
        Run("    SCREENMODE FULLSCREEN=1\n    WAIT FRAMES=1\n    SCREENMODE FULLSCREEN=1\n"
            "    WAIT FRAMES=1\n    SCREENMODE FULLSCREEN=0\n    WAIT FRAMES=1\n    SCREENMODE FULLSCREEN=0"));
    ASSERT_EQ(bFullScreen, 1);
    EXPECT_EQ(g_hl.dwStyle & WINDOW_STYLE, 0u);

    // Already full screen: nothing at all.
    g_hl.aWindowCalls.clear();
    // The first switch left a redraw request behind; without this reset the check below could not
    // tell whether the repeated command made one.
    bRedraw = 0;
    Step();
    EXPECT_TRUE(g_hl.aWindowCalls.empty());
    EXPECT_EQ(bRedraw, 0);

    // Back to a window at the top left, with its caption.
    rcPresented = DISPRECT{0, 640, 0, 480};
    Step();
    EXPECT_EQ(bFullScreen, 0);
    EXPECT_FALSE(g_hl.bFullScreen);
    EXPECT_EQ(g_hl.dwStyle, (uint32_t)WINDOW_STYLE);
    EXPECT_EQ(g_hl.rcWindow.left, 0);
    EXPECT_EQ(g_hl.rcWindow.top, 0);
    EXPECT_EQ(bRedraw, 1);
    EXPECT_EQ(rcPending.right, 640);

    // Already a window: nothing.
    g_hl.aWindowCalls.clear();
    bRedraw = 0;
    Step();
    EXPECT_TRUE(g_hl.aWindowCalls.empty());
    EXPECT_EQ(bRedraw, 0);
    EXPECT_TRUE(Boxes().empty());
}

// The host refuses: the switch reports it, and the game stays a window.
TEST_F(SysSetTest, ARefusedSwitchLeavesTheGameInItsWindow) {
    // Must be set before Step, where the switch is tried.
    g_hl.bFullScreenFails = true;
    ASSERT_TRUE(Start("    SCREENMODE FULLSCREEN=1"));
    // Taken after Start, because the window does not exist before it.
    PLATRECT rcBefore = g_hl.rcWindow;
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"フルスクリーンに変更できません。"});
    EXPECT_EQ(bQuitRequest, 0);
    EXPECT_EQ(bFullScreen, 0);
    EXPECT_EQ(g_hl.dwStyle, (uint32_t)WINDOW_STYLE);
    EXPECT_EQ(g_hl.rcWindow.left, rcBefore.left);
    EXPECT_EQ(g_hl.rcWindow.top, rcBefore.top);
    EXPECT_EQ(g_hl.rcWindow.right, rcBefore.right);
    EXPECT_EQ(g_hl.rcWindow.bottom, rcBefore.bottom);
    // The failed attempt still asks for a redraw, though style and position are as before.
    EXPECT_EQ(bRedraw, 1);
}

}  // namespace
