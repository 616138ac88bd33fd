// The one game window: creation, geometry, style, title and full screen.
// SDL draws the decorations, so the outer rectangle the game sees is the
// client area and the frame metrics are 0.
#include <cstdio>
#include <string>

#include "platform/plat_display.h"
#include "platform/plat_text.h"
#include "platform/plat_window.h"
#include "platform/sdl/sdl_private.h"

static PLATWND s_hwndLast = 0;

// A popup given a caption shows it, as on Windows: the return from a
// full screen started as a popup adds the caption to the popup style.
static bool IsBordered(uint32_t dwStyle) { return (dwStyle & PWS_CAPTION) != 0; }

static void ReleaseSdlWindow() {
    if (g_sdl.pTexture) SDL_DestroyTexture(g_sdl.pTexture);
    if (g_sdl.pRenderer) SDL_DestroyRenderer(g_sdl.pRenderer);
    if (g_sdl.pWindow) SDL_DestroyWindow(g_sdl.pWindow);
    g_sdl.pTexture = nullptr;
    g_sdl.pRenderer = nullptr;
    g_sdl.pWindow = nullptr;
    g_sdl.abStaging.clear();
    g_sdl.abStaging.shrink_to_fit();
}

static bool Fail(const char* szWhat) {
    fprintf(stderr, "qorim: %s: %s\n", szWhat, SDL_GetError());
    ReleaseSdlWindow();
    return false;
}

static bool MakeSdlWindow(const char* szTitle, int x, int y, int cx, int cy, uint32_t dwStyle) {
    uint32_t dwFlags = SDL_WINDOW_HIDDEN | (IsBordered(dwStyle) ? 0 : SDL_WINDOW_BORDERLESS);
    std::string sTitle = PlatSjisToUtf8(szTitle ? szTitle : "");
    g_sdl.pWindow = SDL_CreateWindow(sTitle.c_str(), x + g_sdl.xOrigin, y + g_sdl.yOrigin, cx, cy, dwFlags);
    if (!g_sdl.pWindow) return Fail("window");
    // No vsync: the game paces its frames itself.
    g_sdl.pRenderer = SDL_CreateRenderer(g_sdl.pWindow, -1, SDL_RENDERER_ACCELERATED);
    if (!g_sdl.pRenderer) g_sdl.pRenderer = SDL_CreateRenderer(g_sdl.pWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!g_sdl.pRenderer) return Fail("renderer");
    // The game always draws at its own size; full screen scales it and maps
    // the mouse back.
    if (SDL_RenderSetLogicalSize(g_sdl.pRenderer, cx, cy) != 0) return Fail("logical size");
    g_sdl.pTexture =
        SDL_CreateTexture(g_sdl.pRenderer, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING, cx, cy);
    if (!g_sdl.pTexture) return Fail("texture");
    g_sdl.abStaging.assign((size_t)cx * (size_t)cy * 3, 0);
    SDL_UpdateTexture(g_sdl.pTexture, nullptr, g_sdl.abStaging.data(), cx * 3);
    SDL_SetRenderDrawColor(g_sdl.pRenderer, 0, 0, 0, 255);
    g_sdl.bDrawn = false;
    return true;
}

PLATWND PlatCreateWindow(const char* szTitle, PFNWNDPROC pfnProc, int x, int y, int cx, int cy,
                         uint32_t dwStyle) {
    if (g_sdl.hwnd != 0 || cx <= 0 || cy <= 0 || cx > 16384 || cy > 16384) return 0;
    if (!SdlInitVideo()) return 0;
    g_sdl.cxGame = cx;
    g_sdl.cyGame = cy;
    if (!MakeSdlWindow(szTitle, x, y, cx, cy, dwStyle)) return 0;
    SDL_StopTextInput();
    SdlApplyCursor();
    s_hwndLast++;
    if (s_hwndLast == 0) s_hwndLast = 1;
    g_sdl.hwnd = s_hwndLast;
    g_sdl.pfnProc = pfnProc;
    g_sdl.dwStyle = dwStyle;
    g_sdl.bFullScreen = false;
    g_sdl.bDestroying = false;
    g_sdl.bActive = false;
    return g_sdl.hwnd;
}

void PlatShowWindow(PLATWND hwnd) {
    if (!PlatIsWindow(hwnd)) return;
    SDL_ShowWindow(g_sdl.pWindow);
    SdlRedraw();
    // Windows activates a window as it is shown. Focus events may come late
    // or, under an offscreen driver, never: the game is active from here.
    if (!g_sdl.bActive) {
        g_sdl.bActive = true;
        PlatPostMessage(hwnd, PMSG_ACTIVATEAPP, 1, 0);
    }
}

void PlatSetFocus(PLATWND hwnd) {
    if (!PlatIsWindow(hwnd)) return;
    SDL_RaiseWindow(g_sdl.pWindow);
}

