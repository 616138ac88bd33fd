// The extras menu frame by frame: the fade-in that stops at 232, hover and
// glow, the six ways out through black (the cover left in the target's
// group, the music faded on a pick and left playing on back), the order of
// a click and a cancel in one frame, and the way back to the title.
#include "extras_fixture.h"

#include <cstdio>

namespace {

// Every test starts with the menu as the current mode in state 0, entered from the title, so its
// first frame builds the pictures.
class Extra : public ExtrasTest {
protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        iGameMode = MODE_EXTRA;
        iModeState = 0;
        iPrevMode = MODE_TITLE;
    }
    // Built and faded in, taking input.
    void Open() {
        // One frame builds the menu and 32 fade it in; state 3 is the first that takes input. A
        // test that opens the menu again must first put the mode and state back, as this only runs
        // frames.
        Frames(33);
        ASSERT_EQ(iModeState, 3);
    }
    // Inside button k's plate.
    static void Over(int k) { MouseAt(aptExtraButton[k].x + 20, aptExtraButton[k].y + 18); }
    // First cell of each button's run of six. From the base on: normal picture, hover picture,
    // glow, the normal picture's mask, the mask shared by hover and glow, and one more cell at the
    // button's place. Button 3 thus has 130 to 135.
    static const int kBase[EXTRA_BUTTONS];
};
const int Extra::kBase[EXTRA_BUTTONS] = {10, 50, 90, 130, 170, 210};

TEST_F(Extra, BuildsThirtyNinePicturesAndFadesTheButtonsInTo232) {
    Frame();
    EXPECT_EQ(iModeState, 2);
    // Six buttons of six cells make 36; cells 1, 2 and the cover make 39.
    EXPECT_EQ(Count(GROUP_EXTRA), 39);
    for (int i : {1, 2, BONUS_COVER_INDEX}) EXPECT_EQ(Alpha(GROUP_EXTRA, i), 0) << i;
    for (int k = 0; k < EXTRA_BUTTONS; k++) {
        // Hover picture and glow start left of and 8 above the normal picture: 38 pixels to the
        // left for the first five buttons, 14 for the last.
        const int b = kBase[k], dx = k == 5 ? 14 : 38;
        const SCRPOINT a = aptExtraButton[k];
        for (int j = 0; j < 6; j++) EXPECT_EQ(Alpha(GROUP_EXTRA, b + j), 0) << b + j;
        const struct {
            int iCell, x, y, iMask;
        } aCells[] = {{b, a.x, a.y, b + 3},
                      {b + 1, a.x - dx, a.y - 8, b + 4},
                      {b + 2, a.x - dx, a.y - 8, b + 4},
                      {b + 5, a.x, a.y, 0},
                      {b + 3, 0, 0, 0},
                      {b + 4, 0, 0, 0}};
        for (const auto& c : aCells) {
            const LAYER* pl = LayerAt(GROUP_EXTRA, c.iCell);
            ASSERT_TRUE(pl) << c.iCell;
            EXPECT_EQ(pl->iX, c.x) << c.iCell;
            EXPECT_EQ(pl->iY, c.y) << c.iCell;
            EXPECT_EQ(pl->sMaskIndex, c.iMask) << c.iCell;
        }
    }
    // A right click and a click on a button during the fade-in do nothing.
    for (int f = 1; f <= 32; f++) {
        // Both clicks are raised anew before every frame, so a frame that took input too early
        // would show up as a wrong state or a sound. This includes frame 32, which only changes
        // the state.
        bRightClick = 1;
        Over(0);
        bLeftClick = 1;
        Frame();
        // The step is 8: frame 28 gives 224, frame 29 gives 232, and the last three frames add
        // nothing while the state still waits for frame 32.
        const int iWant = f < 29 ? 8 * f : 232;
        EXPECT_EQ(Alpha(GROUP_EXTRA, 2), iWant) << f;
        for (int b : kBase) EXPECT_EQ(Alpha(GROUP_EXTRA, b), iWant) << f << " " << b;
        EXPECT_EQ(Alpha(GROUP_EXTRA, 1), 0) << f;  // omake_bg stays hidden
        // Cell 11 is the hover picture of button 0, which lies under the mouse all this time.
        EXPECT_EQ(Alpha(GROUP_EXTRA, 11), 0) << f;
        EXPECT_EQ(iModeState, f < 32 ? 2 : 3) << f;
    }
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
    EXPECT_EQ(LastSound(), "");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Extra, HoverShowsTheHoverPictureWithTheGlowAndLeavingShowsTheNormalAt256) {
    Open();
    for (int k = 0; k < EXTRA_BUTTONS; k++) {
        const int b = kBase[k];
        Over(k);
        Frame();
        EXPECT_EQ(aiExtraHover[k], 1) << k;
        EXPECT_EQ(Alpha(GROUP_EXTRA, b), 0) << k;
        EXPECT_EQ(Alpha(GROUP_EXTRA, b + 1), 256) << k;
        EXPECT_EQ(Alpha(GROUP_EXTRA, b + 2), iExtraPulse) << k;
        // Kept to show that the pulse moves between the two frames; with a frozen pulse the
        // comparison of the glow would prove nothing.
        const int iPulse = iExtraPulse;
        Frame();
        EXPECT_EQ(Alpha(GROUP_EXTRA, b + 2), iExtraPulse) << k;  // the glow follows the pulse
        EXPECT_NE(iExtraPulse, iPulse);
        MouseAt(5, 5);
        Frame();
        EXPECT_EQ(aiExtraHover[k], 0) << k;
        // Leaving writes the full 256 and not the 232 at which the fade stopped, so a button once
        // hovered stays brighter than before.
        EXPECT_EQ(Alpha(GROUP_EXTRA, b), 256) << k;
        EXPECT_EQ(Alpha(GROUP_EXTRA, b + 1), 0) << k;
        EXPECT_EQ(Alpha(GROUP_EXTRA, b + 2), 0) << k;
    }
    // The buttons not hovered keep their 232.
    EXPECT_EQ(Alpha(GROUP_EXTRA, 2), 232);
    EXPECT_EQ(iModeState, 3);
}

