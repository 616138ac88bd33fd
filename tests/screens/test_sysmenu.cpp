// The system menu frame by frame: its fade-in, hover, closing (also back to
// a choice), hand-over to the screens under it, the confirmation dialog, the
// black pause and the reset, in normal play and during replays.
#include <cstring>

#include "base/frame_clock.h"
#include "base/input.h"
#include "platform/headless/headless.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "text/text.h"
#include "tools/media/wav_writer.h"

namespace {

// Fixture that puts the menu over a minimal scenario. A test calls Open to reach the input state
// 3, may go on through AskTitle to the dialog's input state 7, and then counts frames, since each
// fade and wait is checked by its exact length. Var 1100 counts passes through the script from
// return point 1.
class SysMenu : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Begin();
    }
    // The scenario (sBefore ahead of its return point), the pictures, the
    // cover and the message window; the menu about to open.
    void Begin(const std::string& sBefore = "") {
        // The single run below leaves var 1100 at 1, so a later value of 2 shows that the script
        // was resumed at return point 1. Whatever sBefore holds lies ahead of that point and is
        // not run again.
        ASSERT_TRUE(Start(sBefore + "    MARKRET1\n    DIM @01100 = @01100 + 1\n    WAIT FRAMES=1\n"));
        ScriptRunMain();
        SysMenuPictures();
        Pic("cg\\a.bmp", 56, 20);
        ASSERT_EQ(LayerLoad("cg\\black.bmp", GROUP_COVER, 1), 0);
        ScrSetAlpha(GROUP_COVER, 1, 0);
        for (int i : {10, 20, 30}) ASSERT_EQ(LayerLoad("cg\\a.bmp", GROUP_MSGBUTTON, i), 0);
        ASSERT_EQ(LayerLoad("cg\\a.bmp", GROUP_MSGFRAME, 1), 0);
        // Hidden on purpose, so that a test finding it visible afterwards knows that leaving the
        // menu showed it.
        LayerAt(GROUP_MSGFRAME, 1)->bVisible = 0;
        iGameMode = MODE_SYSMENU;
        iModeState = 0;
    }
    // The marker has to be in place before the first frame, because the menu takes its enabled and
    // disabled entries from it. One frame builds the menu and four fade it in.
    void Open(int iMarker = 0) {
        *VarInt32Cell(VAR_REPLAY_MARKER) = iMarker;
        Frame();
        ASSERT_EQ(iModeState, 1);
        Frames(4);
        ASSERT_EQ(iModeState, 3);
    }
    // Through the dialog to its input.
    void AskTitle() {
        // Needs the menu in state 3. The click's frame gives state 5, and nine more frames bring
        // the dialog to state 7, where it takes clicks.
        Click(250, 260);
        Frame();
        ASSERT_EQ(iModeState, 5);
        Frames(9);
        ASSERT_EQ(iModeState, 7);
    }
    // The layer must be loaded, as its pointer is used without a check.
    static int Y(int g, int i) { return LayerAt(g, i)->iY; }
};

TEST_F(SysMenu, FadesInHoversAndClosesSilently) {
    Frame();
    for (int i : {10, 20, 30}) EXPECT_EQ(Alpha(GROUP_MSGBUTTON, i), 0) << i;
    Frames(4);
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 96);
    for (int i : {10, 20, 30, 40, 50}) EXPECT_EQ(Alpha(GROUP_SYSMENU, i), 256) << i;
    MouseAt(250, 222);  // option
    Frame();
    // Hover index and layer numbers run in different orders: index 2 belongs to layers 20 to 23,
    // while index 0, save, goes with layers 30 to 33.
    EXPECT_EQ(aiSysMenuHover[2], 1);
    EXPECT_EQ(Alpha(GROUP_SYSMENU, 20), 0);
    EXPECT_EQ(Alpha(GROUP_SYSMENU, 21), 256);
    EXPECT_EQ(Alpha(GROUP_SYSMENU, 23), iSysMenuPulse);
    bRightClick = 1;
    Frame();
    EXPECT_EQ(iModeState, 4);
    EXPECT_EQ(Alpha(GROUP_SYSMENU, 23), 0);
    // Closing takes eight frames. After seven the mode is still the menu's, and the eighth hands
    // over.
    Frames(7);
    EXPECT_EQ(iGameMode, MODE_SYSMENU);
    Frame();
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(iPrevMode, MODE_SYSMENU);
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 0);
    EXPECT_TRUE(Empty(GROUP_SYSMENU, 10));
    EXPECT_EQ(LayerAt(GROUP_MSGFRAME, 1)->bVisible, 1);
}

