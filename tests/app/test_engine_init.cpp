// The engine set-up and the game reset put what they own to its power-on state.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "base/config.h"
#include "base/frame_clock.h"
#include "layer/layer.h"
#include "layer/layer_cmd.h"
#include "screens/screens.h"
#include "script/script_load.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "text/text.h"

// Fills globals with stray values, runs SysInitEngine or SysResetGame, and expects them back at
// their start values. SetUp picks a 64 x 48 screen after the state reset, and 64 is the width the
// screen layer must report. TearDown frees the variables, scripts and layers, which would
// otherwise stay for the next test.
class EngineInit : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        iScreenWidth = 64;
        iScreenHeight = 48;
    }
    void TearDown() override {
        VarFreeAll();
        ScriptFreeCache();
        LayerFreeAll();
    }
};

// A run that follows another in the same process (or the layer command's
// last list) finds the effect list empty.
TEST_F(EngineInit, EffectListStartsEmpty) {
    iFxCount = 3;
    // First and last entry, so a clear that stops short is noticed.
    aiFxType[0] = FX_SCATTER;
    aiFxType[FX_LIST_SIZE - 1] = FX_NEGATIVE;
    aaiFxParam[0][0] = 40;
    aaiFxParam[FX_LIST_SIZE - 1][3] = 9;
    SysInitEngine();
    EXPECT_EQ(iFxCount, 0);
    for (int i = 0; i < FX_LIST_SIZE; i++) {
        ASSERT_EQ(aiFxType[i], 0) << i;
        for (int k = 0; k < 4; k++) ASSERT_EQ(aaiFxParam[i][k], 0) << i << " " << k;
    }
}

TEST_F(EngineInit, ResetClearsTheTextState) {
    SysInitEngine();
    // Set after SysInitEngine, so only SysResetGame can have cleared them.
    iGameMode = 4;
    bPendingNewLine = 1;
    bPendingPageClear = 1;
    dwTypeTime = 77;
    sTextLayerGroup = 3;
    sTextLayerIndex = 4;
    bWaitTyping = 1;
    acTextKind[0] = 2;
    acTextKind[TEXT_QUEUE_SIZE - 1] = 9;
    SysResetGame();
    EXPECT_EQ(iGameMode, 0);
    EXPECT_EQ(bPendingNewLine, 0);
    EXPECT_EQ(bPendingPageClear, 0);
    EXPECT_EQ(dwTypeTime, 0u);
    EXPECT_EQ(sTextLayerGroup, 0);
    EXPECT_EQ(sTextLayerIndex, 0);
    EXPECT_EQ(bWaitTyping, 0);
    for (int i = 0; i < TEXT_QUEUE_SIZE; i++) ASSERT_EQ(acTextKind[i], 0) << i;
    // The tick mode goes back to 1, not to 0 like the values above.
    EXPECT_EQ(iTickMode, 1);
    ASSERT_NE(LayerAt(iScreenGroup, 0), nullptr) << "the screen layer";
    EXPECT_EQ(LayerAt(iScreenGroup, 0)->iWidth, 64);
}
