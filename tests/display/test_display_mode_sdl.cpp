// The display-mode calls of the SDL backend under the dummy video driver:
// the desktop's mode and the game's size are the only modes, a change is
// the scaled full screen, and there are no other windows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/plat_display.h"
#include "platform/plat_window.h"
#include "platform/sdl/sdl_private.h"

namespace {

// Calls the platform layer's display functions directly on a real SDL window and checks both their
// answers and SDL's own window flags. SetUp picks the dummy driver, creates the window and reads
// the desktop mode that the tests compare with; TearDown destroys the window and empties the
// message queue for the next test.
const int kGameW = 64;
const int kGameH = 48;

int64_t NoProc(PLATWND, uint32_t, uint64_t, int64_t) { return 0; }

class SdlDisplayMode : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the window is created, since SDL reads the variable when its video
        // starts. The 1 replaces a value already set.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        hwnd = PlatCreateWindow("test", NoProc, 10, 20, kGameW, kGameH, PWS_CAPTION | PWS_SYSMENU);
        ASSERT_NE(hwnd, 0u);
        PlatGetDesktop(&wDesk, &hDesk, &bitsDesk);
    }
    void TearDown() override {
        if (PlatIsWindow(hwnd)) PlatDestroyWindow(hwnd);
        // Drains what the window left behind, so that no message of one test reaches the next.
        PLATMSG msg;
        while (PlatPeekMessage(&msg, true)) {
        }
    }
    PLATWND hwnd = 0;
    int wDesk = 0, hDesk = 0, bitsDesk = 0;
};

// Index 0 is the desktop and 1 the game's size at the desktop's depth. 2 and -1 lie just outside
// the list and are refused.
TEST_F(SdlDisplayMode, TheDesktopModeAndTheGameSize) {
    PLATDISPMODE m;
    ASSERT_TRUE(PlatEnumDisplayMode(0, &m));
    EXPECT_EQ(m.iWidth, wDesk);
    EXPECT_EQ(m.iHeight, hDesk);
    EXPECT_EQ(m.iBits, bitsDesk);
    ASSERT_TRUE(PlatEnumDisplayMode(1, &m));
    EXPECT_EQ(m.iWidth, kGameW);
    EXPECT_EQ(m.iHeight, kGameH);
    EXPECT_EQ(m.iBits, bitsDesk);
    EXPECT_FALSE(PlatEnumDisplayMode(2, &m));
    EXPECT_FALSE(PlatEnumDisplayMode(-1, &m));
}

TEST_F(SdlDisplayMode, AChangeIsTheScaledFullScreenAndTheRestoreEndsIt) {
    // The right size with the wrong depth: 16 on a 32-bit desktop, 32 on a 16-bit one. Depth alone
    // is enough for a refusal.
    PLATDISPMODE bad{kGameW, kGameH, bitsDesk == 16 ? 32 : 16};
    EXPECT_FALSE(PlatChangeDisplayMode(hwnd, &bad)) << "not a listed mode";
    EXPECT_FALSE(g_sdl.bFullScreen);
    PLATDISPMODE game{kGameW, kGameH, bitsDesk};
    ASSERT_TRUE(PlatChangeDisplayMode(hwnd, &game));
    EXPECT_TRUE(g_sdl.bFullScreen);
    EXPECT_NE(SDL_GetWindowFlags(g_sdl.pWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    PLATRECT rc;
    // The client area stays 64 x 48 in full screen, so callers go on working in game pixels.
    PlatGetClientRect(hwnd, &rc);
    EXPECT_EQ(rc.right, kGameW);
    EXPECT_EQ(rc.bottom, kGameH);
    PlatRestoreDisplayMode(hwnd);
    EXPECT_FALSE(g_sdl.bFullScreen);
    // The constant is a mask of more than one bit; comparing with 0 demands that all of them are
    // gone.
    EXPECT_EQ(SDL_GetWindowFlags(g_sdl.pWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

// The dummy driver draws no frame, so only the move shows.
TEST_F(SdlDisplayMode, ApplyingTheStyleMovesTheWindowAndKeepsItsSize) {
    // The style is only set here; the next call applies it and moves the window to the given
    // position.
    PlatSetWindowStyle(hwnd, PWS_SYSMENU);
    PlatApplyWindowStyle(hwnd, 0, 0);
    PLATRECT rc;
    PlatGetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, kGameW);
    EXPECT_EQ(rc.bottom, kGameH);
    PlatSetWindowStyle(hwnd, PWS_POPUP | PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX);
    PlatApplyWindowStyle(hwnd, 5, 6);
    PlatGetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.top, 6);
    EXPECT_EQ(rc.right, 5 + kGameW);
}

// lParam carries the address of the caller's counter. Returning true asks for the next window.
bool CountWindow(PLATWND, intptr_t lParam) {
    ++*(int*)lParam;
    return true;
}

// Even the test's own window is not enumerated, and its placement can be neither read nor set,
// although the handle is valid and the length filled in.
TEST_F(SdlDisplayMode, NoOtherWindowsToPlace) {
    int n = 0;
    PlatEnumWindows(CountWindow, (intptr_t)&n);
    EXPECT_EQ(n, 0);
    PLATPLACEMENT wp{};
    wp.uLength = PLATPLACEMENT_SIZE;
    EXPECT_FALSE(PlatGetWindowPlacement(hwnd, &wp));
    EXPECT_FALSE(PlatSetWindowPlacement(hwnd, &wp));
}

}  // namespace
