// The headless backend: every platform call over memory, for tests and
// benchmarks.
#include "platform/headless/headless.h"
#include "platform/movie/movie_backend.h"
#include "platform/headless/headless_sound.h"

#include <cstdio>
#include <cstring>

#include "platform/plat_display.h"
#include "platform/plat_input.h"
#include "platform/plat_msgbox.h"
#include "platform/plat_process.h"
#include "platform/plat_time.h"
#include "platform/plat_window.h"

// Answers the game's platform calls from one global state, g_hl, which a test fills in and reads
// back. Time is the number dwNow, moved by sleeps, HlAdvance and charged present costs. Creating,
// moving and restyling the window leave text in aWindowCalls, and presents leave frames in
// aFrames. Posted messages wait in aQueue, pass the movie filter in PlatPeekMessage and reach the
// window procedure through PlatDispatchMessage, while size and destroy messages go to the
// procedure directly. When the queue runs dry, the test's fnIdle script gets its turn.
HLSTATE g_hl;

static bool s_bReset = false;

void HlReset() {
    g_hl.~HLSTATE();
    // The empty parentheses zero the numbers, flags and pointers that have no initialiser; without
    // them those fields would be indeterminate. Only the non-zero starting values need setting
    // below.
    new (&g_hl) HLSTATE();
    // 65,536 ms after this start the clock passes 0x80000000, where the value read as a signed int
    // turns negative.
    g_hl.dwNow = 0x7FFF0000u;
    g_hl.stLocal = PLATTIME{2026, 12, 6, 19, 10, 30, 15, 250};
    g_hl.llCalendar = 1797676215;
    g_hl.iDesktopWidth = 1920;
    g_hl.iDesktopHeight = 1080;
    g_hl.iDesktopBits = 32;
    g_hl.cxFrame = 3;
    g_hl.cyFrame = 3;
    g_hl.cyCaption = 19;
    g_hl.iLockResult = 1;
    g_hl.sProgramPath = "/game/bin/qorim";
    g_hl.iIdleLimit = 100000;
    // Tests see file permissions as a player does, also when run as root.
    g_bPlatWriteAsOwner = true;
    // Has to be true before anything below asks for the time: PlatTimeMs runs EnsureReset, which
    // would enter HlReset again.
    s_bReset = true;
    HlSoundReset();
}

// Lets a program use the backend without calling HlReset. The first call that gets here wipes
// g_hl, so a test that writes fields directly must call HlReset first or lose them.
static void EnsureReset() {
    if (!s_bReset) HlReset();
}

// Sets two separate marks: the held state, which HlKeyUp clears, and the press, which stays until
// PlatGetAsyncKeyState reads it. A key pressed and released between two queries is therefore still
// noticed.
void HlKeyDown(int vk) {
    EnsureReset();
    g_hl.abKeyDown[vk & 0xFF] = 1;
    g_hl.abKeyPressed[vk & 0xFF] = 1;
}

void HlKeyUp(int vk) {
    EnsureReset();
    g_hl.abKeyDown[vk & 0xFF] = 0;
}

// The message takes the window handle of this moment. Posted before a window exists it carries 0,
// and PlatDispatchMessage drops it.
void HlPost(uint32_t uMsg, uint64_t wParam, int64_t lParam) {
    EnsureReset();
    g_hl.aQueue.push_back(PLATMSG{g_hl.hwnd, uMsg, wParam, lParam});
}

void HlAdvance(uint32_t dwMs) {
    EnsureReset();
    g_hl.dwNow += dwMs;
}

// ---- clock ----

uint32_t PlatTimeMs() {
    EnsureReset();
    return g_hl.dwNow;
}

// Returns at once; only the number moves. Reading the clock does not advance it, so a loop that
// just polls PlatTimeMs makes no progress.
void PlatSleep(uint32_t dwMs) {
    EnsureReset();
    g_hl.dwNow += dwMs;
}

void PlatTimeBeginPeriod(uint32_t) {}
void PlatTimeEndPeriod(uint32_t) {}

void PlatGetLocalTime(PLATTIME* pt) {
    EnsureReset();
    *pt = g_hl.stLocal;
}

