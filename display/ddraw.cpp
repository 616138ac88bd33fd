// DirectDraw and Direct3D set-up and release, and the DirectDraw side of
// presenting: drawing into the back surface and copying it to the screen.
// Every failure here is silent: the caller falls back to GDI presentation or
// goes on without Direct3D.
#include "base/config.h"
#include "base/sys.h"
#include "display/display.h"
#include "platform/plat_ddraw.h"

uint8_t bUseDirectDraw = 1;
uint8_t bUseDirect3D = 1;
int iD3dFailStage;
int iBitsPerPixel;

PLATDDH pDD;
PLATDDH pDDSPrimary;
PLATDDH pDDSBack;
PLATDDH pDDClipper;
PLATDDH pDDPalette;
uint8_t b8BitMode;
PLATDDH pD3D;
PLATDDH pDDSZBuffer;
PLATDDH pD3DDevice;
PLATDDH pD3DViewport;

static void Release(PLATDDH* ph) {
    if (*ph) PlatDdRelease(*ph);
    *ph = 0;
}

void D3dReleaseAll() {
    Release(&pD3DViewport);
    Release(&pD3DDevice);
    Release(&pDDSZBuffer);
    Release(&pD3D);
}

void DdReleaseAll() {
    Release(&pDDPalette);
    Release(&pDDClipper);
    Release(&pDDSBack);
    Release(&pDDSPrimary);
    Release(&pDD);
}

// ---- the device ----

bool DdEnumCallback(int iDriver, intptr_t lParam) {
    PLATDDH* phKept = (PLATDDH*)lParam;
    PLATDDH h = PlatDdCreate(iDriver);
    if (!h) return true;
    PLATDDCAPS caps{};
    if (!*phKept && PlatDdGetCaps(h, &caps) && caps.b3D && caps.bTexture) {
        *phKept = h;
    } else {
        PlatDdRelease(h);
    }
    return true;
}

// The DirectDraw object of the first 3D driver with textures, else of the
// default driver, as its second interface in pDD. The game window is the
// one the window creation made (hMainWnd), never whichever window happens
// to be active. 0 or -1.
static int DdChooseDevice() {
    if (pDD) return 0;
    PLATDDH h = 0;
    if (!PlatDdEnumDrivers(DdEnumCallback, (intptr_t)&h)) {
        Release(&h);
        return -1;
    }
    if (!h) h = PlatDdCreate(PDD_DEFAULT_DRIVER);
    if (!h) return -1;
    pDD = PlatDdQuerySecond(h);
    PlatDdRelease(h);
    // Exclusive full screen shows the GDI surface before a message box, so
    // that the box is seen.
    if (pDD) pfnSysBeforeMessageBox = DdFlipToGdi;
    return pDD ? 0 : -1;
}

int DdDepthFor(int iDesktop) {
    if (iDesktop == 8) {
        b8BitMode = 1;
        return 8;
    }
    b8BitMode = 0;
    switch (iDesktop) {
    case 32:
    case 48:
    case 64:
    case 96:
    case 128:
        return 32;
    default:
        return iDesktop;  // 15, 16, 24 and any other depth
    }
}

int DdSetCoopLevel(int bFull) {
    if (!pDD) return -1;
    return PlatDdSetCoopLevel(pDD, hMainWnd, bFull != 0) ? 0 : -1;
}

int DdSetDisplayMode(int iWidth, int iHeight, int iBits) {
    return pDD && PlatDdSetDisplayMode(pDD, iWidth, iHeight, iBits) ? 0 : -1;
}

int DdRestoreDisplayMode() { return pDD && PlatDdRestoreDisplayMode(pDD) ? 0 : -1; }

// ---- surfaces ----

void DdMakePalette(uint8_t abRgb[256][3]) {
    for (int i = 0; i < 256; i++) {
        const int r = (i / 32) % 8, g = (i / 4) % 8, b = i % 4;
        abRgb[i][0] = (uint8_t)(r * 517 / 14 > 255 ? 255 : r * 517 / 14);
        abRgb[i][1] = (uint8_t)(g * 517 / 14 > 255 ? 255 : g * 517 / 14);
        abRgb[i][2] = (uint8_t)(b * 85);
    }
}

