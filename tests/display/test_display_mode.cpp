// The display-mode switch on the headless backend: the full-screen sizes,
// the GDI mode choice and its faults, the return to a window, the other
// applications' placements, and the DirectDraw roads' failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input.h"
#include "base/config.h"
#include "base/sys.h"
#include "display/display.h"
#include "platform/headless/headless.h"
#include "platform/plat_window.h"
#include "support/app_state.h"

namespace {

// Drives DispApplyMode through the globals it reads, then checks those globals and what the
// headless backend recorded in g_hl: message boxes, window calls, style and rectangles. Start
// builds a windowed game on a known desktop, a test changes what it needs, and Apply sets the
// wanted state and makes the switch. Changes to the globals must come after Start, which sets them
// anew. The exact comparisons of boxes and calls count on the records being empty at the start of
// a case, so the looping tests run Start for every case.
#define WINDOW_STYLE (PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX)
#define SIZE_REFUSED "[エラー]\n\nフルスクリーン表示できるウィンドウサイズではありません。"
#define NO_MODE "フルスクリーンに変更できません。"
#define NO_COOP "協調レベルの設定ができませんでした。"
#define NO_RESTORE "スクリーン切替が出来ませんでした。"

// Takes a size but stores edges: Placement(100, 10, 300, 200) has left 100, right 400 and bottom
// 210, the numbers the restore test looks for.
PLATPLACEMENT Placement(int x, int y, int cx, int cy) {
    PLATPLACEMENT wp{};
    wp.uLength = PLATPLACEMENT_SIZE;
    wp.uShowCmd = 1;
    wp.rcNormalPosition = PLATRECT{x, y, x + cx, y + cy};
    return wp;
}

// The handle is also the left edge, so each window has a placement of its own and a restored one
// can be told apart. As built, the window meets every condition for being saved; a test then
// spoils one condition at a time.
HLOTHERWND Other(PLATWND hwnd, const char* szTitle = "Editor", const char* szClass = "Notepad") {
    return HLOTHERWND{hwnd, true, 0, szTitle, szClass, Placement((int)hwnd, 10, 300, 200), false};
}

class DisplayMode : public ::testing::Test {
protected:
    void SetUp() override { Start(640, 480); }
    // A game of the size in its window, centred on the 1920 x 1080 x 32
    // desktop, presenting through GDI.
    void Start(int w, int h) {
        AppResetState();
        iScreenWidth = w;
        iScreenHeight = h;
        iDesktopWidth = g_hl.iDesktopWidth;
        iDesktopHeight = g_hl.iDesktopHeight;
        iDesktopBits = g_hl.iDesktopBits;
        iBitsPerPixel = iDesktopBits;
        bUseDirectDraw = 0;
        bUseDirect3D = 0;
        bExclusiveMode = 0;
        iPlacementCount = 0;
        // The outer size adds 6 and 25 to the game size for the frame and caption: 640 x 480 makes
        // a 646 x 505 window at (640, 300).
        hMainWnd = PlatCreateWindow("t", WndMainProc, (1920 - w) / 2, (1080 - h) / 2, w + 6, h + 25, WINDOW_STYLE);
        rcWindowed = g_hl.rcWindow;
    }
    // DispApplyMode takes the wanted state from bFullScreen and may set it back when the switch
    // fails, so callers check both the returned value and the global afterwards.
    int Apply(uint8_t bFull) {
        bFullScreen = bFull;
        // Cleared first, so that the 1 expected below can only come from this call and not from an
        // earlier one.
        bIgnoreDisplayChange = 0;
        int r = DispApplyMode();
        EXPECT_EQ(bIgnoreDisplayChange, 1) << "every call ignores the notification it causes";
        return r;
    }
    // Comparing the whole list with a single text also proves that no second box was shown.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> a;
        for (const HLMSGBOX& b : g_hl.aBoxes) a.push_back(b.sText);
        return a;
    }
    // rfind with position 0 matches only at the start of the string, so "mode " finds "mode 640
    // 480 32" but not "restoremode".
    std::vector<std::string> Calls(const std::string& sPrefix) const {
        std::vector<std::string> a;
        for (const std::string& s : g_hl.aWindowCalls) {
            if (s.rfind(sPrefix, 0) == 0) a.push_back(s);
        }
        return a;
    }
    // The client area is the game size.
    void ExpectGameClient() const {
        PLATRECT rc;
        PlatGetClientRect(hMainWnd, &rc);
        EXPECT_EQ(rc.right, iScreenWidth);
        EXPECT_EQ(rc.bottom, iScreenHeight);
    }
    // The game is a window again where it was, with its caption.
    void ExpectWindowAsBefore() const {
        // Compares with the rcWindowed of the last Start. The size is checked only through the
        // client area.
        EXPECT_EQ(bFullScreen, 0);
        EXPECT_FALSE(g_hl.bFullScreen);
        EXPECT_EQ(g_hl.dwStyle, (uint32_t)WINDOW_STYLE);
        EXPECT_EQ(g_hl.rcWindow.left, rcWindowed.left);
        EXPECT_EQ(g_hl.rcWindow.top, rcWindowed.top);
        ExpectGameClient();
    }
    PLATRECT rcWindowed;
};

