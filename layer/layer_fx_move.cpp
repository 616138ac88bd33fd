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
    const uint8_t a0 = (uint8_t)(s0 / n), a1 = (uint8_t)(s1 / n), a2 = (uint8_t)(s2 / n);
    for (int32_t y = y0; y <= y1; y++) {
        uint8_t* p = pb + cbRow * y + (size_t)x0 * 3;
        for (int32_t x = x0; x <= x1; x++, p += 3) {
            p[0] = a0;
            p[1] = a1;
            p[2] = a2;
        }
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
        for (int64_t i = 0;; i++) {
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
