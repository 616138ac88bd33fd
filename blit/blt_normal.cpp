// The six normal-blend families: opaque and translucent, each plain, through
// a mask layer and during a rule-image transition.
#include "blit/blt_family.h"

namespace {

// BltNormal: d' = s. Its whole-screen and BltNormal_LR fast paths copy the
// same bytes; rows that lie end to end are copied as one run anyway.
template <int CLIP>
void Normal(int32_t id) {
    BLTJOB j;
    if (BltPrepare<CLIP>(id, BLTAUX_NONE, j)) apfnBltRows[BLTROWS_COPY](j);
}

// BltNormalAlpha: d + A(a, s - d); the unclipped member of a layer of exactly
// the screen's size with a width divisible by 4 takes the fast formula,
// which may differ from it by one.
template <int CLIP>
void NormalAlpha(int32_t id) {
    BLTJOB j;
    if (!BltPrepare<CLIP>(id, BLTAUX_NONE, j)) return;
    const LAYER* pl = apLayer[id];
    bool bFast = CLIP == 0 && pl->iWidth == iScreenWidth && pl->iHeight == iScreenHeight && pl->iWidth % 4 == 0;
    apfnBltRows[bFast ? BLTROWS_ALPHA_FAST : BLTROWS_ALPHA](j);
}

// BltNormalMask: the fast formula when unclipped and as wide as the screen or
// of a width divisible by 4. The mask loop is told the layer is opaque.
template <int CLIP>
void NormalMask(int32_t id) {
    BLTJOB j;
    if (!BltPrepare<CLIP>(id, BLTAUX_MASK, j)) return;
    const LAYER* pl = apLayer[id];
    bool bFast = CLIP == 0 && (pl->iWidth == iScreenWidth || pl->iWidth % 4 == 0);
    j.iAlpha = 256;
    apfnBltRows[bFast ? BLTROWS_MASK_FAST : BLTROWS_MASK](j);
}

// BltNormalMaskAlpha: the mask widened by the transparency; the fast formula
// when unclipped with a width divisible by 4.
template <int CLIP>
void NormalMaskAlpha(int32_t id) {
    BLTJOB j;
    if (!BltPrepare<CLIP>(id, BLTAUX_MASK, j)) return;
    bool bFast = CLIP == 0 && apLayer[id]->iWidth % 4 == 0;
    apfnBltRows[bFast ? BLTROWS_MASK_FAST : BLTROWS_MASK](j);
}

// BltNormalRule: per pixel, from the rule pixel's blue byte.
template <int CLIP>
void NormalRule(int32_t id) {
    BLTJOB j;
    if (BltPrepare<CLIP>(id, BLTAUX_RULE, j)) apfnBltRows[BLTROWS_RULE](j);
}

// BltNormalRuleAlpha: per byte, from each channel's rule byte.
template <int CLIP>
void NormalRuleAlpha(int32_t id) {
    BLTJOB j;
    if (BltPrepare<CLIP>(id, BLTAUX_RULE, j)) apfnBltRows[BLTROWS_RULE_ALPHA](j);
}

}  // namespace

const BLTFN apfnBltNormal[16] = BLT_MEMBERS(Normal);
const BLTFN apfnBltNormalAlpha[16] = BLT_MEMBERS(NormalAlpha);
const BLTFN apfnBltNormalRule[16] = BLT_MEMBERS(NormalRule);
const BLTFN apfnBltNormalRuleAlpha[16] = BLT_MEMBERS(NormalRuleAlpha);
const BLTFN apfnBltNormalMask[16] = BLT_MEMBERS(NormalMask);
const BLTFN apfnBltNormalMaskAlpha[16] = BLT_MEMBERS(NormalMaskAlpha);
