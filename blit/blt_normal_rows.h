// The normal-blend row loops. Included once per vector build, with
// BLT_ROWS_NAME(name) naming the exported loops of that build.
#ifndef BLT_ROWS_NAME
#error "BLT_ROWS_NAME must be defined"
#endif
#include <cstring>

#include "blit/blt_vec.h"

namespace {

// d + A(a, s - d): the magnitude |s - d| weighted by a shift and the sign put
// back, which truncates toward zero as the table does.
struct KAlpha {
    static constexpr bool kAux = false;
    int a;
    R va;
    explicit KAlpha(const BLTJOB& j) : a(j.iAlpha), va(V::Set(j.iAlpha)) {}
    BLT_INLINE R Vec(R d, R s, R) const {
        R neg = V::CmpGt(d, s);
        R mag = V::Sub(V::Xor(V::Sub(s, d), neg), neg);
        R q = V::Srl<8>(V::Mul(mag, va));  // at most 255 x 256
        return V::Add(d, V::Sub(V::Xor(q, neg), neg));
    }
    BLT_INLINE int Byte(int d, int s, int) const { return d + a * (s - d) / 256; }
};

// The full-screen fast formula: d + ((s * a) >> 8) - ((d * a) >> 8). The
// high half of (x * 256) * a is (x * a) >> 8; the result lies in 0..255, so
// the sum can be formed on bytes, modulo 256.
struct KAlphaFast {
    static constexpr bool kAux = false;
    static constexpr bool kOnBytes = true;
    int a;
    R va;
    explicit KAlphaFast(const BLTJOB& j) : a(j.iAlpha), va(V::Set(j.iAlpha)) {}
    BLT_INLINE R OnBytes(R d, R s) const {
        R x = V::Pack(V::MulHiU(V::HighLo(s), va), V::MulHiU(V::HighHi(s), va));
        R y = V::Pack(V::MulHiU(V::HighLo(d), va), V::MulHiU(V::HighHi(d), va));
        return V::Add8(d, V::Sub8(x, y));
    }
    BLT_INLINE int Byte(int d, int s, int) const { return d + ((s * a) >> 8) - ((d * a) >> 8); }
};

// A(m' + 1, d) + A(256 - m', s), m' the mask byte widened by the transparency
// (WIDEN false: an opaque layer, m' = m).
template <bool WIDEN>
struct KMask {
    static constexpr bool kAux = true;
    static constexpr bool kClosedKeeps = true;
    static constexpr bool kOpenCopies = !WIDEN;  // (256 x s) >> 8 = s
    int a;
    R vna;
    explicit KMask(const BLTJOB& j) : a(j.iAlpha), vna(V::Set(256 - j.iAlpha)) {}
    BLT_INLINE R Vec(R d, R s, R m) const {
        if constexpr (WIDEN) m = VWidenMask(m, vna);
        return VMixMask(d, s, m);
    }
    BLT_INLINE int Byte(int d, int s, int m) const {
        if constexpr (WIDEN) m = SWidenMask(m, a);
        return SMixMask(d, s, m);
    }
};

// The fast formula ((m' + 1) * d + (256 - m') * s) >> 8: one shift of the sum
// (at most 257 x 255 = 65535, so it fits 16 bits unsigned), which equals the
// per-byte result or exceeds it by one.
template <bool WIDEN>
struct KMaskFast {
    static constexpr bool kAux = true;
    static constexpr bool kClosedKeeps = true;
    static constexpr bool kOpenCopies = !WIDEN;  // (d + 256 x s) >> 8 = s
    int a;
    R vna;
    explicit KMaskFast(const BLTJOB& j) : a(j.iAlpha), vna(V::Set(256 - j.iAlpha)) {}
    BLT_INLINE R Vec(R d, R s, R m) const {
        if constexpr (WIDEN) m = VWidenMask(m, vna);
        R p = V::Mul(V::Add(m, V::Set(1)), d);
        R q = V::Mul(V::Sub(V::Set(256), m), s);
        return V::Srl<8>(V::Add(p, q));
    }
    BLT_INLINE int Byte(int d, int s, int m) const {
        if constexpr (WIDEN) m = SWidenMask(m, a);
        return ((m + 1) * d + (256 - m) * s) >> 8;
    }
};

// Translucent rule transition, per byte: t = r * v + b clamped to 0..256 from
// this channel's rule byte; d - (((((d - s) * a) >> 8) * t) >> 8).
struct KRuleAlpha {
    static constexpr bool kAux = true;
    int a, v, b;
    R va, vv, vbp, vbn;
    explicit KRuleAlpha(const BLTJOB& j)
        : a(j.iAlpha),
          v(j.iSoft),
          b(RuleBias(j.iProgress, j.iSoft)),
          va(V::Set(a)),
          vv(V::Set(v)),
          vbp(V::Set(b > 0 ? b : 0)),
          vbn(V::Set(b < 0 ? -b : 0)) {}
    BLT_INLINE R Vec(R d, R s, R r) const {
        R t = VRuleWeight(r, vv, vbp, vbn);
        R q = VMulShr8Signed(V::Sub(d, s), va);
        return V::Sub(d, VMulShr8Signed(q, t));
    }
    BLT_INLINE int Byte(int d, int s, int r) const {
        int t = SRuleWeight(r, v, b);
        return d - (((((d - s) * a) >> 8) * t) >> 8);
    }
};

// The weight of an opaque rule transition for one pixel's rule value, with its
// thresholds folded in: t = ((r * v) >> 1) + b; t <= 1 keeps the pixel (0),
// t > 255 copies it (256), and d - (((d - s) * t) >> 8) then gives d, s or the
// mixed byte for the three cases alike.
BLT_INLINE int RuleStep(int r, int v, int b) {
    int t = ((r * v) >> 1) + b;
    return t <= 1 ? 0 : (t > 255 ? 256 : t);
}

#if BLT_AVX2
// Sixteen pixels (48 bytes) per step. Each byte's weight comes from the blue
// byte of its pixel: the blue bytes are spread over their pixels' three bytes
// with byte shuffles (the second and third 16 bytes reach back into the one
// before for their first pixel), widened, and turned into weights with the
// same thresholds. (r * v) >> 1 is at most 32640; adding b (-32768..256) with
// saturation keeps every value above 255 above 255.
BLT_INLINE void RuleStep16(uint8_t* pd, const uint8_t* ps, const uint8_t* pr, __m256i vv, __m256i vb) {
    const __m128i k0 = _mm_setr_epi8(0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15);
    const __m128i k1 = _mm_setr_epi8(0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15);
    const __m128i k2 = _mm_setr_epi8(0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15, 15);
    __m128i r0 = _mm_loadu_si128((const __m128i*)pr);
    __m128i r1 = _mm_loadu_si128((const __m128i*)(pr + 16));
    __m128i r2 = _mm_loadu_si128((const __m128i*)(pr + 32));
    __m128i ab[3] = {_mm_shuffle_epi8(r0, k0), _mm_shuffle_epi8(_mm_alignr_epi8(r1, r0, 15), k1),
                     _mm_shuffle_epi8(_mm_alignr_epi8(r2, r1, 14), k2)};
    for (int k = 0; k < 3; k++) {
        __m256i r = _mm256_cvtepu8_epi16(ab[k]);
        __m256i t = _mm256_adds_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(r, vv), 1), vb);
        t = _mm256_and_si256(_mm256_min_epi16(t, _mm256_set1_epi16(256)), _mm256_cmpgt_epi16(t, _mm256_set1_epi16(1)));
        __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128((const __m128i*)(pd + 16 * k)));
        __m256i s = _mm256_cvtepu8_epi16(_mm_loadu_si128((const __m128i*)(ps + 16 * k)));
        __m256i o = _mm256_sub_epi16(d, VMulShr8Signed(_mm256_sub_epi16(d, s), t));
        __m128i o8 = _mm_packus_epi16(_mm256_castsi256_si128(o), _mm256_extracti128_si256(o, 1));
        _mm_storeu_si128((__m128i*)(pd + 16 * k), o8);
    }
}
#else
// Sixteen pixels per step: SSE2 has no byte shuffle, so the weights of the
// sixteen pixels are worked out one by one into a small array, three copies
// each, and the mixing is done on vectors.
BLT_INLINE void RuleStep16(uint8_t* pd, const uint8_t* ps, const uint8_t* pr, int v, int b) {
    alignas(16) int16_t at[48];
    for (int k = 0; k < 16; k++) at[3 * k] = at[3 * k + 1] = at[3 * k + 2] = (int16_t)RuleStep(pr[3 * k], v, b);
    for (int k = 0; k < 3; k++) {
        R d0, d1, s0, s1;
        V::Load2(pd + 16 * k, d0, d1);
        V::Load2(ps + 16 * k, s0, s1);
        R t0 = _mm_load_si128((const R*)(at + 16 * k));
        R t1 = _mm_load_si128((const R*)(at + 16 * k + 8));
        V::Store2(pd + 16 * k, V::Sub(d0, VMulShr8Signed(V::Sub(d0, s0), t0)),
                  V::Sub(d1, VMulShr8Signed(V::Sub(d1, s1), t1)));
    }
}
#endif

}  // namespace

