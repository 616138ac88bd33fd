// Presentation of the composed screen layer: the changed area into the window
// (or the DirectDraw back surface), the presenter benchmark and the bitmap
// headers.
#include <algorithm>
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "display/display.h"
#include "layer/layer.h"
#include "platform/plat_display.h"
#include "platform/plat_time.h"
#include "platform/plat_window.h"

DISPRECT rcPresented;
DISPRECT rcBlit;

uint8_t abScreenBmpHeader[BMP_HEADER_STORAGE];
uint8_t abDibBmpHeader[BMP_HEADER_STORAGE];
uint8_t* pbmiScreen;
uint8_t* pbmiDib;

// How long the benchmark runs each road, and a bound on its presents should
// the clock not move (a host whose presents cost no time).
#define CHOOSE_MS 200
#define CHOOSE_MAX_PRESENTS 100000

void DispRequestFullRedraw() {
    bRedraw = 1;
    rcPending = DISPRECT{0, iScreenWidth, 0, iScreenHeight};
}

static void PutLE16(uint8_t* p, uint16_t w) {
    p[0] = (uint8_t)w;
    p[1] = (uint8_t)(w >> 8);
}

static void PutLE32(uint8_t* p, uint32_t dw) {
    for (int i = 0; i < 4; i++) p[i] = (uint8_t)(dw >> (8 * i));
}

static int32_t GetLE32(const uint8_t* p) {
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

static void MakeHeader(uint8_t* pb, int iWidth, int iHeight) {
    memset(pb, 0, BMP_HEADER_STORAGE);
    pb[0] = 'B';
    pb[1] = 'M';
    // The file size stays that of a 640 x 480 picture: nothing reads it.
    PutLE32(pb + 2, 921656);
    PutLE32(pb + 10, BMP_HEADER_BYTES);
    PutLE32(pb + 14, 40);
    PutLE32(pb + 18, (uint32_t)iWidth);
    PutLE32(pb + 22, (uint32_t)iHeight);
    PutLE16(pb + 26, 1);
    PutLE16(pb + 28, 24);
}

void BmpMakeScreenHeader() {
    MakeHeader(abScreenBmpHeader, iScreenWidth, iScreenHeight);
    pbmiScreen = abScreenBmpHeader + BMP_INFO_OFFSET;
}

void BmpMakeHeader(int iWidth, int iHeight) {
    MakeHeader(abDibBmpHeader, iWidth, iHeight);
    pbmiDib = abDibBmpHeader + BMP_INFO_OFFSET;
}

// The screen layer's pixels when they are what pbmiScreen describes, else
// null (nothing to present).
static const uint8_t* ScreenPixels(int* piWidth, int* piHeight) {
    const LAYER* pl = LayerAt(iScreenGroup, 0);
    const uint8_t* pb = LayerPixelsAt(iScreenGroup, 0);
    if (!pl || !pb || !pbmiScreen) return nullptr;
    int w = GetLE32(pbmiScreen + 4), h = GetLE32(pbmiScreen + 8);
    if (w <= 0 || h <= 0 || pl->iWidth != w || pl->iHeight != h) return nullptr;
    *piWidth = w;
    *piHeight = h;
    return pb;
}

// One copy of a rectangle of the screen layer, into the back surface or the
// window. Rows run bottom-up, so the source's vertical origin is counted from
// the bottom.
static void CopyArea(bool bBack, const DISPRECT& rc) {
    int w = 0, h = 0;
    const uint8_t* pb = ScreenPixels(&w, &h);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (!pb || cx <= 0 || cy <= 0) return;
    if (bBack) {
        DdDrawToBack(rc.left, rc.top, cx, cy, pb, w, h, rc.left, h - rc.bottom);
    } else {
        PlatPresent(hMainWnd, rc.left, rc.top, cx, cy, pb, w, h, rc.left, h - rc.bottom);
    }
}

void DispPresent() {
    DISPRECT rc;
    rc.left = std::max(0, std::min(rcDirty.left, rcPending.left));
    rc.top = std::max(0, std::min(rcDirty.top, rcPending.top));
    rc.right = std::min(iScreenWidth, std::max(rcDirty.right, rcPending.right));
    rc.bottom = std::min(iScreenHeight, std::max(rcDirty.bottom, rcPending.bottom));
    rcPresented = rc;
    CopyArea(bUseDirectDraw != 0, rc);
    // Every changed area is presented again with the next frame.
    rcPending = rcDirty;
}

void DispGetClientRect(PLATWND hwnd, PLATRECT* prc) {
    int x = 0, y = 0;
    PlatClientToScreen(hwnd, &x, &y);
    *prc = PLATRECT{x, y, x + iScreenWidth, y + iScreenHeight};
}

// Whole-screen presents of one road for CHOOSE_MS of the timer, counted.
static int CountPresents(bool bDirectDraw) {
    const DISPRECT rcAll{0, iScreenWidth, 0, iScreenHeight};
    const uint32_t dwStart = PlatTimeMs();
    int n = 0;
    while (PlatTimeMs() - dwStart < CHOOSE_MS && n < CHOOSE_MAX_PRESENTS) {
        CopyArea(bDirectDraw, rcAll);
        if (bDirectDraw) DdBlitToWindow();
        n++;
    }
    return n;
}

void DispChoosePresenter() {
    const int nGdi = CountPresents(false);
    const int nDirectDraw = CountPresents(true);
    if (nGdi < nDirectDraw) return;
    // A tie goes to GDI.
    D3dReleaseAll();
    DdReleaseAll();
    bUseDirectDraw = 0;
    bUseDirect3D = 0;
}