TEST_F(Extra, APickFadesTheMusicAndLeavesThroughBlackForItsScreen) {
    // Per button: the state that fades to black, the mode it ends in and the group that receives
    // the cover. States and groups do not follow the button order, so they are listed.
    const struct {
        int k, iState, iMode, iGroup;
    } aCases[] = {
        {0, 7, MODE_CGMODE, 208}, {1, 9, MODE_KAISOU, 210},  {2, 8, MODE_MOUSOU, 209},
        {3, 5, MODE_SOUND, 207},  {4, 6, MODE_ANOTHER, 206},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.k);
        // The case before ended in another mode, so the menu is built from scratch for each pick.
        iGameMode = MODE_EXTRA;
        iModeState = 0;
        Open();
        ForgetSound();
        // Cleared after opening, so the log compared below holds just what the click causes.
        g_hlsnd.aVoxCalls.clear();
        Over(c.k);
        bLeftClick = 1;
        Frame();
        EXPECT_EQ(iModeState, c.iState);
        EXPECT_EQ(g_hlsnd.aVoxCalls, (CallLog{"Fade 0.5 0 300"}));
        EXPECT_EQ(LastSound(), "select");
        // The frame of the click does not raise the cover yet. The 31 frames after it bring it to
        // 248, and the 32nd step reaches 256 and hands over.
        for (int f = 1; f < 32; f++) {
            Frame();
            EXPECT_EQ(Alpha(GROUP_EXTRA, BONUS_COVER_INDEX), 8 * f) << f;
        }
        EXPECT_EQ(iGameMode, MODE_EXTRA);
        // The screens behind the picks are left alone here: the handover
        // is called directly.
        ScrExtra();
        EXPECT_EQ(iGameMode, c.iMode);
        EXPECT_EQ(iModeState, 0);
        EXPECT_EQ(iModeFrame, 0);
        EXPECT_EQ(iPrevMode, MODE_EXTRA);
        EXPECT_EQ(Count(GROUP_EXTRA), 0);
        // The cover outlives the menu's own group: it sits at the same index in the target's
        // group, opaque, black and alone there, so the screen stays black across the change.
        ASSERT_FALSE(Empty(c.iGroup, BONUS_COVER_INDEX));
        EXPECT_EQ(Alpha(c.iGroup, BONUS_COVER_INDEX), 256);
        EXPECT_EQ(LayerPixelsAt(c.iGroup, BONUS_COVER_INDEX)[0], 0);
        EXPECT_EQ(Count(c.iGroup), 1);
        EXPECT_EQ(g_hlsnd.aVoxCalls.size(), 1u);  // nothing more on the way
        // The target screens do not run here, so the test itself has to remove the cover.
        LayerFreeGroup(c.iGroup);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Extra, ACancelInTheFrameOfAPickWinsAndTheMusicPlaysOn) {
    const struct {
        int k;  // -1 no click
        bool bRight, bKey;
    } aCases[] = {
        {-1, true, false}, {-1, false, true}, {0, true, false}, {3, false, true},
        {4, true, false},  {5, false, false}, {5, true, false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.k << " " << c.bRight << c.bKey);
        iGameMode = MODE_EXTRA;
        iModeState = 0;
        Open();
        ForgetSound();
        g_hlsnd.aVoxCalls.clear();
        // The key cases set this latch. Left at 1 from the second case, it would make the key of
        // the fourth count as held, and the pick would win.
        bHeldCancel = 0;
        if (c.k >= 0) {
            Over(c.k);
            bLeftClick = 1;
        } else {
            MouseAt(5, 5);
        }
        bRightClick = c.bRight;
        bInputCancel = c.bKey;
        Frame();
        bInputCancel = 0;
        // State 4 is the way back, shared by the back button and both kinds of cancel; the picks
        // use 5 to 9.
        EXPECT_EQ(iModeState, 4);
        EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
        EXPECT_EQ(LastSound(), "cancel");
        EXPECT_EQ(bHeldCancel, c.bKey ? 1 : 0);
        // Each case stops in the first frame of leaving, so the pictures are still loaded and are
        // freed by hand before the next build.
        LayerFreeGroup(GROUP_EXTRA);
    }
    // A held cancel key acts once.
    iGameMode = MODE_EXTRA;
    iModeState = 0;
    Open();
    bHeldCancel = 1;
    bInputCancel = 1;
    Frame();
    bInputCancel = 0;
    EXPECT_EQ(iModeState, 3);
}

