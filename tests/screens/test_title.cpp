// The title screen frame by frame: the buttons' fade-in and places, hover
// and glow, the quit dialog both ways, start at return point 1, the way
// back from the extras.
#include <cstring>

#include "base/frame_clock.h"
#include "base/input.h"
#include "base/sys.h"
#include "display/display.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"

namespace {

class Title : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The start test relies on this script's order: MARKRET1 comes first, so a resume at point
        // 1 runs the DIM again, and @01100 then shows what @01000(15) holds at that moment.
        ASSERT_TRUE(Start("    MARKRET1\n    DIM @01100 = @01000(15)\n    WAIT FRAMES=1\n"));
        TitlePictures();
        Pic("cg\\bg.bmp", 640, 480);
        // The black cover is loaded but transparent. The tests read a fade's progress from its
        // alpha, so it has to start at 0.
        ASSERT_EQ(LayerLoad("cg\\black.bmp", GROUP_COVER, 1), 0);
        ScrSetAlpha(GROUP_COVER, 1, 0);
        ASSERT_EQ(LayerLoad("cg\\bg.bmp", GROUP_TITLE_BACK, 1), 0);
        iGameMode = MODE_TITLE;
        iModeState = 0;
    }
    // Up to the input state.
    void Open() {
        // The first frame goes from state 0 to 2, and the eight fade frames end in state 3. The
        // ASSERT macros return from the function they stand in, so Open has to stay void.
        Frame();
        ASSERT_EQ(iModeState, 2);
        Frames(8);
        ASSERT_EQ(iModeState, 3);
    }
    static int X(int g, int i) { return LayerAt(g, i)->iX; }
    static int Y(int g, int i) { return LayerAt(g, i)->iY; }
};

TEST_F(Title, ButtonsFadeInAtTheirAnchorsAndAClickDuringTheFadeIsDropped) {
    Frame();
    EXPECT_EQ(iModeState, 2);
    // A button is a run of layers from a base index b. The tests expect b at the anchor, b + 1 38
    // to its left, b + 2 8 above it, and b + 3 and b + 4 as the mask indices of b and b + 2.
    // Without the clear flag, button 110 is parked at 1000, 1000, outside the 640 x 480 picture.
    const struct {
        int b, x, y;
    } aButtons[] = {{10, 228, 235}, {60, 228, 285}, {160, 228, 335}, {110, 1000, 1000}, {210, 228, 385}};
    for (const auto& c : aButtons) {
        EXPECT_EQ(X(GROUP_TITLE, c.b), c.x) << c.b;
        EXPECT_EQ(Y(GROUP_TITLE, c.b), c.y) << c.b;
        EXPECT_EQ(X(GROUP_TITLE, c.b + 1), c.x - 38) << c.b;
        EXPECT_EQ(Y(GROUP_TITLE, c.b + 2), c.y - 8) << c.b;
        EXPECT_EQ(X(GROUP_TITLE, c.b + 5), c.x) << c.b;
        EXPECT_EQ(LayerAt(GROUP_TITLE, c.b)->sMaskIndex, c.b + 3) << c.b;
        EXPECT_EQ(LayerAt(GROUP_TITLE, c.b + 2)->sMaskIndex, c.b + 4) << c.b;
    }
    // Eight steps of 32 reach 256. The click at 240, 240 falls on button 10 (anchor 228, 235) in
    // each of these frames, yet its highlight layer 11 has to stay at 0.
    for (int f = 1; f <= 8; f++) {
        Click(240, 240);
        Frame();
        EXPECT_EQ(Alpha(GROUP_TITLE, 10), 32 * f) << f;
        EXPECT_EQ(Alpha(GROUP_TITLE, 11), 0) << f;
    }
    EXPECT_EQ(iModeState, 3);
    // Moves the mouse without a click. A click kept from the fade would now leave state 3, while
    // plain hovering just swaps layer 10 for 11 and shows the glow, 12.
    MouseAt(240, 240);
    Frame();
    EXPECT_EQ(iModeState, 3);  // none of the clicks acted later
    EXPECT_EQ(Alpha(GROUP_TITLE, 10), 0);
    EXPECT_EQ(Alpha(GROUP_TITLE, 11), 256);
    EXPECT_EQ(Alpha(GROUP_TITLE, 12), iTitlePulse);
    // Keeping the old value proves that the pulse moves from frame to frame. Comparing the layer
    // with iTitlePulse alone would also pass if both stood still.
    const int iPulse = iTitlePulse;
    Frame();
    EXPECT_NE(Alpha(GROUP_TITLE, 12), iPulse);  // the glow follows the pulse
    EXPECT_EQ(Alpha(GROUP_TITLE, 12), iTitlePulse);
    bRightClick = 1;  // no cancel here
    MouseAt(10, 10);
    Frame();
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Alpha(GROUP_TITLE, 10), 256);
    EXPECT_EQ(Alpha(GROUP_TITLE, 12), 0);
}

