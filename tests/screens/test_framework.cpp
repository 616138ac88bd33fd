// What every screen shares: the dispatcher, the pulse, fade steps, buttons
// and their hit test, the placeholders' hand-backs and the layout tables.
#include <cstring>

#include "base/input.h"
#include "base/redraw.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"

namespace {

// The tests call the shared functions directly, with a started script whose single command waits
// one frame.
class Framework : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(Start("    WAIT FRAMES=1"));
    }
};

// Takes the place of the screens in the dispatch table, so a dispatch can be counted without
// running one.
int iSpyCalls;
void Spy() { iSpyCalls++; }

TEST_F(Framework, DispatchCallsOnlyModesOneToFifteen) {
    // The table is global and later tests need the real screens. The checks before the restore are
    // EXPECTs, which do not leave the test, so a failure cannot skip it.
    PFNSCREEN afnSaved[SCREEN_MODES];
    memcpy(afnSaved, apfnScreenProc, sizeof(afnSaved));
    for (int m = 1; m < SCREEN_MODES; m++) apfnScreenProc[m] = Spy;
    // The neighbours of the valid range on both sides and the extremes of the type, which must be
    // turned away before they index the table.
    for (int m : {0, -1, 16, INT32_MIN, INT32_MAX}) {
        iSpyCalls = 0;
        iGameMode = m;
        ScrDispatch();
        EXPECT_EQ(iSpyCalls, 0) << m;
    }
    for (int m : {1, 15}) {
        iSpyCalls = 0;
        iGameMode = m;
        ScrDispatch();
        EXPECT_EQ(iSpyCalls, 1) << m;
    }
    memcpy(apfnScreenProc, afnSaved, sizeof(afnSaved));
    for (int m = 1; m < SCREEN_MODES; m++) EXPECT_NE(apfnScreenProc[m], nullptr) << m;
}

TEST_F(Framework, PulseRunsAFortyFourFramePeriodWithinRange) {
    // The caller holds both value and direction; starting from 0 and 0 the pulse rises.
    int iPulse = 0, iDir = 0, iPeaks = 0;
    std::vector<int> a;
    for (int f = 0; f < 88; f++) {
        ScrPulse(&iPulse, &iDir);
        ASSERT_GE(iPulse, 0);
        ASSERT_LE(iPulse, 128);
        if (iPulse == 128) iPeaks++;
        a.push_back(iPulse);
    }
    // 88 frames are two periods, with the peaks at frames 21 and 65.
    EXPECT_EQ(iPeaks, 2);
    // The step is 6 both ways and the ends are clamped. Up: 21 steps reach 126, and the next gives
    // 128 instead of 132. Down: 21 steps from 128 reach 2, and the next gives 0 instead of -4.
    // That makes 22 frames each way.
    EXPECT_EQ(a[0], 6);
    EXPECT_EQ(a[20], 126);
    EXPECT_EQ(a[21], 128);
    EXPECT_EQ(a[22], 122);
    EXPECT_EQ(a[42], 2);
    EXPECT_EQ(a[43], 0);
    for (int f = 0; f < 44; f++) EXPECT_EQ(a[f], a[f + 44]) << f;
}

TEST_F(Framework, FadeStepsStopInsideTheRangeAndSkipEmptyCells) {
    Pic("cg\\a.bmp", 4, 4);
    ASSERT_EQ(LayerLoad("cg\\a.bmp", 50, 1), 0);
    ScrSetAlpha(50, 1, 250);
    ScrFadeStep(50, 1, 32);  // 282 would leave the range: dropped
    EXPECT_EQ(Alpha(50, 1), 250);
    ScrSetAlpha(50, 1, 20);
    // 20 - 32 is below 0, so the whole step is dropped and not cut to 0. A fade reaches its end
    // only if its steps hit it exactly, as -20 does next.
    ScrFadeStep(50, 1, -32);
    EXPECT_EQ(Alpha(50, 1), 20);
    ScrFadeStep(50, 1, -20);
    EXPECT_EQ(Alpha(50, 1), 0);
    // This variant writes whatever the sum is, even outside the range, so the caller has to count
    // its steps.
    ScrFadeStepFree(50, 1, -4);  // no test
    EXPECT_EQ(Alpha(50, 1), -4);
    ScrFadeStep(50, 2, 32);  // empty: nothing happens
    ScrSetAlpha(50, 2, 32);
    // Neither call creates a layer in the empty cell.
    EXPECT_TRUE(Empty(50, 2));
}

