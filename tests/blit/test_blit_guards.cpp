// What the routines do when the caller's promises do not hold: a missing or
// mis-sized mask, rule image or text mask, a member whose clip code does not
// fit the layer, no screen layer, values out of range. Nothing is written
// outside the buffers and, where the layer cannot be drawn, nothing at all.
#include <gtest/gtest.h>

#include <random>

#include "base/config.h"
#include "blit/blit.h"
#include "blit_case.h"

namespace {

Bytes Pattern(size_t n, unsigned iSeed) {
    std::mt19937 rng(iSeed);
    Bytes ab(n);
    for (uint8_t& b : ab) b = (uint8_t)rng();
    return ab;
}

RefLayer PatternLayer(int iX, int iY, int iWidth, int iHeight, int a) {
    size_t n = (size_t)iWidth * iHeight * 3;
    return RefLayer{iX, iY, iWidth, iHeight, a, 100, 3, Pattern(n, 11), Pattern(n, 12)};
}

// Every family with a buffer beside the layer, with that buffer absent or one
// pixel wider or taller than the layer.
TEST(BlitGuards, MissingOrMisSizedBuffersDrawNothing) {
    BlitWorld w;
    const int W = 16, H = 6;
    const Bytes abScreen = Pattern(W * H * 3, 1);
    for (int f = 0; f < REF_FAMILY_COUNT; f++) {
        const RefFamilyInfo& fi = astRefFamily[f];
        if (fi.eAux == AUX_NONE) continue;
        RefLayer l = PatternLayer(2, 1, 8, 4, fi.iOpaque ? 256 : 128);
        for (int iFault = 0; iFault < 3; iFault++) {
            w.Clear();
            w.Screen(W, H, abScreen);
            int32_t id = w.Add(1, 1, l.iX, l.iY, l.iWidth, l.iHeight, l.abPixels);
            LAYER* pl = w.Layer(id);
            pl->cBlend = (uint8_t)fi.iBlend;
            pl->cKind = fi.iText ? LAYER_TEXT : LAYER_PICTURE;
            pl->sAlpha = (int16_t)l.a;
            pl->sRuleProgress = 100;
            int iAuxW = l.iWidth + (iFault == 1), iAuxH = l.iHeight + (iFault == 2);
            Bytes abAux = Pattern((size_t)iAuxW * iAuxH * 3, 5);
            if (fi.eAux == AUX_TEXT) {
                if (iFault) w.SetTextMask(id, iAuxW, iAuxH, abAux);
            } else {
                if (iFault) w.Add(2, 7, 0, 0, iAuxW, iAuxH, abAux);
                (fi.eAux == AUX_MASK ? pl->sMaskGroup : pl->sRuleGroup) = 2;
                (fi.eAux == AUX_MASK ? pl->sMaskIndex : pl->sRuleIndex) = 7;
            }
            BltRoutineAt(RefEntry((RefFamily)f, 0))(id);
            EXPECT_EQ(w.ScreenBytes(), abScreen) << fi.szName << " fault " << iFault;
        }
    }
}

// A text mask of the right size but no buffer behind it.
TEST(BlitGuards, TextMaskWithoutBufferDrawsNothing) {
    BlitWorld w;
    const Bytes abScreen = Pattern(8 * 4 * 3, 2);
    w.Screen(8, 4, abScreen);
    int32_t id = w.Add(1, 1, 0, 0, 8, 4, Pattern(8 * 4 * 3, 3));
    w.Layer(id)->cKind = LAYER_TEXT;
    w.Layer(id)->iMaskWidth = 8;
    w.Layer(id)->iMaskHeight = 4;
    for (int f = REF_TEXT_NORMAL; f <= REF_TEXT_SCREEN; f++) BltRoutineAt(RefEntry((RefFamily)f, 0))(id);
    EXPECT_EQ(w.ScreenBytes(), abScreen);
}

// A member that clips fewer edges than the layer crosses, or clips an edge the
// layer does not reach, draws nothing rather than writing outside the screen
// or reading outside the layer.
TEST(BlitGuards, MemberOfAnotherClipCodeDrawsNothing) {
    BlitWorld w;
    const int W = 12, H = 5;
    const Bytes abScreen = Pattern(W * H * 3, 4);
    for (int f = 0; f < REF_FAMILY_COUNT; f++) {
        const RefFamilyInfo& fi = astRefFamily[f];
        int a = fi.iOpaque ? 256 : 128;
        RefLayer big = PatternLayer(-2, -1, W + 5, H + 3, a);  // clip code 15
        RefLayer small = PatternLayer(1, 1, W - 3, H - 2, a);  // clip code 0
        for (int iClip = 0; iClip < 15; iClip++)
            EXPECT_EQ(DrawCase(w, (RefFamily)f, iClip, W, H, abScreen, big), abScreen) << fi.szName << " " << iClip;
        for (int iClip = 1; iClip < 16; iClip++)
            EXPECT_EQ(DrawCase(w, (RefFamily)f, iClip, W, H, abScreen, small), abScreen) << fi.szName << " " << iClip;
    }
}

// The right or bottom edge at 0, or a layer of width or height 0, reaches its
// member and writes nothing, on the fast paths too.
TEST(BlitGuards, EmptyVisiblePartsWriteNothing) {
    BlitWorld w;
    const int W = 8, H = 4;
    const Bytes abScreen = Pattern(W * H * 3, 6);
    for (int f = 0; f < REF_FAMILY_COUNT; f++) {
        int a = astRefFamily[f].iOpaque ? 256 : 128;
        const RefLayer cases[] = {PatternLayer(-5, 0, 5, 4, a), PatternLayer(0, -3, 8, 3, a),
                                  PatternLayer(0, 0, 0, 4, a), PatternLayer(0, 0, 8, 0, a)};
        for (const RefLayer& l : cases) {
            int iClip = RefClipCode(l, W, H);
            EXPECT_EQ(DrawCase(w, (RefFamily)f, iClip, W, H, abScreen, l), abScreen)
                << astRefFamily[f].szName << " " << l.iX << "," << l.iY << " " << l.iWidth << "x" << l.iHeight;
        }
    }
}

TEST(BlitGuards, NoScreenLayerOfTheGameSizeDrawsNothing) {
    BlitWorld w;
    const Bytes abScreen = Pattern(8 * 4 * 3, 7);
    w.Screen(8, 4, abScreen);
    int32_t id = w.Add(1, 1, 0, 0, 4, 2, Pattern(4 * 2 * 3, 8));
    iScreenWidth = 9;  // the screen layer is 8 wide
    BltRoutineAt(RefEntry(REF_NORMAL, 0))(id);
    iScreenWidth = 8;
    EXPECT_EQ(w.ScreenBytes(), abScreen);
    aaiLayerCell[0][0] = -1;
    BltRoutineAt(RefEntry(REF_NORMAL, 0))(id);
    aaiLayerCell[0][0] = 0;
    EXPECT_EQ(w.ScreenBytes(), abScreen);
    for (int32_t idBad : {-1, LAYER_IDS, 500}) BltRoutineAt(RefEntry(REF_NORMAL_ALPHA, 0))(idBad);
    EXPECT_EQ(w.ScreenBytes(), abScreen);
}

// Opacity, progress and softness written out of range are clamped before any
// table row is formed: 1000 draws as 256, -100 as 0.
TEST(BlitGuards, OutOfRangeValuesAreClamped) {
    BlitWorld w;
    const int W = 8, H = 4;
    const Bytes abScreen = Pattern(W * H * 3, 9);
    struct Case {
        RefFamily f;
        int a, p, v;     // as written into the record
        int ca, cp, cv;  // as drawn
    } const cases[] = {
        {REF_NORMAL_ALPHA, 1000, 256, 0, 256, 256, 0},      {REF_NORMAL_ALPHA, -100, 256, 0, 0, 256, 0},
        {REF_NORMAL_MASK_ALPHA, -100, 256, 0, 0, 256, 0},   {REF_MULTIPLY_ALPHA, 999, 256, 0, 256, 256, 0},
        {REF_SCREEN_ALPHA, -7, 256, 0, 0, 256, 0},          {REF_NORMAL_RULE, 256, 300, -7, 256, 256, 0},
        {REF_NORMAL_RULE_ALPHA, 128, -5, 999, 128, 0, 256}, {REF_MULTIPLY_RULE, 256, 700, 300, 256, 256, 256},
        {REF_SCREEN_RULE, 256, 1, -300, 256, 1, 0},         {REF_TEXT_NORMAL_ALPHA, 4000, 256, 0, 256, 256, 0},
    };
    for (const Case& c : cases) {
        RefLayer l = PatternLayer(1, 1, 5, 2, c.a);
        l.p = c.p;
        l.v = c.v;
        Bytes abGot = DrawCase(w, c.f, 0, W, H, abScreen, l);
        l.a = c.ca;
        l.p = c.cp;
        l.v = c.cv;
        EXPECT_EQ(abGot, ExpectCase(c.f, 0, W, H, abScreen, l)) << astRefFamily[c.f].szName << " a " << c.a;
    }
}

}  // namespace