TEST_F(DisplayMode, TheFourSizesGoFullScreenOthersAreRefused) {
    struct Case {
        int w, h;
        bool bOk;
    };
    // The refused sizes mostly reuse an accepted width or height: 800 x 480 takes one from each of
    // two good sizes, and 1280 x 960 has a good width only. Width and height must therefore match
    // as a pair.
    for (Case c : {Case{640, 480, true}, Case{800, 600, true}, Case{1024, 768, true}, Case{1280, 1024, true},
                   Case{800, 480, false}, Case{1152, 864, false}, Case{1280, 960, false}, Case{1024, 600, false}}) {
        Start(c.w, c.h);
        std::string sSize = std::to_string(c.w) + "x" + std::to_string(c.h);
        int r = Apply(1);
        if (c.bOk) {
            EXPECT_EQ(r, 1) << sSize;
            EXPECT_TRUE(Boxes().empty()) << sSize;
            EXPECT_EQ(bFullScreen, 1);
            EXPECT_TRUE(g_hl.bFullScreen) << sSize;
            EXPECT_EQ(Calls("mode "),
                      std::vector<std::string>{"mode " + std::to_string(c.w) + " " + std::to_string(c.h) + " 32"});
            EXPECT_EQ(g_hl.dwStyle & WINDOW_STYLE, 0u) << sSize << ": no caption";
            EXPECT_EQ(g_hl.rcWindow.left, 0);
            EXPECT_EQ(g_hl.rcWindow.top, 0);
            EXPECT_EQ(g_hl.rcWindow.right - g_hl.rcWindow.left, c.w + 6) << "moved, not sized";
            // DirectDraw was tried first and is not there: GDI goes on.
            EXPECT_EQ(bUseDirectDraw, 0);
            EXPECT_EQ(bUseDirect3D, 0);
            EXPECT_EQ(bExclusiveMode, 0);
            EXPECT_EQ(bQuitRequest, 0);
        } else {
            EXPECT_EQ(r, 0) << sSize;
            EXPECT_EQ(Boxes(), std::vector<std::string>{SIZE_REFUSED}) << sSize;
            // A refused size asks the program to quit. A mode that cannot be set does not, as the
            // later tests show.
            EXPECT_EQ(bQuitRequest, 1) << sSize;
            EXPECT_EQ(bFullScreen, 0) << sSize;
            EXPECT_TRUE(Calls("mode ").empty());
            EXPECT_TRUE(Calls("frame ").empty()) << "the window is not touched";
            EXPECT_EQ(g_hl.dwStyle, (uint32_t)WINDOW_STYLE);
        }
    }
}

TEST_F(DisplayMode, GdiTakesTheFirstModeOfTheGameSizeAndDepth) {
    struct Case {
        const char* szName;
        std::vector<HLMODE> aModes;
        int iDesktopBits;
        const char* szModeCall;  // null: no change asked
        bool bOk;
    };
    // The mode list is searched in order for the game's size at iDesktopBits. In the second case
    // the 32-bit entry comes first, but the desktop depth is 16, so the entry after it is taken.
    // The last field of a mode makes the switch to it fail.
    const Case aCases[] = {
        {"match after others",
         {{640, 480, 16, false}, {800, 600, 32, false}, {640, 480, 32, false}},
         32,
         "mode 640 480 32",
         true},
        {"the desktop's depth, not the one held",
         {{640, 480, 32, false}, {640, 480, 16, false}},
         16,
         "mode 640 480 16",
         true},
        {"no mode of the size and depth", {{640, 480, 16, false}, {1024, 768, 32, false}}, 32, nullptr, false},
        {"no modes at all", {{0, 0, 0, false}}, 32, nullptr, false},
        {"the first match fails, a second is not tried",
         {{640, 480, 32, true}, {640, 480, 32, false}},
         32,
         "mode 640 480 32",
         false},
    };
    for (const Case& c : aCases) {
        Start(640, 480);
        g_hl.aModes = c.aModes;
        // Must follow Start, which copies the backend's own depth into this global.
        iDesktopBits = c.iDesktopBits;
        iBitsPerPixel = 24;  // stale: the switch takes the desktop's
        int r = Apply(1);
        EXPECT_EQ(r, c.bOk ? 1 : 0) << c.szName;
        std::vector<std::string> aWant;
        // With a null szModeCall the wanted list stays empty. The failing case still wants one
        // call, which shows that the mode was tried once and the equal one after it was left
        // alone.
        if (c.szModeCall) aWant.push_back(c.szModeCall);
        EXPECT_EQ(Calls("mode "), aWant) << c.szName;
        EXPECT_EQ(iBitsPerPixel, c.iDesktopBits) << c.szName;
        EXPECT_EQ(bQuitRequest, 0) << c.szName;
        if (c.bOk) {
            EXPECT_TRUE(Boxes().empty()) << c.szName;
            EXPECT_EQ(bFullScreen, 1) << c.szName;
        } else {
            EXPECT_EQ(Boxes(), std::vector<std::string>{NO_MODE}) << c.szName;
            ExpectWindowAsBefore();
        }
    }
}

