// A plate's preview: the thumbnail, the day and the caption of one slot
// file of the current page. Only a whole, valid slot is shown; anything
// else is an empty plate.
#include <cstdio>
#include <cstring>

#include "base/sys.h"
#include "layer/layer.h"
#include "platform/plat_file.h"
#include "save/save_paths.h"
#include "save/slot.h"
#include "screens/saveload.h"
#include "screens/screens.h"

#define MSG_CANNOT_OPEN "[内部エラー]\n\nファイル[%s]を\nオープンできませんでした。"

int iSavePage = 1;
int aiPlateDay[PLATES];
int aiLoadPlateDay[PLATES];
int aiLoadPlateUsed[PLATES];

static int Group(int iScreen) { return iScreen == 0 ? GROUP_SAVE : GROUP_LOAD; }

// Something stands at the slot's name but cannot be opened as a file.
static bool CannotOpen(int n) {
    char szPath[SV_PATH_MAX];
    if (!SvSlotHostPath(n, szPath, sizeof(szPath)) || !PlatPathExists(szPath)) return false;
    FILE* fp = PlatOpenRead(szPath);
    if (!fp) return true;
    fclose(fp);
    return false;
}

static void EmptyPlate(int iScreen, int k) {
    const int g = Group(iScreen);
    ScrSetAlpha(g, 160 + k, 0);
    if (LAYER* pl = LayerAt(g, 160 + k)) {
        if (uint8_t* pb = LayerPixelsAt(g, 160 + k)) memset(pb, 0, (size_t)pl->iWidth * pl->iHeight * 3);
    }
    SvClearCaption(iScreen, k);
    // Nothing of an earlier page's slot stays behind.
    memset(abPlateCaption[k], 0, sizeof(abPlateCaption[k]));
    memset(abPlateCaptionKind[k], 0, sizeof(abPlateCaptionKind[k]));
    (iScreen == 0 ? aiPlateDay : aiLoadPlateDay)[k] = 0;
}

void SvReadPlate(int iScreen, int k) {
    if (k < 0 || k >= PLATES) return;
    const int g = Group(iScreen);
    const int n = 5 * (iSavePage - 1) + k + 1;
    if (iScreen == 1) aiLoadPlateUsed[k] = 0;
    static SAVESLOT slot;
    const SLOTREAD r = SvReadSlot(n, &slot);
    if (r != SLOT_READ_OK) {
        if (r != SLOT_READ_MISSING && CannotOpen(n)) {
            char szName[32];
            if (!SvSlotName(n, szName, sizeof(szName))) szName[0] = 0;
            SysFormatMessage(MSG_CANNOT_OPEN, szName);
            SysMessage(szMessage);
        }
        EmptyPlate(iScreen, k);
        return;
    }
    ScrSetAlpha(g, 160 + k, 256);
    // The thumbnail goes only into a layer of its own size.
    const LAYER* pt = LayerAt(g, 160 + k);
    uint8_t* pbThumb = LayerPixelsAt(g, 160 + k);
    if (pt && pbThumb && pt->iWidth == SLOT_THUMB_W && pt->iHeight == SLOT_THUMB_H) {
        memcpy(pbThumb, slot.abThumb, sizeof(slot.abThumb));
    }
    (iScreen == 0 ? aiPlateDay : aiLoadPlateDay)[k] = slot.iDay;
    memcpy(abPlateCaption[k], slot.abCaption, sizeof(abPlateCaption[k]));
    memcpy(abPlateCaptionKind[k], slot.abCaptionKind, sizeof(abPlateCaptionKind[k]));
    if (iScreen == 1) aiLoadPlateUsed[k] = 1;
    SvClearCaption(iScreen, k);
    iCaptionPlate = k;
    SvDrawCaption(iScreen, slot.iDay);
}