TEST_F(Extra, BackLeavesTheTitleItsBackgroundAndCoverAndTheTitleFadesIn) {
    TitlePictures();
    Pic("cg\\title_bg.bmp", 640, 480, 0x204060);
    ASSERT_EQ(LayerLoad("cg\\title_bg.bmp", GROUP_TITLE_BACK, 1), 0);
    ASSERT_EQ(LayerLoad("cg\\title_bg.bmp", GROUP_TITLE_BACK, 7), 0);
    // Hidden first, so the 256 expected after the hand-over can only come from the menu's way out.
    ScrGroupAlpha(GROUP_TITLE_BACK, 0);  // as the title left them
    Open();
    Over(5);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iModeState, 4);
    // With the frame of the click these make 32; the cover is one step short of 256 and nothing
    // has been handed over.
    Frames(31);
    EXPECT_EQ(iGameMode, MODE_EXTRA);
    EXPECT_EQ(Alpha(GROUP_EXTRA, BONUS_COVER_INDEX), 248);
    EXPECT_TRUE(Empty(GROUP_BLACK, 1));
    Frame();
    EXPECT_EQ(iGameMode, MODE_TITLE);
    EXPECT_EQ(iModeState, 0);
    EXPECT_EQ(iPrevMode, MODE_EXTRA);
    EXPECT_EQ(Count(GROUP_EXTRA), 0);
    ASSERT_FALSE(Empty(GROUP_BLACK, 1));
    EXPECT_EQ(Alpha(GROUP_BLACK, 1), 256);
    EXPECT_EQ(LayerAt(GROUP_BLACK, 1)->iWidth, 640);
    EXPECT_NE(LayerPixelsAt(GROUP_BLACK, 1)[0], 0);  // the bell picture, not black
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 256);
    EXPECT_EQ(Alpha(GROUP_TITLE_BACK, 1), 256);
    EXPECT_EQ(Alpha(GROUP_TITLE_BACK, 7), 256);
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());  // the music plays on
    // The title lowers the cover before its buttons.
    Frame();
    // State 99 only lowers the cover. State 2 follows once the cover is at 0, 32 frames later.
    EXPECT_EQ(iModeState, 99);
    Frames(32);
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 0);
    EXPECT_EQ(iModeState, 2);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Extra, WithoutAPlayerAPickStillLeaves) {
    VoxRelease();
    // Cleared after the release, so a call logged by the release itself does not count.
    g_hlsnd.aVoxCalls.clear();
    Open();
    Over(3);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iModeState, 5);
    Frames(32);
    EXPECT_EQ(iGameMode, MODE_SOUND);
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
}

