// Sixteen-bit lane arithmetic for the blit row loops, and the pieces of the
// formulas that several families share, in vector and in scalar form.
//
// Included only by the row files. The AVX2 row files define BLT_AVX2 and
// include it under a target pragma, after every system header; everything
// here has internal linkage, so the SSE2 and AVX2 builds never merge.
#pragma once
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "blit/blt_rows.h"

#ifndef BLT_AVX2
#define BLT_AVX2 0
#endif

#define BLT_INLINE inline __attribute__((always_inline))

namespace {

#if BLT_AVX2
// Sixteen 16-bit lanes; a step is 32 bytes.
struct V {
    using R = __m256i;
    static constexpr int kLanes = 16;
    // The lanes take the bytes in the order the in-lane unpacks give them;
    // the in-lane pack puts them back, and every formula is per byte.
    static BLT_INLINE void Load2(const uint8_t* p, R& lo, R& hi) {
        R v = _mm256_loadu_si256((const R*)p);
        lo = _mm256_unpacklo_epi8(v, _mm256_setzero_si256());
        hi = _mm256_unpackhi_epi8(v, _mm256_setzero_si256());
    }
    static BLT_INLINE void Store2(uint8_t* p, R lo, R hi) { _mm256_storeu_si256((R*)p, _mm256_packus_epi16(lo, hi)); }
    static BLT_INLINE R Zero() { return _mm256_setzero_si256(); }
    static BLT_INLINE R Set(int v) { return _mm256_set1_epi16((short)v); }
    static BLT_INLINE R Add(R a, R b) { return _mm256_add_epi16(a, b); }
    static BLT_INLINE R Sub(R a, R b) { return _mm256_sub_epi16(a, b); }
    static BLT_INLINE R Mul(R a, R b) { return _mm256_mullo_epi16(a, b); }
    static BLT_INLINE R MulHi(R a, R b) { return _mm256_mulhi_epi16(a, b); }
    static BLT_INLINE R MulHiU(R a, R b) { return _mm256_mulhi_epu16(a, b); }
    template <int N>
    static BLT_INLINE R Srl(R a) {
        return _mm256_srli_epi16(a, N);
    }
    template <int N>
    static BLT_INLINE R Sll(R a) {
        return _mm256_slli_epi16(a, N);
    }
    static BLT_INLINE R And(R a, R b) { return _mm256_and_si256(a, b); }
    static BLT_INLINE R Xor(R a, R b) { return _mm256_xor_si256(a, b); }
    static BLT_INLINE R CmpGt(R a, R b) { return _mm256_cmpgt_epi16(a, b); }
    static BLT_INLINE R MinS(R a, R b) { return _mm256_min_epi16(a, b); }
    static BLT_INLINE R MinU(R a, R b) { return _mm256_min_epu16(a, b); }
    static BLT_INLINE R AddsU(R a, R b) { return _mm256_adds_epu16(a, b); }
    static BLT_INLINE R SubsU(R a, R b) { return _mm256_subs_epu16(a, b); }
    static BLT_INLINE R AddsS(R a, R b) { return _mm256_adds_epi16(a, b); }
    // The 32 bytes at p, unwidened: all 255, all 0.
    static BLT_INLINE bool AllOnes(const uint8_t* p) {
        return _mm256_testc_si256(_mm256_loadu_si256((const R*)p), _mm256_set1_epi8(-1));
    }
    static BLT_INLINE bool AllZero(const uint8_t* p) {
        R v = _mm256_loadu_si256((const R*)p);
        return _mm256_testz_si256(v, v);
    }
    static BLT_INLINE void Copy(uint8_t* pd, const uint8_t* ps) {
        _mm256_storeu_si256((R*)pd, _mm256_loadu_si256((const R*)ps));
    }
    // Unwidened bytes; a byte x 256 in each lane, in Load2's order; bytes
    // added and subtracted modulo 256.
    static BLT_INLINE R Load(const uint8_t* p) { return _mm256_loadu_si256((const R*)p); }
    static BLT_INLINE void Store(uint8_t* p, R v) { _mm256_storeu_si256((R*)p, v); }
    static BLT_INLINE R HighLo(R v) { return _mm256_unpacklo_epi8(_mm256_setzero_si256(), v); }
    static BLT_INLINE R HighHi(R v) { return _mm256_unpackhi_epi8(_mm256_setzero_si256(), v); }
    static BLT_INLINE R Pack(R lo, R hi) { return _mm256_packus_epi16(lo, hi); }
    static BLT_INLINE R Add8(R a, R b) { return _mm256_add_epi8(a, b); }
    static BLT_INLINE R Sub8(R a, R b) { return _mm256_sub_epi8(a, b); }
};
#else
// Eight 16-bit lanes; a step is 16 bytes.
struct V {
    using R = __m128i;
    static constexpr int kLanes = 8;
    static BLT_INLINE void Load2(const uint8_t* p, R& lo, R& hi) {
        R v = _mm_loadu_si128((const R*)p);
        lo = _mm_unpacklo_epi8(v, _mm_setzero_si128());
        hi = _mm_unpackhi_epi8(v, _mm_setzero_si128());
    }
    static BLT_INLINE void Store2(uint8_t* p, R lo, R hi) { _mm_storeu_si128((R*)p, _mm_packus_epi16(lo, hi)); }
    static BLT_INLINE R Zero() { return _mm_setzero_si128(); }
    static BLT_INLINE R Set(int v) { return _mm_set1_epi16((short)v); }
    static BLT_INLINE R Add(R a, R b) { return _mm_add_epi16(a, b); }
    static BLT_INLINE R Sub(R a, R b) { return _mm_sub_epi16(a, b); }
    static BLT_INLINE R Mul(R a, R b) { return _mm_mullo_epi16(a, b); }
    static BLT_INLINE R MulHi(R a, R b) { return _mm_mulhi_epi16(a, b); }
    static BLT_INLINE R MulHiU(R a, R b) { return _mm_mulhi_epu16(a, b); }
    template <int N>
    static BLT_INLINE R Srl(R a) {
        return _mm_srli_epi16(a, N);
    }
    template <int N>
    static BLT_INLINE R Sll(R a) {
        return _mm_slli_epi16(a, N);
    }
    static BLT_INLINE R And(R a, R b) { return _mm_and_si128(a, b); }
    static BLT_INLINE R Xor(R a, R b) { return _mm_xor_si128(a, b); }
    static BLT_INLINE R CmpGt(R a, R b) { return _mm_cmpgt_epi16(a, b); }
    static BLT_INLINE R MinS(R a, R b) { return _mm_min_epi16(a, b); }
    // SSE2 has no unsigned 16-bit minimum: a - (a - b saturated at 0).
    static BLT_INLINE R MinU(R a, R b) { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }
    static BLT_INLINE R AddsU(R a, R b) { return _mm_adds_epu16(a, b); }
    static BLT_INLINE R SubsU(R a, R b) { return _mm_subs_epu16(a, b); }
    static BLT_INLINE R AddsS(R a, R b) { return _mm_adds_epi16(a, b); }
    // The 16 bytes at p, unwidened: all 255, all 0.
    static BLT_INLINE bool AllOnes(const uint8_t* p) {
        R v = _mm_loadu_si128((const R*)p);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1))) == 0xFFFF;
    }
    static BLT_INLINE bool AllZero(const uint8_t* p) {
        R v = _mm_loadu_si128((const R*)p);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF;
    }
    static BLT_INLINE void Copy(uint8_t* pd, const uint8_t* ps) {
        _mm_storeu_si128((R*)pd, _mm_loadu_si128((const R*)ps));
    }
    // Unwidened bytes; a byte x 256 in each lane, in Load2's order; bytes
    // added and subtracted modulo 256.
    static BLT_INLINE R Load(const uint8_t* p) { return _mm_loadu_si128((const R*)p); }
    static BLT_INLINE void Store(uint8_t* p, R v) { _mm_storeu_si128((R*)p, v); }
    static BLT_INLINE R HighLo(R v) { return _mm_unpacklo_epi8(_mm_setzero_si128(), v); }
    static BLT_INLINE R HighHi(R v) { return _mm_unpackhi_epi8(_mm_setzero_si128(), v); }
    static BLT_INLINE R Pack(R lo, R hi) { return _mm_packus_epi16(lo, hi); }
    static BLT_INLINE R Add8(R a, R b) { return _mm_add_epi8(a, b); }
    static BLT_INLINE R Sub8(R a, R b) { return _mm_sub_epi8(a, b); }
};
#endif

