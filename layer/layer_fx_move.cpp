// The picture effects that move pixels: flip, mirror and mosaic, and the
// scatter's table of 2 x 2 pixel orders. Flip and mirror swap in place, so
// that no effect needs a second buffer.
#include <algorithm>
#include <cstring>
#include <utility>

#include "layer/layer_fx.h"

uint8_t abFxPerm2x2[24][4];

void LayerFxInitPerm() {
    uint8_t ab[4] = {0, 3, 6, 9};
    int i = 0;
    do {
        memcpy(abFxPerm2x2[i++], ab, 4);
    } while (std::next_permutation(ab, ab + 4));
}

static void SwapPixels(uint8_t* a, uint8_t* b) {
    std::swap(a[0], b[0]);
    std::swap(a[1], b[1]);
    std::swap(a[2], b[2]);
}

void FxVFlipPixels(uint8_t* pb, int32_t w, int32_t h) {
    const size_t cbRow = (size_t)w * 3;
    for (int32_t y = 0; y < h / 2; y++) {
        std::swap_ranges(pb + cbRow * y, pb + cbRow * (y + 1), pb + cbRow * (h - 1 - y));
    }
}

void FxMirrorPixels(uint8_t* pb, int32_t w, int32_t h) {
    const size_t cbRow = (size_t)w * 3;
    for (int32_t y = 0; y < h; y++) {
        uint8_t* row = pb + cbRow * y;
        for (int32_t x = 0; x < w / 2; x++) SwapPixels(row + 3 * x, row + 3 * (w - 1 - x));
    }
}

// ---- mosaic ----

// For the blocks of up to 256 pixels, the small ones a mosaic takes most
// time over, a multiply by ceil(2^24 / n) and a shift replace the division:
// the product exceeds s * 2^24 / n by less than s, and s < 2^24 / n (s * n
// is at most 255 * 256 * 256 < 2^24) is too little to reach the next
// multiple of 2^24.
static const struct MEANRECIP {
    uint32_t a[257];
    MEANRECIP() {
        a[0] = 0;
        for (uint32_t n = 1; n <= 256; n++) a[n] = ((1u << 24) + n - 1) / n;
    }
} stMeanRecip;

uint8_t FxBlockMean(uint64_t s, uint64_t n) {
    if (n <= 256) return (uint8_t)((s * stMeanRecip.a[n]) >> 24);
    return (uint8_t)(s / n);
}

// One block, columns x0..x1 and buffer rows y0..y1 (inclusive, inside the
// picture): every pixel takes the per-byte average of the block.
static void MosaicBlock(uint8_t* pb, int32_t w, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    const size_t cbRow = (size_t)w * 3;
    uint64_t s0 = 0, s1 = 0, s2 = 0;
    for (int32_t y = y0; y <= y1; y++) {
        const uint8_t* p = pb + cbRow * y + (size_t)x0 * 3;
        for (int32_t x = x0; x <= x1; x++, p += 3) {
            s0 += p[0];
            s1 += p[1];
            s2 += p[2];
        }
    }
    const uint64_t n = (uint64_t)(x1 - x0 + 1) * (uint64_t)(y1 - y0 + 1);
    const uint8_t a0 = FxBlockMean(s0, n), a1 = FxBlockMean(s1, n), a2 = FxBlockMean(s2, n);
    for (int32_t y = y0; y <= y1; y++) {
        uint8_t* p = pb + cbRow * y + (size_t)x0 * 3;
        for (int32_t x = x0; x <= x1; x++, p += 3) {
            p[0] = a0;
            p[1] = a1;
            p[2] = a2;
        }
    }
}

// A whole 2 x 2 block from its lower-left pixel, most of a mosaic of 2,
// without the loops built for long rows.
static inline void MosaicBlock2(uint8_t* lo, size_t cbRow) {
    uint8_t* hi = lo + cbRow;
    for (int c = 0; c < 3; c++) {
        const uint8_t a = FxBlockMean((uint32_t)lo[c] + lo[c + 3] + hi[c] + hi[c + 3], 4);
        lo[c] = lo[c + 3] = hi[c] = hi[c + 3] = a;
    }
}

// One quadrant's pass: blocks of n from the centre (cx, cy) outwards, in the
// directions dx and dy (+1 right / up, -1 left / down), cut at the edges.
static void MosaicPass(uint8_t* pb, int32_t w, int32_t h, int32_t n, int32_t cx, int32_t cy, int dx, int dy) {
    for (int64_t j = 0;; j++) {
        // The block's row span, nearest the centre first.
        int64_t a = cy + dy * j * n, b = a + dy * (int64_t)(n - 1);
        int64_t y0 = std::max<int64_t>(0, std::min(a, b)), y1 = std::min<int64_t>(h - 1, std::max(a, b));
        if (y0 > y1) break;
        int64_t i = 0;
        if (n == 2 && y1 == y0 + 1) {
            // The band's whole blocks first, its lower-left pixel at x.
            uint8_t* row = pb + (size_t)w * 3 * (size_t)y0;
            for (int64_t x = dx > 0 ? cx : cx - 1; x >= 0 && x + 1 < w; x += 2 * dx, i++) {
                MosaicBlock2(row + (size_t)x * 3, (size_t)w * 3);
            }
        }
        for (;; i++) {
            int64_t c = cx + dx * i * n, d = c + dx * (int64_t)(n - 1);
            int64_t x0 = std::max<int64_t>(0, std::min(c, d)), x1 = std::min<int64_t>(w - 1, std::max(c, d));
            if (x0 > x1) break;
            MosaicBlock(pb, w, (int32_t)x0, (int32_t)x1, (int32_t)y0, (int32_t)y1);
        }
    }
}

void FxMosaicPixels(uint8_t* pb, int32_t w, int32_t h, int32_t n) {
    if (n < 2) return;
    const int32_t cx = w / 2, cy = h / 2;
    MosaicPass(pb, w, h, n, cx, cy, +1, +1);
    MosaicPass(pb, w, h, n, cx, cy, +1, -1);
    MosaicPass(pb, w, h, n, cx, cy, -1, +1);
    MosaicPass(pb, w, h, n, cx, cy, -1, -1);
}