void BLT_ROWS_NAME(Copy)(const BLTJOB& j) {
    ptrdiff_t n = j.iRowBytes;
    int32_t iRows = j.iRows;
    if (iRows > 1 && j.iDstStride == n && j.iSrcStride == n) {
        n *= iRows;
        iRows = 1;
    }
    uint8_t* pd = j.pbDst;
    const uint8_t* ps = j.pbSrc;
    for (int32_t y = 0; y < iRows; y++, pd += j.iDstStride, ps += j.iSrcStride) memcpy(pd, ps, (size_t)n);
}

void BLT_ROWS_NAME(Alpha)(const BLTJOB& j) { RunBytes(j, KAlpha(j)); }
void BLT_ROWS_NAME(AlphaFast)(const BLTJOB& j) { RunBytes(j, KAlphaFast(j)); }

void BLT_ROWS_NAME(Mask)(const BLTJOB& j) {
    if (j.iAlpha >= 256)
        RunBytes(j, KMask<false>(j));
    else
        RunBytes(j, KMask<true>(j));
}

void BLT_ROWS_NAME(MaskFast)(const BLTJOB& j) {
    if (j.iAlpha >= 256)
        RunBytes(j, KMaskFast<false>(j));
    else
        RunBytes(j, KMaskFast<true>(j));
}