// A surface of the description, as its third interface; the first
// interface is released. 0 on failure.
static PLATDDH CreateSurface3(uint32_t dwCaps, int iWidth, int iHeight, int iDepthBits) {
    const PLATDDSURFDESC desc{dwCaps, iWidth, iHeight, iDepthBits};
    PLATDDH h = PlatDdCreateSurface(pDD, &desc);
    if (!h) return 0;
    PLATDDH h3 = PlatDdQuerySurface3(h);
    PlatDdRelease(h);
    return h3;
}

// The primary surface: 3D-capable in video memory, then in system memory,
// while Direct3D is wanted; when neither can be made, Direct3D is given up
// and a plain one is asked for.
static PLATDDH CreatePrimary(uint32_t dwKind, uint32_t dwPlainMemory) {
    if (bUseDirect3D) {
        PLATDDH h = CreateSurface3(dwKind | PDS_3DDEVICE | PDS_VIDEOMEM, 0, 0, 0);
        if (!h) h = CreateSurface3(dwKind | PDS_3DDEVICE | PDS_SYSTEMMEM, 0, 0, 0);
        if (h) return h;
        bUseDirect3D = 0;
    }
    return CreateSurface3(dwKind | dwPlainMemory, 0, 0, 0);
}

// The primary's depth into iBitsPerPixel, and in an 8-bit mode the palette
// attached to it. 0, or -1.
static int ReadDepthAndPalette() {
    PLATDDSURFINFO info{};
    if (!PlatDdGetSurfaceInfo(pDDSPrimary, &info)) return -1;
    iBitsPerPixel = info.iBits;
    if (!b8BitMode) return 0;
    uint8_t abRgb[256][3];
    DdMakePalette(abRgb);
    pDDPalette = PlatDdCreatePalette(pDD, abRgb);
    if (!pDDPalette || !PlatDdSetPalette(pDDSPrimary, pDDPalette)) return -1;
    return 0;
}

static int Fail(int iCode) {
    DdReleaseAll();
    return iCode;
}

int DdCreateWindowSurfaces() {
    pDDSPrimary = CreatePrimary(PDS_PRIMARY, 0);
    if (!pDDSPrimary) return Fail(-1);
    pDDSBack = CreateSurface3(PDS_OFFSCREEN | PDS_SYSTEMMEM | (bUseDirect3D ? PDS_3DDEVICE : 0), iScreenWidth,
                              iScreenHeight, 0);
    if (!pDDSBack) return Fail(-2);
    pDDClipper = PlatDdCreateClipper(pDD);
    if (!pDDClipper) return Fail(-3);
    if (!PlatDdClipperSetWindow(pDDClipper, hMainWnd)) return Fail(-4);
    if (!PlatDdSetClipper(pDDSPrimary, pDDClipper)) return Fail(-5);
    if (ReadDepthAndPalette() != 0) return Fail(-6);
    return 0;
}

int DdCreateFullScreenSurfaces() {
    pDDSPrimary = CreatePrimary(PDS_PRIMARY | PDS_FLIP, PDS_SYSTEMMEM);
    if (!pDDSPrimary) return Fail(-1);
    // Never flipped: presenting copies the back buffer to the primary.
    pDDSBack = PlatDdGetAttachedBack(pDDSPrimary);
    if (!pDDSBack) return Fail(-2);
    if (ReadDepthAndPalette() != 0) return Fail(-3);
    return 0;
}

int DdInitWindow() {
    if (DdChooseDevice() != 0 || DdSetCoopLevel(0) != 0) return Fail(-1);
    iBitsPerPixel = DdDepthFor(iDesktopBits);
    if (DdCreateWindowSurfaces() != 0) return -1;
    return 1;
}

int DdInitFullScreen() {
    if (DdChooseDevice() != 0 || DdSetCoopLevel(1) != 0) return Fail(-1);
    iBitsPerPixel = DdDepthFor(iDesktopBits);
    // A driver that refuses the depth gets the desktop's own; the surfaces
    // are made whatever the result.
    if (DdSetDisplayMode(iScreenWidth, iScreenHeight, iBitsPerPixel) != 0) {
        DdSetDisplayMode(iScreenWidth, iScreenHeight, iDesktopBits);
    }
    if (DdCreateFullScreenSurfaces() != 0) return -1;
    return 1;
}

