// Every blit family over every byte combination against the scalar reference:
// every (screen, layer, mask) byte triple, for the rule families every
// (screen, layer, rule) triple, every (screen, layer) pair for the rest, at a
// spread of opacity, progress and softness values, on each vector level, and
// through the fast formula, the per-byte formula and the loops' scalar ends.
#include <gtest/gtest.h>

#include <string>

#include "blit/blit.h"
#include "blit_case.h"

namespace {

// Where the layer stands on the screen: at (0, 0) with the screen's height,
// w pixels wide on a screen of W. Row r of the layer's buffer then lies on
// row r of the screen's.
struct Shape {
    const char* szName;
    int W, w;
};
// As wide as the screen: one run through the vector loops, and the fast
// formula where a family has one.
const Shape kWide = {"wide", 2048, 2048};
// A pixel narrower: rows of their own, the per-byte formula.
const Shape kNarrower = {"narrower", 2048, 2047};
// Rows shorter than one vector step: every byte through the loops' scalar
// ends, with the per-byte formula (5 pixels) or the fast one (4 pixels).
const Shape kShort = {"short", 6, 5};
const Shape kShortFast = {"short fast", 5, 4};

// Which combinations a family's bytes need.
enum Combos {
    PAIRS,      // (d, s)
    TRIPLES,    // (d, s, m): m the same channel's mask or rule byte
    BLUE_RULE,  // (d, s, r): r the rule pixel's blue byte, for the whole pixel
};

size_t CombosBytes(Combos c) {
    switch (c) {
    case PAIRS:
        return 1u << 16;
    case TRIPLES:
        return 1u << 24;
    // 256 rule values per group of pixels, 65536 (d, s) pairs spread over
    // the three bytes of 21846 pixels.
    case BLUE_RULE:
        return (size_t)21846 * 256 * 3;
    }
    return 0;
}

// The combination of layer byte i (beyond the count they repeat).
void Combo(Combos c, size_t i, int* d, int* s, int* m) {
    if (c == BLUE_RULE) {
        size_t q = i / 3, k = (q >> 8) * 3 + i % 3;
        *d = (int)(k >> 8) & 255;
        *s = (int)k & 255;
        // Blue carries the rule value; green and red must not count.
        *m = i % 3 == 0 ? (int)(q & 255) : (int)((i * 97 + 13) & 255);
        return;
    }
    size_t k = i % CombosBytes(c);
    *d = (int)(k >> (c == TRIPLES ? 16 : 8)) & 255;
    *s = (int)(k >> (c == TRIPLES ? 8 : 0)) & 255;
    *m = (int)k & 255;
}

struct Setup {
    Shape shape;
    int H;
    Bytes abScreen;
    RefLayer l;
};

Setup Build(RefFamily f, Combos c, const Shape& shape) {
    const size_t w3 = (size_t)shape.w * 3, W3 = (size_t)shape.W * 3;
    const int H = (int)((CombosBytes(c) + w3 - 1) / w3);
    Setup st{shape, H, Bytes(W3 * H, 0x5A), RefLayer{0, 0, shape.w, H, 256, 256, 0, Bytes(w3 * H), {}}};
    const bool bAux = astRefFamily[f].eAux != AUX_NONE;
    if (bAux) st.l.abAux.resize(w3 * H);
    for (size_t i = 0; i < w3 * H; i++) {
        int d, s, m;
        Combo(c, i, &d, &s, &m);
        st.abScreen[(i / w3) * W3 + i % w3] = (uint8_t)d;
        st.l.abPixels[i] = (uint8_t)s;
        if (bAux) st.l.abAux[i] = (uint8_t)m;
    }
    return st;
}

// The first wrong byte, told as its combination; the count of wrong ones.
::testing::AssertionResult SameBytes(const Setup& st, const Bytes& abGot, const Bytes& abWant) {
    if (abGot.size() != abWant.size()) return ::testing::AssertionFailure() << "screen size changed";
    size_t iFirst = abGot.size(), n = 0;
    for (size_t i = 0; i < abGot.size(); i++) {
        if (abGot[i] != abWant[i]) {
            if (!n++) iFirst = i;
        }
    }
    if (!n) return ::testing::AssertionSuccess();
    const size_t W3 = (size_t)st.shape.W * 3, w3 = (size_t)st.shape.w * 3;
    const size_t iRow = iFirst / W3, iCol = iFirst % W3;
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << n << " bytes wrong; the first at row " << iRow << " byte " << iCol << ": got " << (int)abGot[iFirst]
      << ", want " << (int)abWant[iFirst];
    if (iCol < w3) {
        size_t i = iRow * w3 + iCol;
        r << " for d " << (int)st.abScreen[iFirst] << ", s " << (int)st.l.abPixels[i];
        if (!st.l.abAux.empty()) r << ", m " << (int)st.l.abAux[i] << ", blue " << (int)st.l.abAux[i - i % 3];
    } else {
        r << " outside the layer";
    }
    return r;
}

struct Params {
    int a, p, v;
};

// Draws every case of family f in the shape at each parameter set on every
// vector level, against one reference drawing per set.
void Check(RefFamily f, Combos c, const Shape& shape, const std::vector<Params>& aParams) {
    BlitWorld w;
    Setup st = Build(f, c, shape);
    for (const Params& pr : aParams) {
        st.l.a = pr.a;
        st.l.p = pr.p;
        st.l.v = pr.v;
        const Bytes abWant = ExpectCase(f, 0, shape.W, st.H, st.abScreen, st.l);
        for (int iLevel : BlitLevels()) {
            LevelGuard guard(iLevel);
            const Bytes abGot = DrawCase(w, f, 0, shape.W, st.H, st.abScreen, st.l);
            ASSERT_TRUE(SameBytes(st, abGot, abWant))
                << astRefFamily[f].szName << ", " << shape.szName << ", " << (iLevel ? "AVX2" : "SSE2") << ", a "
                << pr.a << ", p " << pr.p << ", v " << pr.v;
        }
    }
}

// Opacities: the ends and both sides of a half.
const int kAlphas[] = {1, 2, 127, 128, 129, 200, 254, 255};

// Progress and softness: the rule weight's sign and thresholds, odd and even
// softness, and its largest values, where r * v leaves 16 bits.
const Params kRuleSteps[] = {
    {0, 1, 0},     {0, 128, 0},   {0, 255, 1}, {0, 64, 2},    {0, 200, 3},
    {0, 129, 127}, {0, 128, 128}, {0, 2, 255}, {0, 255, 256}, {0, 256, 256},
};

std::vector<Params> Opaque() { return {{256, 256, 0}}; }

std::vector<Params> Alphas(const int* pa, size_t n) {
    std::vector<Params> a;
    for (size_t i = 0; i < n; i++) a.push_back({pa[i], 256, 0});
    return a;
}

std::vector<Params> EveryAlpha() {
    std::vector<Params> a;
    for (int i = 1; i <= 255; i++) a.push_back({i, 256, 0});
    return a;
}

// The rule steps, each at an opacity of its own when the family has one.
std::vector<Params> RuleSteps(bool bOpaque) {
    std::vector<Params> a;
    size_t k = 0;
    for (Params pr : kRuleSteps) {
        pr.a = bOpaque ? 256 : kAlphas[k++ * 3 % (sizeof(kAlphas) / sizeof(kAlphas[0]))];
        a.push_back(pr);
    }
    return a;
}

struct Plan {
    RefFamily f;
    Combos c;
    bool bFastToo;  // the family has a fast formula: the narrower shapes as well
};

const Plan kPlans[] = {
    {REF_NORMAL, PAIRS, false},          {REF_NORMAL_ALPHA, PAIRS, true},
    {REF_NORMAL_RULE, BLUE_RULE, false}, {REF_NORMAL_RULE_ALPHA, TRIPLES, false},
    {REF_NORMAL_MASK, TRIPLES, true},    {REF_NORMAL_MASK_ALPHA, TRIPLES, true},
    {REF_MULTIPLY, PAIRS, false},        {REF_MULTIPLY_ALPHA, PAIRS, false},
    {REF_MULTIPLY_RULE, TRIPLES, false}, {REF_MULTIPLY_MASK, TRIPLES, false},
    {REF_SCREEN, PAIRS, false},          {REF_SCREEN_ALPHA, PAIRS, false},
    {REF_SCREEN_RULE, TRIPLES, false},   {REF_SCREEN_MASK, TRIPLES, false},
    {REF_TEXT_NORMAL, TRIPLES, true},    {REF_TEXT_NORMAL_ALPHA, TRIPLES, true},
    {REF_TEXT_MULTIPLY, TRIPLES, false}, {REF_TEXT_SCREEN, TRIPLES, false},
};

void PrintTo(const Plan& p, std::ostream* os) { *os << astRefFamily[p.f].szName; }

class BlitEveryCombination : public ::testing::TestWithParam<Plan> {};

TEST_P(BlitEveryCombination, MatchesTheReference) {
    const Plan& plan = GetParam();
    const RefFamilyInfo& fi = astRefFamily[plan.f];
    std::vector<Params> aParams;
    if (fi.eAux == AUX_RULE) {
        aParams = RuleSteps(fi.iOpaque);
    } else if (fi.iOpaque) {
        aParams = Opaque();
    } else if (plan.c == PAIRS) {
        aParams = EveryAlpha();
    } else {
        aParams = Alphas(kAlphas, sizeof(kAlphas) / sizeof(kAlphas[0]));
    }
    std::vector<Shape> aShapes = {kWide, kShort};
    if (plan.bFastToo) {
        aShapes.push_back(kNarrower);
        aShapes.push_back(kShortFast);
    }
    for (const Shape& shape : aShapes) {
        Check(plan.f, plan.c, shape, aParams);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Family, BlitEveryCombination, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<Plan>& i) {
                             return std::string(astRefFamily[i.param.f].szName);
                         });

}  // namespace
