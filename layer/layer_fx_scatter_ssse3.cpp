// The scatter's byte-shuffle road, built for SSSE3 and taken only when the
// processor has it. Every header with code is included before the target
// pragma, so that only this file's own code is built for SSSE3.
#include <immintrin.h>

#include "layer/layer_fx_scatter.h"

// The shuffles of each order over the 16 bytes that a block's two rows are
// read as: 8 of the lower row and 8 of the upper one, starting at the block
// (ascending sweeps) or two bytes before it (mirrored sweeps, which go
// right to left). So a load never touches bytes that the block before has
// just stored, and only the block's own 6 bytes a row are stored.
alignas(16) static uint8_t aaabShuffle[2][24][16];

static void MakeShuffles() {
    for (int iSkew = 0; iSkew < 2; iSkew++) {
        const int d = iSkew ? 2 : 0;
        for (int k = 0; k < 24; k++) {
            uint8_t* m = aaabShuffle[iSkew][k];
            for (int i = 0; i < 16; i++) m[i] = (uint8_t)i;
            const int aiDst[4] = {d, d + 3, d + 8, d + 11};
            for (int i = 0; i < 4; i++) {
                const int o = abFxPerm2x2[k][i];
                const int src = (o < 6 ? o : o + 2) + d;
                for (int j = 0; j < 3; j++) m[aiDst[i] + j] = (uint8_t)(src + j);
            }
        }
    }
}

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("ssse3"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("ssse3")
#endif

namespace {

// The 16 bytes a block is shuffled in: 8 of its lower row and 8 of its
// upper one, from lo - d and lo + cbRow - d.
inline __attribute__((always_inline)) __m128i LoadBlock(const uint8_t* lo, size_t cbRow, int d) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64((const __m128i*)(lo - d)),
                              _mm_loadl_epi64((const __m128i*)(lo + cbRow - d)));
}

// A run of n blocks of one row pair from lo on, step bytes apart (6 going
// right, -6 going left when mirrored), block i in the order whose shuffle
// starts at byte aiMask[i] of the table. Each block is loaded before the
// block before it is stored: the 8-byte stores then write the two bytes of
// the neighbour that is still to come with the values it was read with, and
// no load waits on a store it overlaps.
inline __attribute__((always_inline)) void ShuffleRun(uint8_t* lo, size_t cbRow, int32_t n, ptrdiff_t step,
                                                      bool bMirror, const uint16_t* aiMask) {
    const int d = bMirror ? 2 : 0;
    const uint8_t* pbMasks = &aaabShuffle[bMirror][0][0];
    __m128i cur = LoadBlock(lo, cbRow, d);
    for (int32_t i = 0;; i++, lo += step) {
        const __m128i y = _mm_shuffle_epi8(cur, _mm_load_si128((const __m128i*)(pbMasks + aiMask[i])));
        const bool bLast = i + 1 == n;
        if (!bLast) cur = LoadBlock(lo + step, cbRow, d);
        _mm_storel_epi64((__m128i*)(lo - d), y);
        _mm_storel_epi64((__m128i*)(lo + cbRow - d), _mm_unpackhi_epi64(y, y));
        if (bLast) break;
    }
}

// One sweep of pass p, in the same order as the plain road's, its draws
// taken a run at a time. The block at the row's end (going right) or at
// column 0 (going left) has no two bytes beyond it in the row and takes
// the plain block.
void SweepShuffle(uint8_t* pb, int32_t w, int32_t h, int32_t p, bool bMirror) {
    const size_t cbRow = (size_t)w * 3;
    FXDRAWS draws;
    if (!draws.Begin(w, h, p)) return;
    const int32_t nCols = draws.nCols;
    // The last block's column from the left edge: p + 2 (nCols - 1) going
    // right; mirrored, w - 2 - that.
    const int32_t cLast = p + 2 * (nCols - 1);
    const bool bPlainLast = bMirror ? w - 2 - cLast == 0 : cLast + 2 >= w;
    const int32_t nShuffled = nCols - (bPlainLast ? 1 : 0);
    const ptrdiff_t step = bMirror ? -6 : 6;
    uint16_t aiMask[FX_DRAW_RUN];
    for (int32_t r = p; r + 1 < h; r += 2) {
        const int32_t y = bMirror ? h - 2 - r : r;
        uint8_t* row = pb + cbRow * (size_t)y;
        uint8_t* lo = row + (size_t)(bMirror ? w - 2 - p : p) * 3;
        for (int32_t j = 0; j < nShuffled; j += FX_DRAW_RUN) {
            const int32_t m = std::min<int32_t>(FX_DRAW_RUN, nShuffled - j);
            FxDrawOrders(aiMask, (size_t)m, 16);
            ShuffleRun(lo + step * j, cbRow, m, step, bMirror, aiMask);
        }
        if (bPlainLast) {
            FxDrawOrders(aiMask, 1, 1);
            FxScatterBlock(row, bMirror ? 0 : cLast, cbRow, aiMask[0]);
        }
    }
}

}  // namespace

void FxScatterShuffle(uint8_t* pb, int32_t w, int32_t h, int32_t v) {
    static const bool bMade = (MakeShuffles(), true);
    (void)bMade;
    for (int32_t p = 0; p < v / 2; p++) {
        SweepShuffle(pb, w, h, p, false);
        SweepShuffle(pb, w, h, p, true);
    }
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
