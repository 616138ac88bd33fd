/*
 * Builds the engine state that a DirectDraw test starts from and takes it down again, with the
 * headless backend standing in for the system. Start may be called repeatedly within one test,
 * paired with TearDown, to give each table case fresh globals. SetUpWindow then adds DirectDraw
 * and Direct3D, and the lookups read the emulated objects behind the engine's handles.
 */
#include "ddraw_fixture.h"

#include "app/input.h"
#include "base/config.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "platform/plat_window.h"
#include "support/app_state.h"

void DdTest::Start(int w, int h, int iBits) {
    AppResetState();
    HlDdEnable();
    g_hl.iDesktopBits = iBits;
    iScreenWidth = w;
    iScreenHeight = h;
    iDesktopWidth = g_hl.iDesktopWidth;
    iDesktopHeight = g_hl.iDesktopHeight;
    iDesktopBits = iBits;
    iBitsPerPixel = iBits;
    bUseDirectDraw = 1;
    bUseDirect3D = 1;
    bExclusiveMode = 0;
    bFullScreen = 0;
    // The members run left, right, top, bottom.
    rcBlit = DISPRECT{0, w, 0, h};
    hMainWnd = PlatCreateWindow("t", WndMainProc, 100, 50, w + 6, h + 25, PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX);
    LayerFreeAll();
    LayerInitStore();
    ASSERT_EQ(LayerLoad("", 0, 0), 0);
    BmpMakeScreenHeader();
}

void DdTest::TearDown() {
    // Direct3D goes first because its device and Z-buffer are built on the DirectDraw surfaces.
    D3dReleaseAll();
    DdReleaseAll();
    LayerFreeAll();
}

void DdTest::SetUpWindow() {
    // A failed DirectDraw also switches Direct3D off, while a failed Direct3D leaves DirectDraw in
    // use.
    if (bUseDirectDraw && DdInitWindow() < 0) bUseDirectDraw = 0;
    if (!bUseDirectDraw) bUseDirect3D = 0;
    if (bUseDirect3D) {
        iD3dFailStage = 0;
        if (D3dInit(hMainWnd) == 0) bUseDirect3D = 0;
    }
}

std::vector<std::string> DdTest::Boxes() const {
    std::vector<std::string> a;
    for (const HLMSGBOX& b : g_hl.aBoxes) a.push_back(b.sText);
    return a;
}

std::string DdTest::Name(PLATDDH h) {
    // A handle is the object's index plus one, so 0 can mean none; a released object keeps its
    // slot but has no name any more.
    if (h == 0 || h > g_hl.dd.aObjects.size() || !g_hl.dd.aObjects[h - 1].bAlive) return "";
    return g_hl.dd.aObjects[h - 1].sName;
}

uint32_t DdTest::Caps(PLATDDH h) {
    const HLDDSURFACE* p = HlDdSurface(h);
    if (!p) {
        ADD_FAILURE() << "no surface behind handle " << h;
        return 0;
    }
    return p->dwCaps;
}

bool DdTest::NoneHeld() {
    return !pDD && !pDDSPrimary && !pDDSBack && !pDDClipper && !pDDPalette && !pD3D && !pDDSZBuffer && !pD3DDevice &&
           !pD3DViewport;
}
