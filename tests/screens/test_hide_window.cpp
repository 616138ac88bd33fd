// Message-window hiding: every layer of the window's groups hidden, then
// shown again by one click or key, which the scenario does not also see.
#include "base/input.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "script/var_store.h"

namespace {

class HideWindow : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(Start("    WAIT FRAMES=1"));
        Pic("cg\\a.bmp", 4, 4);
        for (int g : {GROUP_MSGBUTTON, GROUP_MSGTEXT, GROUP_MSGFRAME, GROUP_CHOICE}) {
            ASSERT_EQ(LayerLoad("cg\\a.bmp", g, 1), 0);
            ASSERT_EQ(LayerLoad("cg\\a.bmp", g, 256), 0);
        }
        LayerAt(GROUP_MSGFRAME, 256)->bVisible = 0;  // hidden by the scenario
        iGameMode = MODE_HIDEWINDOW;
        iModeState = 0;
    }
    static bool AllVisible(int v) {
        for (int g : {GROUP_MSGBUTTON, GROUP_MSGTEXT, GROUP_MSGFRAME, GROUP_CHOICE}) {
            for (int i : {1, 256}) {
                if (LayerAt(g, i)->bVisible != v) return false;
            }
        }
        return true;
    }
};

TEST_F(HideWindow, AClickBringsEveryLayerBackAndIsConsumed) {
    Frame();
    EXPECT_TRUE(AllVisible(0));
    EXPECT_EQ(iModeState, 1);
    Frames(5);
    EXPECT_EQ(iGameMode, MODE_HIDEWINDOW);
    bLeftClick = 1;
    ScrDispatch();
    EXPECT_EQ(bLeftClick, 0);
    EXPECT_TRUE(AllVisible(1));  // also the one hidden before
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(iPrevMode, MODE_HIDEWINDOW);
}

TEST_F(HideWindow, AHeldDecideKeyActsOnceAndAChoiceGetsItsInputBack) {
    *VarInt32Cell(VAR_CHOICE_ACTIVE) = 1;
    bInputDecide = 1;
    bHeldDecide = 1;  // held since before the window hid
    Frames(3);
    EXPECT_EQ(iGameMode, MODE_HIDEWINDOW);
    bHeldDecide = 0;  // released and pressed again
    Frame();
    EXPECT_EQ(bHeldDecide, 1);
    EXPECT_EQ(iGameMode, MODE_CHOICE);
    EXPECT_EQ(iModeState, 3);
    bInputDecide = 0;
}

TEST_F(HideWindow, AHeldCancelKeyActsOnceAndSoDoesAClickInTheFrameThatHides) {
    bInputCancel = 1;
    bHeldCancel = 1;
    Frames(2);
    EXPECT_EQ(iGameMode, MODE_HIDEWINDOW);
    EXPECT_TRUE(AllVisible(0));
    bHeldCancel = 0;
    Frame();
    EXPECT_EQ(bHeldCancel, 1);
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_TRUE(AllVisible(1));
    bInputCancel = 0;
    // Opened again: a click already there in the first frame brings the window back in it.
    iGameMode = MODE_HIDEWINDOW;
    iModeState = 0;
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_TRUE(AllVisible(1));
}

TEST_F(HideWindow, EmptyCellsAreSkippedBothWays) {
    LayerFree(GROUP_MSGTEXT, 1);
    Frame();
    bRightClick = 1;
    Frame();
    EXPECT_TRUE(Empty(GROUP_MSGTEXT, 1));
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
}

}  // namespace
