// Presenting through DirectDraw: the screen layer into the back surface and
// the back surface to the screen, the presenter choice, lost surfaces, the
// activation's restore, a change of desktop depth, the shutdown's black
// fill and the flip before a message box.
#include <cstring>

#include "app/input.h"
#include "app/sys.h"
#include "base/config.h"
#include "ddraw_fixture.h"
#include "layer/layer.h"
#include "platform/plat_window.h"

namespace {

typedef std::vector<std::string> Names;
typedef std::vector<uint8_t> Bytes;

// The screen layer top-down, as a presented frame holds it.
Bytes ScreenTopDown() {
    const uint8_t* pb = LayerPixelsAt(0, 0);
    Bytes ab((size_t)iScreenWidth * iScreenHeight * 3);
    for (int y = 0; y < iScreenHeight; y++) {
        // The layer stores its bottom row first, three bytes a pixel with no padding between rows.
        // At height 480 the frame's row 0 is therefore the layer's row 479.
        memcpy(&ab[(size_t)y * iScreenWidth * 3], pb + (size_t)(iScreenHeight - 1 - y) * iScreenWidth * 3,
               (size_t)iScreenWidth * 3);
    }
    return ab;
}

// Distinct bytes all over the screen layer.
void PaintScreen() {
    uint8_t* pb = LayerPixelsAt(0, 0);
    // The second term keeps rows apart. At 640 pixels a row is 1920 bytes, and i * 7 alone repeats
    // every 256 bytes, so rows two apart (3840 bytes, 15 repeats) would be equal and a copy
    // shifted by two rows would pass.
    for (size_t i = 0; i < (size_t)iScreenWidth * iScreenHeight * 3; i++) pb[i] = (uint8_t)(i * 7 + i / 1000);
}

// Presenting has two steps: DispPresent copies only the dirty area into the back surface, and
// DdPresentBack then shows the whole surface. Each step is checked alone, so a frame that skips
// the back surface is noticed.
TEST_F(DdTest, AWindowedPresentGoesThroughTheBackSurfaceToTheClientArea) {
    SetUpWindow();
    ASSERT_EQ(bUseDirectDraw, 1);
    PaintScreen();
    g_hl.bKeepFrames = true;
    // Only the area (100, 200) to (300, 260) goes into the back surface...
    rcDirty = DISPRECT{100, 300, 200, 260};
    // Members run left, right, top, bottom, so this is x 100 to 300 and y 200 to 260.
    rcPending = DISPRECT{100, 300, 200, 260};
    DispPresent();
    EXPECT_TRUE(g_hl.aFrames.empty()) << "nothing reaches the window by GDI";
    const Bytes want = ScreenTopDown();
    const HLDDSURFACE* pBack = HlDdSurface(pDDSBack);
    ASSERT_NE(pBack, nullptr);
    ASSERT_EQ(pBack->abPixels.size(), want.size());
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            // Right and bottom are exclusive: x 299 is copied and x 300 is not. Outside the area
            // the surface still holds the zeros it was made with.
            const bool bIn = x >= 100 && x < 300 && y >= 200 && y < 260;
            const size_t i = ((size_t)y * 640 + x) * 3;
            for (int c = 0; c < 3; c++) ASSERT_EQ(pBack->abPixels[i + c], bIn ? want[i + c] : 0) << x << "," << y;
        }
    // ...and the whole game area of it to the client area.
    ASSERT_TRUE(DdPresentBack());
    ASSERT_EQ(g_hl.aFrames.size(), 1u);
    const HLFRAME& f = g_hl.aFrames[0];
    EXPECT_EQ(f.x, 0);
    EXPECT_EQ(f.y, 0);
    EXPECT_EQ(f.cx, 640);
    EXPECT_EQ(f.cy, 480);
    EXPECT_EQ(f.abPixels, pBack->abPixels);
}

