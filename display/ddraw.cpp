// DirectDraw and Direct3D set-up. Not available yet: every set-up reports
// failure, so presentation takes the GDI road.
#include "display/display.h"

uint8_t bUseDirectDraw = 1;
uint8_t bUseDirect3D = 1;
int iD3dFailStage;
int iBitsPerPixel;

int DdInitWindow() { return -1; }
int DdInitFullScreen() { return -1; }
int D3dInit(PLATWND) { return 0; }
void D3dReleaseAll() {}
void DdReleaseAll() {}
void DdRestorePrimary() {}
// Without a back surface there is nothing to draw into or copy from; the
// surfaces come with the set-up above.
void DdDrawToBack(int, int, int, int, const uint8_t*, int, int, int, int) {}
void DdBlitToWindow() {}
void DdPresentBack() {}
void DdFillBlack() {}
