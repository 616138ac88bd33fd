// The shift screen and the side-story menu, frame by frame: the schedule up
// until a cancel and the script going on after its command; the side
// stories opened by the clear flags' sum, their choice, back, the rebuild
// after a side story and a pick and a cancel in one frame.
#include <filesystem>
#include <string>
#include <vector>

#include "app/input.h"
#include "base/config.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "screens/story_screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"

namespace {

// The script: the command, then a count the test reads, then a wait.
const char* const kShiftScript =
    "    OPENSHIFT\n"
    "    DIM @01100 = @01100 + 1\n"
    "wait:\n"
    "    WAIT FRAMES=1\n"
    "    GO wait\n";

class Shift : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Pic("cg\\tip\\shift\\shift1.bmp", 640, 480, 0x203040);
        Map("cg\\tip\\shift\\shift1_m.bmp", 640, 480);
        Pic("cg\\tip\\shift\\shift1_c.bmp", 640, 480, 0x405060);
        Pic("cg\\tip\\shift\\hanko.bmp", 80, 80, 0xC02020);
        Map("cg\\tip\\shift\\hanko_m.bmp", 80, 80);
        Pic("cg\\tip\\shift\\waku.bmp", 120, 60, 0xE0E020);
        Map("cg\\tip\\shift\\waku_on_m.bmp", 120, 60);
        ASSERT_TRUE(Start(kShiftScript));
        ScriptRunMain();
        ASSERT_EQ(iGameMode, MODE_SHIFT);
    }
    // One frame as the game runs it: the screen, then the script when the
    // screen has handed back.
    void Tick() {
        if (iGameMode != 0) ScrDispatch();
        if (iGameMode == 0) ScriptRunMain();
        ScrEndFrame();
    }
};

TEST_F(Shift, BuildsHiddenAndShowsTheScheduleTheNextFrame) {
    Tick();
    EXPECT_EQ(iModeState, 1);
    struct Cell {
        int i, x, y, iMask;
    } aCells[] = {{10, 0, 0, 11}, {11, 0, 0, 0},      {12, 0, 0, 0}, {20, 200, 80, 21},
                  {21, 0, 0, 0},  {30, 400, 120, 31}, {31, 0, 0, 0}};
    for (const Cell& c : aCells) {
        const LAYER* pl = LayerAt(GROUP_SHIFT, c.i);
        ASSERT_TRUE(pl) << c.i;
        EXPECT_EQ(pl->sAlpha, 0) << c.i;
        EXPECT_EQ(pl->iX, c.x) << c.i;
        EXPECT_EQ(pl->iY, c.y) << c.i;
        if (c.iMask) {
            EXPECT_EQ(pl->sMaskGroup, GROUP_SHIFT) << c.i;
            EXPECT_EQ(pl->sMaskIndex, c.iMask) << c.i;
        }
    }
    EXPECT_EQ(aiGroupLayerCount[GROUP_SHIFT], 7);
    bRedraw = 0;
    Tick();
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Alpha(GROUP_SHIFT, 10), 256);
    EXPECT_EQ(bRedraw, 1);
    Frames(30);
    // The stamp, the frame and the third picture stay hidden.
    for (int i : {12, 20, 30}) EXPECT_EQ(Alpha(GROUP_SHIFT, i), 0) << i;
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Shift, LeftClicksAndOtherKeysLeaveItUp) {
    Frames(2);
    Click(320, 240);
    Tick();
    // Escape, return, space, backspace, an arrow, a letter: through the key
    // poll, none of them is the cancel.
    bAppActive = 1;
    for (int vk : {0x1B, 0x0D, 0x20, 0x08, 0x27, (int)'X'}) {
        HlKeyDown(vk);
        InputPoll();
        Tick();
        HlKeyUp(vk);
        EXPECT_EQ(iModeState, 3) << vk;
    }
    Frames(5);
    EXPECT_EQ(iGameMode, MODE_SHIFT);
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Var(1100), 0);
}

TEST_F(Shift, AHeldCancelKeyActsOnlyOncePressedAgain) {
    Frames(2);
    bInputCancel = 1;
    bHeldCancel = 1;  // still down from an earlier screen
    Frames(3);
    EXPECT_EQ(iModeState, 3);
    bInputCancel = 0;
    bHeldCancel = 0;  // released
    Frame();
    bInputCancel = 1;
    Tick();
    EXPECT_EQ(iModeState, 4);
    EXPECT_EQ(bHeldCancel, 1);
    bInputCancel = 0;
    Tick();
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(Var(1100), 1);
}

