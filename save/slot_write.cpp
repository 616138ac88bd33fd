// Writing a slot: the whole record through the whole-file write, so that a
// failed write leaves the old slot as it was.
#include <cstring>

#include "base/sys.h"
#include "platform/plat_file.h"
#include "save/save_paths.h"
#include "save/slot.h"

bool SvWriteSlot(int n, const SAVESLOT* ps) {
    SvMakeSaveFolder();
    char szPath[SV_PATH_MAX];
    if (!SvSlotHostPath(n, szPath, sizeof(szPath))) return false;
    return PlatWriteFileWhole(szPath, ps, sizeof(SAVESLOT));
}

bool SvSaveSlot(int n, const uint8_t* pbThumb) {
    static SAVESLOT stSlot;
    SvFillSlot(&stSlot);
    memcpy(stSlot.abThumb, pbThumb, sizeof(stSlot.abThumb));
    if (SvWriteSlot(n, &stSlot)) return true;
    SysFormatMessage(SV_MSG_CREATE_FAILED);
    SysMessage(szMessage);
    return false;
}
