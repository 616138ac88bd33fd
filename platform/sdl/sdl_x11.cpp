// What the X server itself says of the game window and of the window
// manager. SDL keeps the size it asked for: without a window manager a
// full-screen request changes nothing, yet SDL takes the window to be of
// the desktop's size.
#include <SDL_syswm.h>

#include "platform/sdl/sdl_private.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>

static bool GetX11(Display** ppDisplay, Window* pWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!g_sdl.pWindow || !SDL_GetWindowWMInfo(g_sdl.pWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *ppDisplay = info.info.x11.display;
    *pWindow = info.info.x11.window;
    return true;
}

static bool s_bBadWindow;

static int CatchBadWindow(Display*, XErrorEvent*) {
    s_bBadWindow = true;
    return 0;
}

// The window named by a window-valued property, 0 when there is none. A
// window manager that has gone leaves its check window's id behind, so the
// window may no longer exist: that error is caught, not fatal.
static Window GetWindowProperty(Display* pDisplay, Window w, Atom atom) {
    s_bBadWindow = false;
    XSync(pDisplay, False);
    int (*pfnOld)(Display*, XErrorEvent*) = XSetErrorHandler(CatchBadWindow);
    Atom type = None;
    int iFormat = 0;
    unsigned long cItems = 0, cbAfter = 0;
    unsigned char* pData = nullptr;
    Window result = 0;
    if (XGetWindowProperty(pDisplay, w, atom, 0, 1, False, XA_WINDOW, &type, &iFormat, &cItems, &cbAfter, &pData) ==
            Success &&
        type == XA_WINDOW && iFormat == 32 && cItems == 1 && pData)
        result = (Window) * (unsigned long*)pData;
    if (pData) XFree(pData);
    XSync(pDisplay, False);
    XSetErrorHandler(pfnOld);
    return s_bBadWindow ? 0 : result;
}
#endif

bool SdlGetServerGeometry(SDL_Rect* prc) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* pDisplay;
    Window window;
    if (!GetX11(&pDisplay, &window)) return false;
    XWindowAttributes attr;
    if (!XGetWindowAttributes(pDisplay, window, &attr)) return false;
    int x, y;
    Window child;
    if (!XTranslateCoordinates(pDisplay, window, attr.root, 0, 0, &x, &y, &child)) return false;
    *prc = SDL_Rect{x, y, attr.width, attr.height};
    return true;
#else
    (void)prc;
    return false;
#endif
}

bool SdlHasWindowManager() {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* pDisplay;
    Window window;
    if (!GetX11(&pDisplay, &window)) return true;
    // A window manager names a window of its own on the root window, and
    // that window names itself.
    Atom atom = XInternAtom(pDisplay, "_NET_SUPPORTING_WM_CHECK", True);
    if (atom == None) return false;
    Window wCheck = GetWindowProperty(pDisplay, DefaultRootWindow(pDisplay), atom);
    return wCheck != 0 && GetWindowProperty(pDisplay, wCheck, atom) == wCheck;
#else
    return true;
#endif
}
