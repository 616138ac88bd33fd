// The one game window: creation, geometry, style, title and full screen.
// The window manager draws the frame: the outer rectangle the game sees is
// the client area with the borders the window manager reports around it,
// none where nothing frames the window.
#include <cstdio>
#include <string>

#include "platform/plat_display.h"
#include "platform/plat_text.h"
#include "platform/plat_window.h"
#include "platform/sdl/sdl_private.h"

// How long a switch waits for the window manager to draw or take away the
// frame, or to make the window full screen.
#define WM_WAIT_MS 250

static PLATWND s_hwndLast = 0;

// A popup given a caption shows it, as on Windows: the return from a
// full screen started as a popup adds the caption to the popup style.
static bool IsBordered(uint32_t dwStyle) { return (dwStyle & PWS_CAPTION) != 0; }

static bool IsShown() { return (SDL_GetWindowFlags(g_sdl.pWindow) & SDL_WINDOW_HIDDEN) == 0; }

// The borders around the client area now: none in full screen or for a
// style without a caption. The last frame seen gives the frame metrics.
static void GetFrame(int* pLeft, int* pTop, int* pRight, int* pBottom) {
    *pLeft = *pTop = *pRight = *pBottom = 0;
    if (g_sdl.bFullScreen || !IsBordered(g_sdl.dwStyle)) return;
    int t, l, b, r;
    if (SDL_GetWindowBordersSize(g_sdl.pWindow, &t, &l, &b, &r) != 0) return;
    *pLeft = l;
    *pTop = t;
    *pRight = r;
    *pBottom = b;
    if ((l | t | r | b) == 0) return;
    g_sdl.iFrameLeft = l;
    g_sdl.iFrameTop = t;
    g_sdl.iFrameRight = r;
    g_sdl.iFrameBottom = b;
}

// The window manager draws a frame asked for, or takes one away, in its own
// time, and SDL hears of it through the window's events; where the client
// goes depends on it.
static void WaitForFrame(bool bBordered) {
    if (!IsShown() || !SdlHasWindowManager()) return;
    uint64_t ullEnd = SDL_GetTicks64() + WM_WAIT_MS;
    for (;;) {
        int t, l, b, r;
        if (SDL_GetWindowBordersSize(g_sdl.pWindow, &t, &l, &b, &r) != 0) return;  // the host cannot tell
        if (((t | l | b | r) != 0) == bBordered || SDL_GetTicks64() >= ullEnd) return;
        SDL_PumpEvents();
        SDL_Delay(5);
    }
}

// SDL places the client area: the frame's top-left goes to (x, y), in the
// game's screen coordinates.
static void PlaceFrame(int x, int y) {
    int l, t, r, b;
    GetFrame(&l, &t, &r, &b);
    SDL_SetWindowPosition(g_sdl.pWindow, x + g_sdl.xOrigin + l, y + g_sdl.yOrigin + t);
}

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
    g_sdl.pTexture = SDL_CreateTexture(g_sdl.pRenderer, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING, cx, cy);
    if (!g_sdl.pTexture) return Fail("texture");
    g_sdl.abStaging.assign((size_t)cx * (size_t)cy * 3, 0);
    SDL_UpdateTexture(g_sdl.pTexture, nullptr, g_sdl.abStaging.data(), cx * 3);
    SDL_SetRenderDrawColor(g_sdl.pRenderer, 0, 0, 0, 255);
    g_sdl.bDrawn = false;
    g_sdl.bUnseen = false;
    g_sdl.bStale = false;
    return true;
}

PLATWND PlatCreateWindow(const char* szTitle, PFNWNDPROC pfnProc, int x, int y, int cx, int cy, uint32_t dwStyle) {
    if (g_sdl.hwnd != 0 || cx <= 0 || cy <= 0 || cx > 16384 || cy > 16384) return 0;
    if (!SdlInitVideo()) return 0;
    // The rectangle is the outer window: the client is what the frame last
    // seen leaves of it (all of it before a window manager has framed one).
    // Created at (x, y), the window manager puts the frame there.
    if (IsBordered(dwStyle)) {
        cx -= g_sdl.iFrameLeft + g_sdl.iFrameRight;
        cy -= g_sdl.iFrameTop + g_sdl.iFrameBottom;
        if (cx <= 0 || cy <= 0) return 0;
    }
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
    g_sdl.bCovering = false;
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
    g_sdl.bCovering = false;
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
    int x, y, cx, cy, l, t, r, b;
    SDL_GetWindowPosition(g_sdl.pWindow, &x, &y);
    SDL_GetWindowSize(g_sdl.pWindow, &cx, &cy);
    GetFrame(&l, &t, &r, &b);
    x -= g_sdl.xOrigin + l;
    y -= g_sdl.yOrigin + t;
    *prc = PLATRECT{x, y, x + l + cx + r, y + t + cy + b};
}

void PlatGetClientRect(PLATWND hwnd, PLATRECT* prc) {
    *prc = PLATRECT{0, 0, 0, 0};
    if (!PlatIsWindow(hwnd)) return;
    if (g_sdl.bFullScreen) {
        *prc = PLATRECT{0, 0, g_sdl.cxGame, g_sdl.cyGame};
        return;
    }
    SDL_GetWindowSize(g_sdl.pWindow, &prc->right, &prc->bottom);
}

