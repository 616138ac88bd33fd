// Presentation of the composed screen layer.
#include "display/display.h"

#include "app/config.h"
#include "platform/plat_window.h"

uint8_t bRedraw;
DISPRECT rcPending;
DISPRECT rcPresented;
DISPRECT rcBlit;

void DispRequestFullRedraw() {
    bRedraw = 1;
    rcPending = DISPRECT{0, iScreenWidth, 0, iScreenHeight};
}

// The screen layer and the compositor arrive with the layer store; until
// then there is nothing to copy and the window stays black.
void DispPresent() {
    rcPresented = rcPending;
}

void DispGetClientRect(PLATWND hwnd, PLATRECT* prc) {
    int x = 0, y = 0;
    PlatClientToScreen(hwnd, &x, &y);
    *prc = PLATRECT{x, y, x + iScreenWidth, y + iScreenHeight};
}

// Only reached with DirectDraw in use, which cannot be set up yet.
void DispChoosePresenter() {}

void BmpMakeScreenHeader() {}
