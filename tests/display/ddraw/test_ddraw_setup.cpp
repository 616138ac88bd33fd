// DirectDraw and Direct3D set-up on the emulated driver: the objects each
// road makes, every stage's failure with what it releases, the driver
// choice, the depth rule, the full-screen mode retry and the 8-bit palette.
#include <algorithm>
#include <set>

#include "base/config.h"
#include "ddraw_fixture.h"

namespace {

typedef std::vector<std::string> Names;

// Release runs exactly backwards through the creation order, and a second release finds only zero
// handles and logs nothing.
TEST_F(DdTest, WindowSetUpAndItsReleaseInOrder) {
    SetUpWindow();
    ASSERT_EQ(bUseDirectDraw, 1);
    ASSERT_EQ(bUseDirect3D, 1);
    EXPECT_EQ(iD3dFailStage, 0);
    EXPECT_EQ(HlDdLive(), (Names{"dd2", "primary3", "back3", "clipper", "d3d", "zbuffer3", "device hal", "viewport"}));
    EXPECT_EQ(HlDdLog("coop "), Names{"normal"});
    const HLDDSURFACE* pPrimary = HlDdSurface(pDDSPrimary);
    const HLDDSURFACE* pBack = HlDdSurface(pDDSBack);
    ASSERT_TRUE(pPrimary && pBack);
    EXPECT_EQ(pPrimary->dwCaps, PDS_PRIMARY | PDS_3DDEVICE | PDS_VIDEOMEM);
    // In a window the back surface lies in system memory while the primary is in video memory; the
    // Z-buffer follows the back surface.
    EXPECT_EQ(pBack->dwCaps, PDS_OFFSCREEN | PDS_3DDEVICE | PDS_SYSTEMMEM);
    EXPECT_EQ(pBack->iWidth, 640);
    EXPECT_EQ(pBack->iHeight, 480);
    EXPECT_EQ(pPrimary->hwndClipper, hMainWnd);
    EXPECT_FALSE(pPrimary->bPalette);
    EXPECT_EQ(iBitsPerPixel, 32);
    EXPECT_EQ(b8BitMode, 0);
    // The Z-buffer lies in system memory with the back surface.
    ASSERT_NE(HlDdSurface(pDDSZBuffer), nullptr);
    EXPECT_EQ(HlDdSurface(pDDSZBuffer)->dwCaps, PDS_ZBUFFER | PDS_SYSTEMMEM);

    ClearLog();
    D3dReleaseAll();
    DdReleaseAll();
    EXPECT_EQ(Released(), (Names{"viewport", "device hal", "zbuffer3", "d3d", "clipper", "back3", "primary3", "dd2"}));
    EXPECT_TRUE(HlDdLive().empty());
    EXPECT_TRUE(NoneHeld());
    // Nothing left to release: nothing happens.
    ClearLog();
    D3dReleaseAll();
    DdReleaseAll();
    EXPECT_TRUE(g_hl.dd.aLog.empty());
}

// Both releases must also be harmless before any set-up, since the fixture's own TearDown calls
// them whatever the test did.
TEST_F(DdTest, ReleasesWithNothingToRelease) {
    D3dReleaseAll();
    DdReleaseAll();
    EXPECT_TRUE(g_hl.dd.aLog.empty());
    EXPECT_TRUE(NoneHeld());
}

// One way for a set-up to go: asFail names the emulated steps that refuse, and iResult is 1 for
// success or -1 for failure.
struct STAGECASE {
    const char* szName;
    std::set<std::string> asFail;
    int iResult;
    uint8_t bDirect3D;  // afterwards, for the successes
};

// Breaks one stage after another. The primary is tried with 3D in video memory, then with 3D in
// system memory, then plain; the plain one succeeds but turns Direct3D off, and only the loss of
// all three ends the set-up.
TEST_F(DdTest, WindowStagesAndTheirFailures) {
    const STAGECASE aCases[] = {
        {"enumeration", {"enum"}, -1, 1},
        {"second interface", {"second"}, -1, 1},
        {"cooperative level", {"coop.normal"}, -1, 1},
        {"3D primary in video memory", {"primary.video3d"}, 1, 1},
        {"no 3D primary", {"primary.video3d", "primary.system3d"}, 1, 0},
        {"no primary at all", {"primary.video3d", "primary.system3d", "primary"}, -1, 0},
        {"primary's interface", {"surface3.primary"}, -1, 0},
        {"back surface", {"back"}, -1, 1},
        {"back surface's interface", {"surface3.back"}, -1, 1},
        {"clipper", {"clipper"}, -1, 1},
        {"clipper's window", {"clipper.window"}, -1, 1},
        {"clipper attached", {"clipper.set"}, -1, 1},
        {"surface description", {"desc"}, -1, 1},
    };
    for (const STAGECASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        Start(640, 480, 32);
        g_hl.dd.asFail = c.asFail;
        EXPECT_EQ(DdInitWindow(), c.iResult);
        if (c.iResult < 0) {
            // Everything released, the half-made objects too.
            EXPECT_TRUE(HlDdLive().empty()) << HlDdLive().size();
            EXPECT_TRUE(NoneHeld());
        } else {
            // On the failing roads the flag is not compared, so the table's value matters for
            // successes only.
            EXPECT_EQ(bUseDirect3D, c.bDirect3D);
            const HLDDSURFACE* pPrimary = HlDdSurface(pDDSPrimary);
            ASSERT_NE(pPrimary, nullptr);
            EXPECT_EQ(pPrimary->dwCaps & PDS_3DDEVICE, c.bDirect3D ? PDS_3DDEVICE : 0u);
            // Primary and back surface must agree: both have the 3D capability or neither has it.
            EXPECT_EQ(Caps(pDDSBack) & PDS_3DDEVICE, c.bDirect3D ? PDS_3DDEVICE : 0u);
            if (c.bDirect3D) {
                // The only success here that keeps Direct3D is the one whose video memory primary
                // was refused, so its primary has to be in system memory.
                EXPECT_EQ(pPrimary->dwCaps & PDS_SYSTEMMEM, PDS_SYSTEMMEM);
            }
        }
        TearDown();
    }
}

// Calls the surface step alone to see its own error numbers, which DdInitWindow turns into a plain
// -1. Reading the description and both palette steps share -6.
TEST_F(DdTest, EachWindowSurfaceStepHasItsOwnNumber) {
    const std::pair<const char*, int> aCases[] = {
        {"primary", -1},     {"back", -2}, {"clipper", -3}, {"clipper.window", -4},
        {"clipper.set", -5}, {"desc", -6}, {"palette", -6}, {"palette.set", -6},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.first);
        // Eight bits, because the palette steps run only at that depth.
        Start(640, 480, 8);
        ASSERT_EQ(DdInitWindow(), 1);
        // The device stays; the surfaces are made again.
        PlatDdRelease(pDDPalette);
        PlatDdRelease(pDDClipper);
        PlatDdRelease(pDDSBack);
        PlatDdRelease(pDDSPrimary);
        // The handles are zeroed by hand after the releases, so the step starts as if no surface
        // had been made and its clean-up cannot release them twice.
        pDDPalette = pDDClipper = pDDSBack = pDDSPrimary = 0;
        // Without Direct3D the plain primary is the only one asked for, so one refusal is enough
        // to reach -1.
        bUseDirect3D = 0;
        g_hl.dd.asFail = {c.first};
        EXPECT_EQ(DdCreateWindowSurfaces(), c.second);
        // A failing surface step releases the device as well, although it did not create it.
        EXPECT_TRUE(HlDdLive().empty());
        EXPECT_TRUE(NoneHeld());
        TearDown();
    }
}

