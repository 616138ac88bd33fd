/*
 * Builds small layer scenes for the blit tests directly in the global layer store. Screen fills id
 * 0 and cell (0, 0), Add takes the next id for a cell of the caller's choice, and the routines
 * under test then work on those global records and pixel buffers. ScreenBytes and LayerBytes copy
 * the pixels back out for comparison. Ids and cells belong to the whole process, so two worlds
 * alive at once would overwrite each other's layers.
 */
#include "blit_world.h"

#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "blit/blit.h"

BlitWorld::BlitWorld() {
    LayerInitStore();
    // Once per process: filling the routine table also picks the vector
    // level, which the tests set themselves.
    static bool bTables = false;
    if (!bTables) {
        BltInitBlendTables();
        BltInitRoutineTable();
        bTables = true;
    }
}

BlitWorld::~BlitWorld() { Clear(); }

void BlitWorld::Clear() {
    for (auto [g, i] : aCells) aaiLayerCell[g][i] = -1;
    aCells.clear();
    for (int32_t id : aiIds) {
        free(apLayer[id]);
        free(apbLayerPixels[id]);
        apLayer[id] = nullptr;
        apbLayerPixels[id] = nullptr;
    }
    aiIds.clear();
    for (Bytes* p : apMasks) delete p;
    apMasks.clear();
    // Id 0 stays reserved for the screen layer, so added layers count from 1 again.
    iNextId = 1;
}

// Overwrites the slot without freeing it, so the caller must have released any earlier layer
// there. calloc leaves every field not set here at zero, the text mask pointer included.
static int32_t MakeLayer(int32_t id, int iX, int iY, int iWidth, int iHeight, const Bytes& abPixels) {
    LAYER* pl = (LAYER*)calloc(1, sizeof(LAYER));
    pl->iX = iX;
    pl->iY = iY;
    pl->iWidth = iWidth;
    pl->iHeight = iHeight;
    pl->sAlpha = 256;
    pl->sRuleProgress = 256;
    pl->bVisible = 1;
    pl->cCharWidth = pl->cCharHeight = 20;
    pl->dwTextColor = 0xFFFFFF;
    pl->sCursorY = 2;
    size_t n = (size_t)iWidth * (size_t)iHeight * 3;
    // malloc(0) may return null; asking for one byte gives an empty layer a real buffer too.
    uint8_t* pb = (uint8_t*)malloc(n ? n : 1);
    if (n) memcpy(pb, abPixels.data(), n);
    apLayer[id] = pl;
    apbLayerPixels[id] = pb;
    return id;
}

void BlitWorld::Screen(int iWidth, int iHeight, const Bytes& abPixels) {
    iScreenWidth = iWidth;
    iScreenHeight = iHeight;
    iScreenGroup = 0;
    if (apLayer[0]) {
        free(apLayer[0]);
        free(apbLayerPixels[0]);
    } else {
        aiIds.push_back(0);
    }
    MakeLayer(0, 0, 0, iWidth, iHeight, abPixels);
    aaiLayerCell[0][0] = 0;
    aCells.push_back({0, 0});
}

int32_t BlitWorld::Add(int iGroup, int iIndex, int iX, int iY, int iWidth, int iHeight, const Bytes& abPixels) {
    int32_t id = MakeLayer(iNextId++, iX, iY, iWidth, iHeight, abPixels);
    aiIds.push_back(id);
    aaiLayerCell[iGroup][iIndex] = id;
    aCells.push_back({iGroup, iIndex});
    return id;
}

void BlitWorld::SetTextMask(int32_t id, int iWidth, int iHeight, const Bytes& abMask) {
    // Each copy has its own heap vector, so the pointer stored in the record stays valid while
    // apMasks grows.
    Bytes* p = new Bytes(abMask);
    apMasks.push_back(p);
    apLayer[id]->pbLayerMask = p->data();
    apLayer[id]->iMaskWidth = iWidth;
    apLayer[id]->iMaskHeight = iHeight;
}

Bytes BlitWorld::ScreenBytes() const { return LayerBytes(0); }

Bytes BlitWorld::LayerBytes(int32_t id) const {
    const LAYER* pl = apLayer[id];
    size_t n = (size_t)pl->iWidth * (size_t)pl->iHeight * 3;
    return Bytes(apbLayerPixels[id], apbLayerPixels[id] + n);
}

Bytes Fill(int iWidth, int iHeight, int v) { return Bytes((size_t)iWidth * iHeight * 3, (uint8_t)v); }
