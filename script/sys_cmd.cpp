// The system-setting commands. Each decodes all its records first, so that
// a range error leaves every setting as it was, and none ends the tick.
#include "script/sys_cmd.h"

#include <climits>

#include "base/config.h"
#include "base/frame_clock.h"
#include "base/input.h"
#include "display/display.h"
#include "platform/plat_input.h"
#include "platform/plat_text.h"
#include "platform/plat_window.h"
#include "script/cmd_args.h"

// Written only by CmdInputMode here, and stored without any effect on the other input modes.
uint8_t bPadEnabled;

#define FRAME_RATE_MIN 1
#define FRAME_RATE_MAX 256

// Works out the new rate in 64 bits and clamps it only at the end, so 60 -= 100 gives -40 and then
// 1, and 60 *= 5 gives 300 and then 256.
int FrameRateAfter(int iRate, int iOp, int32_t v) {
    // 64 bits hold every intermediate: 256 times the largest 32-bit operand would overflow an int
    // before the clamp could act.
    int64_t r;
    switch (iOp) {
    case 0:
        r = v;
        break;
    case 1:
        r = (int64_t)iRate + v;
        break;
    case 2:
        r = (int64_t)iRate - v;
        break;
    case 3:
        r = (int64_t)iRate * v;
        break;
    case 4:
        // Division truncates, so 60 /= 7 gives 8, while 1 /= 2 gives 0 and is raised to 1 below. A
        // zero operand keeps the rate instead of trapping.
        r = v != 0 ? (int64_t)iRate / v : iRate;
        break;
    default:
        // Returns before the clamp, so the rate comes back exactly as passed in.
        return iRate;
    }
    if (r < FRAME_RATE_MIN) return FRAME_RATE_MIN;
    if (r > FRAME_RATE_MAX) return FRAME_RATE_MAX;
    return (int)r;
}

void CmdFrameRate() {
    static const CMDARGDEF aDefs[] = {
        {0, ARG_INT, FRAME_RATE_MIN, FRAME_RATE_MAX, "%s[%s]\n\n設定できるフレーム値は 1 ～ 256 です。", nullptr},
        {1, ARG_INT, 0, 1, "%s[%s]\n\n設定できる値は 0 ～ 1 です。", nullptr},
    };
    ARGMAP abArgMap;
    if (!CmdDecodeArgs(aDefs, 2, abArgMap)) return;
    if (abArgMap[0] != ARG_ABSENT) {
        // The map is indexed by parameter id and yields the record's index, which in turn selects
        // the operator and value.
        int i = abArgMap[0];
        iFrameRate = FrameRateAfter(iFrameRate, aiArgOp[i], aiArgValue[i]);
        // A new second starts now, whatever the operator did.
        iTicksLastSecond = iTickCount;
        iFramesLastSecond = iDrawCount;
        // The counters may be cleared only after they have been copied to the last-second figures
        // above.
        iTickCount = 0;
        iDrawCount = 0;
        dwSecondStart = dwFrameTime;
    }
    // Plain assignment: unlike the rate, the record's operator is not consulted.
    if (abArgMap[1] != ARG_ABSENT) bFrameSkip = (uint8_t)aiArgValue[abArgMap[1]];
}

// One call of the cursor count each, only when the cursor is in the other
// state, so that the count and bCursorShown stay in step.
static void CursorShow() {
    if (bCursorShown) return;
    PlatShowCursor(true);
    bCursorShown = 1;
}

static void CursorHide() {
    if (!bCursorShown) return;
    PlatShowCursor(false);
    bCursorShown = 0;
}

