// The sample game's settings script (script 5), played whole: its commands
// run before the slideshow and leave the show as it was.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/frame_clock.h"
#include "base/input.h"
#include "display/display.h"
#include "platform/headless/headless.h"
#include "script/sys_cmd.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"
#include "tools/qsasm/qsasm.h"
#include "sample/make/sample_pictures.h"

namespace {

TEST(SampleSettings, TheSampleSetsItsSettingsAndStaysInAWindow) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    iCursorHideDelay = 1;

    int iTitledAt = -1;
    bool bRateEverOff = false;
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) {
        st.Step(i);
        if (iTitledAt < 0 && g_hl.sTitle == "QO-RIM サンプル") iTitledAt = i;
        // The rate changes twice in one tick: no tick ever paces at 30.
        if (iFrameRate != 60) bRateEverOff = true;
    };
    ASSERT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty()) << g_hl.aBoxes[0].sText;

    EXPECT_GE(iTitledAt, 0);
    ASSERT_TRUE(st.Running());
    EXPECT_LT(iTitledAt - st.iStoryTick, 3) << "set in the story's first ticks, before the slideshow";
    EXPECT_FALSE(bRateEverOff);
    EXPECT_EQ(bFrameSkip, 1);
    EXPECT_EQ(bKeyboardEnabled, 1);
    EXPECT_EQ(bMouseEnabled, 1);
    EXPECT_EQ(bPadEnabled, 0);
    EXPECT_EQ(bCursorAutoHide, 1);
    EXPECT_EQ(iCursorHideDelay, 3000);
    EXPECT_EQ(bFullScreen, 0);
    EXPECT_FALSE(g_hl.bFullScreen);
    for (const std::string& s : g_hl.aWindowCalls) EXPECT_NE(s.rfind("mode ", 0), 0u) << s;
}

}  // namespace