// Closing: the cover by 12 a frame, the hovered button's hover picture with
// the normal ones; the menu opening clears the message window's hover flags.
TEST_F(SysMenu, ClosingFadesTheCoverAndTheHoverPicturesFrameByFrame) {
    for (int& h : aiMsgButtonHover) h = 1;
    Open();
    for (int h : aiMsgButtonHover) EXPECT_EQ(h, 0);
    MouseAt(250, 222);  // option
    Frame();
    ASSERT_EQ(Alpha(GROUP_SYSMENU, 21), 256);
    bRightClick = 1;
    Frame();
    ASSERT_EQ(iModeState, 4);
    // Seven steps leave the cover at 96 - 84 = 12 and the pictures at 256 - 224 = 32. The eighth
    // frame, checked after the loop, takes the cover to 0 and changes the mode.
    for (int f = 1; f < 8; f++) {
        Frame();
        EXPECT_EQ(Alpha(GROUP_COVER, 1), 96 - 12 * f) << f;
        EXPECT_EQ(Alpha(GROUP_SYSMENU, 21), 256 - 32 * f) << f;  // the hover picture
        EXPECT_EQ(Alpha(GROUP_SYSMENU, 20), 0) << f;             // its normal one stays out
        EXPECT_EQ(Alpha(GROUP_SYSMENU, 30), 256 - 32 * f) << f;
        EXPECT_EQ(Alpha(GROUP_SYSMENU, 10), 256 - 32 * f) << f;
    }
    Frame();
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 0);
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
}

TEST_F(SysMenu, ClosingWhileAChoiceIsUpGoesBackToTheChoice) {
    *VarInt32Cell(VAR_CHOICE_ACTIVE) = 1;
    Open();
    bInputCancel = 1;
    Frame();
    EXPECT_EQ(bHeldCancel, 1);
    // The key is let go before the closing frames, so only the one press is at work.
    bInputCancel = 0;
    Frames(8);
    EXPECT_EQ(iGameMode, MODE_CHOICE);
    EXPECT_EQ(iModeState, 3);
}

// The way back from the option screen is among the option screen's tests.
TEST_F(SysMenu, OptionHandsOverAtOnce) {
    Open();
    Click(250, 222);
    Frame();
    EXPECT_EQ(iGameMode, MODE_OPTION);
    EXPECT_EQ(iModeState, 0);
    EXPECT_EQ(iPrevMode, MODE_SYSMENU);
    // The hover look is undone before the hand-over, but the menu's layers stay loaded beneath the
    // option screen.
    EXPECT_EQ(Alpha(GROUP_SYSMENU, 20), 256);
    EXPECT_FALSE(Empty(GROUP_SYSMENU, 10));
}

TEST_F(SysMenu, TheDialogMovesIntoPlaceAndNoGoesBack) {
    ClickSounds();
    Open();
    AskTitle();
    // The picture ends 16 lower, at 150, and the buttons 16 higher, at 220, while the masks keep
    // their loaded position.
    EXPECT_EQ(Y(GROUP_TITLECHECK, 10), 134 + 16);
    EXPECT_EQ(Y(GROUP_TITLECHECK, 20), 236 - 16);
    EXPECT_EQ(Y(GROUP_TITLECHECK, 24), 236 - 16);
    for (int i : {21, 25, 30, 31, 35, 34}) EXPECT_EQ(Y(GROUP_TITLECHECK, i), 236 - 16) << i;  // glow too
    EXPECT_EQ(Y(GROUP_TITLECHECK, 22), 236);                                                  // masks stay
    EXPECT_EQ(Y(GROUP_TITLECHECK, 33), 236);
    EXPECT_EQ(Alpha(GROUP_TITLECHECK, 10), 256);
    bRightClick = 1;
    Frame();
    EXPECT_EQ(iModeState, 8);
    EXPECT_EQ(LastSound(), "cancel");
    Frames(4);
    EXPECT_EQ(iModeState, 3);
    EXPECT_TRUE(Empty(GROUP_TITLECHECK, 10));
}

