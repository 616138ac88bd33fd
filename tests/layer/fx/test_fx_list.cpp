// The effect list on a layer: entries in order, effects building on what
// earlier commands left, the types without an effect, and layers the effects
// leave alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "fx_fixture.h"
#include "layer/layer.h"
#include "layer/layer_cmd.h"

namespace {

class FxListTest : public ::testing::Test {
protected:
    void SetUp() override {
        LayerInitStore();
        LayerFxInitPerm();
        iFxCount = 0;
    }
    void TearDown() override { LayerFreeAll(); }

    // A layer of w x h in id 0 with the given pixels.
    void Make(int w, int h, const Bytes& ab) {
        apLayer[0] = (LAYER*)malloc(sizeof(LAYER));
        LayerInitRecord(apLayer[0]);
        apLayer[0]->iWidth = w;
        apLayer[0]->iHeight = h;
        apbLayerPixels[0] = (uint8_t*)malloc(ab.size() ? ab.size() : 1);
        memcpy(apbLayerPixels[0], ab.data(), ab.size());
        aaiLayerCell[1][1] = 0;
        aiGroupLayerCount[1] = 1;
    }
    void Add(int iType, int32_t v, int32_t iMode = 0) {
        aiFxType[iFxCount] = iType;
        aaiFxParam[iFxCount][0] = v;
        aaiFxParam[iFxCount][1] = iMode;
        iFxCount++;
    }
    Bytes Pix(int w, int h) const { return Bytes(apbLayerPixels[0], apbLayerPixels[0] + (size_t)w * h * 3); }
};

TEST_F(FxListTest, EntriesRunInListOrder) {
    const Bytes ab = Pixels({{100, 100, 100}, {200, 200, 200}});
    // Brighter, then threshold: both white; threshold first, then brighter.
    Make(2, 1, ab);
    Add(FX_BRIGHTNESS, 228);
    Add(FX_THRESHOLD, 190);
    LayerApplyEffects(0);
    EXPECT_EQ(Pix(2, 1), Pixels({{255, 255, 255}, {255, 255, 255}}));
    memcpy(apbLayerPixels[0], ab.data(), ab.size());
    iFxCount = 0;
    Add(FX_THRESHOLD, 190);
    Add(FX_BRIGHTNESS, 228);
    LayerApplyEffects(0);
    EXPECT_EQ(Pix(2, 1), Pixels({{100, 100, 100}, {255, 255, 255}}));
}

TEST_F(FxListTest, EffectsBuildOnEarlierCommands) {
    const Bytes ab = Varied(3, 2);
    Make(3, 2, ab);
    Add(FX_BRIGHTNESS, 138);
    LayerApplyEffects(0);
    LayerApplyEffects(0);
    EXPECT_EQ(Pix(3, 2), Fx(Fx(ab, 3, 2, FX_BRIGHTNESS, 138), 3, 2, FX_BRIGHTNESS, 138));
}

TEST_F(FxListTest, TypesWithoutAnEffectAndEmptyLists) {
    const Bytes ab = Varied(5, 3);
    Make(5, 3, ab);
    LayerApplyEffects(0);
    for (int iType : {0, 1, 6, 9, 10, 12, 14, 15, 17, -1}) Add(iType, 100, iType == 14 || iType == 15);
    // A sub-mode the mosaic and scatter do not know.
    Add(FX_MOSAIC, 4, 1);
    Add(FX_SCATTER, 4, 1);
    LayerApplyEffects(0);
    EXPECT_EQ(Pix(5, 3), ab);
}

TEST_F(FxListTest, LayersTheEffectsLeaveAlone) {
    Add(FX_NEGATIVE, 1);
    Add(FX_VFLIP, 1);
    // No record, no pixels, ids outside the table.
    LayerApplyEffects(0);
    LayerApplyEffects(-1);
    LayerApplyEffects(LAYER_IDS);
    // A record without pixels.
    apLayer[5] = (LAYER*)malloc(sizeof(LAYER));
    LayerInitRecord(apLayer[5]);
    apLayer[5]->iWidth = 4;
    apLayer[5]->iHeight = 4;
    LayerApplyEffects(5);
    // Zero and negative sizes, whatever the buffer.
    for (auto s : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-3, 2}, std::pair{2, -3}}) {
        Make(1, 1, Pixels({{1, 2, 3}}));
        apLayer[0]->iWidth = s.first;
        apLayer[0]->iHeight = s.second;
        LayerApplyEffects(0);
        EXPECT_EQ(Pix(1, 1), Pixels({{1, 2, 3}}));
        LayerFreeAll();
        LayerInitStore();
    }
    // A list count outside its table runs at most the table.
    Make(1, 1, Pixels({{1, 2, 3}}));
    iFxCount = -5;
    LayerApplyEffects(0);
    EXPECT_EQ(Pix(1, 1), Pixels({{1, 2, 3}}));
}

TEST_F(FxListTest, TheNamedEntryPointsReadTheirEntry) {
    const Bytes ab = Pixels({{200, 100, 30}, {10, 20, 30}, {40, 50, 60}, {70, 80, 90}});
    Make(2, 2, ab);
    Add(FX_NEGATIVE, 1);      // entry 0: not run by the calls below
    Add(FX_SATURATION, 0);    // entry 1
    Add(FX_COLORBALANCE, 0);  // entry 2
    LayerFxSaturation(0, 1);
    LayerFxColorBalance(0, 2);
    EXPECT_EQ(Pix(2, 2), Bytes(12, 0));
    LayerFxMosaic(0, 7);     // entries past the list hold zeros: nothing
    LayerFxScatter(0, 200);  // outside the table
    EXPECT_EQ(Pix(2, 2), Bytes(12, 0));
}

}  // namespace