// A driver qualifies only with the first two flags both set; the third makes its creation fail.
// The first case skips drivers 0 and 1, which have one flag each, and takes 2 although 3 is
// equally good.
TEST_F(DdTest, DriverChoice) {
    struct CASE {
        const char* szName;
        std::vector<HLDDDRIVER> aDrivers;
        int iChosen;  // the driver of pDD, -1 the default
    };
    const CASE aCases[] = {
        {"the first with 3D and textures",
         {{false, true, false}, {true, false, false}, {true, true, false}, {true, true, false}},
         2},
        {"one that cannot be made is passed over", {{true, true, true}, {true, true, false}}, 1},
        {"none: the default driver", {{false, false, false}, {true, false, false}}, -1},
        {"no driver at all", {}, -1},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        Start(640, 480, 32);
        g_hl.dd.aDrivers = c.aDrivers;
        const PLATWND hwnd = hMainWnd;
        ASSERT_EQ(DdInitWindow(), 1);
        ASSERT_NE(pDD, 0u);
        // The handle is the index plus one, hence the subtraction.
        EXPECT_EQ(g_hl.dd.aObjects[pDD - 1].iDriver, c.iChosen);
        // Only the chosen object's second interface stays.
        const Names live = HlDdLive();
        // The first interface is needed only to ask for the second, and the objects made for
        // rejected drivers must be gone too.
        EXPECT_EQ(std::count(live.begin(), live.end(), "dd"), 0);
        EXPECT_EQ(std::count(live.begin(), live.end(), "dd2"), 1);
        EXPECT_EQ(hMainWnd, hwnd) << "the game window is the one the window creation made";
        TearDown();
    }
    // Without a driver and without the default one, there is no DirectDraw.
    Start(640, 480, 32);
    g_hl.dd.aDrivers.clear();
    g_hl.dd.asFail = {"create"};
    EXPECT_EQ(DdInitWindow(), -1);
    EXPECT_TRUE(HlDdLive().empty());
}