TEST_F(Framework, ButtonsHoverGlowAndTheFirstOfOverlappingMapsTakesTheClick) {
    // Two buttons whose click maps overlap in x 20..29.
    for (int k = 0; k < 2; k++) {
        const std::string s = std::to_string(k);
        Pic("cg\\n" + s + ".bmp", 30, 10);
        Map("cg\\m" + s + ".bmp", 30, 10);
        // The same picture serves as normal, hover and glow cell; the click map goes into the
        // fourth.
        for (int j = 0; j < 3; j++) ASSERT_EQ(LayerLoad(("cg\\n" + s + ".bmp").c_str(), 60, 10 * k + j + 1), 0);
        ASSERT_EQ(LayerLoad(("cg\\m" + s + ".bmp").c_str(), 60, 10 * k + 4), 0);
        // Button 0 covers x 0 to 29 and button 1 covers 20 to 49.
        for (int j = 1; j <= 4; j++) LayerAt(60, 10 * k + j)->iX = 20 * k;
        ScrSetAlpha(60, 10 * k + 1, 256);
    }
    // The cell numbers of a button in the order normal, hover, glow, click map.
    const SCRBUTTON ab[2] = {{1, 2, 3, 4}, {11, 12, 13, 14}};
    int aiHover[16] = {};
    MouseAt(35, 5);  // only the second
    // Without a click the result is -1, but hover flags and pictures are still brought up to date;
    // 70 is the alpha given to the glow.
    EXPECT_EQ(ScrButtonsInput(60, ab, 2, aiHover, 70, false), -1);
    EXPECT_EQ(aiHover[1], 1);
    EXPECT_EQ(Alpha(60, 11), 0);
    EXPECT_EQ(Alpha(60, 12), 256);
    EXPECT_EQ(Alpha(60, 13), 70);
    MouseAt(25, 5);  // both: the first takes the click, the second is not looked at
    bLeftClick = 1;
    EXPECT_EQ(ScrButtonsInput(60, ab, 2, aiHover, 76, false), 0);
    // The click clears all hover flags, including the one button 1 got in the call before.
    for (int h : aiHover) EXPECT_EQ(h, 0);
    EXPECT_EQ(Alpha(60, 3), 76);
    // Still 70 from the earlier call and not 76: the loop ended at the first button hit.
    EXPECT_EQ(Alpha(60, 13), 70);
    // A skipped button is neither hovered nor clicked.
    bLeftClick = 1;
    // The last argument leaves out button 0, so the click at x 25 now falls through to button 1.
    EXPECT_EQ(ScrButtonsInput(60, ab, 2, aiHover, 0, false, 1u), 1);
    MouseAt(100, 100);  // off both: the hovered one gets its normal look back
    // Set by hand because the click cleared it; only a button marked as hovered gets its normal
    // look back.
    aiHover[1] = 1;
    bRedraw = 0;
    EXPECT_EQ(ScrButtonsInput(60, ab, 2, aiHover, 0, false), -1);
    // Changing the look must ask for a redraw, or the screen would go on showing the hover
    // picture.
    EXPECT_EQ(bRedraw, 1);
    EXPECT_EQ(aiHover[1], 0);
    EXPECT_EQ(Alpha(60, 11), 256);
    EXPECT_EQ(Alpha(60, 12), 0);
    EXPECT_EQ(Alpha(60, 13), 0);
}

TEST_F(Framework, CancelIsARightClickOrAFreshCancelKey) {
    // The input fields are set directly and no frame runs between the calls, so each change of the
    // latch comes from the function itself.
    bRightClick = 1;
    EXPECT_TRUE(ScrCancelPressed());
    bRightClick = 0;
    bInputCancel = 1;
    bHeldCancel = 0;
    EXPECT_TRUE(ScrCancelPressed());
    EXPECT_EQ(bHeldCancel, 1);
    EXPECT_FALSE(ScrCancelPressed());  // held: acts once
    // A right click with the key down and its latch clear uses the key up
    // too; without the key the latch stays as it was.
    bHeldCancel = 0;
    bRightClick = 1;
    EXPECT_TRUE(ScrCancelPressed());
    EXPECT_EQ(bHeldCancel, 1);
    bRightClick = 0;
    // The right click already latched the key, so the key still down does not cancel a second
    // time.
    EXPECT_FALSE(ScrCancelPressed());
    bInputCancel = 0;
    bHeldCancel = 0;
    bRightClick = 1;
    EXPECT_TRUE(ScrCancelPressed());
    EXPECT_EQ(bHeldCancel, 0);
}