// Neither this nor the local time follows dwNow: both keep their value however long the game
// sleeps, until the test changes them.
int64_t PlatCalendarTime() {
    EnsureReset();
    return g_hl.llCalendar;
}

// ---- process ----

int PlatLockSingleInstance(const char*) {
    EnsureReset();
    // Only the answer 1 counts as holding the lock; another value is passed back unchanged with
    // bLockHeld false.
    g_hl.bLockHeld = (g_hl.iLockResult == 1);
    return g_hl.iLockResult;
}

void PlatUnlockSingleInstance() {
    EnsureReset();
    g_hl.bLockHeld = false;
}

bool PlatGetProgramPath(char* szOut, size_t cbOut) {
    EnsureReset();
    // The size needs room for the terminator: the 15 characters set by HlReset need a 16-byte
    // buffer. On failure szOut is left untouched.
    if (g_hl.sProgramPath.empty() || g_hl.sProgramPath.size() + 1 > cbOut) return false;
    memcpy(szOut, g_hl.sProgramPath.c_str(), g_hl.sProgramPath.size() + 1);
    return true;
}

// ---- desktop and presenting ----

void PlatGetDesktop(int* piWidth, int* piHeight, int* piBits) {
    EnsureReset();
    *piWidth = g_hl.iDesktopWidth;
    *piHeight = g_hl.iDesktopHeight;
    *piBits = g_hl.iDesktopBits;
}

void PlatPresent(PLATWND, int xDst, int yDst, int cx, int cy, const uint8_t* pbPixels, int iBufWidth, int iBufHeight,
                 int xSrc, int ySrcFromBottom) {
    EnsureReset();
    g_hl.iPresentCount++;
    // The simulated cost is charged before the frame is recorded, whether or not pixels are kept.
    g_hl.dwNow += g_hl.dd.dwGdiCost;
    HLFRAME f;
    f.x = xDst;
    f.y = yDst;
    f.cx = cx;
    f.cy = cy;
    if (g_hl.bKeepFrames && pbPixels && cx > 0 && cy > 0) {
        // resize fills with zeros, so destination rows that have no source row stay black.
        f.abPixels.resize((size_t)cx * cy * 3);
        for (int row = 0; row < cy; row++) {
            // Top-down row `row` of the destination is bottom-up source row
            // ySrcFromBottom + cy - 1 - row.
            int srcRow = ySrcFromBottom + cy - 1 - row;
            // With cy 480 and ySrcFromBottom 0, row 0 reads source row 479 and row 479 reads row
            // 0. Only rows are checked here; xSrc to xSrc + cx must lie inside the buffer's width.
            if (srcRow < 0 || srcRow >= iBufHeight) continue;
            // Rows are packed at iBufWidth * 3 bytes with no padding to a multiple of four.
            const uint8_t* src = pbPixels + ((size_t)srcRow * iBufWidth + xSrc) * 3;
            memcpy(&f.abPixels[(size_t)row * cx * 3], src, (size_t)cx * 3);
        }
    }
    g_hl.aFrames.push_back(std::move(f));
}

// The request is logged even when it fails, and only entering can fail. The window rectangle stays
// as it is and no size message goes out, but the client area loses its frame through HasCaption.
bool PlatSetFullScreen(PLATWND, bool bFull) {
    EnsureReset();
    g_hl.aWindowCalls.push_back(bFull ? "fullscreen 1" : "fullscreen 0");
    if (bFull && g_hl.bFullScreenFails) return false;
    g_hl.bFullScreen = bFull;
    return true;
}

// The list a test did not set: what a common display offers.
static bool DefaultMode(int iMode, HLMODE* pMode) {
    static const int aaiSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    if (iMode == 0) {
        *pMode = HLMODE{g_hl.iDesktopWidth, g_hl.iDesktopHeight, g_hl.iDesktopBits, false};
        return true;
    }
    // Numbers 1 to 4 pick table entries 0 to 3, so mode 3 is 1024 x 768; 5 ends the enumeration.
    if (iMode < 1 || iMode > 4) return false;
    *pMode = HLMODE{aaiSizes[iMode - 1][0], aaiSizes[iMode - 1][1], g_hl.iDesktopBits, false};
    return true;
}