// A right click that comes with the cancel key down uses the key up too:
// the key, still held, does not cancel again.
TEST_F(Shift, ARightClickWithTheCancelKeyDownSetsTheLatch) {
    Frames(2);
    bInputCancel = 1;
    bHeldCancel = 0;
    bRightClick = 1;
    Tick();
    EXPECT_EQ(iModeState, 4);
    EXPECT_EQ(bHeldCancel, 1);
}

TEST_F(Shift, ARightClickResumesTheScriptAfterTheCommandTheNextFrame) {
    Frames(2);
    bRightClick = 1;
    Tick();
    EXPECT_EQ(iGameMode, MODE_SHIFT);
    EXPECT_EQ(iModeState, 4);
    EXPECT_EQ(Alpha(GROUP_SHIFT, 10), 256);  // no fade: still up in the cancel's frame
    EXPECT_EQ(Var(1100), 0);
    bRedraw = 0;
    Tick();
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(iModeState, 0);
    EXPECT_EQ(iModeFrame, 0);
    EXPECT_EQ(iPrevMode, MODE_SHIFT);
    EXPECT_EQ(bRedraw, 1);
    EXPECT_EQ(aiGroupLayerCount[GROUP_SHIFT], 0);
    EXPECT_TRUE(Empty(GROUP_SHIFT, 10));
    EXPECT_EQ(Var(1100), 1);  // the script went on in the same frame
}

// ---- the side-story menu ----

// Return point 2 where a side story starts, 4 where the menu comes back to.
const char* const kAnotherScript =
    "    MARKRET2\n"
    "    DIM @01100 = @01100 + 1\n"
    "    MARKRET4\n"
    "    DIM @01101 = @01101 + 1\n"
    "wait:\n"
    "    WAIT FRAMES=1\n"
    "    GO wait\n";

const int kWeldaRgb = 0x22AA22, kWeldaNaRgb = 0x224422, kCosmelRgb = 0xAA2222, kCosmelNaRgb = 0x442222;

class Another : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const std::string s = "cg\\tip\\another\\";
        Pic(s + "bg.bmp", 640, 480, 0x101030);
        Pic(s + "welda.bmp", 400, 120, kWeldaRgb);
        Pic(s + "welda_NA.bmp", 400, 120, kWeldaNaRgb);
        Map(s + "welda_m.bmp", 400, 120);
        Pic(s + "welda_light.bmp", 400, 120, 0xFFFFFF);
        Pic(s + "cosmel.bmp", 400, 120, kCosmelRgb);
        Pic(s + "cosmel_NA.bmp", 400, 120, kCosmelNaRgb);
        Map(s + "cosmel_m.bmp", 400, 120);
        Pic(s + "cosmel_light.bmp", 400, 120, 0xFFFFFF);
        Pic("cg\\tip\\option\\back_off.bmp", 76, 40);
        Map("cg\\tip\\option\\back_m.bmp", 76, 40);
        Pic("cg\\tip\\option\\back_on.bmp", 76, 40, 0xFFFFFF);
        Pic("cg\\black.bmp", 640, 480, 0);
        dir.Write("dat/select.wav", Wav(100));
        dir.Write("dat/cancel.wav", Wav(300));
        ASSERT_TRUE(Start(kAnotherScript));
        ScriptRunMain();
        ASSERT_EQ(VoxInit(), 0);
        ASSERT_EQ(DSInit(5), 1);
    }
    // A mono 8-bit PCM WAV of n samples.
    static std::string Wav(int n) {
        std::string s = "RIFF";
        auto U32 = [&](uint32_t v) {
            for (int i = 0; i < 4; i++) s += (char)(v >> (8 * i));
        };
        auto U16 = [&](uint32_t v) {
            for (int i = 0; i < 2; i++) s += (char)(v >> (8 * i));
        };
        U32(36 + n);
        s += "WAVEfmt ";
        U32(16);
        U16(1), U16(1), U32(22050), U32(22050), U16(1), U16(8);
        s += "data";
        U32(n);
        s += std::string(n, (char)0xC0);
        return s;
    }
    void Flags(std::vector<int32_t> a) {
        for (size_t i = 0; i < a.size(); i++) *VarInt32At(VAR_CLEAR_FLAG, 1 + (int)i) = a[i];
    }
    // Entered from the extras menu: black in the cover, then into the input.
    void Open() {
        LayerLoad("cg\\black.bmp", GROUP_ANOTHER, 256);
        iGameMode = MODE_ANOTHER;
        iModeState = 0;
        Frame();
        Frames(32);
        ASSERT_EQ(iModeState, 3);
    }
    static uint8_t Pixel(int i) { return LayerPixelsAt(GROUP_ANOTHER, i) ? LayerPixelsAt(GROUP_ANOTHER, i)[0] : 0; }
    static uint32_t SlotBytes() { return apSoundObj && apSoundObj[2] ? apSoundObj[2]->dwDataSize : 0; }
};

