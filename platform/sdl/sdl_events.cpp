// The message queue: our own records, fed by posts and by SDL events, and
// delivered to the window procedure.
#include <signal.h>

#include <deque>

#include "platform/plat_input.h"
#include "platform/plat_window.h"
#include "platform/movie/movie_backend.h"
#include "platform/sdl/sdl_private.h"

static std::deque<PLATMSG> s_aQueue;

// A close request from a signal or from SDL_QUIT, waiting for the window.
static volatile sig_atomic_t s_iSignal = 0;
static bool s_bQuitRequested = false;

static void OnSignal(int iSignal) {
    if (s_iSignal != 0) {
        // The first request was never taken up: the game is not answering,
        // so this one ends it the default way.
        signal(iSignal, SIG_DFL);
        raise(iSignal);
        return;
    }
    s_iSignal = iSignal;
}

void SdlInstallSignalHandlers() {
    static bool s_bInstalled = false;
    if (s_bInstalled) return;
    s_bInstalled = true;
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

static void Post(uint32_t uMsg, uint64_t wParam = 0, int64_t lParam = 0) {
    if (g_sdl.hwnd) s_aQueue.push_back(PLATMSG{g_sdl.hwnd, uMsg, wParam, lParam});
}

static void SetActive(bool bActive) {
    if (g_sdl.bActive == bActive) return;
    g_sdl.bActive = bActive;
    Post(PMSG_ACTIVATEAPP, bActive ? 1 : 0);
}

// Positions in game coordinates (SDL maps them through the logical size),
// kept inside the game area: the borders of a scaled full screen, and a drag
// past the window's edge, read as its nearest edge, as on a display of the
// game's own size.
static int64_t MousePos(int x, int y) {
    int xMax = g_sdl.cxGame > 0 ? g_sdl.cxGame - 1 : 0;
    int yMax = g_sdl.cyGame > 0 ? g_sdl.cyGame - 1 : 0;
    x = x < 0 ? 0 : (x > xMax ? xMax : x);
    y = y < 0 ? 0 : (y > yMax ? yMax : y);
    return (int64_t)((uint32_t)x | ((uint32_t)y << 16));
}

// +120 a notch away from the user, -120 towards, in the upper half.
static uint64_t WheelParam(int iNotches) {
    int iDelta = iNotches * 120;
    iDelta = iDelta < -32768 ? -32768 : (iDelta > 32767 ? 32767 : iDelta);
    return (uint64_t)(((uint32_t)iDelta & 0xFFFFu) << 16);
}

static bool IsOurWindow(uint32_t uWindowId) { return g_sdl.pWindow && uWindowId == SDL_GetWindowID(g_sdl.pWindow); }

static void TranslateWindowEvent(const SDL_WindowEvent& e, bool* pbClosed) {
    if (!IsOurWindow(e.windowID)) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        Post(PMSG_CLOSE);
        *pbClosed = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetActive(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetActive(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        SdlSetUnseen(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        SdlSetUnseen(false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        g_sdl.bUnseen = false;
        SdlRedraw();
        Post(PMSG_PAINT);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        SdlRedraw();
        break;
    default:
        break;
    }
}

static void TranslateButton(const SDL_MouseButtonEvent& e) {
    bool bDown = e.type == SDL_MOUSEBUTTONDOWN;
    int64_t lPos = MousePos(e.x, e.y);
    switch (e.button) {
    case SDL_BUTTON_LEFT:
        SdlSetButtonState(VK_LBUTTON, bDown);
        Post(bDown ? PMSG_LBUTTONDOWN : PMSG_LBUTTONUP, 0, lPos);
        break;
    case SDL_BUTTON_RIGHT:
        SdlSetButtonState(VK_RBUTTON, bDown);
        Post(bDown ? PMSG_RBUTTONDOWN : PMSG_RBUTTONUP, 0, lPos);
        break;
    case SDL_BUTTON_MIDDLE:
        SdlSetButtonState(VK_MBUTTON, bDown);
        if (bDown) Post(PMSG_MBUTTONDOWN, 0, lPos);
        break;
    default:
        break;
    }
}

static void TranslateEvent(const SDL_Event& e, bool* pbClosed) {
    switch (e.type) {
    case SDL_QUIT:
        // Some hosts follow a window close with SDL_QUIT: that close was
        // already asked once.
        if (!*pbClosed) s_bQuitRequested = true;
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window, pbClosed);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool bDown = e.type == SDL_KEYDOWN;
        SdlSetKeyState(e.key.keysym.scancode, bDown, bDown && !e.key.repeat);
        int vk = SdlScancodeToVk(e.key.keysym.scancode);
        // Windows repeats a held key as further key-down messages.
        if (bDown && vk != 0) Post(PMSG_KEYDOWN, (uint64_t)vk);
        break;
    }
    case SDL_MOUSEMOTION:
        if (IsOurWindow(e.motion.windowID)) Post(PMSG_MOUSEMOVE, 0, MousePos(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (IsOurWindow(e.button.windowID)) TranslateButton(e.button);
        break;
    case SDL_MOUSEWHEEL: {
        if (!IsOurWindow(e.wheel.windowID)) break;
        int iNotches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (iNotches != 0) Post(PMSG_MOUSEWHEEL, WheelParam(iNotches));
        break;
    }
    default:
        break;
    }
}

void SdlPumpEvents() {
    if (!g_sdl.bVideo) return;
    bool bClosed = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) TranslateEvent(e, &bClosed);
    if (bClosed) s_bQuitRequested = false;
    // A signal or a lone SDL_QUIT is one close request, kept until there is
    // a window to ask.
    if (g_sdl.hwnd && (s_iSignal != 0 || s_bQuitRequested)) {
        Post(PMSG_CLOSE);
        s_iSignal = 0;
        s_bQuitRequested = false;
    }
}

static int DropInput(void*, SDL_Event* pEvent) {
    switch (pEvent->type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return 0;
    case SDL_WINDOWEVENT:
        return pEvent->window.event != SDL_WINDOWEVENT_CLOSE;
    default:
        return 1;
    }
}

void SdlDropInputDuringBox() {
    if (!g_sdl.bVideo) return;
    SDL_PumpEvents();
    SDL_FilterEvents(DropInput, nullptr);
}

bool PlatPeekMessage(PLATMSG* pMsg, bool bRemove) {
    SdlPumpEvents();
    MovieWndPump();
    // Presses and moves inside a shown movie belong to it.
    while (!s_aQueue.empty() && !MovieWndFilter(&s_aQueue.front())) s_aQueue.pop_front();
    if (s_aQueue.empty()) return false;
    *pMsg = s_aQueue.front();
    if (bRemove) s_aQueue.pop_front();
    return true;
}

int64_t PlatDispatchMessage(const PLATMSG* pMsg) {
    // Messages for a window that is gone are dropped.
    if (pMsg->uMsg == PMSG_QUIT || !g_sdl.pfnProc || !PlatIsWindow(pMsg->hwnd)) return 0;
    return g_sdl.pfnProc(pMsg->hwnd, pMsg->uMsg, pMsg->wParam, pMsg->lParam);
}

void PlatPostMessage(PLATWND hwnd, uint32_t uMsg, uint64_t wParam, int64_t lParam) {
    s_aQueue.push_back(PLATMSG{hwnd, uMsg, wParam, lParam});
}

void PlatPostQuitMessage(int iExitCode) { s_aQueue.push_back(PLATMSG{0, PMSG_QUIT, (uint64_t)(int64_t)iExitCode, 0}); }

int64_t PlatDefWindowProc(PLATWND hwnd, uint32_t uMsg, uint64_t, int64_t) {
    if (uMsg == PMSG_CLOSE) PlatDestroyWindow(hwnd);
    return 0;
}
