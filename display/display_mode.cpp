// Switching between a window and full screen, and keeping the other
// applications' window placements across the switch.
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "display/display.h"
#include "platform/plat_display.h"
#include "platform/plat_window.h"

uint8_t bFullScreen;
uint8_t bExclusiveMode;
uint8_t bIgnoreDisplayChange;

PLACEMENTSAVE aPlacementSave[PLACEMENT_SAVE_MAX];
int iPlacementCount;

// What a window has and full screen takes away.
#define WINDOW_FRAME_STYLE (PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX)
#define NAME_BUFFER 256

bool DispIsFullScreenSize(int iWidth, int iHeight) {
    return (iWidth == 640 && iHeight == 480) || (iWidth == 800 && iHeight == 600) ||
           (iWidth == 1024 && iHeight == 768) || (iWidth == 1280 && iHeight == 1024);
}

// After a failure that released the DirectDraw objects, presentation can
// only go on through GDI.
static void DdGiveUp() {
    D3dReleaseAll();
    DdReleaseAll();
    bUseDirectDraw = 0;
    bUseDirect3D = 0;
}

// ---- the other applications' windows ----

bool WndSavePlacementProc(PLATWND hwnd, intptr_t) {
    if (!PlatIsWindowVisible(hwnd) || PlatGetWindowOwner(hwnd) != 0) return true;
    char szText[NAME_BUFFER];
    if (PlatGetWindowText(hwnd, szText, sizeof(szText)) <= 0) return true;
    char szClass[NAME_BUFFER];
    PlatGetClassName(hwnd, szClass, sizeof(szClass));
    if (strcmp(szClass, "Progman") == 0) return true;  // the desktop
    if (iPlacementCount >= PLACEMENT_SAVE_MAX) return true;
    PLACEMENTSAVE& save = aPlacementSave[iPlacementCount];
    memset(&save, 0, sizeof(save));
    save.hwnd = hwnd;
    save.wp.uLength = PLATPLACEMENT_SIZE;
    // A placement that cannot be read is not given back later.
    if (!PlatGetWindowPlacement(hwnd, &save.wp)) return true;
    iPlacementCount++;
    return true;
}

bool WndRestorePlacementProc(PLATWND hwnd, intptr_t) {
    for (int i = 0; i < iPlacementCount; i++) {
        if (aPlacementSave[i].hwnd == hwnd) {
            PlatSetWindowPlacement(hwnd, &aPlacementSave[i].wp);
            break;
        }
    }
    return true;
}

// ---- the switch ----

// A failure that asks nothing more than the message.
static int Report(const char* szText) {
    SysFormatMessage("%s", szText);
    SysMessage(szMessage);
    return 0;
}

static void SetFrameStyle(bool bWindow) {
    uint32_t dwStyle = PlatGetWindowStyle(hMainWnd);
    PlatSetWindowStyle(hMainWnd, bWindow ? (dwStyle | WINDOW_FRAME_STYLE) : (dwStyle & ~WINDOW_FRAME_STYLE));
}

// A full screen that could not be entered leaves the game in its window,
// where it was, rather than captionless and at the origin.
static int FullScreenFailed(const PLATRECT& rcBefore) {
    bFullScreen = 0;
    SetFrameStyle(true);
    PlatApplyWindowStyle(hMainWnd, rcBefore.left, rcBefore.top);
    return 0;
}

// The GDI road: the first listed mode of the game size and depth.
static int GdiEnterFullScreen(const PLATRECT& rcBefore) {
    PLATDISPMODE mode;
    for (int i = 0; PlatEnumDisplayMode(i, &mode); i++) {
        if (mode.iWidth != iScreenWidth || mode.iHeight != iScreenHeight || mode.iBits != iBitsPerPixel) continue;
        if (PlatChangeDisplayMode(hMainWnd, &mode)) return 1;
        break;
    }
    Report("フルスクリーンに変更できません。");
    return FullScreenFailed(rcBefore);
}

static int EnterFullScreen() {
    iPlacementCount = 0;
    PlatEnumWindows(WndSavePlacementProc, 0);

    if (!DispIsFullScreenSize(iScreenWidth, iScreenHeight)) {
        SysFail("[エラー]\n\nフルスクリーン表示できるウィンドウサイズではありません。");
        bFullScreen = 0;
        return 0;
    }

    PLATRECT rcBefore;
    PlatGetWindowRect(hMainWnd, &rcBefore);
    SetFrameStyle(false);
    PlatApplyWindowStyle(hMainWnd, 0, 0);

    if (!bUseDirectDraw) {
        // From GDI presentation: DirectDraw is tried first.
        bExclusiveMode = 0;
        bUseDirectDraw = 1;
        bUseDirect3D = 1;
        if (DdInitFullScreen() < 0) bUseDirectDraw = 0;
        if (!bUseDirectDraw) {
            bUseDirect3D = 0;
            iBitsPerPixel = iDesktopBits;
        }
        if (bUseDirect3D) {
            iD3dFailStage = 0;
            if (D3dInit(hMainWnd) == 0) bUseDirect3D = 0;
        }
        if (bUseDirectDraw) return 1;
        return GdiEnterFullScreen(rcBefore);
    }

    bExclusiveMode = 1;
    if (DdSetCoopLevel(1) != 0) {
        DdGiveUp();
        Report("協調レベルの設定ができませんでした。");
        return FullScreenFailed(rcBefore);
    }
    DdSetDisplayMode(iScreenWidth, iScreenHeight, iBitsPerPixel);
    // The surfaces of the window mode give way to those of the full screen.
    if (bUseDirect3D) D3dReleaseAll();
    DdReleaseAll();
    if (DdInitFullScreen() < 0) {
        bUseDirectDraw = 0;
        bUseDirect3D = 0;
    }
    return 1;
}

static int LeaveFullScreen() {
    if (bUseDirectDraw) {
        if (DdRestoreDisplayMode() != 0) {
            DdGiveUp();
            return Report("スクリーン切替が出来ませんでした。");
        }
        if (DdSetCoopLevel(0) != 0) {
            DdGiveUp();
            return Report("協調レベルの設定ができませんでした。");
        }
        SetFrameStyle(true);
        PlatApplyWindowStyle(hMainWnd, 0, 0);
        if (bUseDirect3D) D3dReleaseAll();
        DdReleaseAll();
        if (bExclusiveMode == 0 || DdInitWindow() < 0) {
            // Entered from GDI presentation, or the window's surfaces
            // cannot be made again: back to GDI.
            bUseDirectDraw = 0;
            bUseDirect3D = 0;
        }
    } else {
        PlatRestoreDisplayMode(hMainWnd);
        SetFrameStyle(true);
        // The frame change is applied twice: the first one's size message
        // lets the window procedure grow the window to hold the game area
        // again, and the second applies the frame to the window at that size.
        PlatApplyWindowStyle(hMainWnd, 0, 0);
        PlatApplyWindowStyle(hMainWnd, 0, 0);
    }
    PlatEnumWindows(WndRestorePlacementProc, 0);
    return 1;
}

int DispApplyMode() {
    // The switch's own display-change notification is not the user's.
    bIgnoreDisplayChange = 1;
    return bFullScreen ? EnterFullScreen() : LeaveFullScreen();
}

void DispSwitchTo(uint8_t bFull) {
    bFullScreen = bFull;
    DispApplyMode();
    bRedraw = 1;
    rcPending = rcPresented;
}