TEST_F(SysMenu, YesFadesToBlackWaitsSixtyFramesAndResetsToTheTitlePoint) {
    // Loaded only to be found gone after the reset, which frees more than the menu's own groups.
    ASSERT_EQ(LayerLoad("", 145, 5), 0);
    strcpy(aszBacklogText[0], "page");
    iBacklogCount = 1;
    Open();
    AskTitle();
    Click(220, 225);
    Frame();
    EXPECT_EQ(iModeState, 9);
    EXPECT_EQ(Alpha(GROUP_FADE, 1), 0);
    Frames(4);
    EXPECT_EQ(iModeState, 10);
    // In normal play the black rises by 4 a frame, so 64 frames reach 256.
    for (int f = 1; f <= 64; f++) {
        Frame();
        ASSERT_EQ(Alpha(GROUP_FADE, 1), 4 * f) << f;
    }
    EXPECT_EQ(iModeState, 11);
    // Frames 1 to 59 of the pause. The reset comes on the 60th, run after the loop.
    for (int f = 1; f < 60; f++) {
        Click(250, 222);  // dropped
        Frame();
    }
    EXPECT_EQ(iGameMode, MODE_SYSMENU);
    Frame();
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_TRUE(Empty(GROUP_FADE, 1));
    EXPECT_FALSE(Empty(GROUP_BLACK, 1));
    EXPECT_TRUE(Empty(145, 5));
    EXPECT_TRUE(Empty(GROUP_SYSMENU, 10));
    EXPECT_TRUE(Empty(GROUP_MSGBUTTON, 10));
    EXPECT_EQ(iBacklogCount, 0);
    EXPECT_EQ(aszBacklogText[0][0], 0);
    EXPECT_EQ(LayerAt(GROUP_MSGFRAME, 1)->bVisible, 1);
    EXPECT_EQ(aiPc[0], 8);
    ScriptRunMain();
    EXPECT_EQ(Var(1100), 2);
    EXPECT_TRUE(Boxes().empty());
}

