// One layer's visible part as the row loops see it, and the row loops
// themselves: one per formula, each built for SSE2 and for AVX2.
#pragma once
#include <cstddef>
#include <cstdint>

// Rows run from the lowest visible row upward, the buffers' own order; every
// buffer read beside the layer (mask, rule image, text mask) has the layer's
// size, so it shares the layer's offsets and stride.
struct BLTJOB {
    uint8_t* pbDst;        // screen layer: first visible byte of the first row
    const uint8_t* pbSrc;  // the layer's byte for that screen byte
    const uint8_t* pbAux;  // mask, rule image or text mask; null when unused
    ptrdiff_t iDstStride;  // bytes from one screen row to the next
    ptrdiff_t iSrcStride;  // bytes from one layer row to the next
    ptrdiff_t iRowBytes;   // visible bytes of a row, three per pixel
    int32_t iRows;
    int32_t iAlpha;     // sAlpha clamped to 0..256
    int32_t iProgress;  // sRuleProgress clamped to 0..256
    int32_t iSoft;      // sRuleSoft clamped to 0..256
};

typedef void (*BLTROWSFN)(const BLTJOB& j);

// kind, name: BltRows<name>Sse2 and BltRows<name>Avx2.
#define BLT_ROWS_KINDS(X)                                                       \
    X(COPY, Copy)            /* d' = s */                                       \
    X(ALPHA, Alpha)          /* normal translucent, per byte */                 \
    X(ALPHA_FAST, AlphaFast) /* normal translucent, full-screen fast formula */ \
    X(MASK, Mask)            /* normal through a mask, per byte */              \
    X(MASK_FAST, MaskFast)   /* normal through a mask, fast formula */          \
    X(RULE, Rule)            /* normal opaque rule transition, per pixel */     \
    X(RULE_ALPHA, RuleAlpha) /* normal translucent rule transition */           \
    X(MULTIPLY, Multiply)                                                       \
    X(MULTIPLY_ALPHA, MultiplyAlpha)                                            \
    X(MULTIPLY_MASK, MultiplyMask)                                              \
    X(MULTIPLY_RULE, MultiplyRule)                                              \
    X(SCREEN, Screen)                                                           \
    X(SCREEN_ALPHA, ScreenAlpha)                                                \
    X(SCREEN_MASK, ScreenMask)                                                  \
    X(SCREEN_RULE, ScreenRule)

enum {
#define BLT_ROWS_ENUM(kind, name) BLTROWS_##kind,
    BLT_ROWS_KINDS(BLT_ROWS_ENUM)
#undef BLT_ROWS_ENUM
        BLTROWS_COUNT
};

#define BLT_ROWS_DECLARE(kind, name)           \
    void BltRows##name##Sse2(const BLTJOB& j); \
    void BltRows##name##Avx2(const BLTJOB& j);
BLT_ROWS_KINDS(BLT_ROWS_DECLARE)
#undef BLT_ROWS_DECLARE

// The row loops in use, by kind: SSE2 until BltSetVectorLevel chooses.
extern BLTROWSFN apfnBltRows[BLTROWS_COUNT];
