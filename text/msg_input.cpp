// The message window's input for one frame: the buttons' hover glow, a
// click or the decide key finishing the typing or advancing, the cancel
// input, the wheel and the four buttons (system menu, hide the window,
// backlog, skip).
#include <cstring>

#include "base/config.h"
#include "base/engine_vars.h"
#include "base/game_mode.h"
#include "base/input.h"
#include "base/layer_groups.h"
#include "base/redraw.h"
#include "layer/layer.h"
#include "script/cmd_args.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "text/text.h"

#define MSG_BUTTON_COUNT 4
#define SKIP_BUTTON 3
#define SKIP_LIT_INDEX 40
#define SKIP_MAP_INDEX 41

int aiMsgButtonHover[MSG_BUTTON_FLAGS];
int iMsgPulse;
int iMsgPulseDir;

static void SetAlpha(int iIndex, int iAlpha) {
    if (LAYER* pl = LayerAt(GROUP_MSGBUTTON, iIndex)) pl->sAlpha = (int16_t)iAlpha;
}

static int32_t VarValue(int iNum) {
    const int32_t* p = VarInt32Cell(iNum);
    return p ? *p : 0;
}

static void SetVar(int iNum, int32_t v) {
    if (int32_t* p = VarInt32Cell(iNum)) *p = v;
}

// Click map index of button k.
static int MapIndex(int k) { return k == SKIP_BUTTON ? SKIP_MAP_INDEX : 10 * k + 11; }

static void OpenMode(int iMode) {
    bLeftClick = 0;
    bRightClick = 0;
    iGameMode = iMode;
    iPrevMode = 0;
    iModeState = 0;
}

static void PressButton(int k) {
    switch (k) {
    case 0:
    case 1:
    case 2:
        SetAlpha(10 * k + 10, 0);
        SetAlpha(10 * k + 12, 0);
        OpenMode(k == 0 ? MODE_SYSMENU : (k == 1 ? MODE_HIDEWINDOW : MODE_BACKLOG));
        break;
    case SKIP_BUTTON:
        SetAlpha(SKIP_LIT_INDEX, 256);
        if (VarValue(VAR_SKIP_ACTIVE) == 0) SetVar(VAR_SKIP_ACTIVE, 1);
        // The script goes on; the frame tick now types every page at once.
        OpenMode(MODE_SCENARIO);
        break;
    default:
        break;
    }
}

void CmdMessageInput() {
    // The instruction has no records; any it has are passed.
    ARGMAP m;
    if (!CmdArgBegin(m)) return;
    aiPc[iThread] += (int)sizeof(CMDARG) * iArgCount;

    if (iMsgPulseDir == 0) {
        iMsgPulse += 6;
        if (iMsgPulse >= 128) {
            iMsgPulse = 128;
            iMsgPulseDir = 1;
        }
    } else {
        iMsgPulse -= 6;
        if (iMsgPulse <= 0) {
            iMsgPulse = 0;
            iMsgPulseDir = 0;
        }
    }

    if (bLeftClick || (bInputDecide && !bHeldDecide)) {
        if (TextTypingPending()) {
            // The click only finishes the typing.
            bTypeNoDelay = 1;
            bLeftClick = 0;
        } else {
            bTickEnd = 0;
            bTypeNoDelay = 0;
            dwTypeTime = 0;
        }
        if (bInputDecide) bHeldDecide = 1;
    }

    if (bRightClick || (bInputCancel && !bHeldCancel)) {
        if (bInputCancel) bHeldCancel = 1;
        OpenMode(iRightClickAction == 1 ? MODE_HIDEWINDOW : MODE_SYSMENU);
    }

    const bool bClick = bLeftClick != 0;
    int iClicked = -1;
    if (bKeyboardEnabled && bAppActive && bKeyPressed && iWheel == 1) {
        iClicked = 2;  // the wheel turned away from the player opens the backlog
    } else {
        int iButtons = MSG_BUTTON_COUNT;
        if (VarValue(VAR_SKIP_ALLOWED) <= 0) {
            SetVar(VAR_SKIP_ACTIVE, 0);
            SetAlpha(SKIP_LIT_INDEX, 0);
            iButtons = SKIP_BUTTON;
        }
        for (int k = 0; k < iButtons && iClicked < 0; k++) {
            if (LayerPixelAtMouse(GROUP_MSGBUTTON, MapIndex(k)) == 0) {
                aiMsgButtonHover[k] = 1;
                bRedraw = 1;
                if (k < SKIP_BUTTON) {
                    SetAlpha(10 * k + 10, 256);
                    SetAlpha(10 * k + 12, iMsgPulse);
                }
                if (bClick) {
                    DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
                    memset(aiMsgButtonHover, 0, sizeof(aiMsgButtonHover));
                    iClicked = k;
                }
            } else if (aiMsgButtonHover[k] == 1) {
                aiMsgButtonHover[k] = 0;
                bRedraw = 1;
                if (k < SKIP_BUTTON) {
                    SetAlpha(10 * k + 10, 0);
                    SetAlpha(10 * k + 12, 0);
                }
            }
        }
    }
    if (iClicked >= 0) PressButton(iClicked);
}