// The cheaper way of presenting wins and a tie goes to GDI. When GDI wins, the choice also
// releases every DirectDraw and Direct3D object and clears both flags.
TEST_F(DdTest, PresenterChoiceByCost) {
    struct CASE {
        const char* szName;
        uint32_t dwGdi, dwDd;
        bool bDirectDraw;
    };
    const CASE aCases[] = {
        {"GDI cheaper", 1, 2, false},
        {"DirectDraw cheaper", 2, 1, true},
        {"equal: GDI", 2, 2, false},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        Start(640, 480, 32);
        SetUpWindow();
        ASSERT_EQ(bUseDirect3D, 1);
        g_hl.dd.dwGdiCost = c.dwGdi;
        g_hl.dd.dwDdCost = c.dwDd;
        const uint32_t dwStart = g_hl.dwNow;
        DispChoosePresenter();
        EXPECT_EQ(bUseDirectDraw, c.bDirectDraw ? 1 : 0);
        EXPECT_EQ(bUseDirect3D, c.bDirectDraw ? 1 : 0);
        if (c.bDirectDraw) {
            // The five DirectDraw and Direct3D interfaces and surfaces of a window, plus clipper,
            // device and viewport.
            EXPECT_EQ(HlDdLive().size(), 8u);
        } else {
            EXPECT_TRUE(HlDdLive().empty());
            EXPECT_TRUE(NoneHeld());
        }
        // Measuring takes about 400 ticks of the emulated clock whichever side wins; the margin
        // allows for a last copy that runs past the end.
        EXPECT_NEAR((double)(g_hl.dwNow - dwStart), 400.0, 2.0);
        TearDown();
    }
}

// Surfaces lost before the measuring must not make DirectDraw lose the comparison. With costs of 4
// and 1 it should win clearly, and the log shows one restore for each surface.
TEST_F(DdTest, ALostSurfaceWhileCountingIsRestoredAndTheCopyStillCounts) {
    SetUpWindow();
    g_hl.dd.dwGdiCost = 4;
    g_hl.dd.dwDdCost = 1;
    HlDdLoseSurfaces();
    DispChoosePresenter();
    EXPECT_EQ(bUseDirectDraw, 1);
    EXPECT_EQ(HlDdLog("restore "), (Names{"primary3", "back3"}));
}

TEST_F(DdTest, TheCopyToTheScreenRestoresLostSurfaces) {
    for (bool bFull : {false, true}) {
        SCOPED_TRACE(bFull ? "full screen" : "window");
        Start(640, 480, 32);
        bFullScreen = bFull;
        ASSERT_EQ(bFull ? DdInitFullScreen() : DdInitWindow(), 1);
        g_hl.bKeepFrames = true;
        HlDdLoseSurfaces();
        // The call that finds the surfaces lost only restores them and returns false. Nothing is
        // shown, and the caller has to present again.
        EXPECT_FALSE(DdPresentBack());
        EXPECT_EQ(HlDdLog("restore "), (Names{"primary3", "back3"}));
        EXPECT_TRUE(g_hl.aFrames.empty());
        // Restored: the next copy shows.
        EXPECT_TRUE(DdPresentBack());
        ASSERT_EQ(g_hl.aFrames.size(), 1u);
        EXPECT_EQ(g_hl.aFrames[0].cx, 640);
        EXPECT_EQ(g_hl.aFrames[0].cy, 480);
        TearDown();
    }
}

// Three conditions must hold together for the restore: the message says active, the message loop
// runs, and DirectDraw is in use. Each failing case breaks just one of them.
TEST_F(DdTest, ActivationRestoresALostPrimaryOnlyWhileRunning) {
    struct CASE {
        const char* szName;
        int bRunningNow;
        uint64_t wActive;
        uint8_t bDirectDraw;
        bool bRestored;
    };
    const CASE aCases[] = {
        {"active and running", 1, 1, 1, true},
        {"before the message loop", 0, 1, 1, false},
        {"becoming inactive", 1, 0, 1, false},
        {"through GDI", 1, 1, 0, false},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        Start(640, 480, 32);
        SetUpWindow();
        HlDdLoseSurfaces();
        bRunning = c.bRunningNow;
        // Only the flag changes here. The lost primary is still alive, so the GDI case proves that
        // the flag alone stops the restore.
        bUseDirectDraw = c.bDirectDraw;
        ClearLog();
        WndMainProc(hMainWnd, PMSG_ACTIVATEAPP, c.wActive, 0);
        // The primary only: the back surface waits for the next present.
        EXPECT_EQ(HlDdLog("restore "), c.bRestored ? Names{"primary3"} : Names{});
        TearDown();
    }
    // A primary that is not lost is left alone.
    Start(640, 480, 32);
    SetUpWindow();
    bRunning = 1;
    ClearLog();
    WndMainProc(hMainWnd, PMSG_ACTIVATEAPP, 1, 0);
    EXPECT_TRUE(HlDdLog("restore ").empty());
}