TEST_F(DisplayMode, ARefusingHostLeavesTheGameInItsWindow) {
    g_hl.bFullScreenFails = true;
    EXPECT_EQ(Apply(1), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{NO_MODE});
    EXPECT_EQ(bQuitRequest, 0);
    ExpectWindowAsBefore();
}

TEST_F(DisplayMode, BackToAWindowAtTheTopLeftWithItsCaption) {
    ASSERT_EQ(Apply(1), 1);
    g_hl.aWindowCalls.clear();
    EXPECT_EQ(Apply(0), 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Calls("restoremode").size(), 1u);
    EXPECT_EQ(Calls("frame ").size(), 2u) << "the frame change is applied twice";
    EXPECT_FALSE(g_hl.bFullScreen);
    EXPECT_EQ(bFullScreen, 0);
    EXPECT_EQ(g_hl.dwStyle, (uint32_t)WINDOW_STYLE);
    // A successful return puts the window at the origin, not at rcWindowed, so
    // ExpectWindowAsBefore does not fit here.
    EXPECT_EQ(g_hl.rcWindow.left, 0);
    EXPECT_EQ(g_hl.rcWindow.top, 0);
    ExpectGameClient();
    EXPECT_EQ(bUseDirectDraw, 0);
}

// A start-up in full screen creates a popup; coming back adds the caption.
TEST_F(DisplayMode, APopupGetsItsCaptionOnTheWayBack) {
    PlatDestroyWindow(hMainWnd);
    // Already 640 + 6 by 480 + 25, so the client area comes out at the game size once the caption
    // is there. The popup bit stays set throughout; the caption bits are added to it.
    hMainWnd = PlatCreateWindow("t", WndMainProc, 0, 0, 646, 505, PWS_POPUP);
    ASSERT_EQ(Apply(1), 1);
    EXPECT_EQ(g_hl.dwStyle, (uint32_t)PWS_POPUP);
    ASSERT_EQ(Apply(0), 1);
    EXPECT_EQ(g_hl.dwStyle, (uint32_t)(PWS_POPUP | WINDOW_STYLE));
    ExpectGameClient();
}

TEST_F(DisplayMode, OtherWindowsGetTheirPlacementsBack) {
    HLOTHERWND aWindows[] = {
        Other(100),
        Other(101, "Program Manager", "Progman"),  // the desktop
        Other(102),                                // invisible
        Other(103),                                // owned
        Other(104, ""),                            // untitled
        Other(105),                                // its placement cannot be read
        Other(106, "Browser", "Chrome"),
    };
    // These three changes go by index and match the notes in the list above. Together with the
    // desktop and the untitled window they leave only 100 and 106 to be saved.
    aWindows[2].bVisible = false;
    aWindows[3].hwndOwner = 100;
    aWindows[5].bPlacementFails = true;
    g_hl.aOtherWindows.assign(std::begin(aWindows), std::end(aWindows));

    ASSERT_EQ(Apply(1), 1);
    ASSERT_EQ(iPlacementCount, 2);
    EXPECT_EQ(aPlacementSave[0].hwnd, 100u);
    EXPECT_EQ(aPlacementSave[1].hwnd, 106u);
    EXPECT_EQ(aPlacementSave[0].wp.uLength, 44u);
    EXPECT_EQ(aPlacementSave[1].wp.rcNormalPosition.left, 106);

    // The small display squeezed every window into its corner.
    for (HLOTHERWND& w : g_hl.aOtherWindows) w.wp = Placement(0, 0, 100, 100);
    g_hl.aWindowCalls.clear();
    ASSERT_EQ(Apply(0), 1);
    EXPECT_EQ(Calls("placement "), (std::vector<std::string>{"placement 100", "placement 106"}));
    EXPECT_EQ(HlOtherWindow(100)->wp.rcNormalPosition.left, 100);
    EXPECT_EQ(HlOtherWindow(100)->wp.rcNormalPosition.right, 400);
    EXPECT_EQ(HlOtherWindow(106)->wp.rcNormalPosition.bottom, 210);
    EXPECT_EQ(HlOtherWindow(102)->wp.rcNormalPosition.right, 100) << "not saved, not restored";
}

