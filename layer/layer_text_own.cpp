// A text layer that carries its own text mask, built in place in a cell
// by the screens that draw their own text (save and load captions, the
// backlog).
#include <cstdlib>
#include <cstring>

#include "app/sys.h"
#include "layer/layer.h"

#define MSG_NO_ID "[レイヤーロードエラー]\n\nIDの空きが足りません。"

LAYER* LayerBuildOwnMaskText(int iGroup, int iIndex, int32_t iWidth, int32_t iHeight, uint8_t** ppbMask,
                             const char* const aszNoMemory[3]) {
    // A new layer replaces whatever stood in the cell, as a load does.
    LayerUnlink(iGroup, iIndex);
    const int32_t id = LayerFindFreeId();
    if (id == LAYER_NO_ID) {
        SysFail(MSG_NO_ID);
        return nullptr;
    }
    LAYER* pl = LayerTakeRecord(id);
    if (!pl) {
        SysFail("%s", aszNoMemory[0]);
        return nullptr;
    }
    const size_t cb = (size_t)iWidth * iHeight * 3;
    uint8_t* pb = (uint8_t*)calloc(cb ? cb : 1, 1);
    if (!pb) {
        SysFail("%s", aszNoMemory[1]);
        return nullptr;
    }
    uint8_t* pbMask = (uint8_t*)realloc(*ppbMask, cb ? cb : 1);
    if (!pbMask) {
        free(pb);
        SysFail("%s", aszNoMemory[2]);
        return nullptr;
    }
    *ppbMask = pbMask;
    memset(pbMask, 0xFF, cb);
    LayerInitTextRecord(pl, iWidth, iHeight, 0, 0);
    // The compositor draws a text layer through the mask its record names.
    pl->pbLayerMask = pbMask;
    pl->iMaskWidth = iWidth;
    pl->iMaskHeight = iHeight;
    apbLayerPixels[id] = pb;
    aaiLayerCell[iGroup][iIndex] = id;
    aiGroupLayerCount[iGroup]++;
    return pl;
}
