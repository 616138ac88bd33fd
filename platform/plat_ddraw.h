// DirectDraw and Direct3D: the optional presentation road. Every object is
// a handle, 0 for none; each handle is released on its own. A host without
// them enumerates no driver and fails the default creation, and the game
// presents through PlatPresent alone.
#pragma once
#include <cstdint>

#include "platform/plat_types.h"

typedef uint32_t PLATDDH;

// ---- the DirectDraw object ----

// Calls pfn for each driver, numbered from 0, while it answers true. False
// when the enumeration itself fails.
typedef bool (*PFNDDENUM)(int iDriver, intptr_t lParam);
bool PlatDdEnumDrivers(PFNDDENUM pfn, intptr_t lParam);
// The object of a driver, or of the default one.
#define PDD_DEFAULT_DRIVER (-1)
PLATDDH PlatDdCreate(int iDriver);

// The hardware capabilities the device choice reads.
struct PLATDDCAPS {
    bool b3D;       // 3D acceleration
    bool bTexture;  // texture surfaces
};
bool PlatDdGetCaps(PLATDDH hDD, PLATDDCAPS* pCaps);
// The object's second interface (the one the game keeps), or 0.
PLATDDH PlatDdQuerySecond(PLATDDH hDD);
// Releases any handle of this family; 0 is ignored.
void PlatDdRelease(PLATDDH h);

// Cooperative level on the window: normal, or exclusive full screen with
// reboot allowed.
bool PlatDdSetCoopLevel(PLATDDH hDD, PLATWND hwnd, bool bExclusive);
// Display mode at the default refresh rate (exclusive level only), and the
// return to the desktop's own mode.
bool PlatDdSetDisplayMode(PLATDDH hDD, int iWidth, int iHeight, int iBits);
bool PlatDdRestoreDisplayMode(PLATDDH hDD);

// ---- surfaces ----

#define PDS_PRIMARY 0x01u    // the screen
#define PDS_FLIP 0x02u       // a primary with one attached back buffer
#define PDS_OFFSCREEN 0x04u  // a plain surface of the given size
#define PDS_ZBUFFER 0x08u    // a depth buffer of the given size and bits
#define PDS_3DDEVICE 0x10u   // usable as a 3D device
#define PDS_VIDEOMEM 0x20u
#define PDS_SYSTEMMEM 0x40u

struct PLATDDSURFDESC {
    uint32_t dwCaps;
    int iWidth, iHeight;  // offscreen and depth buffers
    int iDepthBits;       // depth buffers
};
struct PLATDDSURFINFO {
    int iWidth, iHeight;
    int iBits;        // pixel depth
    uint32_t dwCaps;  // as created, with the memory it lies in
};

PLATDDH PlatDdCreateSurface(PLATDDH hDD, const PLATDDSURFDESC* pDesc);
// The surface's third interface (the one the game keeps), or 0.
PLATDDH PlatDdQuerySurface3(PLATDDH hSurface);
// The back buffer attached to a flipping primary, or 0.
PLATDDH PlatDdGetAttachedBack(PLATDDH hPrimary);
bool PlatDdAttachSurface(PLATDDH hSurface, PLATDDH hAttached);
bool PlatDdGetSurfaceInfo(PLATDDH hSurface, PLATDDSURFINFO* pInfo);

PLATDDH PlatDdCreateClipper(PLATDDH hDD);
bool PlatDdClipperSetWindow(PLATDDH hClipper, PLATWND hwnd);
bool PlatDdSetClipper(PLATDDH hSurface, PLATDDH hClipper);

// An 8-bit palette of 256 entries, red, green, blue each.
PLATDDH PlatDdCreatePalette(PLATDDH hDD, const uint8_t abRgb[256][3]);
bool PlatDdSetPalette(PLATDDH hSurface, PLATDDH hPalette);

// Results of the drawing calls.
enum { PDD_OK = 0, PDD_LOST = 1, PDD_FAILED = 2 };

// Through the surface's device context: a rectangle of a bottom-up BGR24
// buffer to (xDst, yDst), addressed as PlatPresent addresses it.
int PlatDdDrawBgr(PLATDDH hSurface, int xDst, int yDst, int cx, int cy, const uint8_t* pbPixels, int iBufWidth,
                  int iBufHeight, int xSrc, int ySrcFromBottom);
// Copies prcSrc of the source to prcDst of the destination (the same size),
// waiting for the blitter. A primary's rectangle is in screen coordinates.
int PlatDdBlt(PLATDDH hDst, const PLATRECT* prcDst, PLATDDH hSrc, const PLATRECT* prcSrc);
// Fills a rectangle with a colour, waiting for the blitter.
int PlatDdColorFill(PLATDDH hDst, const PLATRECT* prc, uint32_t dwColor);
bool PlatDdIsLost(PLATDDH hSurface);
bool PlatDdRestore(PLATDDH hSurface);
// Shows the GDI surface in exclusive mode, so that a message box is seen.
bool PlatDdFlipToGdi(PLATDDH hDD);

// ---- Direct3D ----

PLATDDH PlatD3dQuery(PLATDDH hDD);
// Searches for a device description; true when one was found.
bool PlatD3dFindDevice(PLATDDH hD3D);
enum { PD3D_HAL, PD3D_MMX, PD3D_RGB };
PLATDDH PlatD3dCreateDevice(PLATDDH hD3D, int iKind, PLATDDH hSurface);
PLATDDH PlatD3dCreateViewport(PLATDDH hD3D);
bool PlatD3dAddViewport(PLATDDH hDevice, PLATDDH hViewport);
bool PlatD3dSetViewport(PLATDDH hViewport, int x, int y, int cx, int cy, float fMinZ, float fMaxZ);
bool PlatD3dSetCurrentViewport(PLATDDH hDevice, PLATDDH hViewport);
