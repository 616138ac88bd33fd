// The four text-layer families. A text layer mixes through its own mask
// (pbLayerMask, kept with the layer); a missing mask or one of another size
// draws nothing. The mixing is that of the mask families, with the text mask
// in place of the mask layer.
#include "blit/blt_family.h"

namespace {

// BltTextNormal: opaque; the fast formula when unclipped and as wide as the
// screen or of a width divisible by 4.
template <int CLIP>
void TextNormal(int32_t id) {
    BLTJOB j;
    if (!BltPrepare<CLIP>(id, BLTAUX_TEXT, j)) return;
    const LAYER* pl = apLayer[id];
    bool bFast = CLIP == 0 && (pl->iWidth == iScreenWidth || pl->iWidth % 4 == 0);
    j.iAlpha = 256;
    apfnBltRows[bFast ? BLTROWS_MASK_FAST : BLTROWS_MASK](j);
}

// BltTextNormalAlpha: the mask widened by the transparency; the fast formula
// when unclipped with a width divisible by 4.
template <int CLIP>
void TextNormalAlpha(int32_t id) {
    BLTJOB j;
    if (!BltPrepare<CLIP>(id, BLTAUX_TEXT, j)) return;
    bool bFast = CLIP == 0 && apLayer[id]->iWidth % 4 == 0;
    apfnBltRows[bFast ? BLTROWS_MASK_FAST : BLTROWS_MASK](j);
}

// BltTextMultiply, BltTextScreen: opaque, no fast path.
template <int CLIP>
void TextMultiply(int32_t id) {
    BLTJOB j;
    if (BltPrepare<CLIP>(id, BLTAUX_TEXT, j)) apfnBltRows[BLTROWS_MULTIPLY_MASK](j);
}

template <int CLIP>
void TextScreen(int32_t id) {
    BLTJOB j;
    if (BltPrepare<CLIP>(id, BLTAUX_TEXT, j)) apfnBltRows[BLTROWS_SCREEN_MASK](j);
}

}  // namespace

const BLTFN apfnBltTextNormal[16] = BLT_MEMBERS(TextNormal);
const BLTFN apfnBltTextNormalAlpha[16] = BLT_MEMBERS(TextNormalAlpha);
const BLTFN apfnBltTextMultiply[16] = BLT_MEMBERS(TextMultiply);
const BLTFN apfnBltTextScreen[16] = BLT_MEMBERS(TextScreen);