// The reset also stops the sounds, empties the active text layer's page
// and the typing state, frees group 11 and lets the script run on.
TEST_F(SysMenu, TheResetStopsTheSoundsAndClearsThePageAndTheTypingState) {
    // SetUp has already run Begin without a text layer, so the base is set up afresh and the
    // script started again with one.
    ScreenTest::SetUp();
    Begin("    TEXTLAYER GROUP=150, ACTIVE=1\n");
    SysMenuPictures();
    LAYER* pt = TextActiveLayer();
    ASSERT_NE(pt, nullptr);
    // Checked first because the mask is written below over the same cb bytes as the pixels, three
    // for each pixel.
    ASSERT_TRUE(TextMaskFits(pt));
    const size_t cb = (size_t)pt->iWidth * pt->iHeight * 3;
    pt->sTextPos = 3;
    pt->sTextEnd = 5;
    acTextKind[0] = TEXT_KIND_SINGLE;
    acTextChar[0] = 'a';
    // Pixels and mask both start unlike their cleared values, 0 and 0xFF, so the checks can't pass
    // by chance.
    memset(TextActivePixels(), 0x40, cb);
    memset(pbTextMask, 0, cb);
    bTextVisible = 1;
    ClickSounds();
    dir.Write("dat/loop.wav", WavPcm16(1, 44100, std::vector<int16_t>(44100, 1000)));
    for (int iSlot : {SOUND_SLOT_VOICE, SOUND_SLOT_SE}) {
        ASSERT_EQ(DSLoadWave(iSlot, "dat\\loop.wav", 1), 0);
        DSPlay(iSlot, 1);
        ASSERT_TRUE(SlotPlaying(iSlot)) << iSlot;
    }
    ASSERT_EQ(LayerLoad("cg\\a.bmp", GROUP_SCENE11, 4), 0);
    *VarInt32Cell(VAR_CHOICE_ACTIVE) = 1;
    Open();
    AskTitle();
    Click(220, 225);
    // The click's frame, 4 for the dialog to go, 64 to black and 59 of the 60 paused frames: the
    // next one resets.
    Frames(1 + 4 + 64 + 59);
    ASSERT_EQ(iModeState, 11);
    // Set just before the reset's frame, so that no earlier frame can be what clears them.
    bPendingNewLine = bPendingPageClear = bTypeNoDelay = bWaitTyping = 1;
    dwTypeTime = 99;
    bTickEnd = 1;
    Frame();
    ASSERT_EQ(iGameMode, MODE_SCENARIO);
    for (int iSlot : {SOUND_SLOT_VOICE, SOUND_SLOT_SYSTEM, SOUND_SLOT_SE}) EXPECT_FALSE(SlotPlaying(iSlot)) << iSlot;
    EXPECT_TRUE(Empty(GROUP_SCENE11, 4));
    EXPECT_EQ(Var(VAR_CHOICE_ACTIVE), 0);
    ASSERT_EQ(TextActiveLayer(), pt);
    EXPECT_EQ(pt->sTextPos, 0);
    EXPECT_EQ(pt->sTextEnd, 0);
    EXPECT_EQ(acTextKind[0], 0);
    EXPECT_EQ(bTextVisible, 0);
    // Gathered into two flags, so a bad buffer gives one failure and not one for each byte.
    bool bPixels = true, bMask = true;
    for (size_t i = 0; i < cb; i++) {
        bPixels = bPixels && TextActivePixels()[i] == 0;
        bMask = bMask && pbTextMask[i] == 0xFF;
    }
    EXPECT_TRUE(bPixels);
    EXPECT_TRUE(bMask);
    EXPECT_EQ(bPendingNewLine, 0);
    EXPECT_EQ(bPendingPageClear, 0);
    EXPECT_EQ(bTypeNoDelay, 0);
    EXPECT_EQ(bWaitTyping, 0);
    EXPECT_EQ(dwTypeTime, 0u);
    EXPECT_EQ(bTickEnd, 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SysMenu, ReplaysDisableSaveAndLoadAndLeadBackToTheirMenu) {
    struct Case {
        int iMarker, iMode, iFade;
        bool bDisabled;
    } aCases[] = {
        {1, MODE_MOUSOU, 32, true},
        {2, MODE_KAISOU, 32, true},
        {3, MODE_ANOTHER, 64, false},
    };
    for (const Case& c : aCases) {
        // Each case ends in another mode with the menu gone, so the next needs a fresh start.
        SetUp();
        Open(c.iMarker);
        EXPECT_EQ(Alpha(GROUP_SYSMENU, 30), c.bDisabled ? 192 : 256) << c.iMarker;
        MouseAt(250, 146);  // save
        Frame();
        EXPECT_EQ(aiSysMenuHover[0], c.bDisabled ? 0 : 1) << c.iMarker;
        EXPECT_EQ(Alpha(GROUP_SYSMENU, 33), c.bDisabled ? 0 : iSysMenuPulse) << c.iMarker;
        if (c.bDisabled) {
            Click(250, 146);
            Frame();
            // The click must leave the menu in its input state, as AskTitle below starts from
            // there.
            EXPECT_EQ(iGameMode, MODE_SYSMENU) << c.iMarker;
        }
        AskTitle();
        Click(220, 225);
        // Markers 1 and 2 reach black in 32 frames, marker 3 in 64 like normal play.
        Frames(1 + 4 + c.iFade);
        EXPECT_EQ(iModeState, 11) << c.iMarker;
        EXPECT_EQ(Alpha(GROUP_FADE, 1), 256) << c.iMarker;
        Frames(60);
        EXPECT_EQ(iGameMode, c.iMode) << c.iMarker;
        // State 1000 is the entry for coming back from a replay; for MODE_ANOTHER it resumes the
        // script at return point 4.
        EXPECT_EQ(iModeState, 1000) << c.iMarker;
        EXPECT_EQ(Var(VAR_REPLAY_MARKER), 0) << c.iMarker;
    }
}

TEST_F(SysMenu, AMarkerOutsideItsRangeIsNormalPlay) {
    // With 7 nothing is dimmed, and the reset takes the normal 64 and 60 frames and goes to return
    // point 1, not to a replay menu.
    Open(7);
    EXPECT_EQ(Alpha(GROUP_SYSMENU, 30), 256);
    AskTitle();
    Click(220, 225);
    Frames(1 + 4 + 64 + 60);
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(aiPc[0], 8);
}

}  // namespace
