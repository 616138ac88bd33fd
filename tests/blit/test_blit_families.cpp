// Every blit family against the scalar reference: hand-computed bytes for the
// cases that matter (the fast paths' differences by one among them), then
// random small layers for every family and clip code, on each vector level.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "blit/blit.h"
#include "blit_case.h"

namespace {

// A layer of uniform bytes s over a screen of uniform bytes d, its mask, rule
// image or text mask all m; every visible screen byte must become `expect`
// and every other keep d.
struct HandCase {
    RefFamily f;
    // iX and iY count from the top left corner of the screen, although the buffers are stored
    // bottom-up.
    int W, H, iX, iY, iWidth, iHeight;
    // Opacity, rule progress and softness; a is 256 in the rows of the opaque families.
    int a, p, v;
    int d, s, m;
    int iExpect;
    const char* szWhy;
};

// Several rows repeat the same bytes in another shape, so that only the choice of formula can
// change the result. With d 2, s 1 and a 128, the per-byte formula adds A(128, -1) = 0 and gives
// 2, while the fast one truncates each product by itself, 2 + 0 - 1 = 1. The rule rows sit on both
// sides of a threshold: at p 200, v 2 the base is 144, so rule 112 gives t 256 and copies s, but
// rule 111 gives t 255 and leaves 200 - (51000 >> 8) = 1.
const HandCase astHand[] = {
    // Translucent plain: the fast formula only for a full-screen layer of a
    // width divisible by 4.
    {REF_NORMAL_ALPHA, 8, 4, 1, 1, 4, 2, 128, 256, 0, 2, 1, 0, 2, "per byte: 2 + A(128, -1) = 2"},
    {REF_NORMAL_ALPHA, 8, 4, 0, 0, 8, 4, 128, 256, 0, 2, 1, 0, 1, "fast: 2 + 0 - 1"},
    {REF_NORMAL_ALPHA, 6, 2, 0, 0, 6, 2, 128, 256, 0, 2, 1, 0, 2, "full screen, width 6: per byte"},
    {REF_NORMAL_ALPHA, 8, 4, 0, 0, 7, 4, 128, 256, 0, 2, 1, 0, 2, "one pixel narrower: per byte"},
    {REF_NORMAL_ALPHA, 8, 4, 1, 1, 4, 2, 128, 256, 0, 1, 3, 0, 2, "s 3 over d 1, per byte"},
    {REF_NORMAL_ALPHA, 8, 4, 0, 0, 8, 4, 128, 256, 0, 1, 3, 0, 2, "s 3 over d 1, fast"},
    {REF_NORMAL_ALPHA, 8, 4, 1, 1, 4, 2, 255, 256, 0, 0, 255, 0, 254, "a 255 never reaches s"},
    // Through a mask: fast when unclipped and as wide as the screen or of a
    // width divisible by 4.
    {REF_NORMAL_MASK, 8, 2, 0, 0, 3, 2, 256, 256, 0, 10, 200, 0, 200, "mask 0 shows the layer, per byte"},
    {REF_NORMAL_MASK, 8, 2, 0, 0, 4, 2, 256, 256, 0, 10, 200, 0, 200, "mask 0 shows the layer, fast"},
    {REF_NORMAL_MASK, 8, 2, 0, 0, 3, 2, 256, 256, 0, 10, 200, 255, 10, "mask 255 keeps the screen, per byte"},
    {REF_NORMAL_MASK, 8, 2, 0, 0, 4, 2, 256, 256, 0, 10, 200, 255, 10, "mask 255 keeps the screen, fast"},
    {REF_NORMAL_MASK, 8, 2, 0, 0, 3, 2, 256, 256, 0, 1, 255, 128, 127, "m 128: per byte 0 + 127"},
    {REF_NORMAL_MASK, 8, 2, 0, 0, 4, 2, 256, 256, 0, 1, 255, 128, 128, "m 128: fast (129 + 32640) >> 8"},
    {REF_NORMAL_MASK, 8, 2, -1, 0, 4, 2, 256, 256, 0, 1, 255, 128, 127, "clipped: per byte"},
    {REF_NORMAL_MASK, 8, 2, 0, 0, 3, 2, 256, 256, 0, 255, 255, 127, 255, "m 127: 127 + 128"},
    {REF_NORMAL_MASK, 5, 1, 0, 0, 5, 1, 256, 256, 0, 1, 255, 128, 128, "as wide as the screen, 15 bytes: all fast"},
    {REF_NORMAL_MASK, 5, 3, 0, 1, 5, 2, 256, 256, 0, 1, 255, 128, 128, "as wide as the screen, two rows"},
    {REF_NORMAL_MASK_ALPHA, 8, 1, 0, 0, 3, 1, 1, 256, 0, 100, 255, 0, 100, "a 1 widens m 0 to 254, per byte"},
    {REF_NORMAL_MASK_ALPHA, 8, 1, 0, 0, 4, 1, 1, 256, 0, 100, 255, 0, 101, "a 1 widens m 0 to 254, fast"},
    {REF_NORMAL_MASK_ALPHA, 8, 1, 0, 0, 3, 1, 255, 256, 0, 100, 200, 0, 200, "a 255 keeps m 0"},
    // Opaque rule transition, t = ((r v) >> 1) + b with its thresholds.
    {REF_NORMAL_RULE, 4, 2, 0, 0, 4, 2, 256, 1, 0, 100, 0, 77, 100, "v 0, p 1: unchanged"},
    {REF_NORMAL_RULE, 4, 2, 0, 0, 4, 2, 256, 128, 0, 10, 0, 77, 5, "v 0, p 128: 10 - (1280 >> 8)"},
    {REF_NORMAL_RULE, 4, 2, 0, 0, 4, 2, 256, 128, 0, 0, 11, 77, 6, "v 0, p 128: 0 - (-1408 >> 8), a floor"},
    {REF_NORMAL_RULE, 4, 2, 0, 0, 4, 2, 256, 200, 2, 200, 0, 112, 0, "v 2, p 200: rule 112 copies"},
    {REF_NORMAL_RULE, 4, 2, 0, 0, 4, 2, 256, 200, 2, 200, 0, 111, 1, "v 2, p 200: rule 111 mixes at t 255"},
    {REF_NORMAL_RULE, 4, 2, 0, 0, 4, 2, 256, 1, 2, 200, 0, 128, 200, "v 2, p 1: t = 128 - 254 <= 1"},
    // Translucent rule transition, t = r v + b clamped.
    {REF_NORMAL_RULE_ALPHA, 4, 2, 0, 0, 4, 2, 128, 100, 0, 200, 0, 9, 161, "v 0: t = p = 100"},
    {REF_NORMAL_RULE_ALPHA, 4, 2, 0, 0, 4, 2, 255, 1, 2, 200, 0, 255, 1, "v 2, p 1, r 255: t 256"},
    {REF_NORMAL_RULE_ALPHA, 4, 2, 0, 0, 4, 2, 255, 1, 2, 200, 0, 127, 200, "v 2, p 1, r 127: t 0"},
    // Multiply and screen.
    {REF_MULTIPLY, 4, 1, 0, 0, 4, 1, 256, 256, 0, 77, 255, 0, 77, "white leaves the screen"},
    {REF_MULTIPLY, 4, 1, 0, 0, 4, 1, 256, 256, 0, 77, 0, 0, 0, "black blackens it"},
    {REF_MULTIPLY, 4, 1, 0, 0, 4, 1, 256, 256, 0, 128, 128, 0, 64, "16384 / 255"},
    {REF_MULTIPLY, 4, 1, 0, 0, 4, 1, 256, 256, 0, 255, 255, 0, 255, "white on white stays 255"},
    {REF_MULTIPLY_ALPHA, 4, 1, 0, 0, 4, 1, 255, 256, 0, 128, 128, 0, 64, "a 255 as opaque"},
    {REF_MULTIPLY_ALPHA, 4, 1, 0, 0, 4, 1, 1, 256, 0, 200, 0, 0, 199, "a 1: 0 + A(255, 200)"},
    {REF_MULTIPLY_MASK, 4, 1, 0, 0, 4, 1, 256, 256, 0, 255, 255, 0, 254, "mask family divides by 256"},
    {REF_MULTIPLY_MASK, 4, 1, 0, 0, 4, 1, 256, 256, 0, 77, 0, 255, 77, "mask 255 keeps the screen"},
    {REF_MULTIPLY_RULE, 4, 1, 0, 0, 4, 1, 256, 128, 0, 200, 0, 9, 100, "v 0: t = p"},
    {REF_MULTIPLY_RULE, 4, 1, 0, 0, 4, 1, 256, 1, 2, 200, 100, 255, 78, "t 256: fully multiplied, 20000 / 255"},
    {REF_SCREEN, 4, 1, 0, 0, 4, 1, 256, 256, 0, 77, 0, 0, 77, "black leaves the screen"},
    {REF_SCREEN, 4, 1, 0, 0, 4, 1, 256, 256, 0, 77, 255, 0, 255, "white whitens it"},
    {REF_SCREEN, 4, 1, 0, 0, 4, 1, 256, 256, 0, 128, 128, 0, 192, "256 - 64"},
    {REF_SCREEN_ALPHA, 4, 1, 0, 0, 4, 1, 128, 256, 0, 0, 255, 0, 127, "0 + A(128, 255)"},
    {REF_SCREEN_MASK, 4, 1, 0, 0, 4, 1, 256, 256, 0, 0, 0, 0, 1, "black on black screens to 1"},
    {REF_SCREEN_MASK, 4, 1, 0, 0, 4, 1, 256, 256, 0, 77, 255, 255, 77, "mask 255 keeps the screen"},
    {REF_SCREEN_RULE, 4, 1, 0, 0, 4, 1, 256, 1, 2, 0, 200, 255, 200, "t 256: fully screened"},
    {REF_SCREEN_RULE, 4, 1, 0, 0, 4, 1, 256, 64, 0, 0, 200, 9, 50, "v 0: t = p = 64"},
    // Text layers through their own mask.
    {REF_TEXT_NORMAL, 8, 2, 0, 0, 3, 2, 256, 256, 0, 77, 200, 255, 77, "an empty page"},
    {REF_TEXT_NORMAL, 8, 2, 0, 0, 3, 2, 256, 256, 0, 77, 200, 0, 200, "covered bytes show the text"},
    {REF_TEXT_NORMAL, 8, 2, 0, 0, 3, 2, 256, 256, 0, 1, 255, 128, 127, "m 128, per byte"},
    {REF_TEXT_NORMAL, 5, 1, 0, 0, 5, 1, 256, 256, 0, 1, 255, 128, 128, "as wide as the screen: all fast"},
    {REF_TEXT_NORMAL_ALPHA, 8, 1, 0, 0, 3, 1, 1, 256, 0, 100, 255, 0, 100, "a 1: m' 254, per byte"},
    {REF_TEXT_NORMAL_ALPHA, 8, 1, 0, 0, 4, 1, 1, 256, 0, 100, 255, 0, 101, "a 1: m' 254, fast"},
    {REF_TEXT_NORMAL_ALPHA, 8, 1, 0, 0, 4, 1, 128, 256, 0, 77, 200, 255, 77, "an empty page"},
    {REF_TEXT_MULTIPLY, 4, 1, 0, 0, 4, 1, 256, 256, 0, 255, 255, 0, 254, "white text on white"},
    {REF_TEXT_MULTIPLY, 4, 1, 0, 0, 4, 1, 256, 256, 0, 77, 0, 255, 77, "an empty page"},
    {REF_TEXT_SCREEN, 4, 1, 0, 0, 4, 1, 256, 256, 0, 0, 0, 0, 1, "black text on black"},
    {REF_TEXT_SCREEN, 4, 1, 0, 0, 4, 1, 256, 256, 0, 77, 255, 255, 77, "an empty page"},
};

// The parameter is the vector level, 0 for SSE2 and nonzero for AVX2.
class BlitLevel : public ::testing::TestWithParam<int> {};

// Checks each row twice: byte by byte against the number worked out by hand, then as a whole
// against the scalar reference. A mistake shared by the routine and the reference would still fail
// the first check.
TEST_P(BlitLevel, HandComputedBytes) {
    // The world has to come before the guard. The first BlitWorld in the process fills the routine
    // table, which also picks a vector level, and would replace the one under test if it were
    // built second.
    BlitWorld w;
    LevelGuard guard(GetParam());
    for (const HandCase& c : astHand) {
        RefLayer l{c.iX, c.iY, c.iWidth, c.iHeight, c.a, c.p, c.v, Fill(c.iWidth, c.iHeight, c.s), {}};
        if (astRefFamily[c.f].eAux != AUX_NONE) l.abAux = Fill(c.iWidth, c.iHeight, c.m);
        // The clip code follows from the layer's place, so each row reaches the member that fits
        // it; the layer at x -1 gets the left-clipping one.
        int iClip = RefClipCode(l, c.W, c.H);
        Bytes ab = DrawCase(w, c.f, iClip, c.W, c.H, Fill(c.W, c.H, c.d), l);
        // Visible: the layer's rectangle cut to the screen.
        for (int sy = 0; sy < c.H; sy++) {
            for (int sx = 0; sx < c.W; sx++) {
                bool bIn = sx >= c.iX && sx < c.iX + c.iWidth && sy >= c.iY && sy < c.iY + c.iHeight;
                // Row sy counts from the top but the buffer starts with the bottom row. On an 8 x
                // 4 screen the pixel (1, 1) is at ((4 - 1 - 1) * 8 + 1) * 3 = 51.
                size_t o = ((size_t)(c.H - 1 - sy) * c.W + sx) * 3;
                for (int k = 0; k < 3; k++) {
                    // Bytes outside the layer are compared with d, so a write past the rectangle
                    // fails as well.
                    ASSERT_EQ(ab[o + k], bIn ? c.iExpect : c.d)
                        << astRefFamily[c.f].szName << ": " << c.szWhy << " at (" << sx << ", " << sy << ")";
                }
            }
        }
        // The reference agrees, so the random tests below stand on the same
        // formulas.
        ASSERT_EQ(ab, ExpectCase(c.f, iClip, c.W, c.H, Fill(c.W, c.H, c.d), l)) << c.szWhy;
    }
}

// The opaque rule family reads the rule pixel's blue byte alone.
TEST_P(BlitLevel, OpaqueRuleReadsBlueOnly) {
    BlitWorld w;
    LevelGuard guard(GetParam());
    std::mt19937 rng(7);
    const int W = 20, H = 3;
    Bytes abScreen(W * H * 3), abLayer(W * H * 3), abRule(W * H * 3), abBlue(W * H * 3);
    for (size_t i = 0; i < abScreen.size(); i++) {
        abScreen[i] = (uint8_t)rng();
        abLayer[i] = (uint8_t)rng();
        abRule[i] = (uint8_t)rng();
    }
    // Pixels are stored as BGR, so byte i of each group of three is the blue one. Copying it over
    // green and red gives a rule image that differs from abRule only in bytes the routine must
    // ignore.
    for (size_t i = 0; i < abRule.size(); i += 3) abBlue[i] = abBlue[i + 1] = abBlue[i + 2] = abRule[i];
    RefLayer l{0, 0, W, H, 256, 100, 3, abLayer, abRule};
    Bytes abMixed = DrawCase(w, REF_NORMAL_RULE, 0, W, H, abScreen, l);
    l.abAux = abBlue;
    EXPECT_EQ(abMixed, DrawCase(w, REF_NORMAL_RULE, 0, W, H, abScreen, l));
    // Without this, a routine that drew nothing would pass, since both results would equal the
    // untouched screen.
    EXPECT_NE(abMixed, abScreen);
}

INSTANTIATE_TEST_SUITE_P(Vector, BlitLevel, ::testing::ValuesIn(BlitLevels()),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Avx2" : "Sse2"; });

// Random layers: a value is 0 or 255 an eighth of the time each, so that the
// ends of every range come up.
int RandomByte(std::mt19937& rng) {
    // The other six eighths cover the full range, so 0 and 255 come up slightly more often than an
    // eighth each.
    int k = (int)(rng() % 8);
    return k == 0 ? 0 : (k == 1 ? 255 : (int)(rng() % 256));
}

// Both ends are included, and lo must not exceed hi: with hi = lo - 1 the remainder would be taken
// by 0. The standard fixes the mt19937 sequence but not the results of
// std::uniform_int_distribution, so a plain remainder gives the same cases with every library.
int Uniform(std::mt19937& rng, int lo, int hi) { return lo + (int)(rng() % (unsigned)(hi - lo + 1)); }

// One axis of a layer whose crossing of the low and high screen edge is as
// asked: start and length on a screen of size n.
void RandomAxis(std::mt19937& rng, bool bLow, bool bHigh, int n, int& iPos, int& iLen) {
    // Inside both edges, a quarter of the layers fill the axis and, from n 4 up, a quarter have a
    // length divisible by 4, the shapes for which some families switch to their fast formula. The
    // rest may have length 0.
    if (!bLow && !bHigh) {
        int k = Uniform(rng, 0, 3);
        iLen = k == 0 ? n : (k == 1 && n >= 4 ? 4 * Uniform(rng, 1, n / 4) : Uniform(rng, 0, n));
        iPos = Uniform(rng, 0, n - iLen);
    } else if (bLow && !bHigh) {
        iLen = Uniform(rng, 1, n + 3);
        // The end iPos + iLen stays within 0 to n, so the high edge is not crossed, and an end of
        // 0 leaves nothing visible. For n 4 and iLen 7 the start lies between -7 and -3; a start
        // of -1 would end at 6, past the edge.
        iPos = Uniform(rng, -iLen, (n - iLen < -1) ? n - iLen : -1);
    } else if (!bLow && bHigh) {
        iPos = Uniform(rng, 0, n - 1);
        // The end falls 1 to 4 past n. One that merely touched n would not count as crossing the
        // high edge.
        iLen = Uniform(rng, n - iPos + 1, n - iPos + 4);
    } else {
        iPos = Uniform(rng, -3, -1);
        // Starts before 0 and ends 1 to 3 past n, so the layer covers the whole axis.
        iLen = Uniform(rng, n - iPos + 1, n - iPos + 3);
    }
}

struct FamilyLevel {
    RefFamily f;
    int iLevel;
};

void PrintTo(const FamilyLevel& p, std::ostream* os) {
    *os << astRefFamily[p.f].szName << (p.iLevel ? " AVX2" : " SSE2");
}

class BlitFamily : public ::testing::TestWithParam<FamilyLevel> {};

// Draws 40 random layers for each of the 16 clip codes and compares the whole screen with the
// reference, so stray writes outside the layer count as errors too.
TEST_P(BlitFamily, MatchesTheReferenceForEveryClipCode) {
    const RefFamily f = GetParam().f;
    const RefFamilyInfo& fi = astRefFamily[f];
    BlitWorld w;
    LevelGuard guard(GetParam().iLevel);
    for (int iClip = 0; iClip < 16; iClip++) {
        // The seed depends on the family and clip code but not on the level, so every level draws
        // the same cases. 16 * 15 is below 1000, so no two pairs share a seed. Adding or
        // reordering a random call below changes all the cases that follow it.
        std::mt19937 rng(1000u * f + 16u * iClip + 1);
        for (int n = 0; n < 40; n++) {
            // About half the screens have a width divisible by 4, which the fast formula of the
            // plain translucent family needs.
            int W = Uniform(rng, 0, 1) ? 4 * Uniform(rng, 1, 12) : Uniform(rng, 1, 50);
            int H = Uniform(rng, 1, 6);
            RefLayer l{};
            RandomAxis(rng, iClip & CLIP_LEFT, iClip & CLIP_RIGHT, W, l.iX, l.iWidth);
            RandomAxis(rng, iClip & CLIP_TOP, iClip & CLIP_BOTTOM, H, l.iY, l.iHeight);
            // Checks the generator itself: a layer with another clip code would test the wrong
            // member.
            ASSERT_EQ(RefClipCode(l, W, H), iClip);
            // Opacity is forced to 255 at n 0, 10, 20 and 30 and to 1 at n 5, 15, 25 and 35, as
            // random values would seldom reach the ends.
            l.a = fi.iOpaque ? 256 : (n % 5 == 0 ? (n % 10 ? 1 : 255) : Uniform(rng, 1, 255));
            // Progress is treated alike, with 255 at n 0, 14 and 28 and 1 at n 7, 21 and 35.
            l.p = n % 7 == 0 ? (n % 14 ? 1 : 255) : Uniform(rng, 1, 255);
            static const int aiSoft[] = {0, 1, 2, 3, 128, 255, 256};
            // Odd cases step through the listed softness values, so n 1 takes 0, n 3 takes 1 and n
            // 13 takes 256; even ones take a random value.
            l.v = n % 2 ? aiSoft[n / 2 % 7] : Uniform(rng, 0, 256);
            // This is 0 when either side of the layer is 0, and the pixel and mask buffers then
            // stay empty.
            size_t iBytes = (size_t)l.iWidth * l.iHeight * 3;
            for (size_t i = 0; i < iBytes; i++) l.abPixels.push_back((uint8_t)RandomByte(rng));
            if (fi.eAux != AUX_NONE)
                for (size_t i = 0; i < iBytes; i++) l.abAux.push_back((uint8_t)RandomByte(rng));
            Bytes abScreen((size_t)W * H * 3);
            for (uint8_t& b : abScreen) b = (uint8_t)RandomByte(rng);

            Bytes abGot = DrawCase(w, f, iClip, W, H, abScreen, l);
            Bytes abWant = ExpectCase(f, iClip, W, H, abScreen, l);
            // The message holds the full geometry and parameters, enough to rebuild a failing case
            // as a row of astHand with the bytes filled in.
            ASSERT_EQ(abGot, abWant) << fi.szName << " clip " << iClip << " case " << n << ": screen " << W << "x" << H
                                     << ", layer (" << l.iX << ", " << l.iY << ") " << l.iWidth << "x" << l.iHeight
                                     << ", a " << l.a << ", p " << l.p << ", v " << l.v;
        }
    }
}

std::vector<FamilyLevel> FamilyBlitLevels() {
    std::vector<FamilyLevel> a;
    for (int iLevel : BlitLevels())
        for (int f = 0; f < REF_FAMILY_COUNT; f++) a.push_back({(RefFamily)f, iLevel});
    return a;
}

INSTANTIATE_TEST_SUITE_P(Vector, BlitFamily, ::testing::ValuesIn(FamilyBlitLevels()),
                         [](const ::testing::TestParamInfo<FamilyLevel>& i) {
                             // GoogleTest needs a unique name for each parameter, made of letters,
                             // digits and underscores. The level suffix keeps the runs of one
                             // family apart.
                             return std::string(astRefFamily[i.param.f].szName) + (i.param.iLevel ? "_Avx2" : "_Sse2");
                         });

// Masks of long runs: closed (255) and open (0) runs pass whole vector steps
// over or copy them, so every step that is closed or open but for one byte
// (254 or 1, at each place in the step) must still be mixed, and runs of
// every length must start and end anywhere in a step.
Bytes RunMask(std::mt19937& rng, size_t n) {
    Bytes ab;
    for (int k = 0; k < 64 && ab.size() < n; k++) {
        for (int b : {255, 0}) {
            Bytes run(64, (uint8_t)b);
            run[k] = (uint8_t)(b ? 254 : 1);
            ab.insert(ab.end(), run.begin(), run.end());
        }
    }
    while (ab.size() < n) {
        int k = Uniform(rng, 0, 3);
        int b = k == 0 ? 255 : (k == 1 ? 0 : RandomByte(rng));
        ab.insert(ab.end(), (size_t)Uniform(rng, 1, k < 2 ? 150 : 3), (uint8_t)b);
    }
    ab.resize(n);
    return ab;
}

class BlitMaskRuns : public ::testing::TestWithParam<FamilyLevel> {};

TEST_P(BlitMaskRuns, MatchTheReference) {
    const RefFamily f = GetParam().f;
    const RefFamilyInfo& fi = astRefFamily[f];
    BlitWorld w;
    LevelGuard guard(GetParam().iLevel);
    // As wide as the screen (one run), narrower by a pixel, by four, and
    // clipped at the left.
    struct {
        int W, x, w;
    } aShapes[] = {{200, 0, 200}, {200, 0, 199}, {200, 2, 196}, {200, -1, 150}};
    const int H = 12;
    std::mt19937 rng(31u * f + 7);
    for (const auto& sh : aShapes) {
        for (int a : {256, 255, 160, 1}) {
            if (fi.iOpaque && a != 256) continue;
            RefLayer l{sh.x, 0, sh.w, H, a, 256, 0, {}, {}};
            const size_t iBytes = (size_t)sh.w * H * 3;
            for (size_t i = 0; i < iBytes; i++) l.abPixels.push_back((uint8_t)RandomByte(rng));
            l.abAux = RunMask(rng, iBytes);
            Bytes abScreen((size_t)sh.W * H * 3);
            for (uint8_t& b : abScreen) b = (uint8_t)RandomByte(rng);
            const int iClip = RefClipCode(l, sh.W, H);
            ASSERT_EQ(DrawCase(w, f, iClip, sh.W, H, abScreen, l), ExpectCase(f, iClip, sh.W, H, abScreen, l))
                << fi.szName << ": layer x " << sh.x << ", " << sh.w << " of " << sh.W << ", a " << a;
        }
    }
}

std::vector<FamilyLevel> MaskFamilyLevels() {
    std::vector<FamilyLevel> a;
    for (const FamilyLevel& fl : FamilyBlitLevels()) {
        RefAux e = astRefFamily[fl.f].eAux;
        if (e == AUX_MASK || e == AUX_TEXT) a.push_back(fl);
    }
    return a;
}

INSTANTIATE_TEST_SUITE_P(Vector, BlitMaskRuns, ::testing::ValuesIn(MaskFamilyLevels()),
                         [](const ::testing::TestParamInfo<FamilyLevel>& i) {
                             return std::string(astRefFamily[i.param.f].szName) + (i.param.iLevel ? "_Avx2" : "_Sse2");
                         });

}  // namespace