// Three messages arrive in turn: one swallowed by the ignore flag, one with the depth already in
// use, and one with a new depth that ends DirectDraw and Direct3D.
TEST_F(DdTest, ADepthChangeEndsDirectDrawForGood) {
    SetUpWindow();
    // The switch's own notification is ignored once.
    bIgnoreDisplayChange = 1;
    g_hl.iDesktopBits = 16;
    WndMainProc(hMainWnd, PMSG_DISPLAYCHANGE, 16, 0);
    // The swallowed message must not store 16 as the current depth either, or the 32 that follows
    // would count as a change.
    EXPECT_EQ(bUseDirectDraw, 1);
    EXPECT_EQ(HlDdLive().size(), 8u);
    // The same depth again changes nothing.
    g_hl.iDesktopBits = 32;
    WndMainProc(hMainWnd, PMSG_DISPLAYCHANGE, 32, 0);
    EXPECT_EQ(bUseDirectDraw, 1);
    ClearLog();
    g_hl.iDesktopBits = 16;
    WndMainProc(hMainWnd, PMSG_DISPLAYCHANGE, 16, 0);
    EXPECT_EQ(bUseDirectDraw, 0);
    EXPECT_EQ(bUseDirect3D, 0);
    EXPECT_EQ(iBitsPerPixel, 16);
    // Direct3D's objects go first, then the DirectDraw ones, in reverse order of creation.
    EXPECT_EQ(Released(), (Names{"viewport", "device hal", "zbuffer3", "d3d", "clipper", "back3", "primary3", "dd2"}));
    EXPECT_TRUE(NoneHeld());
}

// The picture painted beforehand makes the black frame meaningful: without the fill the shown
// frame would carry the pattern.
TEST_F(DdTest, ShutdownFillsTheBackSurfaceBlackAndShowsIt) {
    for (bool bFull : {false, true}) {
        SCOPED_TRACE(bFull ? "full screen" : "window");
        Start(640, 480, 32);
        bFullScreen = bFull;
        ASSERT_EQ(bFull ? DdInitFullScreen() : DdInitWindow(), 1);
        PaintScreen();
        DdDrawToBack(0, 0, 640, 480, LayerPixelsAt(0, 0), 640, 480, 0, 0);
        g_hl.bKeepFrames = true;
        // The full screen is left on the way out: no box, the window back.
        SysShutdown();
        EXPECT_EQ(HlDdLog("fill "), Names{"back3"});
        ASSERT_GE(g_hl.aFrames.size(), 1u);
        // The first frame kept is the one the shutdown shows, and it has to be black from the
        // start.
        const HLFRAME& f = g_hl.aFrames[0];
        EXPECT_EQ(f.cx, 640);
        EXPECT_EQ(f.cy, 480);
        EXPECT_EQ(f.abPixels, Bytes((size_t)640 * 480 * 3, 0));
        EXPECT_TRUE(HlDdLive().empty());
        EXPECT_TRUE(Boxes().empty());
        TearDown();
    }
}

// In exclusive full screen a box could stay hidden behind the flipped surface, so the engine flips
// to the GDI surface first. This needs both full screen and live DirectDraw objects; the last case
// has the use flag set but no objects.
TEST_F(DdTest, AMessageBoxInExclusiveFullScreenComesAfterAFlipToGdi) {
    struct CASE {
        const char* szName;
        bool bFull, bDirectDraw;
        bool bFlip;
    };
    const CASE aCases[] = {
        {"full screen with DirectDraw", true, true, true},
        {"a window with DirectDraw", false, true, false},
        {"full screen without DirectDraw objects", true, false, false},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        Start(640, 480, 32);
        if (c.bDirectDraw) {
            ASSERT_EQ(c.bFull ? DdInitFullScreen() : DdInitWindow(), 1);
        }
        bFullScreen = c.bFull;
        bool bFlippedFirst = false;
        // Runs while the box is being shown, so it records whether the flip was already logged by
        // then and not merely whether it happened at all.
        g_hl.fnOnBox = [&](const HLMSGBOX&) { bFlippedFirst = !HlDdLog("flipgdi").empty(); };
        SysMessage("x");
        EXPECT_EQ(bFlippedFirst, c.bFlip);
        EXPECT_EQ(HlDdLog("flipgdi").size(), c.bFlip ? 1u : 0u);
        // The callback refers to a local of this pass, so it must be gone before the pass ends.
        g_hl.fnOnBox = nullptr;
        TearDown();
    }
}

}  // namespace
