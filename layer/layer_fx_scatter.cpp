// The scatter: 2 x 2 blocks of pixels written back in an order drawn for
// each block, on a grid that moves one pixel diagonally each pass. The
// draws come from the runtime's generator in bulk, exactly one per block.
// Where the processor has SSSE3 the blocks are rewritten with one byte
// shuffle each (layer_fx_scatter_ssse3.cpp), giving the same bytes.
#include "layer/layer_fx_scatter.h"

// One sweep of pass p: the grid's blocks, rows outer and columns inner,
// both ascending, at their own positions or mirrored through the centre.
static void SweepPlain(uint8_t* pb, int32_t w, int32_t h, int32_t p, bool bMirror) {
    const size_t cbRow = (size_t)w * 3;
    FXDRAWS d;
    if (!d.Begin(w, h, p)) return;
    for (int32_t r = p; r + 1 < h; r += 2) {
        const int32_t y = bMirror ? h - 2 - r : r;
        uint8_t* row = pb + cbRow * (size_t)y;
        for (int32_t c = p; c + 1 < w; c += 2) {
            const int32_t x = bMirror ? w - 2 - c : c;
            FxScatterBlock(row, x, cbRow, d.Next());
        }
    }
}

static void ScatterPlain(uint8_t* pb, int32_t w, int32_t h, int32_t v) {
    for (int32_t p = 0; p < v / 2; p++) {
        SweepPlain(pb, w, h, p, false);
        SweepPlain(pb, w, h, p, true);
    }
}

void FxScatterPixelsBy(uint8_t* pb, int32_t w, int32_t h, int32_t v, bool bShuffle) {
    if (w < 2 || h < 2) return;
    if (bShuffle) {
        FxScatterShuffle(pb, w, h, v);
    } else {
        ScatterPlain(pb, w, h, v);
    }
}

void FxScatterPixels(uint8_t* pb, int32_t w, int32_t h, int32_t v) {
    static const bool bShuffle = __builtin_cpu_supports("ssse3");
    FxScatterPixelsBy(pb, w, h, v, bShuffle);
}
