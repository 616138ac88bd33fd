// What every member of every blit family does before its rows: find the
// layer, the screen layer and the buffer read beside the layer, and cut the
// layer's rectangle to the edges its clip code names. A family's 16 members
// are one body instantiated for clip codes 0..15.
#pragma once
#include <cstdint>

#include "base/config.h"
#include "blit/blit.h"
#include "blit/blt_rows.h"
#include "layer/layer.h"

// The buffer a family reads beside the layer's pixels.
enum { BLTAUX_NONE, BLTAUX_MASK, BLTAUX_RULE, BLTAUX_TEXT };

// The pixels of the layer standing in a cell when it has exactly the given
// size, else null.
inline const uint8_t* BltCellPixels(int iGroup, int iIndex, int32_t iWidth, int32_t iHeight) {
    if (iGroup < 0 || iGroup >= LAYER_GROUPS || iIndex < 0 || iIndex >= LAYER_INDEXES) return nullptr;
    int32_t id = aaiLayerCell[iGroup][iIndex];
    if (id < 0 || id >= LAYER_IDS || !apLayer[id]) return nullptr;
    if (apLayer[id]->iWidth != iWidth || apLayer[id]->iHeight != iHeight) return nullptr;
    return apbLayerPixels[id];
}

inline int32_t BltClamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Fills the job for layer id, or returns false when nothing is to be drawn:
// no such layer, no screen layer of the game size, a missing buffer beside it
// or one of another size, or an empty visible part. A member relies on the
// caller for the edges its code does not name; should the layer cross one of
// those after all, it is not drawn rather than written outside the buffers.
template <int CLIP>
inline bool BltPrepare(int32_t id, int iAux, BLTJOB& j) {
    if (id < 0 || id >= LAYER_IDS) return false;
    const LAYER* pl = apLayer[id];
    const uint8_t* pbSrc = apbLayerPixels[id];
    if (!pl || !pbSrc) return false;
    const int64_t W = iScreenWidth, H = iScreenHeight;
    uint8_t* pbScreen = (uint8_t*)BltCellPixels(iScreenGroup, 0, (int32_t)W, (int32_t)H);
    if (!pbScreen || W <= 0 || H <= 0) return false;

    const int64_t iX = pl->iX, iY = pl->iY, iW = pl->iWidth, iH = pl->iHeight;
    const int64_t x0 = (CLIP & CLIP_LEFT) ? 0 : iX;
    const int64_t x1 = (CLIP & CLIP_RIGHT) ? W : iX + iW;
    const int64_t y0 = (CLIP & CLIP_TOP) ? 0 : iY;
    const int64_t y1 = (CLIP & CLIP_BOTTOM) ? H : iY + iH;
    if (x0 >= x1 || y0 >= y1) return false;
    if (x0 < 0 || x1 > W || y0 < 0 || y1 > H) return false;
    if (x0 < iX || x1 > iX + iW || y0 < iY || y1 > iY + iH) return false;

    const uint8_t* pbAux = nullptr;
    if (iAux == BLTAUX_MASK) {
        pbAux = BltCellPixels(pl->sMaskGroup, pl->sMaskIndex, pl->iWidth, pl->iHeight);
    } else if (iAux == BLTAUX_RULE) {
        pbAux = BltCellPixels(pl->sRuleGroup, pl->sRuleIndex, pl->iWidth, pl->iHeight);
    } else if (iAux == BLTAUX_TEXT) {
        if (pl->iMaskWidth == pl->iWidth && pl->iMaskHeight == pl->iHeight) pbAux = pl->pbLayerMask;
    }
    if (iAux != BLTAUX_NONE && !pbAux) return false;

    // The lowest visible row comes first in every buffer: screen row y1 - 1,
    // layer row y1 - 1 - iY, each counted from the buffer's last row.
    const int64_t iSrcOffset = ((iH - (y1 - iY)) * iW + (x0 - iX)) * 3;
    j.pbDst = pbScreen + ((H - y1) * W + x0) * 3;
    j.pbSrc = pbSrc + iSrcOffset;
    j.pbAux = pbAux ? pbAux + iSrcOffset : nullptr;
    j.iDstStride = (ptrdiff_t)(W * 3);
    j.iSrcStride = (ptrdiff_t)(iW * 3);
    j.iRowBytes = (ptrdiff_t)((x1 - x0) * 3);
    j.iRows = (int32_t)(y1 - y0);
    j.iAlpha = BltClamp(pl->sAlpha, 0, 256);
    j.iProgress = BltClamp(pl->sRuleProgress, 0, 256);
    j.iSoft = BltClamp(pl->sRuleSoft, 0, 256);
    return true;
}

// The 16 members of a family, in clip-code order, from its body F<CLIP>.
#define BLT_MEMBERS(F) \
    { F<0>, F<1>, F<2>, F<3>, F<4>, F<5>, F<6>, F<7>, F<8>, F<9>, F<10>, F<11>, F<12>, F<13>, F<14>, F<15> }

// Family F, clip code k: member F, F_T, F_B, F_TB, F_L, F_TL, F_BL, F_TBL, F_R,
// F_TR, F_BR, F_TBR, F_LR, F_TLR, F_BLR, F_TBLR for k = 0..15.
extern const BLTFN apfnBltNormal[16];
extern const BLTFN apfnBltNormalAlpha[16];
extern const BLTFN apfnBltNormalRule[16];
extern const BLTFN apfnBltNormalRuleAlpha[16];
extern const BLTFN apfnBltNormalMask[16];
extern const BLTFN apfnBltNormalMaskAlpha[16];
extern const BLTFN apfnBltMultiply[16];
extern const BLTFN apfnBltMultiplyAlpha[16];
extern const BLTFN apfnBltMultiplyRule[16];
extern const BLTFN apfnBltMultiplyMask[16];
extern const BLTFN apfnBltScreen[16];
extern const BLTFN apfnBltScreenAlpha[16];
extern const BLTFN apfnBltScreenRule[16];
extern const BLTFN apfnBltScreenMask[16];
extern const BLTFN apfnBltTextNormal[16];
extern const BLTFN apfnBltTextNormalAlpha[16];
extern const BLTFN apfnBltTextMultiply[16];
extern const BLTFN apfnBltTextScreen[16];
