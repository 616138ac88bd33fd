// The display-mode switch while DirectDraw is there: into exclusive full
// screen from a DirectDraw window and from GDI, back again, and each
// failure on the way with its message and what is left in use.
#include <algorithm>
#include <set>

#include "base/config.h"
#include "ddraw_fixture.h"
#include "platform/plat_window.h"

namespace {

typedef std::vector<std::string> Names;

#define NO_COOP "協調レベルの設定ができませんでした。"
#define NO_RESTORE "スクリーン切替が出来ませんでした。"

// Drives the switch through DispApplyMode, as a change of the full-screen flag would.
class DdModeTest : public DdTest {
protected:
    int Apply(uint8_t bFull) {
        bFullScreen = bFull;
        // Cleared first so that the check below proves the switch itself set it. The flag makes
        // the window procedure skip one display-change message, and it must be set on failing
        // roads too.
        bIgnoreDisplayChange = 0;
        const int r = DispApplyMode();
        EXPECT_EQ(bIgnoreDisplayChange, 1);
        return r;
    }
    static Names WindowObjects() {
        // Listed in the order of creation, which is the order HlDdLive reports.
        return Names{"dd2", "primary3", "back3", "clipper", "d3d", "zbuffer3", "device hal", "viewport"};
    }
};

// Goes the whole round from a DirectDraw window. bExclusiveMode becomes 1 on this road, and coming
// back then makes a DirectDraw window again instead of falling to GDI.
TEST_F(DdModeTest, FromADirectDrawWindowToExclusiveFullScreenAndBack) {
    SetUpWindow();
    ASSERT_EQ(HlDdLive(), WindowObjects());
    ClearLog();
    ASSERT_EQ(Apply(1), 1);
    EXPECT_EQ(bExclusiveMode, 1);
    EXPECT_EQ(bUseDirectDraw, 1);
    // The level and mode on the window's object, then the window's objects
    // released, Direct3D first, and the full screen's made from scratch.
    EXPECT_EQ(g_hl.dd.aLog[0], "coop exclusive");
    EXPECT_EQ(g_hl.dd.aLog[1], "mode 640 480 32");
    // The first eight are the window's objects in reverse order of creation. The last two, the
    // plain interfaces, belong to the new full-screen set-up, which gives them up once it holds
    // the newer ones.
    EXPECT_EQ(Released(), (Names{"viewport", "device hal", "zbuffer3", "d3d", "clipper", "back3", "primary3", "dd2",
                                 "dd", "primary"}));
    // Full screen needs no clipper, and on this road the switch makes no Direct3D objects.
    EXPECT_EQ(HlDdLive(), (Names{"dd2", "primary3", "back3"}));
    ASSERT_NE(HlDdSurface(pDDSPrimary), nullptr);
    EXPECT_EQ(HlDdSurface(pDDSPrimary)->dwCaps & PDS_FLIP, PDS_FLIP);
    EXPECT_EQ(HlDdSurface(pDDSPrimary)->iWidth, 640);
    // Start put the window at 100, 50, so the zero origin comes from the switch.
    EXPECT_EQ(g_hl.rcWindow.left, 0);
    EXPECT_EQ(g_hl.rcWindow.top, 0);

    ClearLog();
    ASSERT_EQ(Apply(0), 1);
    // The display mode must be restored while the object still holds the exclusive level; only
    // then is the level lowered.
    EXPECT_EQ(g_hl.dd.aLog[0], "restoremode");
    EXPECT_EQ(g_hl.dd.aLog[1], "coop normal");
    // Entered with DirectDraw in use: a DirectDraw window again.
    EXPECT_EQ(bUseDirectDraw, 1);
    // The clipper is back, since a window may draw only inside its own client area.
    EXPECT_EQ(HlDdLive(), (Names{"dd2", "primary3", "back3", "clipper"}));
    ASSERT_NE(HlDdSurface(pDDSPrimary), nullptr);
    EXPECT_EQ(HlDdSurface(pDDSPrimary)->hwndClipper, hMainWnd);
    EXPECT_EQ(g_hl.dwStyle & (PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX),
              PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX);
    EXPECT_TRUE(Boxes().empty());
}

// Entering from GDI tries DirectDraw anyway and sets both use flags. bExclusiveMode stays 0 on
// this road, although the level is exclusive, and leaving then drops every object and clears both
// flags.
TEST_F(DdModeTest, FromGdiDirectDrawIsTriedAndLeavingReturnsToGdi) {
    bUseDirectDraw = 0;
    bUseDirect3D = 0;
    ASSERT_EQ(Apply(1), 1);
    EXPECT_EQ(bExclusiveMode, 0);
    EXPECT_EQ(bUseDirectDraw, 1);
    EXPECT_EQ(bUseDirect3D, 1);
    EXPECT_EQ(HlDdLive(), (Names{"dd2", "primary3", "back3", "d3d", "zbuffer3", "device hal", "viewport"}));
    EXPECT_EQ(HlDdLog("mode "), Names{"640 480 32"});
    // The DirectDraw object changed the mode, so the window side must not have changed it a second
    // time.
    EXPECT_TRUE(std::find(g_hl.aWindowCalls.begin(), g_hl.aWindowCalls.end(), "mode 640 480 32") ==
                g_hl.aWindowCalls.end())
        << "no GDI switch";
    ASSERT_EQ(Apply(0), 1);
    EXPECT_EQ(bUseDirectDraw, 0);
    EXPECT_EQ(bUseDirect3D, 0);
    EXPECT_TRUE(HlDdLive().empty());
    EXPECT_TRUE(NoneHeld());
}

// When DirectDraw cannot be had, the switch still succeeds by changing the mode through GDI at the
// desktop's depth. A failure in Direct3D alone does not cause this fallback: DirectDraw stays with
// its three objects.
TEST_F(DdModeTest, FromGdiWithoutDirectDrawTheGdiModeOfTheDesktopDepth) {
    struct CASE {
        const char* szName;
        std::set<std::string> asFail;
        bool bDirect3D;  // Direct3D fails, DirectDraw stays
    };
    const CASE aCases[] = {
        {"no exclusive level", {"coop.exclusive"}, false},
        {"no object", {"create", "enum"}, false},
        {"Direct3D fails, DirectDraw stays", {"d3d"}, true},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        // Every case starts over with a 24-bit desktop, so the depth expected in the GDI mode
        // cannot be confused with the fixture's usual 32.
        Start(640, 480, 24);
        bUseDirectDraw = 0;
        bUseDirect3D = 0;
        g_hl.dd.asFail = c.asFail;
        ASSERT_EQ(Apply(1), 1);
        if (c.bDirect3D) {
            EXPECT_EQ(bUseDirectDraw, 1);
            EXPECT_EQ(bUseDirect3D, 0);
            // Stage 1 is the missing Direct3D interface.
            EXPECT_EQ(iD3dFailStage, 1);
            EXPECT_EQ(HlDdLive(), (Names{"dd2", "primary3", "back3"}));
        } else {
            EXPECT_EQ(bUseDirectDraw, 0);
            EXPECT_EQ(bUseDirect3D, 0);
            EXPECT_EQ(iBitsPerPixel, 24);
            EXPECT_TRUE(HlDdLive().empty());
            EXPECT_TRUE(std::find(g_hl.aWindowCalls.begin(), g_hl.aWindowCalls.end(), "mode 640 480 24") !=
                        g_hl.aWindowCalls.end());
        }
        TearDown();
    }
}

// Result 0 comes with a message box and result 1 without one, even where the surfaces fail and
// nothing is left. A caller therefore cannot tell from the result whether DirectDraw is still in
// use; the use flags tell it.
TEST_F(DdModeTest, FailuresOnTheDirectDrawRoads) {
    struct CASE {
        const char* szName;
        bool bFromFull;  // start in exclusive full screen and leave it
        std::set<std::string> asFail;
        int iResult;
        const char* szBox;  // "" for none
        uint8_t bDirectDraw;
        size_t nLive;
    };
    const CASE aCases[] = {
        {"no exclusive level going full screen", false, {"coop.exclusive"}, 0, NO_COOP, 0, 0},
        // The mode's result is not examined; the surfaces are made again.
        {"no mode going full screen", false, {"mode"}, 1, "", 1, 3},
        {"the full screen's surfaces cannot be made", false, {"attached"}, 1, "", 0, 0},
        {"no mode restore coming back", true, {"restoremode"}, 0, NO_RESTORE, 0, 0},
        {"no normal level coming back", true, {"coop.normal"}, 0, NO_COOP, 0, 0},
        {"the window's surfaces cannot be made again", true, {"clipper"}, 1, "", 0, 0},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        Start(640, 480, 32);
        SetUpWindow();
        if (c.bFromFull) {
            // Full screen is entered before the failures are armed, so that only the way back
            // meets them.
            ASSERT_EQ(Apply(1), 1);
        }
        g_hl.dd.asFail = c.asFail;
        EXPECT_EQ(Apply(c.bFromFull ? 0 : 1), c.iResult);
        EXPECT_EQ(Boxes(), *c.szBox ? Names{c.szBox} : Names{});
        EXPECT_EQ(bUseDirectDraw, c.bDirectDraw) << "presentation goes on through GDI";
        if (!c.bDirectDraw) {
            EXPECT_EQ(bUseDirect3D, 0);
        }
        EXPECT_EQ(HlDdLive().size(), c.nLive);
        // With no live object the engine's handles must be 0 as well, or a later release would act
        // on a dead handle.
        if (c.nLive == 0) {
            EXPECT_TRUE(NoneHeld());
        }
        TearDown();
    }
}

}  // namespace
