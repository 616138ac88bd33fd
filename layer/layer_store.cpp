// The layer store: cells, ids, records, pixel buffers and group counts.
#include <cstdlib>
#include <cstring>

#include "base/input.h"
#include "layer/layer.h"

// Each cell, a group and an index, holds an id, and the id picks a record and a pixel buffer from
// two parallel tables. A new layer takes LayerUnlink, LayerFindFreeId and LayerTakeRecord in that
// order; the caller then stores the buffer, writes the cell and raises the group count itself. An
// id is taken only while it has pixels. LayerInitStore has to run first, because zero-filled cells
// would name id 0 instead of being empty.
int32_t aaiLayerCell[LAYER_GROUPS][LAYER_INDEXES];
LAYER* apLayer[LAYER_IDS];
uint8_t* apbLayerPixels[LAYER_IDS];
int32_t aiGroupLayerCount[LAYER_GROUPS];
int iScreenGroup;

static bool CellInRange(int iGroup, int iIndex) {
    return iGroup >= 0 && iGroup < LAYER_GROUPS && iIndex >= 0 && iIndex < LAYER_INDEXES;
}

static int32_t CellId(int iGroup, int iIndex) {
    if (!CellInRange(iGroup, iIndex)) return -1;
    int32_t id = aaiLayerCell[iGroup][iIndex];
    return id >= 0 && id < LAYER_IDS ? id : -1;
}

LAYER* LayerAt(int iGroup, int iIndex) {
    int32_t id = CellId(iGroup, iIndex);
    return id < 0 ? nullptr : apLayer[id];
}

uint8_t* LayerPixelsAt(int iGroup, int iIndex) {
    int32_t id = CellId(iGroup, iIndex);
    return id < 0 || !apLayer[id] ? nullptr : apbLayerPixels[id];
}

// Nulls the pointers without freeing them, so layers that exist must go through LayerFreeAll
// first.
void LayerInitStore() {
    for (int g = 0; g < LAYER_GROUPS; g++) {
        aiGroupLayerCount[g] = 0;
        for (int i = 0; i < LAYER_INDEXES; i++) aaiLayerCell[g][i] = -1;
    }
    for (int id = 0; id < LAYER_IDS; id++) {
        apLayer[id] = nullptr;
        apbLayerPixels[id] = nullptr;
    }
    iScreenGroup = 0;
}

void LayerFreeAll() {
    for (int g = 0; g < LAYER_GROUPS; g++) {
        for (int i = 0; i < LAYER_INDEXES; i++) {
            if (aaiLayerCell[g][i] != -1) LayerFree(g, i);
        }
    }
    // Records of ids that lost their pixels (a failed load) outlive their cell.
    for (int id = 0; id < LAYER_IDS; id++) {
        free(apbLayerPixels[id]);
        free(apLayer[id]);
        apbLayerPixels[id] = nullptr;
        apLayer[id] = nullptr;
    }
}

void LayerFree(int iGroup, int iIndex) {
    if (!CellInRange(iGroup, iIndex)) return;
    int32_t id = CellId(iGroup, iIndex);
    // When two cells hold one id, the second call finds no pixels and only empties its own cell,
    // so nothing is freed or counted down twice.
    if (id >= 0 && apbLayerPixels[id]) {
        free(apbLayerPixels[id]);
        free(apLayer[id]);
        apbLayerPixels[id] = nullptr;
        apLayer[id] = nullptr;
        aiGroupLayerCount[iGroup]--;
    }
    aaiLayerCell[iGroup][iIndex] = -1;
}

void LayerFreeGroup(int iGroup) {
    if (iGroup < 0 || iGroup >= LAYER_GROUPS) return;
    // Index 0 keeps its layer; in the screen group that is the one movie frames are drawn into.
    for (int i = 1; i < LAYER_INDEXES; i++) LayerFree(iGroup, i);
}

