/*
 * Sets up one case and draws it twice over: DrawCase through the engine's routine table,
 * ExpectCase through the reference formulas on a copy of the same screen. Both return screen bytes
 * in the same layout, ready to be compared. DrawCase also checks that its sources are left
 * unchanged.
 */
#include "blit_case.h"

#include <gtest/gtest.h>

#include "blit/blit.h"

Bytes DrawCase(BlitWorld& w, RefFamily f, int iClip, int W, int H, const Bytes& abScreen, const RefLayer& l) {
    const RefFamilyInfo& fi = astRefFamily[f];
    w.Clear();
    w.Screen(W, H, abScreen);
    int32_t id = w.Add(1, 1, l.iX, l.iY, l.iWidth, l.iHeight, l.abPixels);
    LAYER* pl = w.Layer(id);
    pl->cBlend = (uint8_t)fi.iBlend;
    pl->cKind = fi.iText ? LAYER_TEXT : LAYER_PICTURE;
    pl->sAlpha = (int16_t)l.a;
    pl->sRuleProgress = (int16_t)l.p;
    pl->sRuleSoft = (int16_t)l.v;
    int32_t idAux = -1;
    if (fi.eAux == AUX_MASK) {
        idAux = w.Add(2, 1, 0, 0, l.iWidth, l.iHeight, l.abAux);
        pl->sMaskGroup = 2;
        pl->sMaskIndex = 1;
    } else if (fi.eAux == AUX_RULE) {
        idAux = w.Add(3, 1, 0, 0, l.iWidth, l.iHeight, l.abAux);
        pl->sRuleGroup = 3;
        pl->sRuleIndex = 1;
    } else if (fi.eAux == AUX_TEXT) {
        w.SetTextMask(id, l.iWidth, l.iHeight, l.abAux);
    }
    // The clip member is taken from the caller and not worked out from the layer's position, so
    // the two have to agree.
    BltRoutineAt(RefEntry(f, iClip))(id);
    EXPECT_EQ(w.LayerBytes(id), l.abPixels) << "the layer's own pixels changed";
    if (idAux >= 0) {
        EXPECT_EQ(w.LayerBytes(idAux), l.abAux) << "the mask or rule layer changed";
    }
    // The text mask has no layer id of its own, so it is compared through the layer's pointer.
    if (fi.eAux == AUX_TEXT) {
        EXPECT_EQ(Bytes(pl->pbLayerMask, pl->pbLayerMask + l.abAux.size()), l.abAux) << "the text mask changed";
    }
    return w.ScreenBytes();
}

Bytes ExpectCase(RefFamily f, int iClip, int W, int H, const Bytes& abScreen, const RefLayer& l) {
    Bytes ab = abScreen;
    RefDraw(f, iClip, W, H, l, ab);
    return ab;
}

std::vector<int> BlitLevels() {
    std::vector<int> ai = {BLT_VEC_SSE2};
    if (__builtin_cpu_supports("avx2")) ai.push_back(BLT_VEC_AVX2);
    return ai;
}

LevelGuard::LevelGuard(int iLevel) { EXPECT_EQ(BltSetVectorLevel(iLevel), iLevel); }
// Sets the best level, not the one before, so guards do not nest.
LevelGuard::~LevelGuard() { BltSetVectorLevel(BLT_VEC_AVX2); }