void PlatMoveWindow(PLATWND hwnd, int x, int y, int cx, int cy, bool) {
    if (!PlatIsWindow(hwnd)) return;
    // A full screen of our own covers the desktop until the return to a
    // window places the window again; in SDL's full screen SDL keeps these
    // for that return.
    if (g_sdl.bCovering) return;
    int l, t, r, b;
    GetFrame(&l, &t, &r, &b);
    SDL_SetWindowPosition(g_sdl.pWindow, x + g_sdl.xOrigin + l, y + g_sdl.yOrigin + t);
    cx -= l + r;
    cy -= t + b;
    if (cx > 0 && cy > 0) SDL_SetWindowSize(g_sdl.pWindow, cx, cy);
}

void PlatClientToScreen(PLATWND hwnd, int* px, int* py) {
    if (!PlatIsWindow(hwnd) || g_sdl.bFullScreen) return;
    int x, y;
    SDL_GetWindowPosition(g_sdl.pWindow, &x, &y);
    *px += x - g_sdl.xOrigin;
    *py += y - g_sdl.yOrigin;
}

uint32_t PlatGetWindowStyle(PLATWND hwnd) { return PlatIsWindow(hwnd) ? g_sdl.dwStyle : 0; }

void PlatSetWindowStyle(PLATWND hwnd, uint32_t dwStyle) {
    if (!PlatIsWindow(hwnd)) return;
    g_sdl.dwStyle = dwStyle;
    // In full screen the frame waits for the way back.
    if (!g_sdl.bFullScreen) SDL_SetWindowBordered(g_sdl.pWindow, IsBordered(dwStyle) ? SDL_TRUE : SDL_FALSE);
}

void PlatApplyWindowStyle(PLATWND hwnd, int x, int y) {
    if (!PlatIsWindow(hwnd) || g_sdl.bFullScreen) return;
    // The client keeps its size, so no size message follows.
    bool bBordered = IsBordered(g_sdl.dwStyle);
    SDL_SetWindowBordered(g_sdl.pWindow, bBordered ? SDL_TRUE : SDL_FALSE);
    WaitForFrame(bBordered);
    PlaceFrame(x, y);
}

void PlatSetWindowTitle(PLATWND hwnd, const char* szTitle) {
    if (!PlatIsWindow(hwnd)) return;
    SDL_SetWindowTitle(g_sdl.pWindow, PlatSjisToUtf8(szTitle ? szTitle : "").c_str());
}

void PlatGetFrameMetrics(int* pcxFrame, int* pcyFrame, int* pcyCaption) {
    *pcxFrame = g_sdl.iFrameLeft;
    *pcyFrame = g_sdl.iFrameBottom;
    *pcyCaption = g_sdl.iFrameTop - g_sdl.iFrameBottom;
}

static bool CoversDesktop(const SDL_Rect& rcDesk) {
    SDL_Rect rc;
    if (!SdlGetServerGeometry(&rc)) {
        SDL_GetWindowPosition(g_sdl.pWindow, &rc.x, &rc.y);
        SDL_GetWindowSize(g_sdl.pWindow, &rc.w, &rc.h);
    }
    return rc.x <= rcDesk.x && rc.y <= rcDesk.y && rc.x + rc.w >= rcDesk.x + rcDesk.w &&
           rc.y + rc.h >= rcDesk.y + rcDesk.h;
}

// The desktop's own mode: the game is scaled, the display never switched.
// SDL asks the window manager; where there is none, or it leaves the window
// short of the desktop, a borderless window of the desktop's size covers
// it, scaled alike by the renderer's logical size.
static bool EnterFullScreen() {
    SDL_Rect rcDesk;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(g_sdl.pWindow), &rcDesk) != 0) {
        fprintf(stderr, "qorim: full screen: %s\n", SDL_GetError());
        return false;
    }
    if (SdlHasWindowManager()) {
        if (SDL_SetWindowFullscreen(g_sdl.pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            fprintf(stderr, "qorim: full screen: %s\n", SDL_GetError());
            return false;
        }
        // A hidden window goes full screen as it is shown.
        if (!IsShown()) return true;
        uint64_t ullEnd = SDL_GetTicks64() + WM_WAIT_MS;
        while (!CoversDesktop(rcDesk) && SDL_GetTicks64() < ullEnd) {
            SDL_PumpEvents();
            SDL_Delay(5);
        }
        if (CoversDesktop(rcDesk)) return true;
        SDL_SetWindowFullscreen(g_sdl.pWindow, 0);
    }
    g_sdl.bCovering = true;
    SDL_SetWindowBordered(g_sdl.pWindow, SDL_FALSE);
    SDL_SetWindowSize(g_sdl.pWindow, rcDesk.w, rcDesk.h);
    SDL_SetWindowPosition(g_sdl.pWindow, rcDesk.x, rcDesk.y);
    SDL_RaiseWindow(g_sdl.pWindow);
    return true;
}

static bool LeaveFullScreen() {
    if (g_sdl.bCovering) {
        g_sdl.bCovering = false;
        SDL_SetWindowSize(g_sdl.pWindow, g_sdl.cxGame, g_sdl.cyGame);
    } else if (SDL_SetWindowFullscreen(g_sdl.pWindow, 0) != 0) {
        fprintf(stderr, "qorim: full screen: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowBordered(g_sdl.pWindow, IsBordered(g_sdl.dwStyle) ? SDL_TRUE : SDL_FALSE);
    return true;
}

bool PlatSetFullScreen(PLATWND hwnd, bool bFull) {
    if (!PlatIsWindow(hwnd)) return false;
    if (bFull == g_sdl.bFullScreen) return true;
    if (!(bFull ? EnterFullScreen() : LeaveFullScreen())) return false;
    g_sdl.bFullScreen = bFull;
    SdlRedraw();
    return true;
}