// Cells of groups and indexes 1..256 that hold id, counted up to 2. Each row
// is counted whole (a loop the compiler vectorises), the stop tested per row.
static int CountHolders(int32_t id) {
    int n = 0;
    for (int g = 1; g < LAYER_GROUPS && n < 2; g++) {
        const int32_t* row = &aaiLayerCell[g][1];
        int k = 0;
        for (int i = 0; i < LAYER_INDEXES - 1; i++) k += row[i] == id;
        n += k;
    }
    return n;
}

void LayerUnlink(int iGroup, int iIndex) {
    if (!CellInRange(iGroup, iIndex)) return;
    int32_t id = aaiLayerCell[iGroup][iIndex];
    if (id == -1) return;
    // With a second holder the layer lives on for that cell, and only this cell is emptied.
    if (CountHolders(id) < 2) LayerFree(iGroup, iIndex);
    aaiLayerCell[iGroup][iIndex] = -1;
}

// Reserves nothing: until the caller stores a buffer for the id, the next call returns the same
// one.
int32_t LayerFindFreeId() {
    for (int32_t id = 0; id < LAYER_IDS; id++) {
        if (!apbLayerPixels[id]) return id;
    }
    return LAYER_NO_ID;
}

int32_t LayerPixelAtMouse(int iGroup, int iIndex) {
    int32_t id = CellId(iGroup, iIndex);
    if (id < 0) return -1;
    const LAYER* pl = apLayer[id];
    const uint8_t* pb = apbLayerPixels[id];
    if (!pl || !pb) return -1;
    // 64-bit edges: a layer near the end of the coordinate range never wraps.
    const int64_t mx = iMouseX, my = iMouseY;
    const int64_t x = pl->iX, y = pl->iY, w = pl->iWidth, h = pl->iHeight;
    // With a zero width or height no position passes this test.
    if (mx < x || mx > x + w - 1 || my < y || my > y + h - 1) return -1;
    const int64_t px = mx - x, py = my - y;
    // Rows are stored bottom-up: with h = 480, py = 0 reads row 479.
    const uint8_t* p = pb + ((h - 1 - py) * w + px) * 3;
    // The first byte is the lowest: 1, 2, 3 give 1 + 512 + 196608 = 197121. No pixel can equal the
    // -1 of a miss.
    return (int32_t)(p[0] + p[1] * 256 + p[2] * 65536);
}

LAYER* LayerTakeRecord(int32_t id) {
    if (id < 0 || id >= LAYER_IDS) return nullptr;
    // A record left by a failed load is reused with its old contents, so callers initialise it
    // afterwards.
    if (!apLayer[id]) apLayer[id] = (LAYER*)calloc(1, sizeof(LAYER));
    return apLayer[id];
}

void LayerInitRecord(LAYER* pl) {
    memset(pl, 0, sizeof(*pl));
    pl->sAlpha = 256;
    pl->sRuleProgress = 256;
    pl->cBlend = BLEND_NORMAL;
    pl->cKind = LAYER_PICTURE;
    pl->bVisible = 1;
    pl->cCharWidth = 20;
    pl->cCharHeight = 20;
    pl->dwTextColor = 0xFFFFFF;
    pl->sCursorX = 0;
    pl->sCursorY = 2;
}

// LayerInitRecord wipes the whole record, mask pointer included, so a caller sets its mask fields
// after this call.
void LayerInitTextRecord(LAYER* pl, int32_t iWidth, int32_t iHeight, int16_t sCursorX, int16_t sCursorY) {
    // The text constructor leaves the softness alone: no text path reads it.
    int16_t sSoft = pl->sRuleSoft;
    LayerInitRecord(pl);
    pl->sRuleSoft = sSoft;
    pl->iWidth = iWidth;
    pl->iHeight = iHeight;
    pl->cKind = LAYER_TEXT;
    pl->cCharWidth = 24;
    pl->cCharHeight = 24;
    pl->sCursorX = sCursorX;
    pl->sCursorY = sCursorY;
}
