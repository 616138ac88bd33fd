// The main-thread runner and its waits. The runner executes instructions
// one after another until one of them ends the tick; commands never block.
#include <cstdint>

#include "base/input.h"
#include "base/play_counts.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "platform/plat_time.h"
#include "script/cmd_args.h"
#include "script/cmd_table.h"
#include "script/opcodes.h"
#include "script/script_thread.h"
#include "text/text.h"

bool ScriptStep() {
    iThread = 0;
    // Positions come from the script (jumps, returns, saves): one at or past
    // the end, or negative, ends the scenario here.
    if ((uint32_t)aiPc[0] >= (uint32_t)aiCodeSize[0]) bQuitRequest = 1;
    if (bQuitRequest) return false;
    iOpcode = apbCode[0][aiPc[0]];
    if (!CmdFits(sizeof(CMDHEAD))) {
        CmdInternalError();
        return false;
    }
    adwOpcodeRuns[iOpcode & 0xFF]++;
    apfnCmdHandler[iOpcode]();
    return true;
}

// Whether the instruction just run ends the tick.
static bool EndsTick(int iOp) {
    switch (iOp) {
    case OP_TEXT_LAYER:
        return bTickEnd != 0;
    case OP_MESSAGE_END:
        bRedraw = 1;
        return bTickEnd || bPendingNewLine || bPendingPageClear;
    case OP_WAIT:
        return true;
    case OP_TEXT:
    case OP_PRINT_VALUE:
        if (bWaitTyping != 1) return false;
        dwTypeTime = 0;  // the typewriter restarts its clock at the next character
        return true;
    case OP_OPEN_SHIFT:
    case OP_BACK_TO_MOUSOU:
    case OP_OPEN_MOUSOU:
    case OP_BACK_TO_KAISOU:
    case OP_CHOICE:
    case OP_LOAD_STATE:
    case OP_RETURN_TO6:
        return true;
    default:
        return false;
    }
}

void ScriptRunMain() {
    iThread = 0;
    // The end-of-message command of the last tick left these, so that the
    // next message starts on a new line or a fresh page.
    LAYER* pl = TextActiveLayer();
    if (bPendingNewLine == 1) {
        bPendingNewLine = 0;
        if (pl) TextNewLine(pl);
    }
    if (bPendingPageClear == 1) {
        bPendingPageClear = 0;
        if (pl) TextClearPage(pl);
    }
    for (;;) {
        // Running off the end of the code ends the game silently.
        if ((uint32_t)aiPc[0] >= (uint32_t)aiCodeSize[0]) bQuitRequest = 1;
        if (bQuitRequest) break;
        // The layer is looked up again here: a command of this tick may have
        // changed or freed it.
        if (bWaitTyping == 1 && TextTypingPending()) break;
        if (!ScriptStep()) break;
        if (EndsTick(iOpcode)) break;
    }
    // A click is seen by the instructions of exactly one runner tick.
    bLeftClick = 0;
    bRightClick = 0;
}

void ScriptTickWaits() {
    if (aiWaitFrames[0] > 0) aiWaitFrames[0]--;
    if (aiWaitMs[0] > 0) {
        if (adwWaitStart[0] == 0) adwWaitStart[0] = PlatTimeMs();
        // Elapsed time in unsigned 32 bits holds across the timer's wrap.
        if (PlatTimeMs() - adwWaitStart[0] >= (uint32_t)aiWaitMs[0]) {
            aiWaitMs[0] = 0;
            adwWaitStart[0] = 0;
        }
    }
}

void CmdWait() {
    static const CMDARGDEF aDefs[] = {
        {0, ARG_INT, 1, INT32_MAX, "%s[%s]\n\n設定できるフレーム値は 1 以上の数 です。", nullptr},
        {1, ARG_INT, 1, INT32_MAX, "%s[%s]\n\n設定できるタイム値は 1 以上の数 です。", nullptr},
    };
    ARGMAP abArgMap;
    if (!CmdDecodeArgs(aDefs, 2, abArgMap)) return;
    int t = iThread;
    if (abArgMap[0] != ARG_ABSENT) aiWaitFrames[t] = aiArgValue[abArgMap[0]] - 1;
    if (abArgMap[1] != ARG_ABSENT) aiWaitMs[t] = aiArgValue[abArgMap[1]];
}