static bool ModeAt(int iMode, HLMODE* pMode) {
    // A list set by the test replaces the defaults completely, the desktop's own mode 0 included.
    if (g_hl.aModes.empty()) return DefaultMode(iMode, pMode);
    if (iMode < 0 || (size_t)iMode >= g_hl.aModes.size()) return false;
    *pMode = g_hl.aModes[(size_t)iMode];
    return true;
}

bool PlatEnumDisplayMode(int iMode, PLATDISPMODE* pMode) {
    EnsureReset();
    HLMODE m;
    if (!ModeAt(iMode, &m)) return false;
    *pMode = PLATDISPMODE{m.iWidth, m.iHeight, m.iBits};
    return true;
}

bool PlatChangeDisplayMode(PLATWND hwnd, const PLATDISPMODE* pMode) {
    EnsureReset();
    char buf[64];
    snprintf(buf, sizeof(buf), "mode %d %d %d", pMode->iWidth, pMode->iHeight, pMode->iBits);
    g_hl.aWindowCalls.push_back(buf);
    HLMODE m;
    // The first mode equal in width, height and depth decides; a later duplicate is not tried. The
    // loop ends where ModeAt runs out of modes.
    for (int i = 0; ModeAt(i, &m); i++) {
        if (m.iWidth == pMode->iWidth && m.iHeight == pMode->iHeight && m.iBits == pMode->iBits) {
            if (m.bChangeFails) return false;
            // A successful change logs two entries, such as "mode 800 600 32" and then "fullscreen
            // 1", and can still fail through bFullScreenFails. The desktop size in g_hl does not
            // change.
            return PlatSetFullScreen(hwnd, true);
        }
    }
    return false;
}

void PlatRestoreDisplayMode(PLATWND hwnd) {
    EnsureReset();
    g_hl.aWindowCalls.push_back("restoremode");
    PlatSetFullScreen(hwnd, false);
}

// ---- keys and cursor ----

int PlatGetAsyncKeyState(int vk) {
    EnsureReset();
    int i = vk & 0xFF;
    // After one HlKeyDown the first query gives 0x8001 and the next 0x8000, because reading clears
    // the pressed bit.
    int r = (g_hl.abKeyDown[i] ? 0x8000 : 0) | (g_hl.abKeyPressed[i] ? 1 : 0);
    g_hl.abKeyPressed[i] = 0;
    return r;
}

int PlatShowCursor(bool bShow) {
    EnsureReset();
    // A counter and not a flag: two hides need two shows to get back to the same value.
    g_hl.iCursorCounter += bShow ? 1 : -1;
    return g_hl.iCursorCounter;
}

// ---- message boxes ----

int PlatMessageBox(PLATWND hwndOwner, const char* szText, const char* szCaption, uint32_t dwFlags) {
    EnsureReset();
    HLMSGBOX box{szText ? szText : "", szCaption ? szCaption : "", dwFlags, hwndOwner};
    g_hl.aBoxes.push_back(box);
    // The hook runs after the box is recorded and before the answer is chosen, so it may still add
    // to aBoxAnswers. It gets the local copy, which stays valid if aBoxes grows meanwhile.
    if (g_hl.fnOnBox) g_hl.fnOnBox(box);
    int iAnswer = (dwFlags & PMB_YESNO) ? PID_YES : PID_OK;
    if (!g_hl.aBoxAnswers.empty()) {
        iAnswer = g_hl.aBoxAnswers.front();
        g_hl.aBoxAnswers.erase(g_hl.aBoxAnswers.begin());
    }
    return iAnswer;
}

// ---- window ----

static void Call(const char* szFmt, long a = 0, long b = 0, long c = 0, long d = 0) {
    char buf[128];
    snprintf(buf, sizeof(buf), szFmt, a, b, c, d);
    g_hl.aWindowCalls.push_back(buf);
}