// ---- Direct3D ----

static int D3dFail(int iStage) {
    if (iStage) iD3dFailStage = iStage;
    // Nothing half made outlives the failure: the callers release Direct3D
    // only while they still use it.
    D3dReleaseAll();
    return 0;
}

int D3dInit(PLATWND) {
    if (!bUseDirect3D) return 0;
    if (!pDD || !pDDSBack) return D3dFail(1);
    pD3D = PlatD3dQuery(pDD);
    if (!pD3D) return D3dFail(1);
    const bool bFound = PlatD3dFindDevice(pD3D);
    PLATDDSURFINFO back{};
    const bool bBackVideo = PlatDdGetSurfaceInfo(pDDSBack, &back) && (back.dwCaps & PDS_VIDEOMEM);
    const PLATDDSURFDESC desc{PDS_ZBUFFER | (bFound && bBackVideo ? PDS_VIDEOMEM : PDS_SYSTEMMEM), iScreenWidth,
                              iScreenHeight, 16};
    PLATDDH hZ = PlatDdCreateSurface(pDD, &desc);
    if (!hZ) return D3dFail(2);
    pDDSZBuffer = PlatDdQuerySurface3(hZ);
    PlatDdRelease(hZ);
    if (!pDDSZBuffer || !PlatDdAttachSurface(pDDSBack, pDDSZBuffer)) return D3dFail(3);
    static const int aiKinds[] = {PD3D_HAL, PD3D_MMX, PD3D_RGB};
    for (int iKind : aiKinds) {
        pD3DDevice = PlatD3dCreateDevice(pD3D, iKind, pDDSBack);
        if (pD3DDevice) break;
    }
    if (!pD3DDevice) return D3dFail(4);
    pD3DViewport = PlatD3dCreateViewport(pD3D);
    if (!pD3DViewport || !PlatD3dAddViewport(pD3DDevice, pD3DViewport) ||
        !PlatD3dSetViewport(pD3DViewport, 0, 0, iScreenWidth, iScreenHeight, 0.0f, 1.0f) ||
        !PlatD3dSetCurrentViewport(pD3DDevice, pD3DViewport)) {
        return D3dFail(0);
    }
    return 1;
}

// ---- presenting ----

void DdRestorePrimary() {
    if (pDDSPrimary && PlatDdIsLost(pDDSPrimary)) PlatDdRestore(pDDSPrimary);
}

void DdFlipToGdi() {
    if (pDD && bFullScreen) PlatDdFlipToGdi(pDD);
}

void DdDrawToBack(int xDst, int yDst, int cx, int cy, const uint8_t* pbPixels, int iBufWidth, int iBufHeight, int xSrc,
                  int ySrcFromBottom) {
    if (pDDSBack) PlatDdDrawBgr(pDDSBack, xDst, yDst, cx, cy, pbPixels, iBufWidth, iBufHeight, xSrc, ySrcFromBottom);
}

static PLATRECT BlitArea() { return PLATRECT{rcBlit.left, rcBlit.top, rcBlit.right, rcBlit.bottom}; }

// A copy that found a surface lost: primary, then back, restored.
static bool Shown(int iResult) {
    if (iResult != PDD_LOST) return true;
    if (pDDSPrimary) PlatDdRestore(pDDSPrimary);
    if (pDDSBack) PlatDdRestore(pDDSBack);
    return false;
}

bool DdBlitToWindow() {
    if (!pDDSPrimary || !pDDSBack) return true;
    PLATRECT rcDst;
    DispGetClientRect(hMainWnd, &rcDst);
    const PLATRECT rcSrc = BlitArea();
    return Shown(PlatDdBlt(pDDSPrimary, &rcDst, pDDSBack, &rcSrc));
}

bool DdPresentBack() {
    if (!pDDSPrimary || !pDDSBack) return true;
    if (!bFullScreen) return DdBlitToWindow();
    const PLATRECT rcAll{0, 0, iScreenWidth, iScreenHeight};
    return Shown(PlatDdBlt(pDDSPrimary, &rcAll, pDDSBack, &rcAll));
}

void DdFillBlack() {
    if (!pDDSBack) return;
    const PLATRECT rc = BlitArea();
    PlatDdColorFill(pDDSBack, &rc, 0);
}
