// The eight multiply and screen families: plain opaque, plain translucent,
// through a mask layer and during a rule-image transition. None has a fast
// path. The mask and rule families serve opaque layers only, but take sAlpha
// into their formulas as written, where it is the identity at 256.
#include "blit/blt_family.h"

namespace {

template <int ROWS, int AUX, int CLIP>
void Rows(int32_t id) {
    BLTJOB j;
    if (BltPrepare<CLIP>(id, AUX, j)) apfnBltRows[ROWS](j);
}

template <int CLIP>
void Multiply(int32_t id) {
    Rows<BLTROWS_MULTIPLY, BLTAUX_NONE, CLIP>(id);
}
template <int CLIP>
void MultiplyAlpha(int32_t id) {
    Rows<BLTROWS_MULTIPLY_ALPHA, BLTAUX_NONE, CLIP>(id);
}
template <int CLIP>
void MultiplyMask(int32_t id) {
    Rows<BLTROWS_MULTIPLY_MASK, BLTAUX_MASK, CLIP>(id);
}
template <int CLIP>
void MultiplyRule(int32_t id) {
    Rows<BLTROWS_MULTIPLY_RULE, BLTAUX_RULE, CLIP>(id);
}
template <int CLIP>
void Screen(int32_t id) {
    Rows<BLTROWS_SCREEN, BLTAUX_NONE, CLIP>(id);
}
template <int CLIP>
void ScreenAlpha(int32_t id) {
    Rows<BLTROWS_SCREEN_ALPHA, BLTAUX_NONE, CLIP>(id);
}
template <int CLIP>
void ScreenMask(int32_t id) {
    Rows<BLTROWS_SCREEN_MASK, BLTAUX_MASK, CLIP>(id);
}
template <int CLIP>
void ScreenRule(int32_t id) {
    Rows<BLTROWS_SCREEN_RULE, BLTAUX_RULE, CLIP>(id);
}

}  // namespace

const BLTFN apfnBltMultiply[16] = BLT_MEMBERS(Multiply);
const BLTFN apfnBltMultiplyAlpha[16] = BLT_MEMBERS(MultiplyAlpha);
const BLTFN apfnBltMultiplyRule[16] = BLT_MEMBERS(MultiplyRule);
const BLTFN apfnBltMultiplyMask[16] = BLT_MEMBERS(MultiplyMask);
const BLTFN apfnBltScreen[16] = BLT_MEMBERS(Screen);
const BLTFN apfnBltScreenAlpha[16] = BLT_MEMBERS(ScreenAlpha);
const BLTFN apfnBltScreenRule[16] = BLT_MEMBERS(ScreenRule);
const BLTFN apfnBltScreenMask[16] = BLT_MEMBERS(ScreenMask);
