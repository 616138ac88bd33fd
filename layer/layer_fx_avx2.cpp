// The per-pixel effects (saturation and threshold) on AVX2, taken only when
// the processor has it: eight pixels a step, each channel in eight 32-bit
// lanes, giving the plain formulas' bytes (the tests hold both to the same
// reference over every input). Every header with code is included before the
// target pragma, so that only this file's own code is built for AVX2.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "layer/layer_fx.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {

typedef __m256i R;

// Eight pixels, 24 bytes, as three rows of lanes (blue, green, red): each
// 128-bit half holds four pixels, 12 bytes, spread one byte a lane.
struct PIX8 {
    R c[3];
};

// Reads 32 bytes from p: the step's 24 and 8 beyond, which are not used.
inline __attribute__((always_inline)) PIX8 Load8(const uint8_t* p) {
    const R v = _mm256_permutevar8x32_epi32(_mm256_loadu_si256((const R*)p), _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0));
    PIX8 x;
    for (int c = 0; c < 3; c++) {
        const char z = (char)0x80;
        const R m =
            _mm256_setr_epi8((char)c, z, z, z, (char)(c + 3), z, z, z, (char)(c + 6), z, z, z, (char)(c + 9), z, z, z,
                             (char)c, z, z, z, (char)(c + 3), z, z, z, (char)(c + 6), z, z, z, (char)(c + 9), z, z, z);
        x.c[c] = _mm256_shuffle_epi8(v, m);
    }
    return x;
}

// Writes the step's 24 bytes back, each lane holding 0..255.
inline __attribute__((always_inline)) void Store8(uint8_t* p, const PIX8& x) {
    const R v = _mm256_or_si256(x.c[0], _mm256_or_si256(_mm256_slli_epi32(x.c[1], 8), _mm256_slli_epi32(x.c[2], 16)));
    const char z = (char)0x80;
    const R m = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, z, z, z, z, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13,
                                 14, z, z, z, z);
    const R w = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(v, m), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 0, 0));
    _mm_storeu_si128((__m128i*)p, _mm256_castsi256_si128(w));
    _mm_storel_epi64((__m128i*)(p + 16), _mm256_extracti128_si256(w, 1));
}

// The grey (b + g + r) / 3: the high half of s * 21846 is exact for a sum
// of at most 765, and the lanes' high halves are 0.
inline __attribute__((always_inline)) R Grey(const PIX8& x) {
    const R s = _mm256_add_epi32(x.c[0], _mm256_add_epi32(x.c[1], x.c[2]));
    return _mm256_mulhi_epu16(s, _mm256_set1_epi32(21846));
}

// (d * k) >> 7 for d in -255..255 and k in 0..256 in the low halves of the
// lanes, 0 in k's high halves: the pair product is the lane product.
inline __attribute__((always_inline)) R MulShr7(R d, R k) { return _mm256_srai_epi32(_mm256_madd_epi16(d, k), 7); }

// Runs f over every whole step of the n pixels at pb, then over the last
// pixels through a copy padded to whole steps.
template <class F>
inline __attribute__((always_inline)) void EachEight(uint8_t* pb, size_t n, const F& f) {
    size_t i = 0;
    // A step reads 8 bytes past its own 24.
    for (; i + 8 <= n && (i + 8) * 3 + 8 <= n * 3; i += 8) {
        PIX8 x = Load8(pb + i * 3);
        f(x);
        Store8(pb + i * 3, x);
    }
    if (i == n) return;
    uint8_t ab[2 * 24 + 8] = {};
    const size_t cb = (n - i) * 3;
    memcpy(ab, pb + i * 3, cb);
    for (size_t k = 0; k < cb; k += 24) {
        PIX8 x = Load8(ab + k);
        f(x);
        Store8(ab + k, x);
    }
    memcpy(pb + i * 3, ab, cb);
}

}  // namespace

void FxThresholdAvx2(uint8_t* pb, size_t nPixels, int32_t v) {
    const R vv = _mm256_set1_epi32(v - 1);
    EachEight(pb, nPixels, [&](PIX8& x) {
        const R b = _mm256_and_si256(_mm256_cmpgt_epi32(Grey(x), vv), _mm256_set1_epi32(255));
        x.c[0] = x.c[1] = x.c[2] = b;
    });
}

void FxSaturationAvx2(uint8_t* pb, size_t nPixels, int32_t v) {
    if (v < 128) {
        // Towards grey: c + (((y - c) * k) >> 7).
        const R k = _mm256_set1_epi32(128 - v);
        EachEight(pb, nPixels, [&](PIX8& x) {
            const R y = Grey(x);
            for (int c = 0; c < 3; c++) x.c[c] = _mm256_add_epi32(x.c[c], MulShr7(_mm256_sub_epi32(y, x.c[c]), k));
        });
        return;
    }
    // Away from grey by k0, reduced to the bound of each channel that would
    // leave 0..255 at k0: (255 - c) * 128 / (c - y) above (where c > y),
    // c * 128 / (y - c) below. Both are at most 32640 over 1..255; the float
    // quotient is correctly rounded and lies less than 1/255 below the next
    // integer when the exact one is not whole (its error is at most 2^-9
    // there), so its truncation is the integer quotient. Lanes that stay in
    // range (c = y among them, whose quotient is not a number) keep k.
    const R k0 = _mm256_set1_epi32(v - 128);
    const R v255 = _mm256_set1_epi32(255), vZero = _mm256_setzero_si256();
    EachEight(pb, nPixels, [&](PIX8& x) {
        const R y = Grey(x);
        R d[3];
        R k = k0;
        for (int c = 0; c < 3; c++) {
            d[c] = _mm256_sub_epi32(x.c[c], y);
            // In range when the value at k0 shifted right by 8 is 0.
            const R t = _mm256_add_epi32(x.c[c], MulShr7(d[c], k0));
            const R in = _mm256_cmpeq_epi32(_mm256_srai_epi32(t, 8), vZero);
            // 255 - c where d >= 0, c where d < 0 (the sign picks).
            const __m256 num = _mm256_blendv_ps(_mm256_cvtepi32_ps(_mm256_sub_epi32(v255, x.c[c])),
                                                _mm256_cvtepi32_ps(x.c[c]), _mm256_castsi256_ps(d[c]));
            const __m256 den = _mm256_cvtepi32_ps(_mm256_abs_epi32(d[c]));
            const R q = _mm256_cvttps_epi32(_mm256_div_ps(_mm256_mul_ps(num, _mm256_set1_ps(128.0f)), den));
            k = _mm256_blendv_epi8(_mm256_min_epi32(k, q), k, in);
        }
        for (int c = 0; c < 3; c++) x.c[c] = _mm256_add_epi32(x.c[c], MulShr7(d[c], k));
    });
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