TEST_F(DisplayMode, At256SavedWindowsTheNextIsLeftOut) {
    // Handles run from 100 to 356, so the last slot, 255, holds 355, and 356 finds no room.
    for (PLATWND h = 100; h < 100 + 257; h++) g_hl.aOtherWindows.push_back(Other(h));
    ASSERT_EQ(Apply(1), 1);
    ASSERT_EQ(iPlacementCount, 256);
    EXPECT_EQ(aPlacementSave[255].hwnd, 355u);
    for (HLOTHERWND& w : g_hl.aOtherWindows) w.wp = Placement(0, 0, 100, 100);
    g_hl.aWindowCalls.clear();
    ASSERT_EQ(Apply(0), 1);
    EXPECT_EQ(Calls("placement ").size(), 256u);
    EXPECT_EQ(HlOtherWindow(355)->wp.rcNormalPosition.left, 355);
    EXPECT_EQ(HlOtherWindow(356)->wp.rcNormalPosition.left, 0) << "the 257th keeps what it got";
}

TEST_F(DisplayMode, EachSwitchToFullScreenStartsANewList) {
    g_hl.aOtherWindows = {Other(100), Other(101)};
    ASSERT_EQ(Apply(1), 1);
    ASSERT_EQ(Apply(0), 1);
    g_hl.aOtherWindows = {Other(102)};
    ASSERT_EQ(Apply(1), 1);
    // The first list held two windows. A count of 1 with 102 in slot 0 shows that saving starts
    // again from the first slot instead of adding to the old list.
    ASSERT_EQ(iPlacementCount, 1);
    EXPECT_EQ(aPlacementSave[0].hwnd, 102u);
    ASSERT_EQ(Apply(0), 1);
    // A size that is refused replaces the list all the same.
    iScreenWidth = 800;
    g_hl.aOtherWindows = {Other(103), Other(104)};
    // 800 x 480 is not a full-screen size. The new list is there even so, which means the
    // placements are saved before the size is checked.
    EXPECT_EQ(Apply(1), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{SIZE_REFUSED});
    ASSERT_EQ(iPlacementCount, 2);
    EXPECT_EQ(aPlacementSave[0].hwnd, 103u);
    EXPECT_EQ(aPlacementSave[1].hwnd, 104u);
}

// The roads taken while DirectDraw is wanted on a machine without it (no
// DirectDraw objects): each fails and falls back to GDI. The roads with
// DirectDraw there are tested with the DirectDraw set-up.
TEST_F(DisplayMode, DirectDrawCooperativeLevelFailureGoingFullScreen) {
    g_hl.aOtherWindows = {Other(100)};
    bUseDirectDraw = 1;
    bUseDirect3D = 1;
    EXPECT_EQ(Apply(1), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{NO_COOP});
    EXPECT_EQ(bQuitRequest, 0);
    EXPECT_EQ(bExclusiveMode, 1);
    EXPECT_EQ(bUseDirectDraw, 0);
    EXPECT_EQ(bUseDirect3D, 0);
    EXPECT_TRUE(Calls("mode ").empty()) << "no GDI switch on this road";
    ExpectWindowAsBefore();
}

TEST_F(DisplayMode, DirectDrawModeRestoreFailureComingBack) {
    g_hl.aOtherWindows = {Other(100)};
    ASSERT_EQ(Apply(1), 1);
    ASSERT_EQ(iPlacementCount, 1);
    HlOtherWindow(100)->wp = Placement(0, 0, 1, 1);
    // Set only now, after the way in has gone through GDI and cleared both flags, so that the way
    // back takes the DirectDraw road.
    bUseDirectDraw = 1;
    bUseDirect3D = 1;
    g_hl.aWindowCalls.clear();
    EXPECT_EQ(Apply(0), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{NO_RESTORE});
    EXPECT_EQ(bQuitRequest, 0);
    // Unlike a failed switch to full screen, which puts bFullScreen back to 0, a failed return
    // leaves the value the caller asked for.
    EXPECT_EQ(bFullScreen, 0) << "the wanted state is kept";
    EXPECT_EQ(bUseDirectDraw, 0);
    EXPECT_EQ(bUseDirect3D, 0);
    EXPECT_TRUE(Calls("restoremode").empty());
    EXPECT_TRUE(Calls("placement ").empty()) << "the road ends before the placements";
}

}  // namespace
