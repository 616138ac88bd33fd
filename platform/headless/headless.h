// Test control of the headless backend: fake clock, scripted input, fake
// desktop, recorded message boxes and window calls, captured frames.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/hl_ddraw.h"
#include "platform/plat_time.h"
#include "platform/plat_types.h"
#include "platform/plat_window.h"

struct HLMSGBOX {
    std::string sText;     // Shift-JIS as the game passed it
    std::string sCaption;  // Shift-JIS
    uint32_t dwFlags;
    PLATWND hwndOwner;
};

struct HLFRAME {
    int x, y, cx, cy;               // destination rectangle in the client area
    std::vector<uint8_t> abPixels;  // the presented rectangle, top-down BGR24
};

// A display mode the test offers; a change to it fails with bChangeFails.
struct HLMODE {
    int iWidth, iHeight, iBits;
    bool bChangeFails;
};

// Another application's top-level window.
struct HLOTHERWND {
    PLATWND hwnd;  // never the game's own 1
    bool bVisible;
    PLATWND hwndOwner;
    std::string sTitle;  // Shift-JIS
    std::string sClass;
    PLATPLACEMENT wp;      // its current placement
    bool bPlacementFails;  // reading the placement fails
};

struct HLSTATE {
    // Clock: moves only when the game sleeps or a simulated cost is charged.
    uint32_t dwNow;
    PLATTIME stLocal;  // local time returned by PlatGetLocalTime
    int64_t llCalendar;

    // Desktop and frame metrics.
    int iDesktopWidth, iDesktopHeight, iDesktopBits;
    int cxFrame, cyFrame, cyCaption;
    bool bCreateWindowFails;

    // Process.
    int iLockResult;  // what PlatLockSingleInstance answers
    bool bLockHeld;
    std::string sProgramPath;  // host path of the program file

    // Keys: down now / went down since the last query.
    uint8_t abKeyDown[256];
    uint8_t abKeyPressed[256];
    int iCursorCounter;

    // Message boxes: recorded, answered from the queue (else affirmative).
    std::vector<HLMSGBOX> aBoxes;
    std::vector<int> aBoxAnswers;
    std::function<void(const HLMSGBOX&)> fnOnBox;  // runs while the box is "open"

    // Window.
    PLATWND hwnd;  // 0 while no window exists
    PFNWNDPROC pfnProc;
    std::string sTitle;  // Shift-JIS
    uint32_t dwStyle;
    uint32_t dwFrameStyle;  // the style the frame shows (applied by PlatApplyWindowStyle)
    PLATRECT rcWindow;      // outer rectangle, screen coordinates
    bool bFullScreen;
    bool bFullScreenFails;
    std::vector<std::string> aWindowCalls;  // "create", "show", "move x y cx cy", "mode w h bits", ...

    // Display modes, by number; empty: the desktop's size and the four
    // full-screen sizes (640 x 480 to 1280 x 1024), at the desktop's depth.
    std::vector<HLMODE> aModes;
    // The other applications' windows, in enumeration order.
    std::vector<HLOTHERWND> aOtherWindows;

    // Message queue and the per-frame script: fnIdle runs each time the game
    // finds the queue empty (before each frame tick), with the count of such
    // calls so far; it may post messages, set keys and so on.
    std::vector<PLATMSG> aQueue;
    std::function<void(int)> fnIdle;
    int iIdleCount;
    int iIdleLimit;  // past it, a close request is posted once (a runaway guard)

    // Presents.
    std::vector<HLFRAME> aFrames;
    bool bKeepFrames;  // keep pixels (else only rectangles)
    int iPresentCount;

    // DirectDraw and Direct3D (hl_ddraw.h).
    HLDDSTATE dd;
    // The full-window movie's pictures as it showed them (pixels kept with
    // bKeepFrames), and how often its picture was taken off the screen.
    std::vector<HLFRAME> aMovieFrames;
    int iMovieHides;
};

extern HLSTATE g_hl;

// Back to a new machine: clock at 0x7FFF0000, 1920 x 1080 x 32 desktop,
// frame metrics 3/3/19, no window, no other windows, empty queue, no keys.
void HlReset();
// Key helpers: press (down + pressed), release.
void HlKeyDown(int vk);
void HlKeyUp(int vk);
// Posts a message to the game window.
void HlPost(uint32_t uMsg, uint64_t wParam = 0, int64_t lParam = 0);
// The other window with that handle, null when there is none.
HLOTHERWND* HlOtherWindow(PLATWND hwnd);
// Charges simulated time.
void HlAdvance(uint32_t dwMs);
extern int g_iPlatWriteFailures;        // that many whole-file writes fail (a full disk)
extern int g_iPlatFolderSyncFailures;   // that many syncs of the folder after the rename fail
extern int g_iPlatReadFailures;         // that many exact reads fail (a bad sector)
extern int g_iPlatGlyphBitmapFailures;  // that many glyph bitmaps cannot be had (out of memory)
// An existing file without its owner write bit cannot be written over, as for
// a user without root rights; HlReset sets it.
extern bool g_bPlatWriteAsOwner;
