// Loading a slot: the load screen's last step and the saved-state command.
// Both read the whole file and check it before they change anything.
#include <cstring>

#include "app/sys.h"
#include "layer/layer.h"
#include "save/slot.h"
#include "screens/screens.h"
#include "script/cmd_args.h"
#include "script/script_file.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "text/text.h"

int iLoadSlot;

// The message for what reading found; true when the record is good.
static bool ReportRead(SLOTREAD r) {
    if (r == SLOT_READ_OK) return true;
    SysFormatMessage(r == SLOT_READ_REFUSED ? SV_MSG_VERSION : SV_MSG_OPEN_FAILED);
    SysMessage(szMessage);
    return false;
}

bool SvLoadRead(int n, SAVESLOT* ps) { return ReportRead(SvReadSlot(n, ps)); }

static void SetCell(int iVar, int32_t v) {
    if (int32_t* p = VarInt32Cell(iVar)) *p = v;
}

void SvLoadApply(int n, const SAVESLOT* ps) {
    SetCell(VAR_CHOICE_ACTIVE, 0);
    SetCell(VAR_REPLAY_MARKER, 0);
    for (int iSlot = 1; iSlot <= 3; iSlot++) DSStop(iSlot);
    // 225 is the load screen's own group.
    static const int aiGroups[] = {225, GROUP_SYSMENU, GROUP_SCENE11, GROUP_BLACK, GROUP_MSGBUTTON,
                                   GROUP_MSGTEXT, GROUP_TITLE_BACK, GROUP_TITLE, GROUP_CHOICE};
    for (int g : aiGroups) LayerFreeGroup(g);
    LayerLoad("cg\\black.bmp", GROUP_BLACK, 1);
    if (LAYER* pl = LayerAt(GROUP_MSGFRAME, 1)) pl->bVisible = 1;
    ScrSetAlpha(GROUP_COVER, 1, 0);
    ScrEmptyPageAndBacklog();

    SvRestoreVariables(ps);
    // A save made during a choice holds 1 here; the load resumes at the
    // scenario's handler, not in the choices screen, so it stays 0.
    SetCell(VAR_CHOICE_ACTIVE, 0);
    iLoadSlot = n;
    RetPointRestore(2);
    SetCell(VAR_SCREEN_RESULT, 1);
    iGameMode = MODE_SCENARIO;
    iPrevMode = MODE_LOAD;
    iModeState = 0;
    iModeFrame = 0;
    bTickEnd = 0;
}

int SvLoadSlot(int n) {
    static SAVESLOT stSlot;
    if (!SvLoadRead(n, &stSlot)) return 1;
    SvLoadApply(n, &stSlot);
    return 0;
}

// The saved position must start an instruction inside its script's code.
static bool PcInCode(int32_t iPc, int t) {
    return iPc >= 0 && (int64_t)iPc + (int64_t)sizeof(CMDHEAD) <= (int64_t)aiCodeSize[t];
}

// The restored queue is the page that was on screen: the active text layer
// takes it as its text from the start, so the page is typed again and the
// message's end and the next message work on it as on any printed page.
static void TakeRestoredPage() {
    LAYER* pl = TextActiveLayer();
    if (!pl) return;
    int p = 0;
    while (p < TEXT_QUEUE_LIMIT && acTextKind[p] != TEXT_KIND_END) p += acTextKind[p] == TEXT_KIND_DOUBLE ? 2 : 1;
    if (p > TEXT_QUEUE_LIMIT) p = TEXT_QUEUE_LIMIT;
    pl->sTextPos = 0;
    pl->sTextEnd = (uint16_t)p;
    if (p > 0) bTextPrinted = 1;
}

void CmdLoadState() {
    if (!CmdFits(8)) {
        CmdInternalError();
        return;
    }
    aiPc[iThread] += 8;

    static SAVESLOT stSlot;
    if (!ReportRead(SvReadSlot(iLoadSlot, &stSlot))) {
        bQuitRequest = 1;
        return;
    }
    // The saved script is attached first, so that the position can be
    // checked against its code; a failed read has reported itself and
    // raised the quit request, and leaves the thread as it was.
    const int t = iThread;
    const int iOldScript = aiScriptNo[t];
    const bool bOtherScript = stSlot.iScriptNo != iOldScript;
    if (bOtherScript && ScriptRead(t, stSlot.iScriptNo) != 0) return;
    if (!PcInCode(stSlot.iPc, t)) {
        // The thread goes back to its own script (still in the cache).
        if (bOtherScript) ScriptRead(t, iOldScript);
        SysFail(SV_MSG_VERSION);
        return;
    }

    aiRetPc[4] = stSlot.iPc;
    aiRetScript[4] = stSlot.iScriptNo;
    aiRetIfDepth[4] = stSlot.iIfDepth;
    aiRetCallDepth[4] = stSlot.iCallDepth;
    memcpy(aaiIfEndPc[t], stSlot.aiIfEndPc, sizeof(stSlot.aiIfEndPc));
    memcpy(aaiCallRetIfDepth[t], stSlot.aiCallRetIfDepth, sizeof(stSlot.aiCallRetIfDepth));
    memcpy(aaiCallRetPc[t], stSlot.aiCallRetPc, sizeof(stSlot.aiCallRetPc));
    memcpy(aaiCallRetScript[t], stSlot.aiCallRetScript, sizeof(stSlot.aiCallRetScript));
    memcpy(aaiCallRetMsgNo[t], stSlot.aiCallRetMsgNo, sizeof(stSlot.aiCallRetMsgNo));
    memcpy(acTextChar, stSlot.acChar, sizeof(acTextChar));
    memcpy(acTextKind, stSlot.acKind, sizeof(acTextKind));
    memcpy(aiTextColor, stSlot.aiColor, sizeof(aiTextColor));
    memcpy(acTextWidth, stSlot.acWidth, sizeof(acTextWidth));
    memcpy(acTextHeight, stSlot.acHeight, sizeof(acTextHeight));
    memcpy(awTextDelay, stSlot.awDelay, sizeof(awTextDelay));

    TakeRestoredPage();

    aiPc[t] = aiRetPc[4];
    aiScriptNo[t] = aiRetScript[4];
    aiIfDepth[t] = aiRetIfDepth[4];
    aiCallDepth[t] = aiRetCallDepth[4];
}
