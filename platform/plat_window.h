// The game window and its message queue.
//
// Messages are our own records; the window procedure registered with
// PlatCreateWindow receives them from PlatDispatchMessage (queued messages)
// or directly (PMSG_DESTROY from PlatDestroyWindow).
#pragma once
#include "platform/plat_types.h"

enum : uint32_t {
    PMSG_NONE = 0,
    PMSG_PAINT,          // the window needs repainting
    PMSG_SIZE,           // lParam: client width | client height << 16
    PMSG_CLOSE,          // the user or the program asks to close
    PMSG_DESTROY,        // the window is being destroyed
    PMSG_ACTIVATEAPP,    // wParam: 1 became active, 0 became inactive
    PMSG_DISPLAYCHANGE,  // the desktop mode changed; wParam: bits per pixel
    PMSG_KEYDOWN,        // wParam: virtual key
    PMSG_MOUSEMOVE,      // lParam: x | y << 16 (client coordinates)
    PMSG_LBUTTONDOWN,
    PMSG_LBUTTONUP,
    PMSG_RBUTTONDOWN,
    PMSG_RBUTTONUP,
    PMSG_MBUTTONDOWN,
    PMSG_MOUSEWHEEL,    // wParam: signed wheel distance << 16 (+120 away from the user)
    PMSG_PARENTNOTIFY,  // wParam: the child event (PMSG_LBUTTONDOWN); lParam: the child window
    PMSG_MOVIENOTIFY,   // wParam: the reporting window; lParam: the new mode
    PMSG_QUIT,          // wParam: exit code
};

struct PLATMSG {
    PLATWND hwnd;
    uint32_t uMsg;
    uint64_t wParam;
    int64_t lParam;
};

typedef int64_t (*PFNWNDPROC)(PLATWND hwnd, uint32_t uMsg, uint64_t wParam, int64_t lParam);

// Window styles.
enum : uint32_t {
    PWS_POPUP = 0x1,
    PWS_CAPTION = 0x2,
    PWS_SYSMENU = 0x4,
    PWS_MINIMIZEBOX = 0x8,
};

// Creates the one window. The rectangle is the outer window in screen
// coordinates; the title is Shift-JIS. Returns 0 on failure.
PLATWND PlatCreateWindow(const char* szTitle, PFNWNDPROC pfnProc, int x, int y, int cx, int cy, uint32_t dwStyle);
void PlatShowWindow(PLATWND hwnd);
void PlatSetFocus(PLATWND hwnd);
// Destroys the window; the window procedure receives PMSG_DESTROY first.
void PlatDestroyWindow(PLATWND hwnd);
bool PlatIsWindow(PLATWND hwnd);

void PlatGetWindowRect(PLATWND hwnd, PLATRECT* prc);
void PlatGetClientRect(PLATWND hwnd, PLATRECT* prc);  // left and top are 0
// Moves and sizes the outer window (screen coordinates).
void PlatMoveWindow(PLATWND hwnd, int x, int y, int cx, int cy, bool bRepaint);
// Client origin in screen coordinates.
void PlatClientToScreen(PLATWND hwnd, int* px, int* py);
uint32_t PlatGetWindowStyle(PLATWND hwnd);
void PlatSetWindowStyle(PLATWND hwnd, uint32_t dwStyle);
void PlatSetWindowTitle(PLATWND hwnd, const char* szTitle);
// Applies the style last set with PlatSetWindowStyle to the window's frame
// and moves the window to (x, y), keeping its outer size. The window
// procedure receives PMSG_SIZE when the client size changed.
void PlatApplyWindowStyle(PLATWND hwnd, int x, int y);

// Frame metrics of a window with a caption: the dialog frame's width and
// height on each side and the caption's height.
void PlatGetFrameMetrics(int* pcxFrame, int* pcyFrame, int* pcyCaption);

// Message queue.
// Looks at the queue; with bRemove the message is taken. Gathers new host
// events first. Returns false when the queue is empty.
bool PlatPeekMessage(PLATMSG* pMsg, bool bRemove);
// Delivers a message to the window procedure and returns its answer.
int64_t PlatDispatchMessage(const PLATMSG* pMsg);
void PlatPostMessage(PLATWND hwnd, uint32_t uMsg, uint64_t wParam, int64_t lParam);
void PlatPostQuitMessage(int iExitCode);
// The system's default handling (PMSG_CLOSE destroys the window).
int64_t PlatDefWindowProc(PLATWND hwnd, uint32_t uMsg, uint64_t wParam, int64_t lParam);

// The other applications' top-level windows (the game's own window is not
// among them) and their placements.
struct PLATPOINT {
    int32_t x;
    int32_t y;
};

struct PLATPLACEMENT {
    uint32_t uLength;  // PLATPLACEMENT_SIZE, as the host expects
    uint32_t uFlags;
    uint32_t uShowCmd;
    PLATPOINT ptMinPosition;
    PLATPOINT ptMaxPosition;
    PLATRECT rcNormalPosition;
};
#define PLATPLACEMENT_SIZE 44
static_assert(sizeof(PLATPLACEMENT) == PLATPLACEMENT_SIZE);

// Answers false to stop the enumeration.
typedef bool (*PFNENUMWND)(PLATWND hwnd, intptr_t lParam);
// Calls pfn for each top-level window of the other applications, in the
// host's order, until it answers false.
void PlatEnumWindows(PFNENUMWND pfn, intptr_t lParam);
// About a window the enumeration gave.
bool PlatIsWindowVisible(PLATWND hwnd);
PLATWND PlatGetWindowOwner(PLATWND hwnd);  // 0: none
// The title (Shift-JIS) or the class name into szOut (cchMax bytes,
// NUL-terminated, cut when longer). Returns the length copied.
int PlatGetWindowText(PLATWND hwnd, char* szOut, int cchMax);
int PlatGetClassName(PLATWND hwnd, char* szOut, int cchMax);
// Reads or sets the placement; uLength must be PLATPLACEMENT_SIZE. False
// when the host refused.
bool PlatGetWindowPlacement(PLATWND hwnd, PLATPLACEMENT* pwp);
bool PlatSetWindowPlacement(PLATWND hwnd, const PLATPLACEMENT* pwp);
