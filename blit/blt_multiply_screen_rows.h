// The multiply and screen row loops. Included once per vector build, with
// BLT_ROWS_NAME(name) naming the exported loops of that build.
//
// Three ways of forming the blended byte, each where its family uses it: the
// plain and translucent loops divide d * s by 255 (the table D), the mask loops
// shift by 8, the rule loops divide by 255 directly (the same value as D).
#ifndef BLT_ROWS_NAME
#error "BLT_ROWS_NAME must be defined"
#endif
#include "blit/blt_vec.h"

namespace {

// D(d, s).
struct KMultiply {
    static constexpr bool kAux = false;
    explicit KMultiply(const BLTJOB&) {}
    BLT_INLINE R Vec(R d, R s, R) const { return VDiv255(V::Mul(d, s)); }
    BLT_INLINE int Byte(int d, int s, int) const { return d * s / 255; }
};

// x = D(d, s); x + A(256 - a, d - x), with d - x >= 0.
struct KMultiplyAlpha {
    static constexpr bool kAux = false;
    int na;
    R vna;
    explicit KMultiplyAlpha(const BLTJOB& j) : na(256 - j.iAlpha), vna(V::Set(256 - j.iAlpha)) {}
    BLT_INLINE R Vec(R d, R s, R) const {
        R x = VDiv255(V::Mul(d, s));
        return V::Add(x, V::Srl<8>(V::Mul(V::Sub(d, x), vna)));
    }
    BLT_INLINE int Byte(int d, int s, int) const {
        int x = d * s / 255;
        return x + na * (d - x) / 256;
    }
};

// x = (s * d) >> 8; A(m' + 1, d) + A(256 - m', x).
template <bool WIDEN>
struct KMultiplyMask {
    static constexpr bool kAux = true;
    static constexpr bool kClosedKeeps = true;
    int a;
    R vna;
    explicit KMultiplyMask(const BLTJOB& j) : a(j.iAlpha), vna(V::Set(256 - j.iAlpha)) {}
    BLT_INLINE R Vec(R d, R s, R m) const {
        if constexpr (WIDEN) m = VWidenMask(m, vna);
        return VMixMask(d, V::Srl<8>(V::Mul(s, d)), m);
    }
    BLT_INLINE int Byte(int d, int s, int m) const {
        if constexpr (WIDEN) m = SWidenMask(m, a);
        return SMixMask(d, (s * d) >> 8, m);
    }
};

// x = (s * d) / 255; d - (((((d - x) * a) >> 8) * t) >> 8), t the clamped rule
// weight of this channel's rule byte. Every term is non-negative.
struct KMultiplyRule {
    static constexpr bool kAux = true;
    int a, v, b;
    R va, vv, vbp, vbn;
    explicit KMultiplyRule(const BLTJOB& j)
        : a(j.iAlpha),
          v(j.iSoft),
          b(RuleBias(j.iProgress, j.iSoft)),
          va(V::Set(a)),
          vv(V::Set(v)),
          vbp(V::Set(b > 0 ? b : 0)),
          vbn(V::Set(b < 0 ? -b : 0)) {}
    BLT_INLINE R Vec(R d, R s, R r) const {
        R t = VRuleWeight(r, vv, vbp, vbn);
        R x = VDiv255(V::Mul(s, d));
        R q = V::Srl<8>(V::Mul(V::Sub(d, x), va));  // at most 255 x 256
        return V::Sub(d, V::Srl<8>(V::Mul(q, t)));
    }
    BLT_INLINE int Byte(int d, int s, int r) const {
        int t = SRuleWeight(r, v, b);
        int x = (s * d) / 255;
        return d - (((((d - x) * a) >> 8) * t) >> 8);
    }
};

// d + s - D(d, s).
struct KScreen {
    static constexpr bool kAux = false;
    explicit KScreen(const BLTJOB&) {}
    BLT_INLINE R Vec(R d, R s, R) const { return V::Sub(V::Add(d, s), VDiv255(V::Mul(d, s))); }
    BLT_INLINE int Byte(int d, int s, int) const { return d + s - d * s / 255; }
};

// y = D(d, s); d + A(a, s - y), with s - y >= 0.
struct KScreenAlpha {
    static constexpr bool kAux = false;
    int a;
    R va;
    explicit KScreenAlpha(const BLTJOB& j) : a(j.iAlpha), va(V::Set(j.iAlpha)) {}
    BLT_INLINE R Vec(R d, R s, R) const {
        R y = VDiv255(V::Mul(d, s));
        return V::Add(d, V::Srl<8>(V::Mul(V::Sub(s, y), va)));
    }
    BLT_INLINE int Byte(int d, int s, int) const {
        int y = d * s / 255;
        return d + a * (s - y) / 256;
    }
};

// x = 255 - (((255 - s) * (255 - d)) >> 8); A(m' + 1, d) + A(256 - m', x).
template <bool WIDEN>
struct KScreenMask {
    static constexpr bool kAux = true;
    static constexpr bool kClosedKeeps = true;
    int a;
    R vna;
    explicit KScreenMask(const BLTJOB& j) : a(j.iAlpha), vna(V::Set(256 - j.iAlpha)) {}
    BLT_INLINE R Vec(R d, R s, R m) const {
        if constexpr (WIDEN) m = VWidenMask(m, vna);
        R c = V::Set(255);
        R x = V::Sub(c, V::Srl<8>(V::Mul(V::Sub(c, s), V::Sub(c, d))));
        return VMixMask(d, x, m);
    }
    BLT_INLINE int Byte(int d, int s, int m) const {
        if constexpr (WIDEN) m = SWidenMask(m, a);
        return SMixMask(d, 255 - (((255 - s) * (255 - d)) >> 8), m);
    }
};

// y = (s * d) / 255; d + (((((s - y) * a) >> 8) * t) >> 8).
struct KScreenRule {
    static constexpr bool kAux = true;
    int a, v, b;
    R va, vv, vbp, vbn;
    explicit KScreenRule(const BLTJOB& j)
        : a(j.iAlpha),
          v(j.iSoft),
          b(RuleBias(j.iProgress, j.iSoft)),
          va(V::Set(a)),
          vv(V::Set(v)),
          vbp(V::Set(b > 0 ? b : 0)),
          vbn(V::Set(b < 0 ? -b : 0)) {}
    BLT_INLINE R Vec(R d, R s, R r) const {
        R t = VRuleWeight(r, vv, vbp, vbn);
        R y = VDiv255(V::Mul(s, d));
        R q = V::Srl<8>(V::Mul(V::Sub(s, y), va));
        return V::Add(d, V::Srl<8>(V::Mul(q, t)));
    }
    BLT_INLINE int Byte(int d, int s, int r) const {
        int t = SRuleWeight(r, v, b);
        int y = (s * d) / 255;
        return d + (((((s - y) * a) >> 8) * t) >> 8);
    }
};

}  // namespace

