// State shared by the files of the SDL backend. Only the backend (and its
// tests) include this; the game code sees the platform headers alone.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/plat_window.h"

struct SDLPLAT {
    bool bVideo;           // SDL video is initialised
    bool bVideoFailed;     // tried once and failed: do not try again
    int xOrigin, yOrigin;  // top-left of display 0: the game's screen origin

    // The one window and what draws into it.
    SDL_Window* pWindow;
    SDL_Renderer* pRenderer;
    SDL_Texture* pTexture;
    PLATWND hwnd;  // 0 while no window exists
    PFNWNDPROC pfnProc;
    uint32_t dwStyle;
    bool bFullScreen;
    bool bCovering;  // full screen as a borderless window of the desktop's size
    bool bDestroying;
    bool bActive;        // last activation told to the game
    int cxGame, cyGame;  // client size at creation: the texture and logical size
    // The last frame the window manager drew around the window: the sizes
    // of its left, top, right and bottom borders (the caption in the top).
    int iFrameLeft, iFrameTop, iFrameRight, iFrameBottom;
    std::vector<uint8_t> abStaging;  // the picture top-down, cxGame x cyGame BGR24
    bool bDrawn;                     // the game has drawn since the window was made: until then
                                     // nothing is shown, so that its first picture is the game's own
    bool bUnseen;                    // minimized or hidden: nothing is presented, the staging
                                     // copy alone follows the game's frames
    bool bStale;                     // the texture lags the staging copy (frames kept while unseen)

    int iCursorCounter;  // the cursor shows while it is 0 or more
};

extern SDLPLAT g_sdl;

// Sets the hints that must precede SDL_Init and installs the SIGINT and
// SIGTERM handlers. Called by main; safe to call again.
void SdlBackendStart();
// Closes SDL at the end of the program.
void SdlBackendStop();

// The window is minimized or hidden (true) or can be seen again (false):
// presenting stops while it is unseen, and the whole picture comes back
// with the first redraw after.
void SdlSetUnseen(bool bUnseen);

// Initialises SDL video once. False when there is no display to use.
bool SdlInitVideo();
// True when a video driver that can show nothing (dummy, offscreen) is or
// will be in use.
bool SdlVideoIsOffscreen();

// SIGINT and SIGTERM become a close request; a further signal while one is
// still waiting ends the program the usual way.
void SdlInstallSignalHandlers();
// Moves the pending SDL events into our message queue.
void SdlPumpEvents();
// Drops the input that reached the window while a modal box was open, as a
// disabled owner window would.
void SdlDropInputDuringBox();

// The window's position and size on the root window, read from the X
// server. False when the window is not an X window.
bool SdlGetServerGeometry(SDL_Rect* prc);
// False when the X server runs no window manager: then nothing frames,
// places or makes full screen the window but the program itself. True on
// other hosts.
bool SdlHasWindowManager();

// Draws the whole texture and presents it.
void SdlRedraw();
// Draws the full-window movie's picture over it, when one is shown.
void SdlDrawMovie();
// Applies the cursor counter to SDL.
void SdlApplyCursor();

// The virtual key of an SDL scancode, 0 when the game has no use for it.
int SdlScancodeToVk(int iScancode);
// Key and button state from events: bDown, and bNewPress for a press that is
// not an auto-repeat.
void SdlSetKeyState(int iScancode, bool bDown, bool bNewPress);
void SdlSetButtonState(int iVirtualKey, bool bDown);
