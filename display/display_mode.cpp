// Switching between a window and full screen.
#include "display/display.h"

#include "app/sys.h"
#include "platform/plat_display.h"

uint8_t bFullScreen;
uint8_t bExclusiveMode;
uint8_t bIgnoreDisplayChange;

// Makes the display match bFullScreen. Returns 1 when it does.
int DispApplyMode() {
    bIgnoreDisplayChange = 1;
    return PlatSetFullScreen(hMainWnd, bFullScreen != 0) ? 1 : 0;
}