using R = V::R;

// Lanes hold bytes 0..255 widened, or the small signed values derived from
// them; every product below stays within 16 bits, as noted at each one.

// d * s / 255 truncated, for a product 0..65025 (the table D of two bytes):
// the high half of x * 0x8081, shifted by 7 more, is exact over that range.
BLT_INLINE R VDiv255(R x) { return V::Srl<7>(V::MulHiU(x, V::Set(0x8081))); }

// The mask byte widened by the transparency: m + (((255 - m) * (256 - a)) >> 8),
// given na = 256 - a (0..256; the product is at most 255 x 256).
BLT_INLINE R VWidenMask(R m, R na) { return V::Add(m, V::Srl<8>(V::Mul(V::Sub(V::Set(255), m), na))); }

// A(m + 1, d) + A(256 - m, x): both products are non-negative and at most
// 256 x 255, so the truncating table entries are plain shifts.
BLT_INLINE R VMixMask(R d, R x, R m) {
    R p = V::Srl<8>(V::Mul(V::Add(m, V::Set(1)), d));
    R q = V::Srl<8>(V::Mul(V::Sub(V::Set(256), m), x));
    return V::Add(p, q);
}

// The rule weight r * v + b clamped to 0..256. r * v is at most 255 x 256 and
// fits unsigned; b arrives split as bp = max(b, 0) and bn = max(-b, 0), so a
// saturating add and subtract give the clamp at 0 (an add that saturates is
// far above 256 already).
BLT_INLINE R VRuleWeight(R r, R v, R bp, R bn) {
    R t = V::SubsU(V::AddsU(V::Mul(r, v), bp), bn);
    return V::MinU(t, V::Set(256));
}