TEST_F(Another, BuildFadeAndTheEntriesBySum) {
    struct Case {
        std::vector<int32_t> aFlags;
        bool bSecond, bFirst;
    } aCases[] = {
        {{0, 0, 0, 0, 0, 0}, false, false},
        {{1, 1, 0, 0, 0, 0}, false, false},
        {{1, 1, 1, 0, 0, 0}, true, false},
        {{1, 1, 1, 1, 1, 0}, true, false},
        {{1, 1, 1, 1, 1, 1}, true, true},
        {{0, 0, 6, 0, 0, 0}, true, true},                               // values, not a count
        {{0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0, 0}, true, true},             // no 32-bit wrap
        {{(int32_t)0x80000000, 0x7FFFFFFF, 2, 0, 0, 0}, false, false},  // -1 + 2
        {{-5, 8, 0, 0, 0, 0}, true, false},
    };
    for (const Case& c : aCases) {
        SetUp();
        Flags(c.aFlags);
        g_hlsnd.aVoxCalls.clear();
        bBgmOpen = 1;
        LayerLoad("cg\\black.bmp", GROUP_ANOTHER, 256);
        iGameMode = MODE_ANOTHER;
        Frame();
        EXPECT_EQ(iModeState, 2);
        EXPECT_EQ(g_hlsnd.aVoxCalls, std::vector<std::string>{"Close"});
        EXPECT_EQ(bBgmOpen, 1);
        EXPECT_EQ(Alpha(GROUP_ANOTHER, 256), 256);
        EXPECT_EQ(Pixel(20), (c.bSecond ? kWeldaRgb : kWeldaNaRgb) & 0xFF) << c.aFlags[0];
        EXPECT_EQ(Pixel(10), (c.bFirst ? kCosmelRgb : kCosmelNaRgb) & 0xFF) << c.aFlags[0];
        EXPECT_EQ(LayerAt(GROUP_ANOTHER, 10)->iY, 238);
        EXPECT_EQ(LayerAt(GROUP_ANOTHER, 20)->iY, 100);
        EXPECT_EQ(LayerAt(GROUP_ANOTHER, 32)->sMaskIndex, 31);
        EXPECT_EQ(aiGroupLayerCount[GROUP_ANOTHER], 11);
        Frames(31);
        EXPECT_EQ(Alpha(GROUP_ANOTHER, 256), 8);
        Frame();
        EXPECT_EQ(Alpha(GROUP_ANOTHER, 256), 0);
        EXPECT_EQ(iModeState, 3);
        // Hover each: only the open entries glow.
        MouseAt(200, 280);
        Frame();
        EXPECT_EQ(aiAnotherHover[0], c.bFirst ? 1 : 0);
        EXPECT_EQ(Alpha(GROUP_ANOTHER, 12), c.bFirst ? iAnotherPulse : 0);
        Click(200, 280);
        Frame();
        EXPECT_EQ(iModeState, c.bFirst ? 5 : 3);
        if (c.bFirst) continue;
        MouseAt(200, 150);
        Frame();
        EXPECT_EQ(aiAnotherHover[1], c.bSecond ? 1 : 0);
        EXPECT_EQ(Alpha(GROUP_ANOTHER, 22), c.bSecond ? iAnotherPulse : 0);
        MouseAt(10, 10);
        Frame();
        EXPECT_EQ(aiAnotherHover[1], 0);
        EXPECT_EQ(Alpha(GROUP_ANOTHER, 22), 0);
        Click(200, 150);
        Frame();
        EXPECT_EQ(iModeState, c.bSecond ? 5 : 3);
    }
}

