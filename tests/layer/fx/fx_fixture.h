// Picture-effect tests: small bottom-up BGR pictures built from pixel lists.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "layer/layer_fx.h"

typedef std::vector<uint8_t> Bytes;

struct PX {
    uint8_t b, g, r;
};

// A buffer from pixels in buffer order (bottom row first).
inline Bytes Pixels(std::initializer_list<PX> a) {
    Bytes ab;
    for (const PX& p : a) ab.insert(ab.end(), {p.b, p.g, p.r});
    return ab;
}

// w x h pixels, each byte a different value from a small mixing step.
inline Bytes Varied(int w, int h, uint32_t seed = 1) {
    Bytes ab((size_t)w * h * 3);
    uint32_t s = seed;
    for (uint8_t& b : ab) {
        s = s * 1103515245u + 12345u;
        b = (uint8_t)(s >> 16);
    }
    return ab;
}

// One effect on a copy.
inline Bytes Fx(Bytes ab, int w, int h, int iType, int32_t v, int32_t iMode = 0) {
    FxApplyPixels(ab.data(), w, h, iType, v, iMode);
    return ab;
}