bool PlatIsWindow(PLATWND hwnd) { return hwnd != 0 && hwnd == g_sdl.hwnd; }

void PlatDestroyWindow(PLATWND hwnd) {
    if (!PlatIsWindow(hwnd) || g_sdl.bDestroying) return;
    // The procedure sees its window still alive while it handles the message;
    // a destroy from inside that handler does nothing more.
    g_sdl.bDestroying = true;
    if (g_sdl.pfnProc) g_sdl.pfnProc(hwnd, PMSG_DESTROY, 0, 0);
    ReleaseSdlWindow();
    g_sdl.hwnd = 0;
    g_sdl.pfnProc = nullptr;
    g_sdl.bFullScreen = false;
    g_sdl.bActive = false;
    g_sdl.bDestroying = false;
}

// In full screen the game sees the display at its own size with the window
// at the origin, as on a display switched to the game's mode.
void PlatGetWindowRect(PLATWND hwnd, PLATRECT* prc) {
    *prc = PLATRECT{0, 0, 0, 0};
    if (!PlatIsWindow(hwnd)) return;
    if (g_sdl.bFullScreen) {
        *prc = PLATRECT{0, 0, g_sdl.cxGame, g_sdl.cyGame};
        return;
    }
    int x, y, cx, cy;
    SDL_GetWindowPosition(g_sdl.pWindow, &x, &y);
    SDL_GetWindowSize(g_sdl.pWindow, &cx, &cy);
    x -= g_sdl.xOrigin;
    y -= g_sdl.yOrigin;
    *prc = PLATRECT{x, y, x + cx, y + cy};
}

void PlatGetClientRect(PLATWND hwnd, PLATRECT* prc) {
    PLATRECT rc;
    PlatGetWindowRect(hwnd, &rc);
    *prc = PLATRECT{0, 0, rc.right - rc.left, rc.bottom - rc.top};
}

void PlatMoveWindow(PLATWND hwnd, int x, int y, int cx, int cy, bool) {
    if (!PlatIsWindow(hwnd)) return;
    // In full screen SDL keeps these for the return to a window.
    SDL_SetWindowPosition(g_sdl.pWindow, x + g_sdl.xOrigin, y + g_sdl.yOrigin);
    if (cx > 0 && cy > 0) SDL_SetWindowSize(g_sdl.pWindow, cx, cy);
}

void PlatClientToScreen(PLATWND hwnd, int* px, int* py) {
    PLATRECT rc;
    PlatGetWindowRect(hwnd, &rc);
    *px += rc.left;
    *py += rc.top;
}

uint32_t PlatGetWindowStyle(PLATWND hwnd) { return PlatIsWindow(hwnd) ? g_sdl.dwStyle : 0; }

void PlatSetWindowStyle(PLATWND hwnd, uint32_t dwStyle) {
    if (!PlatIsWindow(hwnd)) return;
    g_sdl.dwStyle = dwStyle;
    // Ignored by SDL in full screen; applied again on the way back.
    SDL_SetWindowBordered(g_sdl.pWindow, IsBordered(dwStyle) ? SDL_TRUE : SDL_FALSE);
}

void PlatApplyWindowStyle(PLATWND hwnd, int x, int y) {
    if (!PlatIsWindow(hwnd)) return;
    // SDL draws the frame: the style is on it already, and the outer size
    // is the client size, so no size message follows.
    SDL_SetWindowBordered(g_sdl.pWindow, IsBordered(g_sdl.dwStyle) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowPosition(g_sdl.pWindow, x + g_sdl.xOrigin, y + g_sdl.yOrigin);
}

void PlatSetWindowTitle(PLATWND hwnd, const char* szTitle) {
    if (!PlatIsWindow(hwnd)) return;
    SDL_SetWindowTitle(g_sdl.pWindow, PlatSjisToUtf8(szTitle ? szTitle : "").c_str());
}

void PlatGetFrameMetrics(int* pcxFrame, int* pcyFrame, int* pcyCaption) {
    *pcxFrame = 0;
    *pcyFrame = 0;
    *pcyCaption = 0;
}

bool PlatSetFullScreen(PLATWND hwnd, bool bFull) {
    if (!PlatIsWindow(hwnd)) return false;
    // The desktop's own mode: the game is scaled, the display never switched.
    if (SDL_SetWindowFullscreen(g_sdl.pWindow, bFull ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        fprintf(stderr, "qorim: full screen: %s\n", SDL_GetError());
        return false;
    }
    g_sdl.bFullScreen = bFull;
    if (!bFull) SDL_SetWindowBordered(g_sdl.pWindow, IsBordered(g_sdl.dwStyle) ? SDL_TRUE : SDL_FALSE);
    SdlRedraw();
    return true;
}
