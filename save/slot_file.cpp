// Slot file names, reading a slot whole and checking what it holds before
// anything in the game is changed from it.
#include <cstdio>

#include "platform/plat_file.h"
#include "platform/plat_path.h"
#include "save/save_paths.h"
#include "save/slot.h"
#include "script/script_load.h"
#include "text/text.h"

bool SvSlotName(int n, char* szOut, size_t cbOut) {
    int cch = snprintf(szOut, cbOut, "save\\%03d.dat", n);
    return cch >= 0 && (size_t)cch < cbOut;
}

bool SvSlotHostPath(int n, char* szOut, size_t cbOut) {
    char szName[64];
    return SvSlotName(n, szName, sizeof(szName)) && PlatNativePath(szName, szOut, cbOut);
}

SLOTREAD SvReadSlot(int n, SAVESLOT* ps) {
    char szPath[SV_PATH_MAX];
    if (!SvSlotHostPath(n, szPath, sizeof(szPath))) return SLOT_READ_MISSING;
    FILE* fp = PlatOpenRead(szPath);
    if (!fp) return PlatPathExists(szPath) ? SLOT_READ_UNREADABLE : SLOT_READ_MISSING;
    PLATFILESTAMP st;
    bool bOk = PlatFileStamp(fp, &st) && st.llSize == (int64_t)sizeof(SAVESLOT) &&
               PlatReadExact(fp, ps, sizeof(SAVESLOT)) && fgetc(fp) == EOF;
    fclose(fp);
    if (!bOk) return SLOT_READ_UNREADABLE;
    return SvCheckSlot(ps) ? SLOT_READ_OK : SLOT_READ_REFUSED;
}

// A script the thread may be attached to: inside the script table, and not
// script 0, which is the scenario's end.
static bool ScriptInTable(int32_t n) { return n > 0 && n < iScriptCount; }

// Kinds are those of the text queue, in any order: the text layers share
// the one queue, each with its own end, so one layer's text can stand over
// the second byte of another's double-byte character (kinds 2, 1, 0 ...).
// Every reader keeps to the queue's bounds whatever the order.
static bool KindsValid(const uint8_t* ac, int n) {
    for (int i = 0; i < n; i++) {
        switch (ac[i]) {
        case TEXT_KIND_END:
        case TEXT_KIND_SINGLE:
        case TEXT_KIND_DOUBLE:
        case TEXT_KIND_BREAK:
            break;
        default:
            return false;
        }
    }
    return true;
}

bool SvCheckSlot(const SAVESLOT* ps) {
    if (ps->iSaveVersion != SLOT_VERSION) return false;
    if (ps->iIfDepth < 0 || ps->iIfDepth > SLOT_DEPTH) return false;
    if (ps->iCallDepth < 0 || ps->iCallDepth > SLOT_DEPTH) return false;
    if (!ScriptInTable(ps->iScriptNo)) return false;
    for (int d = 0; d < ps->iCallDepth; d++) {
        if (!ScriptInTable(ps->aiCallRetScript[d])) return false;
    }
    if (ps->iPc < 0) return false;
    for (int d = 0; d < SLOT_DEPTH; d++) {
        if (ps->aiIfEndPc[d] < 0 || ps->aiCallRetPc[d] < 0) return false;
    }
    if (!KindsValid(ps->abCaptionKind, SLOT_CAPTION_SIZE) || !KindsValid(ps->acKind, SLOT_QUEUE)) return false;
    // A double-byte character in the last entry would have its second byte
    // outside the queue; the game never writes one there (appends stop
    // short of the end).
    return ps->acKind[SLOT_QUEUE - 1] != TEXT_KIND_DOUBLE;
}