// Only 48, 64, 96 and 128 turn into 32. It is not a clamp: 33 and 256 pass unchanged, and so do 0
// and -8. Exactly 8 selects the 8-bit mode.
TEST_F(DdTest, DepthRule) {
    struct CASE {
        int iDesktop, iDepth;
        uint8_t b8Bit;
    };
    const CASE aCases[] = {
        {8, 8, 1},   {15, 15, 0}, {16, 16, 0},  {24, 24, 0}, {32, 32, 0},   {48, 32, 0},
        {64, 32, 0}, {96, 32, 0}, {128, 32, 0}, {1, 1, 0},   {4, 4, 0},     {17, 17, 0},
        {31, 31, 0}, {33, 33, 0}, {0, 0, 0},    {-8, -8, 0}, {256, 256, 0},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.iDesktop);
        // A value that is neither result, so the function has to write the flag in both
        // directions.
        b8BitMode = 7;
        EXPECT_EQ(DdDepthFor(c.iDesktop), c.iDepth);
        EXPECT_EQ(b8BitMode, c.b8Bit);
    }
}

// The primary's report overrides the depth rule. For a 48-bit desktop the rule gives 32, yet the
// engine ends with 48.
TEST_F(DdTest, TheDepthIsFinallyThePrimarysOwn) {
    // A window: the desktop's depth, as the primary reports it.
    for (int iBits : {16, 24, 32, 48}) {
        SCOPED_TRACE(iBits);
        Start(640, 480, iBits);
        ASSERT_EQ(DdInitWindow(), 1);
        EXPECT_EQ(iBitsPerPixel, iBits);
        TearDown();
    }
}

// The index is split into three bits, three bits and two bits. Entry 77 has 77 / 32 = 2, so 73; 77
// / 4 = 19, modulo 8 is 3, so 110; and 77 % 4 = 1, so 85.
TEST_F(DdTest, EightBitModesGetThePalette) {
    Start(640, 480, 8);
    ASSERT_EQ(DdInitWindow(), 1);
    EXPECT_EQ(b8BitMode, 1);
    EXPECT_EQ(iBitsPerPixel, 8);
    const HLDDSURFACE* pPrimary = HlDdSurface(pDDSPrimary);
    ASSERT_NE(pPrimary, nullptr);
    ASSERT_TRUE(pPrimary->bPalette);
    EXPECT_EQ(Name(pDDPalette), "palette");
    // The levels are not an even division: 255 * 3 / 7 would give 109 where the table has 110, and
    // the last step is 34 where the others are 36 or 37.
    const int aiLevel[8] = {0, 36, 73, 110, 147, 184, 221, 255};
    for (int i = 0; i < 256; i++) {
        EXPECT_EQ(pPrimary->abPalette[i][0], aiLevel[(i / 32) % 8]) << i;
        EXPECT_EQ(pPrimary->abPalette[i][1], aiLevel[(i / 4) % 8]) << i;
        EXPECT_EQ(pPrimary->abPalette[i][2], (i % 4) * 85) << i;
    }
    EXPECT_EQ(pPrimary->abPalette[255][0], 255);
    EXPECT_EQ(pPrimary->abPalette[255][1], 255);
    EXPECT_EQ(pPrimary->abPalette[255][2], 255);
    // Released first.
    ClearLog();
    DdReleaseAll();
    EXPECT_EQ(Released(), (Names{"palette", "clipper", "back3", "primary3", "dd2"}));
}