PLATWND PlatCreateWindow(const char* szTitle, PFNWNDPROC pfnProc, int x, int y, int cx, int cy, uint32_t dwStyle) {
    EnsureReset();
    Call("create %ld %ld %ld %ld", x, y, cx, cy);
    // The attempt is already logged here, but a failure leaves the window fields as they were.
    if (g_hl.bCreateWindowFails) return 0;
    g_hl.hwnd = 1;
    g_hl.pfnProc = pfnProc;
    g_hl.sTitle = szTitle;
    g_hl.dwStyle = dwStyle;
    g_hl.dwFrameStyle = dwStyle;
    // cx and cy are the outer size, frame included. The procedure receives no message during
    // creation.
    g_hl.rcWindow = PLATRECT{x, y, x + cx, y + cy};
    return g_hl.hwnd;
}

void PlatShowWindow(PLATWND) { Call("show"); }
// Taking the focus activates the program, as the host would tell it.
void PlatSetFocus(PLATWND hwnd) {
    Call("focus");
    // Queued and not delivered here, so the procedure sees the activation only after a later peek
    // and dispatch.
    g_hl.aQueue.push_back(PLATMSG{hwnd, PMSG_ACTIVATEAPP, 1, 0});
}

bool PlatIsWindow(PLATWND hwnd) {
    EnsureReset();
    // The test for 0 matters because g_hl.hwnd is 0 while no window exists, and 0 would match it.
    return hwnd != 0 && hwnd == g_hl.hwnd;
}

void PlatDestroyWindow(PLATWND hwnd) {
    EnsureReset();
    if (!PlatIsWindow(hwnd)) return;
    Call("destroy");
    // The procedure runs while the handle still counts as a window; it is cleared only afterwards.
    if (g_hl.pfnProc) g_hl.pfnProc(hwnd, PMSG_DESTROY, 0, 0);
    g_hl.hwnd = 0;
}

// Reads the applied frame style, not dwStyle, so PlatSetWindowStyle alone leaves the client area
// unchanged until PlatApplyWindowStyle.
static bool HasCaption() { return (g_hl.dwFrameStyle & PWS_CAPTION) != 0 && !g_hl.bFullScreen; }

void PlatGetWindowRect(PLATWND, PLATRECT* prc) {
    EnsureReset();
    *prc = g_hl.rcWindow;
}

void PlatGetClientRect(PLATWND, PLATRECT* prc) {
    EnsureReset();
    int w = g_hl.rcWindow.right - g_hl.rcWindow.left;
    int h = g_hl.rcWindow.bottom - g_hl.rcWindow.top;
    // With the metrics from HlReset, an outer size of 646 x 505 gives a client area of 640 x 480.
    if (HasCaption()) {
        w -= 2 * g_hl.cxFrame;
        h -= 2 * g_hl.cyFrame + g_hl.cyCaption;
    }
    *prc = PLATRECT{0, 0, w, h};
}

// Moves the window and applies the frame style; like the host, only a
// change of the client size sends a size message.
static void Place(PLATWND hwnd, int x, int y, int cx, int cy, uint32_t dwFrameStyle) {
    PLATRECT rcOld;
    PlatGetClientRect(hwnd, &rcOld);
    g_hl.rcWindow = PLATRECT{x, y, x + cx, y + cy};
    g_hl.dwFrameStyle = dwFrameStyle;
    PLATRECT rc;
    PlatGetClientRect(hwnd, &rc);
    // The new rectangle and style are stored before the call, so the handler reads the new state.
    // A pure move sends nothing.
    if (g_hl.pfnProc && (rc.right != rcOld.right || rc.bottom != rcOld.bottom)) {
        // Width goes in the low 16 bits and height in the next: 640 x 480 becomes 0x01E00280.
        g_hl.pfnProc(hwnd, PMSG_SIZE, 0, (int64_t)((rc.right & 0xFFFF) | ((rc.bottom & 0xFFFF) << 16)));
    }
}

void PlatMoveWindow(PLATWND hwnd, int x, int y, int cx, int cy, bool) {
    EnsureReset();
    Call("move %ld %ld %ld %ld", x, y, cx, cy);
    Place(hwnd, x, y, cx, cy, g_hl.dwFrameStyle);
}

