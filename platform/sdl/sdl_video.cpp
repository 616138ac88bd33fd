// SDL start and stop, video initialisation and the desktop metrics.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/plat_display.h"
#include "platform/sdl/sdl_private.h"

SDLPLAT g_sdl;

static void SetHints() {
    // SIGINT and SIGTERM are ours (a close request, see the event pump).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A close click is one close request; the game decides whether to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Full screen scales the game picture smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

bool SdlInitVideo() {
    if (g_sdl.bVideo) return true;
    if (g_sdl.bVideoFailed) return false;
    SetHints();
    SdlInstallSignalHandlers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "qorim: no display: %s\n", SDL_GetError());
        g_sdl.bVideoFailed = true;
        return false;
    }
    g_sdl.bVideo = true;
    // No input method may take the keys (Return above all) from the game.
    SDL_StopTextInput();
    SDL_Rect rc;
    if (SDL_GetDisplayBounds(0, &rc) == 0) {
        g_sdl.xOrigin = rc.x;
        g_sdl.yOrigin = rc.y;
    }
    SdlApplyCursor();
    return true;
}

static bool IsOffscreenName(const char* sz) {
    return sz && (strncmp(sz, "dummy", 5) == 0 || strncmp(sz, "offscreen", 9) == 0);
}

bool SdlVideoIsOffscreen() {
    if (g_sdl.bVideo) return IsOffscreenName(SDL_GetCurrentVideoDriver());
    return IsOffscreenName(getenv("SDL_VIDEODRIVER"));
}

void SdlBackendStart() {
    SetHints();
    SdlInstallSignalHandlers();
}

void SdlBackendStop() {
    if (g_sdl.pTexture) SDL_DestroyTexture(g_sdl.pTexture);
    if (g_sdl.pRenderer) SDL_DestroyRenderer(g_sdl.pRenderer);
    if (g_sdl.pWindow) SDL_DestroyWindow(g_sdl.pWindow);
    g_sdl.pTexture = nullptr;
    g_sdl.pRenderer = nullptr;
    g_sdl.pWindow = nullptr;
    g_sdl.hwnd = 0;
    SDL_Quit();
    g_sdl.bVideo = false;
}

void PlatGetDesktop(int* piWidth, int* piHeight, int* piBits) {
    *piWidth = 0;
    *piHeight = 0;
    *piBits = 0;
    SDL_DisplayMode mode;
    if (!SdlInitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return;
    *piWidth = mode.w;
    *piHeight = mode.h;
    // 24-bit colour kept in 32-bit pixels counts as 32, as Windows reports it.
    *piBits = SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : (int)SDL_BITSPERPIXEL(mode.format);
}