// A refused mode is tried once more with the desktop's own depth. For 48 bits the first try is 32
// and the second 48; for 24 both tries are the same. Even when both fail the set-up goes on to the
// surfaces and returns 1.
TEST_F(DdTest, FullScreenSetUpAndTheModeRetry) {
    struct CASE {
        const char* szName;
        int iDesktop;
        std::set<std::string> asFail;
        Names aModes;  // the modes set
        int iBits;     // iBitsPerPixel afterwards
    };
    const CASE aCases[] = {
        {"32 bits", 32, {}, {"640 480 32"}, 32},
        {"24 bits", 24, {}, {"640 480 24"}, 24},
        {"24 refused: 24 again, and on", 24, {"mode.24"}, {}, 24},
        {"48 gives 32; refused, the desktop's 48", 48, {"mode.32"}, {"640 480 48"}, 48},
        {"every mode refused: the surfaces all the same", 32, {"mode"}, {}, 32},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        Start(640, 480, c.iDesktop);
        g_hl.dd.asFail = c.asFail;
        ASSERT_EQ(DdInitFullScreen(), 1);
        // Only modes that were really set are logged, so refused tries leave the list empty.
        EXPECT_EQ(HlDdLog("mode "), c.aModes);
        EXPECT_EQ(HlDdLog("coop "), Names{"exclusive"});
        EXPECT_EQ(iBitsPerPixel, c.iBits);
        EXPECT_EQ(HlDdLive(), (Names{"dd2", "primary3", "back3"}));
        const HLDDSURFACE* pPrimary = HlDdSurface(pDDSPrimary);
        ASSERT_NE(pPrimary, nullptr);
        EXPECT_EQ(pPrimary->dwCaps, PDS_PRIMARY | PDS_FLIP | PDS_3DDEVICE | PDS_VIDEOMEM);
        // The primary owns the whole screen here, so no window is attached for clipping.
        EXPECT_EQ(pPrimary->hwndClipper, 0u);
        TearDown();
    }
}

// Unlike in the window test, the Direct3D flag is compared after failures too: it drops to 0 only
// when no 3D primary could be made, whatever the result is.
TEST_F(DdTest, FullScreenStagesAndTheirFailures) {
    const STAGECASE aCases[] = {
        {"cooperative level", {"coop.exclusive"}, -1, 1},
        {"no 3D primary: a plain one in system memory", {"primary.video3d", "primary.system3d"}, 1, 0},
        {"no primary", {"primary.video3d", "primary.system3d", "primary"}, -1, 0},
        {"no attached back buffer", {"attached"}, -1, 1},
        {"no description", {"desc"}, -1, 1},
    };
    for (const STAGECASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        Start(640, 480, 32);
        g_hl.dd.asFail = c.asFail;
        EXPECT_EQ(DdInitFullScreen(), c.iResult);
        EXPECT_EQ(bUseDirect3D, c.bDirect3D);
        if (c.iResult < 0) {
            EXPECT_TRUE(HlDdLive().empty());
            EXPECT_TRUE(NoneHeld());
        } else {
            // The plain primary keeps its flip chain but gives up 3D and video memory.
            EXPECT_EQ(Caps(pDDSPrimary), PDS_PRIMARY | PDS_FLIP | PDS_SYSTEMMEM);
        }
        TearDown();
    }
    // The 8-bit palette in full screen.
    Start(640, 480, 8);
    g_hl.dd.asFail = {"palette.set"};
    // At 8 bits a palette that cannot be attached ends the whole set-up, even though the surfaces
    // already exist.
    EXPECT_EQ(DdInitFullScreen(), -1);
    EXPECT_TRUE(HlDdLive().empty());
}

