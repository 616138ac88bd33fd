// Program entry, the game window's creation and the message loop.
#include <cstring>

#include "app/config.h"
#include "app/frame_tick.h"
#include "app/input.h"
#include "app/startup.h"
#include "app/sys.h"
#include "display/display.h"
#include "platform/plat_display.h"
#include "platform/plat_input.h"
#include "platform/plat_msgbox.h"
#include "platform/plat_process.h"
#include "platform/plat_time.h"
#include "platform/plat_window.h"
#include "sound/sound.h"

int bRunning;
int iWindowsVersion;

#define SINGLE_INSTANCE_NAME "SystemQO-RIM"
#define TIMER_PERIOD_MS 1

// Only the Windows 95 family (codes 1 to 4) is ever tested for; this host
// is never one of them.
int SysGetWindowsVersion() { return 5; }

static bool IsStartArgument(int argc, char** argv) {
    if (argc != 2 || !argv[1]) return false;
    return strncmp(argv[1], "qs", 2) == 0 || strncmp(argv[1], "rd", 2) == 0;
}

int WndCreateMain() {
    hMainWnd = 0;
    bRunning = 0;
    bAppActive = 0;
    iMouseX = 0;
    iMouseY = 0;

    int cxFrame, cyFrame, cyCaption;
    PlatGetFrameMetrics(&cxFrame, &cyFrame, &cyCaption);
    int cx = iScreenWidth + 2 * cxFrame;
    int cy = iScreenHeight + cyCaption + 2 * cyFrame;
    int x = (iDesktopWidth - iScreenWidth) >> 1;
    int y = (iDesktopHeight - iScreenHeight) >> 1;
    uint32_t dwStyle = bStartFullScreen == 1 ? PWS_POPUP : (PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX);

    hMainWnd = PlatCreateWindow(szWindowTitle, WndMainProc, x, y, cx, cy, dwStyle);
    if (!hMainWnd) return 0;
    PlatShowWindow(hMainWnd);
    PlatSetFocus(hMainWnd);
    PlatShowCursor(false);
    return 1;
}

static int MessageLoop() {
    for (;;) {
        PLATMSG msg;
        if (PlatPeekMessage(&msg, true)) {
            if (msg.uMsg == PMSG_QUIT) return (int)msg.wParam;
            PlatDispatchMessage(&msg);
            continue;
        }
        if (bQuitRequest) {
            if (!bClosing) {
                // Raised before any tick could close the program (a start-up
                // error): close now, without asking and without writing.
                bClosing = 1;
                SysShutdown();
            } else if (!PlatIsWindow(hMainWnd)) {
                return 0;
            } else {
                PlatSleep(1);
            }
            continue;
        }
        if (!bAppActive && bFullScreen) {
            bFullScreen = 0;
            DispApplyMode();
            iScreenSetting = 2;
            DispRequestFullRedraw();
            bKeyPressed = 0;
        }
        SysFrameTick();
    }
}

int WinMain(int argc, char** argv) {
    // The whole program computes in single precision: the game code does its
    // float arithmetic in float, which SSE does at single precision, with all
    // exceptions masked and rounding to nearest by default.

    if (PlatLockSingleInstance(SINGLE_INSTANCE_NAME) == 0) return 0;
    if (!IsStartArgument(argc, argv)) {
        PlatUnlockSingleInstance();
        return 0;
    }
    PlatTimeBeginPeriod(TIMER_PERIOD_MS);

    CfgLoadSettings();
    CfgLoadEngineConfig();

    iWindowsVersion = SysGetWindowsVersion();

    PlatGetDesktop(&iDesktopWidth, &iDesktopHeight, &iDesktopBits);
    if (iDesktopWidth < iScreenWidth || iDesktopHeight < iScreenHeight) {
        PlatMessageBox(0, "画面サイズが対応していません。", "エラー", PMB_OK);
        PlatTimeEndPeriod(TIMER_PERIOD_MS);
        PlatUnlockSingleInstance();
        return 1;
    }
    if (iDesktopWidth == iScreenWidth && iDesktopHeight == iScreenHeight) bStartFullScreen = 1;

    if (!WndCreateMain()) {
        PlatMessageBox(0, "ウィンドウが生成できませんでした。", "エラー", PMB_OK);
        PlatTimeEndPeriod(TIMER_PERIOD_MS);
        PlatUnlockSingleInstance();
        return 1;
    }

    if (bUseDirectDraw && DdInitWindow() < 0) bUseDirectDraw = 0;
    if (!bUseDirectDraw) {
        bUseDirect3D = 0;
        iBitsPerPixel = iDesktopBits;
    }
    if (bUseDirect3D) {
        iD3dFailStage = 0;
        if (D3dInit(hMainWnd) == 0) bUseDirect3D = 0;
    }

    SysInitEngine();
    SysResetGame();

    if (bUseDirectDraw) DispChoosePresenter();

    bDSReady = DSInit(5) == 1 ? 1 : 0;
    VoxInit();

    // Window creation hid the cursor once.
    if (bCursorShown) PlatShowCursor(true);

    bRunning = 1;
    int iExit = MessageLoop();
    PlatUnlockSingleInstance();
    return iExit;
}