TEST_F(Title, AClearFlagBringsUpTheOmakeButton) {
    *VarInt32At(VAR_CLEAR_FLAG, 3) = 1;
    // With the fifth button shown, the column starts higher and is tighter: 220, 364 and 412 fit a
    // step of 48 (220 + 3 * 48 = 364), where the four-button column runs from 235 to 385 in steps
    // of 50.
    Frame();
    EXPECT_EQ(Y(GROUP_TITLE, 110), 364);
    EXPECT_EQ(Y(GROUP_TITLE, 210), 412);
    EXPECT_EQ(Y(GROUP_TITLE, 10), 220);
    Frames(8);
    // 240, 370 lies on button 110, now at y 364. In the four-button layout nothing starts between
    // 335 and 385.
    Click(240, 370);
    Frame();
    EXPECT_EQ(iModeState, 11);
    Frames(32);
    EXPECT_EQ(iGameMode, MODE_EXTRA);
    EXPECT_EQ(iPrevMode, MODE_TITLE);
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 256);
    EXPECT_TRUE(Empty(GROUP_TITLE, 10));
    EXPECT_EQ(Alpha(GROUP_TITLE_BACK, 1), 0);
    // Back from the extras as the menu leaves: the cover at black, the
    // background shown; then 32 frames of cover -8.
    ScrGroupAlpha(GROUP_TITLE_BACK, 256);
    ScrGoMode(MODE_TITLE, 0);
    // This frame just enters state 99 with the cover still full. The fade starts one frame later,
    // so the loop below counts from 1.
    Frame();
    EXPECT_EQ(iModeState, 99);
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 256);
    // At f = 32 the cover is at 256 - 256 = 0 and the state becomes 2, the same button fade-in
    // that a fresh title goes through.
    for (int f = 1; f <= 32; f++) {
        Frame();
        EXPECT_EQ(Alpha(GROUP_COVER, 1), 256 - 8 * f) << f;
        EXPECT_EQ(iModeState, f < 32 ? 99 : 2) << f;
    }
}

TEST_F(Title, QuitDialogNoThenYesWritesTheGlobalFiles) {
    Open();
    MouseAt(240, 390);
    Frame();
    EXPECT_EQ(Alpha(GROUP_TITLE, 211), 256);
    Click(240, 390);
    Frame();
    EXPECT_EQ(iModeState, 4);
    EXPECT_EQ(X(GROUP_ENDCHECK, 10), 100);
    EXPECT_EQ(LayerAt(GROUP_ENDCHECK, 24)->bVisible, 0);
    Frames(4);
    EXPECT_EQ(iModeState, 5);
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 128);
    EXPECT_EQ(Alpha(GROUP_ENDCHECK, 10), 256);
    bRightClick = 1;  // answers no
    Frame();
    EXPECT_EQ(iModeState, 6);
    EXPECT_EQ(Alpha(GROUP_TITLE, 210), 256);  // the exit button's normal look, the mouse still on it
    EXPECT_EQ(Alpha(GROUP_TITLE, 211), 0);
    Frames(4);
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 0);
    EXPECT_TRUE(Empty(GROUP_ENDCHECK, 10));
    // Closing the dialog has to bring the group's layer count back to 0 as well as empty the slot,
    // or the second opening below would not start from the same state.
    EXPECT_EQ(aiGroupLayerCount[GROUP_ENDCHECK], 0);
    Click(240, 390);
    // One frame takes the click and four fade the dialog in, as in the first round.
    Frames(5);
    ASSERT_EQ(iModeState, 5);
    MouseAt(230, 275);
    Frame();
    EXPECT_EQ(Alpha(GROUP_ENDCHECK, 21), 256);
    Click(230, 275);
    Frame();
    EXPECT_EQ(iModeState, 7);
    EXPECT_EQ(Alpha(GROUP_ENDCHECK, 21), 0);
    Frames(4);
    EXPECT_EQ(iModeState, 8);
    // Set to 1 so that the 0 expected at the end can come from the quit step alone.
    bUseDirectDraw = 1;
    // Stops one frame short, at 128 + 4 * 31 = 252. The two checks after the loop show that
    // nothing quits or is saved before the cover is fully black; the 32nd frame does both.
    for (int f = 1; f < 32; f++) {
        Frame();
        EXPECT_EQ(Alpha(GROUP_COVER, 1), 128 + 4 * f) << f;
    }
    EXPECT_EQ(bQuitRequest, 0);
    EXPECT_FALSE(dir.Exists("save/save000.dat"));
    Frame();
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 256);
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(bUseDirectDraw, 0);
    EXPECT_EQ(bClosing, 1);
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_TRUE(dir.Exists("save/save000.dat"));
}

