// The compositor: every visible layer of groups 1..256, bottom to top, into
// the screen layer, starting at the highest opaque layer that covers it.
#include <algorithm>
#include <cstring>

#include "base/config.h"
#include "base/layer_groups.h"
#include "base/sys.h"
#include "blit/blit.h"
#include "layer/layer.h"
#include "movie/movie.h"

#define MSG_MASK_MISSING "レイヤー[%d-%d] のマスク先であるはずのレイヤー[%d-%d] が存在していません。\n\n"
#define MSG_MASK_SIZE                                                                                     \
    "マスク元とマスク先のサイズが異なります。\n\n■レイヤー[%d-%d] X_Size:%4d, " \
    "Y_Size:%4d\n■マスクレイヤー[%d-%d] X_Size:%4d, Y_Size:%4d"
#define MSG_MASK_AND_RULE "現段階ではトランジションとマスクを同時に有効にすることはできません。"
#define MSG_TEXT_MASK_AND_RULE "現段階では、トランジション機能とマスク機能を同時に使用することはできません。"
#define MSG_RULE_MISSING "レイヤー[%d-%d] のルール画像であるはずのレイヤー[%d-%d] が存在していません。\n\n"
#define MSG_RULE_SIZE                                                                                              \
    "レイヤー画像とルール画像のサイズが異なります。\n\n■レイヤー[%d-%d] X_Size:%4d, " \
    "Y_Size:%4d\n■ルール画像[%d-%d] X_Size:%4d, Y_Size:%4d"

DISPRECT rcDirty;
int32_t iDirtyCount;
int8_t cTextMaskSel;
int32_t iComposeStartGroup;
int32_t iComposeStartIndex;
int32_t iComposeGroupCount;
int32_t aiComposeLayerCount[LAYER_GROUPS];

static int32_t CellId(int g, int i) {
    int32_t id = aaiLayerCell[g][i];
    return id >= 0 && id < LAYER_IDS ? id : -1;
}

static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Opaque, plain, normal and covering the whole screen: nothing under it shows.
static bool IsStartLayer(int32_t id) {
    const LAYER* pl = apLayer[id];
    if (!pl || !apbLayerPixels[id]) return false;
    if (pl->bVisible != 1 || (pl->cKind != LAYER_PICTURE && pl->cKind != LAYER_MOVIE)) return false;
    if (pl->sMaskGroup != 0 || Clamp(pl->sAlpha, 0, 256) != 256 || pl->cBlend != BLEND_NORMAL) return false;
    if (pl->sRuleGroup != 0 && Clamp(pl->sRuleProgress, 0, 256) != 256) return false;
    // A movie layer with nothing to draw leaves the layers under it showing.
    if (pl->cKind == LAYER_MOVIE) return AviHasFrame();
    const int64_t x = pl->iX, y = pl->iY;
    return x <= 0 && y <= 0 && x + pl->iWidth >= iScreenWidth && y + pl->iHeight >= iScreenHeight;
}

// The first rectangle of a pass stands as it is; later ones widen the union
// within the screen.
static void MergeDirty(int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
    if (iDirtyCount == 0) {
        rcDirty = DISPRECT{LayerSat32(x0), LayerSat32(x1), LayerSat32(y0), LayerSat32(y1)};
    } else {
        rcDirty.left = LayerSat32(std::max<int64_t>(0, std::min<int64_t>(rcDirty.left, x0)));
        rcDirty.top = LayerSat32(std::max<int64_t>(0, std::min<int64_t>(rcDirty.top, y0)));
        rcDirty.right = LayerSat32(std::min<int64_t>(iScreenWidth, std::max<int64_t>(rcDirty.right, x1)));
        rcDirty.bottom = LayerSat32(std::min<int64_t>(iScreenHeight, std::max<int64_t>(rcDirty.bottom, y1)));
    }
    iDirtyCount++;
}

// The layer of a mask or rule cell when it exists with pixels, else null.
static const LAYER* AuxLayer(int g, int i) {
    if (g < 0 || g >= LAYER_GROUPS || i < 0 || i >= LAYER_INDEXES) return nullptr;
    int32_t id = CellId(g, i);
    return id >= 0 && apbLayerPixels[id] ? apLayer[id] : nullptr;
}

// The mask and rule cells a layer names must exist with the layer's size:
// the blits read them beside the layer's pixels. False after the message.
static bool CheckAux(int g, int i, const LAYER* pl, bool bText) {
    if (pl->sMaskGroup > 0) {
        const LAYER* pm = AuxLayer(pl->sMaskGroup, pl->sMaskIndex);
        if (!pm) {
            SysFail(MSG_MASK_MISSING, g, i, pl->sMaskGroup, pl->sMaskIndex);
            return false;
        }
        if (pm->iWidth != pl->iWidth || pm->iHeight != pl->iHeight) {
            SysFail(MSG_MASK_SIZE, g, i, pl->iWidth, pl->iHeight, pl->sMaskGroup, pl->sMaskIndex, pm->iWidth,
                    pm->iHeight);
            return false;
        }
        if (pl->sRuleGroup != 0) {
            SysFail(bText ? MSG_TEXT_MASK_AND_RULE : MSG_MASK_AND_RULE);
            return false;
        }
    } else if (pl->sRuleGroup > 0) {
        const LAYER* pr = AuxLayer(pl->sRuleGroup, pl->sRuleIndex);
        if (!pr) {
            SysFail(MSG_RULE_MISSING, g, i, pl->sRuleGroup, pl->sRuleIndex);
            return false;
        }
        if (pr->iWidth != pl->iWidth || pr->iHeight != pl->iHeight) {
            SysFail(MSG_RULE_SIZE, g, i, pl->iWidth, pl->iHeight, pl->sRuleGroup, pl->sRuleIndex, pr->iWidth,
                    pr->iHeight);
            return false;
        }
    }
    return true;
}

