// Display modes and the other applications' windows. The display is never
// switched: the only modes are the desktop's and the game's size on it,
// and a change to either is the scaled full screen. SDL shows no other
// applications' windows, so there is nothing to enumerate or place.
#include "platform/plat_display.h"
#include "platform/plat_window.h"
#include "platform/sdl/sdl_private.h"

bool PlatEnumDisplayMode(int iMode, PLATDISPMODE* pMode) {
    int w, h, bits;
    PlatGetDesktop(&w, &h, &bits);
    if (w <= 0 || h <= 0) return false;
    if (iMode == 0) {
        *pMode = PLATDISPMODE{w, h, bits};
        return true;
    }
    // The game's size, once its window exists, unless it is the desktop's.
    bool bGame = g_sdl.hwnd != 0 && g_sdl.cxGame > 0 && g_sdl.cyGame > 0 && (g_sdl.cxGame != w || g_sdl.cyGame != h);
    if (iMode == 1 && bGame) {
        *pMode = PLATDISPMODE{g_sdl.cxGame, g_sdl.cyGame, bits};
        return true;
    }
    return false;
}

bool PlatChangeDisplayMode(PLATWND hwnd, const PLATDISPMODE* pMode) {
    PLATDISPMODE m;
    for (int i = 0; PlatEnumDisplayMode(i, &m); i++) {
        if (m.iWidth == pMode->iWidth && m.iHeight == pMode->iHeight && m.iBits == pMode->iBits) {
            return PlatSetFullScreen(hwnd, true);
        }
    }
    return false;
}

void PlatRestoreDisplayMode(PLATWND hwnd) {
    if (PlatIsWindow(hwnd) && g_sdl.bFullScreen) PlatSetFullScreen(hwnd, false);
}

void PlatEnumWindows(PFNENUMWND, intptr_t) {}

bool PlatIsWindowVisible(PLATWND) { return false; }

PLATWND PlatGetWindowOwner(PLATWND) { return 0; }

int PlatGetWindowText(PLATWND, char* szOut, int cchMax) {
    if (cchMax > 0) szOut[0] = 0;
    return 0;
}

int PlatGetClassName(PLATWND, char* szOut, int cchMax) {
    if (cchMax > 0) szOut[0] = 0;
    return 0;
}

bool PlatGetWindowPlacement(PLATWND, PLATPLACEMENT*) { return false; }

bool PlatSetWindowPlacement(PLATWND, const PLATPLACEMENT*) { return false; }