void CmdInputMode() {
    static const CMDARGDEF aDefs[] = {
        {0, ARG_INT, 0, 1, "%s[%s]設定できるキーボード入力モードは 0 ～ 1 です。", nullptr},
        {1, ARG_INT, 0, 1, "%s[%s]設定できるゲームパッド入力モードは 0 ～ 1 です。", nullptr},
        {2, ARG_INT, 0, 1, "%s[%s]設定できるマウス入力モードは 0 ～ 1 です。", nullptr},
    };
    ARGMAP abArgMap;
    if (!CmdDecodeArgs(aDefs, 3, abArgMap)) return;
    if (abArgMap[0] != ARG_ABSENT) bKeyboardEnabled = (uint8_t)aiArgValue[abArgMap[0]];
    if (abArgMap[1] != ARG_ABSENT) bPadEnabled = (uint8_t)aiArgValue[abArgMap[1]];
    if (abArgMap[2] != ARG_ABSENT) {
        int v = aiArgValue[abArgMap[2]];
        // Only a change of mode touches the cursor, so enabling an enabled mouse does not reveal a
        // cursor that CmdMouseCursor hid. Both tests need the old flag, which is why it is stored
        // last.
        if (bMouseEnabled && v == 0) CursorHide();
        if (!bMouseEnabled && v == 1) CursorShow();
        bMouseEnabled = (uint8_t)v;
    }
}

void CmdMouseCursor() {
    static const CMDARGDEF aDefs[] = {
        {0, ARG_INT, 0, 2, "%s[%s]\n\n設定できるマウス表示モードは 0 ～ 2 です。", nullptr},
        {1, ARG_INT, 0, INT32_MAX, "%s[%s]\n\n設定できるタイム値は 正の数 です。", nullptr},
    };
    ARGMAP abArgMap;
    if (!CmdDecodeArgs(aDefs, 2, abArgMap)) return;
    if (abArgMap[0] != ARG_ABSENT) {
        switch (aiArgValue[abArgMap[0]]) {
        case 0:  // hidden
            CursorHide();
            bHideTimerOn = 0;
            bCursorAutoHide = 0;
            break;
        case 1:  // hidden by the frame tick after the delay
            // With the timer already on, repeating this mode leaves the cursor as it is, so a
            // hidden one does not reappear.
            if (!bHideTimerOn) CursorShow();
            bCursorAutoHide = 1;
            break;
        default:  // shown
            CursorShow();
            bHideTimerOn = 0;
            bCursorAutoHide = 0;
            break;
        }
    }
    // Independent of the mode, so a script can change the delay alone.
    if (abArgMap[1] != ARG_ABSENT) iCursorHideDelay = aiArgValue[abArgMap[1]];
}

void CutWindowTitle(char* szTitle) { SjisCutToFit(szTitle, WINDOW_TITLE_MAX); }

void CmdScreenMode() {
    // Static because the static table below keeps its address across calls.
    static char szTitle[CMD_MAX_TEXT];
    static const CMDARGDEF aDefs[] = {
        {0, ARG_TEXT, 0, 0, nullptr, szTitle},
        {2, ARG_INT, 0, 1, "%s[%s]\n\n設定できる値は 0 ～ 1 です。", nullptr},
    };
    ARGMAP abArgMap;
    if (!CmdDecodeArgs(aDefs, 2, abArgMap)) return;
    if (abArgMap[0] != ARG_ABSENT) {
        // The window's title only: the class name and the configured title
        // stay.
        CutWindowTitle(szTitle);
        PlatSetWindowTitle(hMainWnd, szTitle);
    }
    if (abArgMap[2] == ARG_ABSENT) return;
    int v = aiArgValue[abArgMap[2]];
    // Asking for the current mode does nothing, not even the size check.
    if (!bFullScreen && v == 1) {
        // Checked before switching, so a refused size leaves the window mode alone; a title given
        // in the same instruction has already been applied.
        if (!DispIsFullScreenSize(iScreenWidth, iScreenHeight)) {
            CmdError(
                "%s[%s]\n\nフルスクリーンに設定するには、ウィンドウサイズが\n640x480, 800x600, 1024x768, "
                "1280x1024 である必要があります。",
                2);
            return;
        }
        DispSwitchTo(1);
    } else if (bFullScreen && v == 0) {
        DispSwitchTo(0);
    }
}
