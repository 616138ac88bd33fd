// The per-pixel effects' formulas as they were first written, with integer
// division, kept as the reference the faster roads must match byte for byte.
#pragma once
#include <algorithm>
#include <cstdint>

inline void RefThreshold(uint8_t* p, int32_t v) {
    const int g = (p[0] + p[1] + p[2]) / 3;
    p[0] = p[1] = p[2] = g >= v ? 255 : 0;
}

inline void RefSaturation(uint8_t* p, int32_t v) {
    if (v == 128) return;
    const int y = (p[0] + p[1] + p[2]) / 3;
    if (v < 128) {
        // Below 128 each channel moves towards the mean, reaching it at v = 0. With (200, 100, 0)
        // and v = 64 the mean is 100 and the result (150, 100, 50). The shift rounds negative
        // products down, so a division in its place would change bytes.
        const int k = 128 - v;
        for (int c = 0; c < 3; c++) p[c] = (uint8_t)(p[c] + (((y - p[c]) * k) >> 7));
        return;
    }
    const int k0 = v - 128;
    // One strength serves all three channels, lowered until none leaves 0..255. For (200, 100, 60)
    // at v = 256 the mean is 120 and 200 would become 280, so k drops from 128 to 55 * 128 / 80 =
    // 88, giving (255, 86, 18). The divisor cannot be 0, as a channel equal to the mean never
    // overflows.
    int k = k0;
    for (int i = 0; i < 3; i++) {
        const int c = p[i];
        if (c + (((c - y) * k0) >> 7) > 255) k = std::min(k, ((255 - c) * 128) / (c - y));
    }
    for (int i = 0; i < 3; i++) {
        const int c = p[i];
        if (c + (((c - y) * k0) >> 7) < 0) k = std::min(k, (-c * 128) / (c - y));
    }
    for (int i = 0; i < 3; i++) {
        const int c = p[i];
        p[i] = (uint8_t)(c + (((c - y) * k) >> 7));
    }
}

// The mosaic: one block, columns x0..x1 and rows y0..y1 inclusive, to the
// per-byte average, by quadrant passes out from the centre.
inline void RefMosaicBlock(uint8_t* pb, int32_t w, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    const size_t cbRow = (size_t)w * 3;
    uint64_t s[3] = {0, 0, 0};
    for (int32_t y = y0; y <= y1; y++)
        for (int32_t x = x0; x <= x1; x++)
            for (int c = 0; c < 3; c++) s[c] += pb[cbRow * y + (size_t)x * 3 + c];
    const uint64_t n = (uint64_t)(x1 - x0 + 1) * (uint64_t)(y1 - y0 + 1);
    for (int32_t y = y0; y <= y1; y++)
        for (int32_t x = x0; x <= x1; x++)
            for (int c = 0; c < 3; c++) pb[cbRow * y + (size_t)x * 3 + c] = (uint8_t)(s[c] / n);
}

inline void RefMosaic(uint8_t* pb, int32_t w, int32_t h, int32_t n) {
    const int32_t cx = w / 2, cy = h / 2;
    // All four passes start at the centre pixel, so its row and column are averaged again by later
    // passes and the order matters. With w = 5 and n = 2 the columns are 2..3 and 4, then 1..2 and
    // 0.
    for (int q = 0; q < 4; q++) {
        const int dx = q < 2 ? 1 : -1, dy = q % 2 ? -1 : 1;
        for (int64_t j = 0;; j++) {
            int64_t a = cy + dy * j * n, b = a + dy * (int64_t)(n - 1);
            int64_t y0 = std::max<int64_t>(0, std::min(a, b)), y1 = std::min<int64_t>(h - 1, std::max(a, b));
            if (y0 > y1) break;
            for (int64_t i = 0;; i++) {
                int64_t c = cx + dx * i * n, d = c + dx * (int64_t)(n - 1);
                int64_t x0 = std::max<int64_t>(0, std::min(c, d)), x1 = std::min<int64_t>(w - 1, std::max(c, d));
                if (x0 > x1) break;
                RefMosaicBlock(pb, w, (int32_t)x0, (int32_t)x1, (int32_t)y0, (int32_t)y1);
            }
        }
    }
}
