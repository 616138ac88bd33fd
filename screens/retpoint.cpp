// Return points of the main thread, and the commands that mark and restore
// them and open screens from the scenario. None of them has arguments.
#include <cstring>

#include "base/input.h"
#include "screens/screens.h"
#include "script/cmd_args.h"
#include "script/script_load.h"
#include "script/script_thread.h"

int32_t aiRetPc[RETPOINTS];
int32_t aiRetScript[RETPOINTS];
int32_t aiRetIfDepth[RETPOINTS];
int32_t aiRetCallDepth[RETPOINTS];

void RetPointMark(int k) {
    aiRetPc[k] = aiPc[0];
    aiRetScript[k] = aiScriptNo[0];
    aiRetIfDepth[k] = aiIfDepth[0];
    aiRetCallDepth[k] = aiCallDepth[0];
}

bool RetPointRestore(int k) {
    const int t = iThread;
    // The thread moves only with its script: a failed read has reported
    // itself and raised the quit request, and leaves the thread as it was.
    if (aiRetScript[k] != aiScriptNo[t] && ScriptAttach(t, aiRetScript[k]) != 0) return false;
    aiPc[t] = aiRetPc[k];
    const int d = aiRetIfDepth[k];
    aiIfDepth[t] = d;
    if (d >= 0 && d < SCRIPT_MAX_DEPTH) {
        memset(&aaiIfEndPc[t][d], 0, sizeof(int) * (size_t)(SCRIPT_MAX_DEPTH - d));
    }
    aiCallDepth[t] = aiRetCallDepth[k];
    return true;
}

// Past the instruction head; the commands are compiled without records.
static bool Advance() {
    if (!CmdFits(8)) {
        CmdInternalError();
        return false;
    }
    aiPc[iThread] += 8;
    return true;
}

static void Open(int iMode, int iState) {
    bLeftClick = 0;
    bRightClick = 0;
    iGameMode = iMode;
    iModeState = iState;
}

void CmdOpenTitle() {
    if (Advance()) Open(MODE_TITLE, 0);
}

void CmdOpenShift() {
    if (Advance()) Open(MODE_SHIFT, 0);
}

void CmdBackToMousou() {
    if (Advance()) Open(MODE_MOUSOU, 1000);
}

void CmdOpenMousou() {
    if (!Advance()) return;
    ScrSetVar(VAR_SCREEN_RESULT, 10, 1);
    ScrSetVar(VAR_SCREEN_RESULT, 11, ScrVar(VAR_MOUSOU_SOURCE));
    RetPointMark(6);
    Open(MODE_MOUSOU, 2000);
}

void CmdBackToKaisou() {
    if (Advance()) Open(MODE_KAISOU, 1000);
}

void CmdMarkReturn1() {
    if (Advance()) RetPointMark(1);
}

void CmdMarkReturn2() {
    if (Advance()) RetPointMark(2);
}

void CmdMarkReturn4() {
    if (Advance()) RetPointMark(4);
}

void CmdReturnTo6() { RetPointRestore(6); }