// The cancel key answers no once: a held key does nothing.
TEST_F(Title, TheCancelKeyAnswersNoInTheQuitDialog) {
    Open();
    Click(240, 390);
    Frames(5);
    ASSERT_EQ(iModeState, 5);
    bInputCancel = 1;
    // Marks the key as already held, so the press must not count even though bInputCancel is set.
    bHeldCancel = 1;
    Frame();
    EXPECT_EQ(iModeState, 5);
    bHeldCancel = 0;
    Frame();
    EXPECT_EQ(iModeState, 6);
    // The screen sets the mark itself when it takes the key, so one long press cannot answer
    // twice.
    EXPECT_EQ(bHeldCancel, 1);
    bInputCancel = 0;
    Frames(4);
    EXPECT_EQ(iModeState, 3);
    EXPECT_TRUE(Empty(GROUP_ENDCHECK, 10));
}

// The fade-in is paced from the end of the loading, not from the frame before.
TEST_F(Title, ThePacingStartsAfterTheButtonsHaveLoaded) {
    // Moves the last frame time well away from the clock, so a value left from before the load
    // cannot pass the comparison by chance.
    dwLastFrameTime = 0;
    HlAdvance(700);
    Frame();
    ASSERT_EQ(iModeState, 2);
    EXPECT_EQ(dwLastFrameTime, g_hl.dwNow);
}

TEST_F(Title, StartFadesToBlackAndResumesAtReturnPointOne) {
    ASSERT_EQ(VoxInit(), 0);
    ScriptRunMain();  // marks point 1, reads #1000[15] (0)
    EXPECT_EQ(Var(1100), 0);
    iGameMode = MODE_TITLE;
    Open();
    // Drops the calls made so far, so that the list holds just what the start sequence does.
    g_hlsnd.aVoxCalls.clear();
    Click(240, 240);
    Frame();
    EXPECT_EQ(iModeState, 9);
    // 63 steps of 4 give 252. The 64th completes the fade and changes the mode in the same frame,
    // so the test next sees the cover back at 0, with GROUP_BLACK filled.
    Frames(63);
    EXPECT_EQ(iGameMode, MODE_TITLE);
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 252);
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
    Frame();
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(g_hlsnd.aVoxCalls, std::vector<std::string>{"Close"});  // the music's file closed
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 0);
    EXPECT_TRUE(Empty(GROUP_TITLE_BACK, 1));
    EXPECT_TRUE(Empty(GROUP_TITLE, 10));
    EXPECT_FALSE(Empty(GROUP_BLACK, 1));
    EXPECT_EQ(Var(VAR_SCREEN_RESULT, 15), 1);
    // A command without arguments is an 8-byte head, so 8 is the position right behind MARKRET1,
    // where the DIM stands.
    EXPECT_EQ(aiPc[0], 8);
    // Clears a wait left by the first run, so that the thread goes on at once. The DIM then reads
    // the 1 stored in cell 15, where the first run read 0.
    aiWaitFrames[0] = 0;
    ScriptRunMain();
    EXPECT_EQ(Var(1100), 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Title, ContinueAndOptionHalfDimAndHandOver) {
    for (int iWhich : {0, 1}) {
        // The first pass ends in the load screen, so the second needs the whole fixture built
        // again.
        if (iWhich) SetUp();
        Open();
        // 290 falls on button 60 (y 285) and 340 on button 160 (y 335).
        Click(240, iWhich ? 340 : 290);
        Frame();
        EXPECT_EQ(iModeState, iWhich ? 10 : 20);
        Frames(8);
        EXPECT_EQ(iGameMode, iWhich ? MODE_OPTION : MODE_LOAD);
        EXPECT_EQ(iPrevMode, MODE_TITLE);
        EXPECT_EQ(Alpha(GROUP_COVER, 1), 128);
        if (iWhich) continue;  // the option screen's way back is among its own tests
        Frame();
        // The load screen builds over the dimmed title.
        EXPECT_EQ(iGameMode, MODE_LOAD);
        EXPECT_EQ(iModeState, 1);
        EXPECT_EQ(Alpha(GROUP_COVER, 1), 128);
    }
}

}  // namespace