void PlatApplyWindowStyle(PLATWND hwnd, int x, int y) {
    EnsureReset();
    Call("frame %ld %ld", x, y);
    if (!PlatIsWindow(hwnd)) return;
    // The outer size is kept, so a frame that appears shrinks the client area: 640 x 480 becomes
    // 634 x 455 and a size message follows.
    Place(hwnd, x, y, g_hl.rcWindow.right - g_hl.rcWindow.left, g_hl.rcWindow.bottom - g_hl.rcWindow.top, g_hl.dwStyle);
}

void PlatClientToScreen(PLATWND, int* px, int* py) {
    // A captioned window at 100,50 puts client point 0,0 at 103,72: one frame width across, one
    // frame height plus the caption down.
    EnsureReset();
    *px += g_hl.rcWindow.left + (HasCaption() ? g_hl.cxFrame : 0);
    *py += g_hl.rcWindow.top + (HasCaption() ? g_hl.cyFrame + g_hl.cyCaption : 0);
}

uint32_t PlatGetWindowStyle(PLATWND) {
    EnsureReset();
    return g_hl.dwStyle;
}

void PlatSetWindowStyle(PLATWND, uint32_t dwStyle) {
    EnsureReset();
    Call("style %ld", (long)dwStyle);
    g_hl.dwStyle = dwStyle;
}

void PlatSetWindowTitle(PLATWND, const char* szTitle) {
    EnsureReset();
    g_hl.sTitle = szTitle;
}

void PlatGetFrameMetrics(int* pcxFrame, int* pcyFrame, int* pcyCaption) {
    EnsureReset();
    *pcxFrame = g_hl.cxFrame;
    *pcyFrame = g_hl.cyFrame;
    *pcyCaption = g_hl.cyCaption;
}

// ---- the other applications' windows ----

HLOTHERWND* HlOtherWindow(PLATWND hwnd) {
    // The pointer leads into aOtherWindows and is good only until that list changes.
    EnsureReset();
    for (HLOTHERWND& w : g_hl.aOtherWindows) {
        if (w.hwnd == hwnd) return &w;
    }
    return nullptr;
}

void PlatEnumWindows(PFNENUMWND pfn, intptr_t lParam) {
    EnsureReset();
    // By handle, so that a callback may change the list.
    std::vector<PLATWND> a;
    for (const HLOTHERWND& w : g_hl.aOtherWindows) a.push_back(w.hwnd);
    for (PLATWND hwnd : a) {
        // A window the callback removed is still visited by handle, and lookups on it then find
        // nothing; one it added is not visited.
        if (!pfn(hwnd, lParam)) return;
    }
}

bool PlatIsWindowVisible(PLATWND hwnd) {
    const HLOTHERWND* p = HlOtherWindow(hwnd);
    return p && p->bVisible;
}

PLATWND PlatGetWindowOwner(PLATWND hwnd) {
    const HLOTHERWND* p = HlOtherWindow(hwnd);
    return p ? p->hwndOwner : 0;
}

static int CopyName(const std::string& s, char* szOut, int cchMax) {
    if (cchMax <= 0) return 0;
    // cchMax counts the terminator, so "abcdef" with cchMax 5 gives "abcd" and returns 4. The cut
    // is by bytes and may split a double-byte character.
    size_t n = s.size() < (size_t)cchMax - 1 ? s.size() : (size_t)cchMax - 1;
    memcpy(szOut, s.data(), n);
    szOut[n] = 0;
    return (int)n;
}

int PlatGetWindowText(PLATWND hwnd, char* szOut, int cchMax) {
    const HLOTHERWND* p = HlOtherWindow(hwnd);
    return CopyName(p ? p->sTitle : std::string(), szOut, cchMax);
}

int PlatGetClassName(PLATWND hwnd, char* szOut, int cchMax) {
    const HLOTHERWND* p = HlOtherWindow(hwnd);
    return CopyName(p ? p->sClass : std::string(), szOut, cchMax);
}

bool PlatGetWindowPlacement(PLATWND hwnd, PLATPLACEMENT* pwp) {
    const HLOTHERWND* p = HlOtherWindow(hwnd);
    // The caller must fill in uLength before the call, for reading as for setting.
    if (!p || p->bPlacementFails || pwp->uLength != PLATPLACEMENT_SIZE) return false;
    *pwp = p->wp;
    // The copy brought along whatever length the test stored, so the proper one is put back.
    pwp->uLength = PLATPLACEMENT_SIZE;
    return true;
}