void BLT_ROWS_NAME(Multiply)(const BLTJOB& j) { RunBytes(j, KMultiply(j)); }
void BLT_ROWS_NAME(MultiplyAlpha)(const BLTJOB& j) { RunBytes(j, KMultiplyAlpha(j)); }
void BLT_ROWS_NAME(MultiplyRule)(const BLTJOB& j) { RunBytes(j, KMultiplyRule(j)); }
void BLT_ROWS_NAME(Screen)(const BLTJOB& j) { RunBytes(j, KScreen(j)); }
void BLT_ROWS_NAME(ScreenAlpha)(const BLTJOB& j) { RunBytes(j, KScreenAlpha(j)); }
void BLT_ROWS_NAME(ScreenRule)(const BLTJOB& j) { RunBytes(j, KScreenRule(j)); }

void BLT_ROWS_NAME(MultiplyMask)(const BLTJOB& j) {
    if (j.iAlpha >= 256)
        RunBytes(j, KMultiplyMask<false>(j));
    else
        RunBytes(j, KMultiplyMask<true>(j));
}

void BLT_ROWS_NAME(ScreenMask)(const BLTJOB& j) {
    if (j.iAlpha >= 256)
        RunBytes(j, KScreenMask<false>(j));
    else
        RunBytes(j, KScreenMask<true>(j));
}
