// The blit routine table, the empty routine, the routine selection and the
// choice of vector code.
#include "blit/blit.h"

#include "base/config.h"
#include "blit/blt_family.h"
#include "blit/blt_rows.h"

BLTFN apfnLayerBlt[BLT_TABLE_SIZE];

// SSE2 from the start, so that a routine called before the table is filled
// still runs on any x86-64 processor.
BLTROWSFN apfnBltRows[BLTROWS_COUNT] = {
#define BLT_ROWS_SSE2(kind, name) BltRows##name##Sse2,
    BLT_ROWS_KINDS(BLT_ROWS_SSE2)
#undef BLT_ROWS_SSE2
};

static const BLTROWSFN apfnBltRowsSse2[BLTROWS_COUNT] = {
#define BLT_ROWS_SSE2(kind, name) BltRows##name##Sse2,
    BLT_ROWS_KINDS(BLT_ROWS_SSE2)
#undef BLT_ROWS_SSE2
};

static const BLTROWSFN apfnBltRowsAvx2[BLTROWS_COUNT] = {
#define BLT_ROWS_AVX2(kind, name) BltRows##name##Avx2,
    BLT_ROWS_KINDS(BLT_ROWS_AVX2)
#undef BLT_ROWS_AVX2
};

void BltNone(int32_t) {}

// One block of 16 entries: the base offset of its member for clip code 0, and
// its members, or null for a block of BltNone.
struct BLTBLOCK {
    int iFirst;
    const BLTFN* apfnMembers;
};

static const BLTBLOCK astBltBlocks[] = {
    {-16, apfnBltNormal},            // picture, normal, plain, opaque
    {0, apfnBltNormalAlpha},         // picture, normal, plain, translucent
    {48, apfnBltNormalRule},         // picture, normal, rule, opaque
    {64, apfnBltNormalRuleAlpha},    // picture, normal, rule, translucent
    {112, apfnBltNormalMask},        // picture, normal, mask, opaque
    {128, apfnBltNormalMaskAlpha},   // picture, normal, mask, translucent
    {240, apfnBltMultiply},          // picture, multiply, plain, opaque
    {256, apfnBltMultiplyAlpha},     // picture, multiply, plain, translucent
    {304, apfnBltMultiplyRule},      // picture, multiply, rule, opaque
    {320, nullptr},                  // picture, multiply, rule, translucent
    {368, apfnBltMultiplyMask},      // picture, multiply, mask, opaque
    {384, nullptr},                  // picture, multiply, mask, translucent
    {496, apfnBltScreen},            // picture, screen, plain, opaque
    {512, apfnBltScreenAlpha},       // picture, screen, plain, translucent
    {560, apfnBltScreenRule},        // picture, screen, rule, opaque
    {576, nullptr},                  // picture, screen, rule, translucent
    {624, apfnBltScreenMask},        // picture, screen, mask, opaque
    {640, nullptr},                  // picture, screen, mask, translucent
    {1008, apfnBltTextNormal},       // text, normal, opaque
    {1024, apfnBltTextNormalAlpha},  // text, normal, translucent
    {1264, apfnBltTextMultiply},     // text, multiply, opaque
    {1280, nullptr},                 // text, multiply, translucent
    {1520, apfnBltTextScreen},       // text, screen, opaque
    {1536, nullptr},                 // text, screen, translucent
};

void BltInitRoutineTable() {
    // Every entry the compositor cannot form draws nothing, too.
    for (int i = 0; i < BLT_TABLE_SIZE; i++) apfnLayerBlt[i] = BltNone;
    for (const BLTBLOCK& b : astBltBlocks) {
        for (int k = 0; k < 16; k++) apfnLayerBlt[BLT_BASE + b.iFirst + k] = b.apfnMembers ? b.apfnMembers[k] : BltNone;
    }
    BltSetVectorLevel(BLT_VEC_AVX2);
}

BLTFN BltRoutineAt(int iEntry) {
    if (iEntry < -BLT_BASE || iEntry >= BLT_TABLE_SIZE - BLT_BASE) return BltNone;
    BLTFN pfn = apfnLayerBlt[BLT_BASE + iEntry];
    return pfn ? pfn : BltNone;
}

int BltClipCode(const LAYER* pl) {
    int64_t iX = pl->iX, iY = pl->iY;
    int iClip = 0;
    if (iY < 0) iClip |= CLIP_TOP;
    if (iY + pl->iHeight > iScreenHeight) iClip |= CLIP_BOTTOM;
    if (iX < 0) iClip |= CLIP_LEFT;
    if (iX + pl->iWidth > iScreenWidth) iClip |= CLIP_RIGHT;
    return iClip;
}

int BltEntryFor(const LAYER* pl, int iEffect, int iClip) {
    if (!pl || iEffect < BLT_PLAIN || iEffect > BLT_MASK || iClip < 0 || iClip > 15) return BLT_NO_ENTRY;
    int iAlpha = BltClamp(pl->sAlpha, 0, 256);
    if (iAlpha == 0) return BLT_NO_ENTRY;
    int iBlend = BltClamp(pl->cBlend, BLEND_NORMAL, BLEND_SCREEN);
    int iText = pl->cKind == LAYER_TEXT ? 1 : 0;
    if (iText) iEffect = BLT_PLAIN;
    return 1024 * iText + 256 * iBlend + 64 * iEffect - 16 * (iAlpha >> 8) + iClip;
}

BLTFN BltSelect(const LAYER* pl, int iEffect, int iClip) { return BltRoutineAt(BltEntryFor(pl, iEffect, iClip)); }

int BltSetVectorLevel(int iLevel) {
    __builtin_cpu_init();
    bool bAvx2 = iLevel >= BLT_VEC_AVX2 && __builtin_cpu_supports("avx2");
    const BLTROWSFN* apfn = bAvx2 ? apfnBltRowsAvx2 : apfnBltRowsSse2;
    for (int i = 0; i < BLTROWS_COUNT; i++) apfnBltRows[i] = apfn[i];
    return bAvx2 ? BLT_VEC_AVX2 : BLT_VEC_SSE2;
}
