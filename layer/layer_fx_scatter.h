// The scatter's pieces shared by its plain road and its byte-shuffle road
// (layer_fx_scatter_ssse3.cpp): the draws of a sweep and the plain block.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "layer/layer_fx.h"
#include "platform/plat_rand.h"

// The next n orders (draw % 24), each times iScale, for a run of blocks.
#define FX_DRAW_RUN 1024
inline void FxDrawOrders(uint16_t* pOrders, size_t n, int iScale) {
    PlatRandomFill(pOrders, n);
    size_t i = 0;
#if defined(__SSE2__)
    // Eight at a time: a draw d < 32768 has d / 24 = (d * 43691) >> 20.
    const __m128i mDiv = _mm_set1_epi16((short)43691), m24 = _mm_set1_epi16(24), mScale = _mm_set1_epi16((short)iScale);
    for (; i + 8 <= n; i += 8) {
        const __m128i d = _mm_loadu_si128((const __m128i*)(pOrders + i));
        const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(d, mDiv), 4);
        const __m128i r = _mm_sub_epi16(d, _mm_mullo_epi16(q, m24));
        _mm_storeu_si128((__m128i*)(pOrders + i), _mm_mullo_epi16(r, mScale));
    }
#endif
    for (; i < n; i++) pOrders[i] = (uint16_t)(pOrders[i] % 24 * iScale);
}

// The draws of one sweep, fetched in chunks of exactly what is left, so
// that the generator moves by one draw per block.
struct FXDRAWS {
    uint16_t a[FX_DRAW_RUN];
    size_t n, i, nLeft;
    int32_t nRows, nCols;  // the sweep's grid
    // Set up for a sweep of pass p over w x h; false when it has no block.
    bool Begin(int32_t w, int32_t h, int32_t p) {
        nRows = (h - p) / 2;
        nCols = (w - p) / 2;
        n = i = 0;
        nLeft = nRows > 0 && nCols > 0 ? (size_t)nRows * (size_t)nCols : 0;
        return nLeft > 0;
    }
    inline int Next() {
        if (i == n) {
            n = std::min(nLeft, sizeof(a) / sizeof(a[0]));
            nLeft -= n;
            FxDrawOrders(a, n, 1);
            i = 0;
        }
        return a[i++];
    }
};

// The plain road's block: the block with its lower-left pixel at x in row
// written back in the order k, pixel (c, r) from the source offset [k][0]
// of the 12-byte copy (c, r), (c + 1, r), (c, r + 1), (c + 1, r + 1), and
// so on.
inline __attribute__((always_inline)) void FxScatterBlock(uint8_t* row, int32_t x, size_t cbRow, int k) {
    uint8_t* lo = row + (size_t)x * 3;
    uint8_t* hi = lo + cbRow;
    uint8_t ab[12];
    memcpy(ab, lo, 6);
    memcpy(ab + 6, hi, 6);
    const uint8_t* perm = abFxPerm2x2[k];
    memcpy(lo, ab + perm[0], 3);
    memcpy(lo + 3, ab + perm[1], 3);
    memcpy(hi, ab + perm[2], 3);
    memcpy(hi + 3, ab + perm[3], 3);
}

// The byte-shuffle road's whole scatter (layer_fx_scatter_ssse3.cpp).
void FxScatterShuffle(uint8_t* pb, int32_t w, int32_t h, int32_t v);