void BLT_ROWS_NAME(RuleAlpha)(const BLTJOB& j) { RunBytes(j, KRuleAlpha(j)); }

void BLT_ROWS_NAME(Rule)(const BLTJOB& j) {
    int v = j.iSoft;
    int b = RuleBias(j.iProgress, v);
    ptrdiff_t n = j.iRowBytes;
    int32_t iRows = j.iRows;
    if (iRows > 1 && j.iDstStride == n && j.iSrcStride == n) {
        n *= iRows;
        iRows = 1;
    }
#if BLT_AVX2
    __m256i vv = _mm256_set1_epi16((short)v);
    __m256i vb = _mm256_set1_epi16((short)b);
#else
    int vv = v, vb = b;
#endif
    for (int32_t y = 0; y < iRows; y++) {
        uint8_t* pd = j.pbDst + y * j.iDstStride;
        const uint8_t* ps = j.pbSrc + y * j.iSrcStride;
        const uint8_t* pr = j.pbAux + y * j.iSrcStride;
        ptrdiff_t i = 0;
        for (; i + 48 <= n; i += 48) RuleStep16(pd + i, ps + i, pr + i, vv, vb);
        for (; i + 3 <= n; i += 3) {
            int t = RuleStep(pr[i], v, b);
            if (t == 0) continue;
            for (int c = 0; c < 3; c++) pd[i + c] = (uint8_t)(pd[i + c] - (((pd[i + c] - ps[i + c]) * t) >> 8));
        }
    }
}