bool PlatSetWindowPlacement(PLATWND hwnd, const PLATPLACEMENT* pwp) {
    HLOTHERWND* p = HlOtherWindow(hwnd);
    if (!p || pwp->uLength != PLATPLACEMENT_SIZE) return false;
    Call("placement %ld", (long)hwnd);
    p->wp = *pwp;
    return true;
}

// ---- message queue ----

bool PlatPeekMessage(PLATMSG* pMsg, bool bRemove) {
    EnsureReset();
    MovieWndPump();
    // Presses and moves inside a shown movie belong to it.
    auto Filter = [] {
        while (!g_hl.aQueue.empty()) {
            PLATMSG msg = g_hl.aQueue.front();
            // The filter may alter the message, hence the write back to the front. Refused
            // messages are dropped until one passes or the queue is empty.
            if (MovieWndFilter(&msg)) {
                g_hl.aQueue.front() = msg;
                return;
            }
            g_hl.aQueue.erase(g_hl.aQueue.begin());
        }
    };
    Filter();
    if (g_hl.aQueue.empty()) {
        // The game is about to tick: let the test's per-frame script run.
        if (g_hl.fnIdle) g_hl.fnIdle(g_hl.iIdleCount);
        g_hl.iIdleCount++;
        // Equality makes this fire once, and only if a window exists at that count. A limit of 0
        // turns it off, since the count is at least 1 here.
        if (g_hl.iIdleCount == g_hl.iIdleLimit && g_hl.hwnd) {
            g_hl.aQueue.push_back(PLATMSG{g_hl.hwnd, PMSG_CLOSE, 0, 0});
        }
        // The script or the limit may just have posted something; it is filtered and returned by
        // this same call.
        Filter();
        if (g_hl.aQueue.empty()) return false;
    }
    *pMsg = g_hl.aQueue.front();
    // A message left in place goes through the movie filter again at the next call.
    if (bRemove) g_hl.aQueue.erase(g_hl.aQueue.begin());
    return true;
}

int64_t PlatDispatchMessage(const PLATMSG* pMsg) {
    EnsureReset();
    if (pMsg->uMsg == PMSG_QUIT || !g_hl.pfnProc || !PlatIsWindow(pMsg->hwnd)) return 0;
    return g_hl.pfnProc(pMsg->hwnd, pMsg->uMsg, pMsg->wParam, pMsg->lParam);
}

void PlatPostMessage(PLATWND hwnd, uint32_t uMsg, uint64_t wParam, int64_t lParam) {
    EnsureReset();
    g_hl.aQueue.push_back(PLATMSG{hwnd, uMsg, wParam, lParam});
}

void PlatPostQuitMessage(int iExitCode) {
    EnsureReset();
    // Widening through int64_t keeps the sign, so exit code -1 survives the cast back to int. The
    // message waits behind those already queued.
    g_hl.aQueue.push_back(PLATMSG{0, PMSG_QUIT, (uint64_t)(int64_t)iExitCode, 0});
}

int64_t PlatDefWindowProc(PLATWND hwnd, uint32_t uMsg, uint64_t, int64_t) {
    // An unhandled close thus ends in PMSG_DESTROY through PlatDestroyWindow; the other messages
    // do nothing.
    if (uMsg == PMSG_CLOSE) PlatDestroyWindow(hwnd);
    return 0;
}

void MovieBackendShow(PLATWND, const uint8_t* pb, int x, int y, int cx, int cy) {
    HLFRAME f{x, y, cx, cy, {}};
    // pb must hold cx * cy * 3 tightly packed bytes. They are copied, so the caller may reuse its
    // buffer.
    if (g_hl.bKeepFrames) f.abPixels.assign(pb, pb + (size_t)cx * cy * 3);
    g_hl.aMovieFrames.push_back(std::move(f));
}

void MovieBackendHide(PLATWND) { g_hl.iMovieHides++; }
