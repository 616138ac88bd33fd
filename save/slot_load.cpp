// Loading a slot: the load screen's last step and the saved-state command.
// Both read the whole file and check it before they change anything.
#include <cstring>

#include "base/sys.h"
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

bool SvLoadRead(int n, SAVESLOT* ps) {
    if (!ReportRead(SvReadSlot(n, ps))) return false;
    const int r = SvCheckSlotCode(ps, iThread);
    if (r > 0) ReportRead(SLOT_READ_REFUSED);
    return r == 0;
}

// ---- the saved positions against their scripts' code ----

// How much code a script the record names must hold.
struct CODENEED {
    int32_t iScript;
    int64_t cbNeed;
};

static void AddNeed(CODENEED* a, int* pn, int32_t iScript, int64_t cbNeed) {
    for (int i = 0; i < *pn; i++) {
        if (a[i].iScript != iScript) continue;
        if (cbNeed > a[i].cbNeed) a[i].cbNeed = cbNeed;
        return;
    }
    a[(*pn)++] = CODENEED{iScript, cbNeed};
}

// The script an IF block's end at depth d lies in: the level that opened
// the block, the innermost one entered at or below that depth; above every
// GOSUB frame that is the thread's own script.
static int32_t IfEndScript(const SAVESLOT* ps, int d) {
    int k = ps->iCallDepth;
    while (k > 0 && ps->aiCallRetIfDepth[k - 1] > d) k--;
    return k == ps->iCallDepth ? ps->iScriptNo : ps->aiCallRetScript[k];
}

int SvCheckSlotCode(const SAVESLOT* ps, int t) {
    // The saved position starts an instruction; a GOSUB frame's return and
    // an IF block's end may also be the code's very end, where a GOSUB or
    // ENDIF that closes its script leaves them. Past it the thread would
    // read the end of the scenario.
    static CODENEED aNeed[1 + 2 * SLOT_DEPTH];
    int n = 0;
    AddNeed(aNeed, &n, ps->iScriptNo, (int64_t)ps->iPc + (int64_t)sizeof(CMDHEAD));
    for (int d = 0; d < ps->iCallDepth; d++) AddNeed(aNeed, &n, ps->aiCallRetScript[d], ps->aiCallRetPc[d]);
    for (int d = 0; d < SLOT_DEPTH; d++) {
        if (ps->aiIfEndPc[d] != 0) AddNeed(aNeed, &n, IfEndScript(ps, d), ps->aiIfEndPc[d]);
    }

    // Each other script is attached in turn, as the restore attaches it,
    // then the thread's own again; a failed read has reported itself and
    // raised the quit request.
    const int iOwn = aiScriptNo[t];
    const int cbOwn = aiCodeSize[t];
    const uint8_t* const pbOwnCode = apbCode[t];
    const uint8_t* const pbOwnArgs = apbArgText[t];
    const int cbOwnArgs = aiArgTextSize[t];
    bool bAttached = false;
    int r = 0;
    for (int i = 0; i < n && r == 0; i++) {
        int64_t cbCode = cbOwn;
        if (aNeed[i].iScript != iOwn || iOwn == 0) {
            bAttached = true;
            if (ScriptRead(t, aNeed[i].iScript) != 0) return -1;
            cbCode = aiCodeSize[t];
        }
        if (aNeed[i].cbNeed > cbCode) r = 1;
    }
    if (bAttached) {
        if (iOwn != 0) return ScriptRead(t, iOwn) == 0 ? r : -1;
        apbCode[t] = pbOwnCode;
        aiCodeSize[t] = cbOwn;
        apbArgText[t] = pbOwnArgs;
        aiArgTextSize[t] = cbOwnArgs;
    }
    return r;
}

static void SetCell(int iVar, int32_t v) {
    if (int32_t* p = VarInt32Cell(iVar)) *p = v;
}

void SvLoadApply(int n, const SAVESLOT* ps) {
    SetCell(VAR_CHOICE_ACTIVE, 0);
    SetCell(VAR_REPLAY_MARKER, 0);
    for (int iSlot = 1; iSlot <= 3; iSlot++) DSStop(iSlot);
    static const int aiGroups[] = {GROUP_LOAD,    GROUP_SYSMENU,    GROUP_SCENE11, GROUP_BLACK, GROUP_MSGBUTTON,
                                   GROUP_MSGTEXT, GROUP_TITLE_BACK, GROUP_TITLE,   GROUP_CHOICE};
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
    // Every position is checked against its script's code before anything
    // is taken; a failed read has reported itself and raised the quit
    // request, and leaves the thread in its own script.
    const int t = iThread;
    const int r = SvCheckSlotCode(&stSlot, t);
    if (r < 0) return;
    if (r > 0) {
        SysFail(SV_MSG_VERSION);
        return;
    }
    if (stSlot.iScriptNo != aiScriptNo[t] && ScriptRead(t, stSlot.iScriptNo) != 0) return;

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
