// Presentation state and the display back ends.
#pragma once
#include <cstdint>

#include "base/redraw.h"
#include "platform/plat_ddraw.h"
#include "platform/plat_types.h"
#include "platform/plat_window.h"

extern DISPRECT rcPresented;
extern DISPRECT rcBlit;

extern uint8_t bUseDirectDraw;  // initially 1
extern uint8_t bUseDirect3D;    // initially 1
extern int iD3dFailStage;
extern int iBitsPerPixel;
extern uint8_t bFullScreen;
extern uint8_t bExclusiveMode;
extern uint8_t bIgnoreDisplayChange;

// Requests a redraw of the whole game area.
void DispRequestFullRedraw();

// Presentation (present.cpp).
void DispPresent();
void DispGetClientRect(PLATWND hwnd, PLATRECT* prc);
void DispChoosePresenter();

// The two 24-bit bitmap templates: a 14-byte file header and a 40-byte
// information header, in 64 bytes of storage (the makers clear 64), and the
// information headers inside them.
#define BMP_HEADER_BYTES 54
#define BMP_HEADER_STORAGE 64
#define BMP_INFO_OFFSET 14
extern uint8_t abScreenBmpHeader[BMP_HEADER_STORAGE];
extern uint8_t abDibBmpHeader[BMP_HEADER_STORAGE];
extern uint8_t* pbmiScreen;
extern uint8_t* pbmiDib;
// The screen layer's header, for the game size.
void BmpMakeScreenHeader();
// The glyph bitmaps' header, for the given size.
void BmpMakeHeader(int iWidth, int iHeight);

// Display-mode switching (display_mode.cpp).
// Makes the display match bFullScreen: 1 when it does, 0 after a reported
// failure.
int DispApplyMode();
// Sets bFullScreen and switches, then presents the whole last presented
// area again in the new display (the switch's result is not looked at).
void DispSwitchTo(uint8_t bFull);
// The game sizes that can go full screen: 640 x 480, 800 x 600, 1024 x 768
// and 1280 x 1024.
bool DispIsFullScreenSize(int iWidth, int iHeight);
// DirectDraw's cooperative level on the game window: 0 normal, 1 exclusive
// full screen. 0, or -1 on failure.
int DdSetCoopLevel(int bFull);

// The other applications' window placements, saved around full screen.
#define PLACEMENT_SAVE_MAX 256
struct PLACEMENTSAVE {
    PLATWND hwnd;
    PLATPLACEMENT wp;
};
extern PLACEMENTSAVE aPlacementSave[PLACEMENT_SAVE_MAX];
extern int iPlacementCount;
// The enumeration callbacks; both always continue.
bool WndSavePlacementProc(PLATWND hwnd, intptr_t lParam);
bool WndRestorePlacementProc(PLATWND hwnd, intptr_t lParam);

// DirectDraw and Direct3D (ddraw.cpp). The objects, 0 when there are none.
extern PLATDDH pDD;
extern PLATDDH pDDSPrimary;
extern PLATDDH pDDSBack;
extern PLATDDH pDDClipper;
extern PLATDDH pDDPalette;
extern uint8_t b8BitMode;
extern PLATDDH pD3D;
extern PLATDDH pDDSZBuffer;
extern PLATDDH pD3DDevice;
extern PLATDDH pD3DViewport;

// Windowed / full-screen set-up: 1, or -1 after releasing everything.
int DdInitWindow();
int DdInitFullScreen();
// Their surfaces: 0, or a negative number after releasing everything.
int DdCreateWindowSurfaces();
int DdCreateFullScreenSurfaces();
// The driver enumeration's callback: keeps the first object whose driver
// has 3D and textures (in the PLATDDH that lParam points at).
bool DdEnumCallback(int iDriver, intptr_t lParam);
// The display depth used for a desktop depth; sets b8BitMode.
int DdDepthFor(int iDesktop);
// The 256 entries of the 8-bit palette, red, green, blue.
void DdMakePalette(uint8_t abRgb[256][3]);
// Direct3D on the back surface: 1 when the device and viewport exist, else
// 0 with iD3dFailStage set (1 interface, 2 Z-buffer, 3 its interface, 4
// device) and whatever was made released.
int D3dInit(PLATWND hwnd);
void D3dReleaseAll();
void DdReleaseAll();
// The display mode of exclusive full screen, and the return from it: 0 or -1.
int DdSetDisplayMode(int iWidth, int iHeight, int iBits);
int DdRestoreDisplayMode();
// Restores the primary surface when it is lost (activation).
void DdRestorePrimary();
// In exclusive full screen, shows the GDI surface so that a box is seen.
void DdFlipToGdi();
// Copies a rectangle of a bottom-up BGR24 buffer into the back surface, as
// PlatPresent does into the window.
void DdDrawToBack(int xDst, int yDst, int cx, int cy, const uint8_t* pbPixels, int iBufWidth, int iBufHeight, int xSrc,
                  int ySrcFromBottom);
// The windowed copy of the back surface's game area rcBlit to the window's
// client area, waiting for the blitter; a lost surface is restored, primary
// then back. False when the frame was lost.
bool DdBlitToWindow();
// The frame tick's copy of the back surface to the screen: whole to the
// primary in full screen, the windowed copy otherwise. False when the frame
// was lost with a surface (both are restored).
bool DdPresentBack();
// The shutdown's black fill of the back surface's game area.
void DdFillBlack();