// (x * w) >> 8, the floor, for x in -255..255 and w in 0..256: 4x and 64w fit
// 16 bits, their product is x * w * 256, and the high half of a signed product
// is its floor divided by 65536.
BLT_INLINE R VMulShr8Signed(R x, R w) { return V::MulHi(V::Sll<2>(x), V::Sll<6>(w)); }

// Scalar forms of the same, for the bytes after the last whole step.
BLT_INLINE int SWidenMask(int m, int a) { return m + (((255 - m) * (256 - a)) >> 8); }
BLT_INLINE int SMixMask(int d, int x, int m) { return (((m + 1) * d) >> 8) + (((256 - m) * x) >> 8); }
BLT_INLINE int SRuleWeight(int r, int v, int b) {
    int t = r * v + b;
    return t < 0 ? 0 : (t > 256 ? 256 : t);
}

// The rule bias b = p + p * (v >> 1) - 128 * v, once per layer.
BLT_INLINE int RuleBias(int p, int v) { return p + p * (v >> 1) - 128 * v; }

// Runs a per-byte kernel over every row of the job: whole vector steps, then
// the row's last bytes one at a time through the same formula. Rows that lie
// end to end in both buffers (a layer as wide as the screen) are one run.
//
// Every mask formula keeps the screen byte where the mask byte is 255 (the
// mask closed), so a step whose mask bytes are all 255 is passed over without
// reading the layer or the screen; most of a text layer's mask is closed. A
// kernel with kOpenCopies gives the layer's byte where the mask byte is 0, so
// an open step is a plain copy. A kernel with kOnBytes works a step on its
// unwidened bytes.
template <class K>
constexpr bool KClosedKeeps() {
    if constexpr (requires { K::kClosedKeeps; }) return K::kClosedKeeps;
    return false;
}
template <class K>
constexpr bool KOpenCopies() {
    if constexpr (requires { K::kOpenCopies; }) return K::kOpenCopies;
    return false;
}

template <class K>
constexpr bool KOnBytes() {
    if constexpr (requires { K::kOnBytes; }) return K::kOnBytes;
    return false;
}

// One whole vector step of RunBytes.
template <class K>
BLT_INLINE void RunStep(const K& k, uint8_t* pd, const uint8_t* ps, const uint8_t* pa) {
    if constexpr (KOnBytes<K>()) {
        V::Store(pd, k.OnBytes(V::Load(pd), V::Load(ps)));
    } else {
        if constexpr (KClosedKeeps<K>()) {
            if (V::AllOnes(pa)) return;
        }
        if constexpr (KOpenCopies<K>()) {
            if (V::AllZero(pa)) {
                V::Copy(pd, ps);
                return;
            }
        }
        R d0, d1, s0, s1, a0 = V::Zero(), a1 = V::Zero();
        V::Load2(pd, d0, d1);
        V::Load2(ps, s0, s1);
        if constexpr (K::kAux) V::Load2(pa, a0, a1);
        V::Store2(pd, k.Vec(d0, s0, a0), k.Vec(d1, s1, a1));
    }
}

template <class K>
BLT_INLINE void RunBytes(const BLTJOB& j, const K& k) {
    ptrdiff_t n = j.iRowBytes;
    int32_t iRows = j.iRows;
    if (iRows > 1 && j.iDstStride == n && j.iSrcStride == n) {
        n *= iRows;
        iRows = 1;
    }
    constexpr ptrdiff_t kStep = 2 * V::kLanes;
    uint8_t* pdRow = j.pbDst;
    const uint8_t* psRow = j.pbSrc;
    const uint8_t* paRow = j.pbAux;
    for (int32_t y = 0; y < iRows; y++) {
        uint8_t* pd = pdRow;
        const uint8_t* ps = psRow;
        const uint8_t* pa = paRow;
        ptrdiff_t i = 0;
        for (; i + kStep <= n; i += kStep) {
            RunStep(k, pd + i, ps + i, pa ? pa + i : nullptr);
        }
        for (; i < n; i++) pd[i] = (uint8_t)k.Byte(pd[i], ps[i], K::kAux ? pa[i] : 0);
        pdRow += j.iDstStride;
        psRow += j.iSrcStride;
        if constexpr (K::kAux) paRow += j.iSrcStride;
    }
}

}  // namespace
