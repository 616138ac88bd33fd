// The game window's procedure: window messages into input values, the close
// confirmation, the client size and activation.
#include "app/input.h"
#include "app/sys.h"
#include "base/config.h"
#include "base/frame_clock.h"
#include "display/display.h"
#include "movie/movie.h"
#include "platform/plat_display.h"
#include "platform/plat_input.h"
#include "platform/plat_msgbox.h"
#include "platform/plat_window.h"
#include "save/global_files.h"

// Turns window messages into the global input values that the next SysFrameTick reads and clears,
// and handles closing, resizing and activation. Escape only posts a close message, so the key, the
// window's close button and SysShutdown all end up in OnClose. There bClosing decides between
// closing at once and asking the player first. Destroying the window posts the quit message that
// ends MessageLoop.
void WndEscapeClose(int iVirtualKey, PLATWND hwnd) {
    if (iVirtualKey == VK_ESCAPE) PlatPostMessage(hwnd, PMSG_CLOSE, 0, 0);
}

static int64_t OnClose(PLATWND hwnd) {
    if (bClosing) {
        // The game closes on its own: no question, no file.
        SysReleaseAll();
        PlatDestroyWindow(hwnd);
        return 0;
    }
    // The box needs a visible cursor. With the timer off, the cursor stays until the next key
    // activity starts a new countdown.
    if (!bCursorShown) {
        bHideTimerOn = 0;
        PlatShowCursor(true);
        bCursorShown = 1;
    }
    int iAnswer = PlatMessageBox(hwnd, "終了します。よろしいですか？", "QO-RIM", PMB_YESNO | PMB_ICONINFORMATION);
    if (iAnswer != PID_YES) {
        // The key that answered the box must not act in the game as well.
        InputFlushKeys();
        if (bKeyboardEnabled) {
            // Both inputs now count as already held; SkipButton, for one, ignores a cancel while
            // bHeldCancel is set.
            bHeldDecide = 1;
            bHeldCancel = 1;
        }
        return 0;
    }
    // Before the start-up step has run nothing has been read, so there is
    // nothing to write back.
    if (iTickMode == 2) SvWriteGlobal();
    // Must follow the write above, because this frees the variables.
    SysReleaseAll();
    PlatDestroyWindow(hwnd);
    return 0;
}

static void OnSize(PLATWND hwnd, int64_t lParam) {
    if (bFullScreen) return;
    int cx = (int)(lParam & 0xFFFF);
    int cy = (int)((lParam >> 16) & 0xFFFF);
    if (cx == iScreenWidth && cy == iScreenHeight) return;
    PLATRECT rc;
    PlatGetWindowRect(hwnd, &rc);
    // Corrects the outer size by what the client area lacks, keeping the top left corner. For a
    // 640 x 480 game with a 632 x 470 client, the right edge moves by 8 and the bottom by 10. Once
    // the client size matches, the early return above ends the adjusting.
    rc.right += iScreenWidth - cx;
    rc.bottom += iScreenHeight - cy;
    PlatMoveWindow(hwnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, true);
}

static void OnActivate(bool bActive) {
    if (bActive) {
        MovieOnActivate();
        bAppActive = 1;
    } else {
        bAppActive = 0;
    }
    // Forgets keys pressed around the switch, so that they do not act in the game.
    InputFlushKeys();
    // bRunning is set just before the message loop, so an activation during window creation does
    // not touch surfaces that are not set up yet.
    if (bAppActive && bRunning && bUseDirectDraw) DdRestorePrimary();
}

static void OnDisplayChange() {
    int w, h, bits;
    PlatGetDesktop(&w, &h, &bits);
    // Only a change of colour depth matters; a new resolution at the same depth leaves everything
    // as it is.
    if (bits == iDesktopBits) return;
    iDesktopBits = bits;
    iBitsPerPixel = bits;
    if (bUseDirect3D) D3dReleaseAll();
    if (bUseDirectDraw) DdReleaseAll();
    // With both flags down, Present, OnActivate and SysShutdown no longer use the released
    // devices.
    bUseDirect3D = 0;
    bUseDirectDraw = 0;
}

int64_t WndMainProc(PLATWND hwnd, uint32_t uMsg, uint64_t wParam, int64_t lParam) {
    // A case that breaks still gets the default handling below; one that returns 0 keeps the
    // message to itself.
    switch (uMsg) {
    case PMSG_PAINT:
        DispRequestFullRedraw();
        break;
    case PMSG_SIZE:
        OnSize(hwnd, lParam);
        break;
    case PMSG_CLOSE:
        return OnClose(hwnd);
    case PMSG_DESTROY:
        PlatPostQuitMessage(0);
        break;
    case PMSG_ACTIVATEAPP:
        OnActivate(wParam != 0);
        return 0;
    case PMSG_DISPLAYCHANGE:
        if (bQuitRequest) break;
        if (bIgnoreDisplayChange) {
            bIgnoreDisplayChange = 0;
            break;
        }
        OnDisplayChange();
        break;
    case PMSG_KEYDOWN:
        if (bAppActive) {
            bKeyPressed = 1;
            if (bKeyboardEnabled) bKeyActivity = 1;
            // Escape asks to close even while the keyboard is disabled.
            WndEscapeClose((int)wParam, hwnd);
        }
        return 0;
    case PMSG_MOUSEMOVE:
        if (bMouseEnabled) {
            bMouseActivity = 1;
            // The position is packed as x in the low 16 bits and y in the next 16: 0x00F00140
            // gives 320, 240.
            iMouseX = (int)(lParam & 0xFFFF);
            iMouseY = (int)((lParam >> 16) & 0xFFFF);
        }
        return 0;
    case PMSG_LBUTTONDOWN:
    case PMSG_RBUTTONDOWN:
        if (bMouseEnabled) {
            bMouseActivity = 1;
            if (uMsg == PMSG_LBUTTONDOWN) {
                bLeftClick = 1;
            } else {
                bRightClick = 1;
            }
        }
        return 0;
    case PMSG_LBUTTONUP:
    case PMSG_RBUTTONUP:
        if (bMouseEnabled) bMouseActivity = 1;
        return 0;
    case PMSG_MBUTTONDOWN:
        iMiddleClick = 1;
        return 0;
    case PMSG_MOUSEWHEEL: {
        // The signed 16-bit cast keeps the direction: 0xFF88 becomes -120, so iWheel is -1, which
        // InputPoll takes as decide.
        int16_t sDelta = (int16_t)((wParam >> 16) & 0xFFFF);
        if (sDelta < 0) iWheel = -1;
        if (sDelta > 0) iWheel = 1;
        return 0;
    }
    case PMSG_PARENTNOTIFY:
        // During the full-window movie a click arrives as a notice from the child window, and is
        // passed on as an ordinary left click.
        if (cMovieState == 1 && (wParam & 0xFFFF) == PMSG_LBUTTONDOWN && bMouseEnabled) {
            bMouseActivity = 1;
            bLeftClick = 1;
        }
        return 0;
    case PMSG_MOVIENOTIFY:
        if (hMovieWnd == 0 || (PLATWND)wParam != hMovieWnd) return 0;
        // The end of the movie acts like a left click by the player.
        if (lParam == MOVIE_MODE_STOPPED) {
            bMouseActivity = 1;
            bLeftClick = 1;
        }
        break;
    default:
        break;
    }
    return PlatDefWindowProc(hwnd, uMsg, wParam, lParam);
}