// Devices are tried in the order HAL, MMX, RGB, and the first that can be made is used. Stage 3
// stands for two failures, the Z-buffer's interface and its attachment. Viewport failures return 0
// but leave the stage at 0, so the stage alone does not tell success from failure.
TEST_F(DdTest, Direct3DStages) {
    struct CASE {
        const char* szName;
        std::set<std::string> asFail;
        int iResult, iStage;
        const char* szDevice;
    };
    const CASE aCases[] = {
        {"all there", {}, 1, 0, "device hal"},
        {"no interface", {"d3d"}, 0, 1, ""},
        {"no Z-buffer", {"zbuffer"}, 0, 2, ""},
        {"no Z-buffer interface", {"surface3.zbuffer"}, 0, 3, ""},
        {"the Z-buffer not attached", {"attach"}, 0, 3, ""},
        {"no HAL: MMX", {"device.hal"}, 1, 0, "device mmx"},
        {"no HAL, no MMX: RGB", {"device.hal", "device.mmx"}, 1, 0, "device rgb"},
        {"no device", {"device.hal", "device.mmx", "device.rgb"}, 0, 4, ""},
        {"no viewport", {"viewport"}, 0, 0, ""},
        {"the viewport not added", {"viewport.add"}, 0, 0, ""},
        {"the viewport not set", {"viewport.set"}, 0, 0, ""},
        {"the viewport not current", {"viewport.current"}, 0, 0, ""},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        Start(640, 480, 32);
        ASSERT_EQ(DdInitWindow(), 1);
        g_hl.dd.asFail = c.asFail;
        iD3dFailStage = 0;
        EXPECT_EQ(D3dInit(hMainWnd), c.iResult);
        EXPECT_EQ(iD3dFailStage, c.iStage);
        // A failed set-up leaves the handle at 0, for which Name gives the empty string.
        EXPECT_EQ(Name(pD3DDevice), c.szDevice);
        if (c.iResult == 0) {
            // Nothing of Direct3D is left; DirectDraw stays.
            EXPECT_EQ(HlDdLive(), (Names{"dd2", "primary3", "back3", "clipper"}));
            EXPECT_TRUE(!pD3D && !pDDSZBuffer && !pD3DDevice && !pD3DViewport);
        }
        TearDown();
    }
}

// Video memory needs a found device description and a back surface in video memory; missing either
// one puts the Z-buffer in system memory.
TEST_F(DdTest, TheZBufferGoesToVideoMemoryOnlyWithAFoundDeviceAndAVideoBack) {
    struct CASE {
        const char* szName;
        std::set<std::string> asFail;
        bool bFull;
        uint32_t dwMemory;
    };
    const CASE aCases[] = {
        {"full screen, video back, device found", {}, true, PDS_VIDEOMEM},
        {"full screen, no device description", {"d3d.find"}, true, PDS_SYSTEMMEM},
        {"full screen, back in system memory", {"primary.video3d"}, true, PDS_SYSTEMMEM},
        {"window: the back is in system memory", {}, false, PDS_SYSTEMMEM},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        Start(640, 480, 32);
        g_hl.dd.asFail = c.asFail;
        ASSERT_EQ(c.bFull ? DdInitFullScreen() : DdInitWindow(), 1);
        ASSERT_EQ(D3dInit(hMainWnd), 1);
        // Refusing the 3D primary in video memory moves the whole flip chain, back surface
        // included, to system memory, and the Z-buffer follows.
        EXPECT_EQ(Caps(pDDSZBuffer), PDS_ZBUFFER | c.dwMemory);
        TearDown();
    }
    // Without Direct3D wanted, nothing is tried.
    Start(640, 480, 32);
    ASSERT_EQ(DdInitWindow(), 1);
    bUseDirect3D = 0;
    ClearLog();
    // The return value is the same 0 as for a failure, so the empty creation log is what shows
    // that no step was attempted.
    EXPECT_EQ(D3dInit(hMainWnd), 0);
    EXPECT_TRUE(Created().empty());
}

}  // namespace