// Which text mask the text blits take for a text layer in cell (g, i).
static int8_t TextMaskSelector(int g, int i) {
    if (g == GROUP_BACKLOG_TEXT) return 1;
    if ((g == GROUP_SAVE || g == GROUP_LOAD) && i >= 170 && i <= 174) return (int8_t)(i - 168);
    if (g == GROUP_CHOICE && i == 80) return 7;
    return 0;
}

// Draws the layer of one occupied cell. False when the pass must end.
static bool ComposeCell(int g, int i, int32_t id) {
    const LAYER* pl = apLayer[id];
    if (!pl || !apbLayerPixels[id]) return true;
    if (pl->bVisible == 0 || Clamp(pl->sAlpha, 0, 256) == 0) return true;
    if (pl->sRuleGroup != 0 && Clamp(pl->sRuleProgress, 0, 256) == 0) return true;
    const int64_t x0 = pl->iX, y0 = pl->iY;
    const int64_t x1 = x0 + pl->iWidth, y1 = y0 + pl->iHeight;
    if (x1 < 0 || y1 < 0 || x0 >= iScreenWidth || y0 >= iScreenHeight) return true;
    const int iClip = BltClipCode(pl);

    switch (pl->cKind) {
    case LAYER_PICTURE: {
        MergeDirty(x0, x1, y0, y1);
        if (!CheckAux(g, i, pl, false)) return false;
        int iEffect = BLT_PLAIN;
        if (pl->sMaskGroup > 0) {
            iEffect = BLT_MASK;
        } else if (pl->sRuleGroup > 0 && Clamp(pl->sRuleProgress, 0, 256) < 256) {
            iEffect = BLT_RULE;
        }
        BltSelect(pl, iEffect, iClip)(id);
        return true;
    }
    case LAYER_TEXT:
        if (!bTextVisible) return true;
        MergeDirty(x0, x1, y0, y1);
        if (!CheckAux(g, i, pl, true)) return false;
        cTextMaskSel = TextMaskSelector(g, i);
        BltSelect(pl, BLT_PLAIN, iClip)(id);
        return true;
    case LAYER_MOVIE:
        // The frame covers the whole screen, wherever the layer stands.
        MergeDirty(0, iScreenWidth, 0, iScreenHeight);
        AviDrawFrame(id);
        return true;
    default:
        return true;
    }
}

// From the top down: counts the occupied cells of every group down to the
// start layer and finds it. False when no layer covers the screen.
static bool FindStart() {
    for (int g = LAYER_GROUPS - 1; g >= 1; g--) {
        aiComposeLayerCount[g] = 0;
        if (aiGroupLayerCount[g] == 0) continue;
        int n = 0;
        for (int i = LAYER_INDEXES - 1; i >= 1; i--) {
            int32_t id = CellId(g, i);
            if (id < 0) continue;
            n++;
            if (IsStartLayer(id)) {
                iComposeGroupCount++;
                aiComposeLayerCount[g] = n;
                iComposeStartGroup = g;
                iComposeStartIndex = i;
                return true;
            }
        }
        if (n > 0) iComposeGroupCount++;
        aiComposeLayerCount[g] = n;
    }
    return false;
}

void LayerCompose() {
    rcDirty = DISPRECT{0, 0, 0, 0};
    iDirtyCount = 0;
    iComposeGroupCount = 0;

    if (!FindStart()) {
        LAYER* ps = LayerAt(iScreenGroup, 0);
        uint8_t* pb = LayerPixelsAt(iScreenGroup, 0);
        if (ps && pb && ps->iWidth > 0 && ps->iHeight > 0) memset(pb, 0, (size_t)ps->iWidth * ps->iHeight * 3);
        iComposeStartGroup = 1;
        iComposeStartIndex = 1;
    }

    int iGroupsLeft = iComposeGroupCount;
    for (int g = iComposeStartGroup; g < LAYER_GROUPS && iGroupsLeft > 0; g++) {
        const int iWant = aiComposeLayerCount[g];
        if (iWant == 0) continue;
        int iSeen = 0;
        for (int i = g == iComposeStartGroup ? iComposeStartIndex : 1; i < LAYER_INDEXES && iSeen < iWant; i++) {
            int32_t id = CellId(g, i);
            if (id < 0) continue;
            iSeen++;
            if (!ComposeCell(g, i, id)) return;
        }
        iGroupsLeft--;
    }
}
