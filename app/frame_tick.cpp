// The frame tick and its pacing.
#include "app/frame_tick.h"

#include "app/input.h"
#include "app/startup.h"
#include "app/sys.h"
#include "base/engine_vars.h"
#include "base/layer_groups.h"
#include "base/play_counts.h"
#include "display/display.h"
#include "layer/layer.h"
#include "movie/movie.h"
#include "platform/plat_input.h"
#include "platform/plat_time.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "text/text.h"

// Runs one tick of the game in a fixed order: input, pacing, the start-up step on the first tick,
// screens and script, then composing and presenting. The steps share globals: window messages and
// InputPoll fill the input values, and bRedraw carries the wish to draw. A quit request raised on
// the way closes the program before anything is presented.
#define SKIP_BUTTON_INDEX 40

int SysPaceFrame(int bCtrlHeld) {
    // The rate commands keep it in 1..256; never divide by anything else.
    int iRate = iFrameRate < 1 ? 1 : (iFrameRate > 256 ? 256 : iFrameRate);
    // The period is in 1/65536 ms, and the fraction left in dwPeriodAcc carries over. At rate 60
    // it is 1092266, so the waits from an empty accumulator run 16, 17, 16 ms.
    uint32_t dwPeriod = 65536000u / (uint32_t)iRate;
    dwPeriodAcc = (dwPeriodAcc & 0xFFFF) + dwPeriod;
    uint32_t dwWait = dwPeriodAcc >> 16;
    uint32_t dwNow = PlatTimeMs();
    uint32_t dwElapsed = dwNow - dwLastFrameTime;
    if (dwElapsed < dwWait) {
        dwFrameTime = dwNow;
        PlatSleep(dwWait - dwElapsed);
        // Advances to the time the frame was due, not to the time the sleep ended, so oversleeping
        // shortens the next wait.
        dwLastFrameTime += dwWait;
        dwFrameTime = PlatTimeMs();
        return 0;
    }
    uint32_t dwLate = dwElapsed - dwWait;
    if (dwLate >= 250) dwLate = 0;  // forgotten, not caught up
    int bSkip = (!bCtrlHeld && bFrameSkip && dwLate >= 3 * dwWait) ? 1 : 0;
    // Setting the clock back by the lateness lets later frames catch up. With a wait of 16 and 70
    // ms elapsed, the frame is 54 late, which reaches 3 * 16 and may be skipped.
    dwFrameTime = dwLastFrameTime = dwNow - dwLate;
    return bSkip;
}

static void CountFrame() {
    if (dwSecondStart / 1000 != dwFrameTime / 1000) {
        iTicksLastSecond = iTickCount;
        iFramesLastSecond = iDrawCount;
        iDrawCount = 0;
        dwSecondStart = dwFrameTime;
        // This tick already belongs to the new second, while its drawing is counted later in the
        // tick.
        iTickCount = 1;
    } else {
        iTickCount++;
    }
}

static void CursorAutoHide() {
    if (bCursorAutoHide && !bHideTimerOn && bKeyActivity) {
        bHideTimerOn = 1;
        dwHideTimerStart = PlatTimeMs();
    }
    if (bHideTimerOn && dwHideTimerStart + (uint32_t)iCursorHideDelay < dwFrameTime && bCursorShown) {
        PlatShowCursor(false);
        bCursorShown = 0;
    }
    // Tested last, so mouse movement wins over a key in the same tick.
    if (bCursorAutoHide && bMouseActivity) {
        bHideTimerOn = 0;
        if (!bCursorShown) {
            PlatShowCursor(true);
            bCursorShown = 1;
        }
    }
}

// The message window's lit skip button: a click or a fresh cancel ends it.
static void SkipButton() {
    int32_t* piSkip = VarInt32Cell(VAR_SKIP_ACTIVE);
    if (!piSkip || *piSkip != 1) return;
    bTypeAllNow = 1;
    if (!bLeftClick && !(bInputCancel && !bHeldCancel)) return;
    if (bInputCancel) bHeldCancel = 1;
    // The clicks are used up here, so the one that ends skipping does not also act in the script.
    bLeftClick = 0;
    bRightClick = 0;
    if (LAYER* pl = LayerAt(GROUP_MSGBUTTON, SKIP_BUTTON_INDEX)) pl->sAlpha = 0;
    *piSkip = 0;
}

static void ClearFrameInput() {
    for (int i = 0; i < KEYIN_COUNT; i++) abKeyInput[i] = 0;
    bKeyActivity = 0;
    bMouseActivity = 0;
    iWheel = 0;
    iMiddleClick = 0;
}

static void RunScreenAndScript() {
    int m = iGameMode;
    if (m != 0) {
        ScrDispatch();
        // The mode is read again after each step, so a screen that returns to mode 0 lets the
        // script go on within the same tick.
        m = iGameMode;
    }
    if (m == 1) {
        ScriptRunMain();
        m = iGameMode;
    }
    if (m == 0) {
        if (aiWaitFrames[0] > 0 || aiWaitMs[0] > 0) {
            ScriptTickWaits();
        } else {
            ScriptRunMain();
        }
    }
}

static void Present() {
    if (cMovieState == 1) {
        // Nothing is shown over the full-window movie.
        bRedraw = 0;
        return;
    }
    if (!bRedraw) return;
    DispPresent();
    const bool bShown = !bUseDirectDraw || DdPresentBack();
    // bRedraw counts frames: at 2, this one and the next are both presented.
    bRedraw = (uint8_t)(bRedraw - 1);
    // A frame lost with its surfaces is drawn again whole: the restored
    // back surface may hold nothing of the earlier frames.
    if (!bShown) DispRequestFullRedraw();
}

void SysFrameTick() {
    dwFrameTicksRun++;
    if (aiCallDepth[0] >= 256) {
        SysFail("[エラー]\n\nネストの数が２５５を超えました。\n終了します。");
    }

    InputPoll();

    bool bCtrlHeld = bKeyboardEnabled && PlatGetAsyncKeyState(VK_CONTROL) != 0 && bAppActive && bKeyPressed;
    if (bCtrlHeld) {
        aiWaitMs[0] = 0;
        adwWaitStart[0] = 0;
        bLeftClick = 0;
        bRightClick = 0;
        bTickEnd = 0;
        bTypeAllNow = 1;
    }

    SkipButton();

    int bSkip = SysPaceFrame(bCtrlHeld ? 1 : 0);
    CountFrame();
    CursorAutoHide();

    if (iTickMode == 0) {
        ClearFrameInput();
        return;
    }
    if (iTickMode == 1) {
        if (SysStartup() != 0 && bQuitRequest) {
            bClosing = 1;
            SysShutdown();
            return;
        }
    }

    RunScreenAndScript();

    if (!bQuitRequest && !bSkip) {
        iDrawCount++;
        TextTypewriterTick();
        if (bRedraw) LayerCompose();
    }

    if (bQuitRequest) {
        bClosing = 1;
        SysShutdown();
        return;
    }

    // A skipped frame keeps its redraw request for the next drawn frame.
    if (!bSkip) Present();

    // Cleared at the end, so that what window messages set between two ticks reaches the next one.
    ClearFrameInput();
}