TEST_F(Framework, FreeingAGroupTwiceLeavesItEmptyAndTheCountAlone) {
    Pic("cg\\a.bmp", 4, 4);
    ASSERT_EQ(LayerLoad("cg\\a.bmp", 70, 1), 0);
    ASSERT_EQ(LayerLoad("cg\\a.bmp", 70, 9), 0);
    LayerFreeGroup(70);
    LayerFreeGroup(70);
    // -1 marks a free cell. The second call finds only such cells and must not take them off the
    // count again, which would drive it below 0.
    for (int i = 1; i < LAYER_INDEXES; i++) EXPECT_EQ(aaiLayerCell[70][i], -1) << i;
    EXPECT_EQ(aiGroupLayerCount[70], 0);
}

TEST_F(Framework, LayoutTablesFromTheirBases) {
    // Absolute positions, shared by the save and the load screen since both have the base (152,
    // 8): the first widget is 344 right of it and 38 below.
    const SCRPOINT aSave[7] = {{496, 46}, {92, 46}, {292, 434}, {164, 48}, {168, 53}, {170, 70}, {174, 74}};
    const SCRPOINT aKnob[3] = {{272, 100}, {272, 139}, {272, 178}};
    // Six arrows, left and right for each of three slider rows 39 pixels apart, then the eleven
    // choices, and the back button last.
    const SCRPOINT aOpt[18] = {{233, 95},  {542, 95},  {233, 134}, {542, 134}, {233, 173}, {542, 173},
                               {240, 214}, {356, 214}, {474, 214}, {240, 253}, {436, 253}, {240, 289},
                               {436, 289}, {240, 326}, {436, 326}, {240, 363}, {436, 363}, {65, 404}};
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(aptSaveWidget[i].x, aSave[i].x) << i;
        EXPECT_EQ(aptSaveWidget[i].y, aSave[i].y) << i;
        EXPECT_EQ(aptLoadWidget[i].x, aSave[i].x) << i;
        EXPECT_EQ(aptLoadWidget[i].y, aSave[i].y) << i;
    }
    for (int i = 0; i < 3; i++) EXPECT_EQ(aptOptionKnob[i].y, aKnob[i].y) << i;
    for (int i = 0; i < 18; i++) {
        EXPECT_EQ(aptOptionWidget[i].x, aOpt[i].x) << i;
        EXPECT_EQ(aptOptionWidget[i].y, aOpt[i].y) << i;
    }
    // Listed in the order of the position indexes. Too many entries would not compile, and missing
    // ones would be zero and fail the comparison.
    const SCRPOINT aPos[SCREEN_POS_COUNT] = {
        {282, 410},                                                                        // side-story menu
        {52, 16},   {588, 141}, {9, 141},   {65, 121},  {275, 432},                        // CG gallery
        {52, 16},   {65, 121},  {275, 432},                                                // fantasy-scene menu
        {52, 16},   {65, 121},  {275, 432},                                                // recollection menu
        {25, 18},   {354, 396}, {402, 398}, {441, 393}, {489, 381}, {559, 393}, {2, 420},  // sound mode
        {100, 130}, {224, 270}, {336, 270},                                                // title's quit dialog
        {124, 134}, {216, 236}, {340, 236},                                                // title-check dialog
        {95, 134},  {216, 236}, {340, 236},                                                // save check dialog
        {95, 134},  {216, 236}, {340, 236},                                                // load check dialog
        {212, 89},  {246, 142}, {246, 180}, {246, 218}, {246, 256},                        // system menu
        {200, 80},  {400, 120},                                                            // shift screen
        {152, 8},   {152, 8},                                                              // save and load bases
        {584, 9},   {584, 436},                                                            // backlog
        {24, 20},                                                                          // option base
    };
    for (int i = 0; i < SCREEN_POS_COUNT; i++) {
        EXPECT_EQ(aptScreenPos[i].x, aPos[i].x) << i;
        EXPECT_EQ(aptScreenPos[i].y, aPos[i].y) << i;
    }
    // Ties names to entries: the loop compares by number only and would not notice a name that
    // points to a neighbour.
    EXPECT_EQ(aptScreenPos[POS_SYSMENU_TITLE].y, 256);
    EXPECT_EQ(aptScreenPos[POS_ENDCHECK_NO].x, 336);
    EXPECT_EQ(aptScreenPos[POS_TITLECHECK_DIALOG].x, 124);
}

}  // namespace