TEST_F(Extra, ToTheSoundModeAndBackTheMenuMusicStartsAgain) {
    *VarInt32At(VAR_BGM_FLAG, 2) = 1;
    Open();
    Over(3);
    bLeftClick = 1;
    Frame();
    Frames(32);
    ASSERT_EQ(iGameMode, MODE_SOUND);
    // The sound mode fades out the cover the menu left in its group.
    Frame();
    EXPECT_EQ(Alpha(GROUP_SOUND, BONUS_COVER_INDEX), 256);
    Frames(32);
    EXPECT_EQ(Alpha(GROUP_SOUND, BONUS_COVER_INDEX), 0);
    // The log runs from the start of the test, so opening the menu made no music call. The Close
    // comes after the hand-over, from the sound mode.
    EXPECT_EQ(g_hlsnd.aVoxCalls, (CallLog{"Fade 0.5 0 300", "Close"}));
    g_hlsnd.aVoxCalls.clear();
    bRightClick = 1;
    // One frame takes the right click and 32 fade out. The menu's track is already playing when
    // the mode changes, before the menu's first frame.
    Frames(33);
    ASSERT_EQ(iGameMode, MODE_EXTRA);
    EXPECT_EQ(iPrevMode, MODE_SOUND);
    EXPECT_EQ(g_hlsnd.aVoxCalls,
              (CallLog{"Close", "Close", "Open bgm\\OP2.ogg", "SetLoop 65536", "Play", "SetVolume 0.5"}));
    // The menu builds itself again.
    Frame();
    EXPECT_EQ(iModeState, 2);
    EXPECT_EQ(Count(GROUP_EXTRA), 39);
    EXPECT_EQ(Alpha(GROUP_EXTRA, 10), 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Extra, AMissingPictureIsReportedAndTheMenuGoesOnWithoutIt) {
    // Removed before the first frame, since that is when the menu loads its pictures. The first is
    // the hover picture of button 3, cell 131.
    for (const char* sz : {"cg/tip/omake/sound_on.bmp", "cg/tip/omake/omake_bg2.bmp", "cg/tip/omake/back_c.bmp"}) {
        ASSERT_EQ(std::remove((dir.Path() + "/" + sz).c_str()), 0) << sz;
    }
    Frame();
    EXPECT_FALSE(Boxes().empty());
    EXPECT_EQ(Count(GROUP_EXTRA), 36);
    EXPECT_TRUE(Empty(GROUP_EXTRA, 131));
    Frames(32);
    EXPECT_EQ(iModeState, 3);
    Over(3);  // hovered without its hover picture
    Frame();
    // The missing cell is skipped while its neighbours still change: the normal picture hides and
    // the glow shows.
    EXPECT_EQ(Alpha(GROUP_EXTRA, 130), 0);
    EXPECT_EQ(Alpha(GROUP_EXTRA, 132), iExtraPulse);
    bRightClick = 1;
    Frames(33);
    EXPECT_EQ(iGameMode, MODE_TITLE);
}

}  // namespace