TEST_F(Another, ChoosingAnEntryStartsItsStoryAtReturnPoint2) {
    struct Case {
        int y, iChoice;
    } aCases[] = {{280, 2}, {150, 1}};
    for (const Case& c : aCases) {
        SetUp();
        Flags({6});
        Pic("cg\\a.bmp", 4, 4);
        LayerLoad("cg\\a.bmp", GROUP_COVER, 1);
        LayerLoad("cg\\a.bmp", GROUP_FADE, 1);
        Open();
        g_hlsnd.aVoxCalls.clear();
        Click(200, c.y);
        Frame();
        EXPECT_EQ(iModeState, 5);
        EXPECT_EQ(SlotBytes(), 100u);  // the select sound
        Frames(31);
        EXPECT_EQ(Alpha(GROUP_ANOTHER, 256), 248);
        EXPECT_EQ(iGameMode, MODE_ANOTHER);
        Frame();
        EXPECT_EQ(iGameMode, MODE_SCENARIO);
        EXPECT_EQ(iModeState, 0);
        EXPECT_EQ(iPrevMode, MODE_ANOTHER);
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 0), 4);
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 3), c.iChoice);
        EXPECT_EQ(Var(VAR_REPLAY_MARKER), 3);
        EXPECT_EQ(aiPc[0], aiRetPc[2]);
        EXPECT_EQ(aiGroupLayerCount[GROUP_ANOTHER], 0);
        EXPECT_EQ(Alpha(GROUP_COVER, 1), 0);
        EXPECT_TRUE(Empty(GROUP_FADE, 1));
        EXPECT_FALSE(Empty(GROUP_BLACK, 1));
        EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());  // the music stays stopped
        ScriptRunMain();
        EXPECT_EQ(Var(1100), 2);  // the script ran on from return point 2
    }
}

TEST_F(Another, BackRestartsTheMenuMusicInTheExtras) {
    const int aX[] = {300, -1};  // the back button, or a right click
    for (int x : aX) {
        SetUp();
        Open();
        g_hlsnd.aVoxCalls.clear();
        if (x > 0) {
            MouseAt(x, 420);
            Frame();
            EXPECT_EQ(Alpha(GROUP_ANOTHER, 32), 256);
            Click(x, 420);
        } else {
            bRightClick = 1;
        }
        Frame();
        EXPECT_EQ(iModeState, 4);
        EXPECT_EQ(SlotBytes(), 300u);  // the cancel sound
        Frames(31);
        EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
        Frame();
        EXPECT_EQ(iGameMode, MODE_EXTRA);
        EXPECT_EQ(iModeState, 0);
        EXPECT_EQ(iPrevMode, MODE_ANOTHER);
        ASSERT_FALSE(g_hlsnd.aVoxCalls.empty());
        EXPECT_EQ(g_hlsnd.aVoxCalls[0], "Open bgm\\OP2.ogg");
        EXPECT_EQ(aiGroupLayerCount[GROUP_ANOTHER], 0);
        EXPECT_EQ(Var(VAR_SCREEN_RESULT, 0), 0);
    }
}

TEST_F(Another, APickAndACancelInOneFrameGoBack) {
    Flags({1, 1, 1, 1, 1, 1});
    Open();
    Click(200, 280);
    bRightClick = 1;
    Frame();
    // Both were heard: the choice was noted with its sound, the cancel's
    // sound played last and its state won.
    EXPECT_EQ(iAnotherChoice, 2);
    EXPECT_EQ(SlotBytes(), 300u);
    EXPECT_EQ(iModeState, 4);
    Frames(32);
    EXPECT_EQ(iGameMode, MODE_EXTRA);
    EXPECT_EQ(Var(VAR_REPLAY_MARKER), 0);
}

TEST_F(Another, BackFromASideStoryResumesAtReturnPoint4AndRebuilds) {
    aiPc[0] = 0;
    iGameMode = MODE_ANOTHER;
    iModeState = 1000;
    Frame();
    EXPECT_EQ(aiPc[0], aiRetPc[4]);
    EXPECT_EQ(iModeState, 0);
    EXPECT_EQ(Alpha(GROUP_ANOTHER, 256), 256);
    Frame();
    Frames(32);
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Alpha(GROUP_ANOTHER, 256), 0);
    // A state outside the table only pulses.
    iModeState = 77;
    const int iPulse = iAnotherPulse;
    bLeftClick = 1;
    ScrDispatch();
    EXPECT_NE(iAnotherPulse, iPulse);
    EXPECT_EQ(bLeftClick, 0);
    EXPECT_EQ(iModeState, 77);
}

TEST_F(Another, MissingPicturesAreReportedAndTheMenuGoesOn) {
    std::filesystem::remove(dir.Path() + "/cg/tip/another/welda_m.bmp");
    Open();
    EXPECT_TRUE(Empty(GROUP_ANOTHER, 21));
    EXPECT_FALSE(Boxes().empty());
    Click(200, 150);
    Frame();
    EXPECT_EQ(iModeState, 3);
}

}  // namespace
