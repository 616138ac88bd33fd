// DirectDraw and Direct3D under SDL: not there. The enumeration finds no
// driver and the default creation fails, so the game's set-up gives up at
// its first step and every present goes through the one SDL renderer. A
// second road over the same renderer would show the same pixels at the same
// cost, and the game's full screen is a scaled window, never a display mode
// of its own. The calls after the creation are never reached; they fail like
// calls on a missing object.
#include "platform/plat_ddraw.h"

bool PlatDdEnumDrivers(PFNDDENUM, intptr_t) { return true; }
PLATDDH PlatDdCreate(int) { return 0; }
bool PlatDdGetCaps(PLATDDH, PLATDDCAPS*) { return false; }
PLATDDH PlatDdQuerySecond(PLATDDH) { return 0; }
void PlatDdRelease(PLATDDH) {}
bool PlatDdSetCoopLevel(PLATDDH, PLATWND, bool) { return false; }
bool PlatDdSetDisplayMode(PLATDDH, int, int, int) { return false; }
bool PlatDdRestoreDisplayMode(PLATDDH) { return false; }
PLATDDH PlatDdCreateSurface(PLATDDH, const PLATDDSURFDESC*) { return 0; }
PLATDDH PlatDdQuerySurface3(PLATDDH) { return 0; }
PLATDDH PlatDdGetAttachedBack(PLATDDH) { return 0; }
bool PlatDdAttachSurface(PLATDDH, PLATDDH) { return false; }
bool PlatDdGetSurfaceInfo(PLATDDH, PLATDDSURFINFO*) { return false; }
PLATDDH PlatDdCreateClipper(PLATDDH) { return 0; }
bool PlatDdClipperSetWindow(PLATDDH, PLATWND) { return false; }
bool PlatDdSetClipper(PLATDDH, PLATDDH) { return false; }
PLATDDH PlatDdCreatePalette(PLATDDH, const uint8_t[256][3]) { return 0; }
bool PlatDdSetPalette(PLATDDH, PLATDDH) { return false; }
int PlatDdDrawBgr(PLATDDH, int, int, int, int, const uint8_t*, int, int, int, int) { return PDD_FAILED; }
int PlatDdBlt(PLATDDH, const PLATRECT*, PLATDDH, const PLATRECT*) { return PDD_FAILED; }
int PlatDdColorFill(PLATDDH, const PLATRECT*, uint32_t) { return PDD_FAILED; }
bool PlatDdIsLost(PLATDDH) { return false; }
bool PlatDdRestore(PLATDDH) { return false; }
bool PlatDdFlipToGdi(PLATDDH) { return false; }
PLATDDH PlatD3dQuery(PLATDDH) { return 0; }
bool PlatD3dFindDevice(PLATDDH) { return false; }
PLATDDH PlatD3dCreateDevice(PLATDDH, int, PLATDDH) { return 0; }
PLATDDH PlatD3dCreateViewport(PLATDDH) { return 0; }
bool PlatD3dAddViewport(PLATDDH, PLATDDH) { return false; }
bool PlatD3dSetViewport(PLATDDH, int, int, int, int, float, float) { return false; }
bool PlatD3dSetCurrentViewport(PLATDDH, PLATDDH) { return false; }
