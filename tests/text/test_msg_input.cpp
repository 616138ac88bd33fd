// The message window's input step: decide, held Return, cancel, wheel, the
// buttons' hover and clicks, and the skip button.
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/config.h"
#include "base/input.h"
#include "base/redraw.h"
#include "screens/screens.h"
#include "script/cmd_table.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "text_fixture.h"
#include "tools/media/wav_writer.h"

namespace {

class MsgInput : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        std::string s = "TEXTLAYER GROUP=3, ACTIVE=1";
        for (int i = 0; i < 40; i++) s += "\n    MSGINPUT";
        ASSERT_TRUE(Start(s));
        Step();  // the text-layer command ends no tick: run to the first input
        aiPc[0] = 0;
        ASSERT_TRUE(ScriptStep());  // the text-layer command again
        iFirstInput = aiPc[0];
        iMsgPulse = iMsgPulseDir = 0;
        memset(aiMsgButtonHover, 0, sizeof(aiMsgButtonHover));
        bRedraw = 0;
        bAppActive = 1;
        *VarInt32Cell(1006) = 1;
    }
    // One input step (the script holds 40 of them; any number may run).
    void Input() {
        aiPc[0] = iFirstInput;
        ASSERT_TRUE(ScriptStep());
    }
    int iFirstInput = 0;
    // A picture layer of w x h at (x, y) in cell (140, i), every pixel rgb.
    LAYER* Put(int i, int x, int y, int w, int h, uint32_t rgb) {
        int32_t id = LayerFindFreeId();
        LAYER* pl = (LAYER*)calloc(1, sizeof(LAYER));
        LayerInitRecord(pl);
        pl->iX = x, pl->iY = y, pl->iWidth = w, pl->iHeight = h;
        pl->sAlpha = 0;
        uint8_t* pb = (uint8_t*)malloc((size_t)w * h * 3);
        for (int k = 0; k < w * h; k++) {
            pb[3 * k] = (uint8_t)rgb, pb[3 * k + 1] = (uint8_t)(rgb >> 8), pb[3 * k + 2] = (uint8_t)(rgb >> 16);
        }
        apLayer[id] = pl;
        apbLayerPixels[id] = pb;
        aaiLayerCell[140][i] = id;
        aiGroupLayerCount[140]++;
        return pl;
    }
    // Button k: pictures and a click map of 20 x 20 at (100 + 50k, 400),
    // black (clickable) except its right half.
    void PutButton(int k) {
        if (k < 3) {
            Put(10 * k + 10, 100 + 50 * k, 400, 20, 20, 0x808080);
            Put(10 * k + 12, 100 + 50 * k, 400, 20, 20, 0xFFFFFF);
        } else {
            Put(40, 250, 400, 20, 20, 0xFF0000);
        }
        LAYER* pm = Put(k == 3 ? 41 : 10 * k + 11, 100 + 50 * k, 400, 20, 20, 0);
        uint8_t* pb = LayerPixelsAt(140, k == 3 ? 41 : 10 * k + 11);
        for (int y = 0; y < 20; y++) memset(pb + ((size_t)y * 20 + 10) * 3, 0xFF, 30);
        (void)pm;
    }
    void MouseAt(int k, int dx = 2) {
        iMouseX = 100 + 50 * k + dx;
        iMouseY = 405;
    }
    int Alpha(int i) const { return LayerAt(140, i)->sAlpha; }
};

TEST_F(MsgInput, AClickFinishesTypingThenAdvances) {
    Queue("あいう");
    bLeftClick = 1;
    Input();
    EXPECT_EQ(bTypeNoDelay, 1);
    EXPECT_EQ(bLeftClick, 0);
    bTypeAllNow = 1;
    TextTypewriterTick();
    bTickEnd = 1;
    dwTypeTime = 77;
    bLeftClick = 1;
    Input();
    EXPECT_EQ(bLeftClick, 1);  // left for the scenario
    EXPECT_EQ(bTickEnd, 0);
    EXPECT_EQ(bTypeNoDelay, 0);
    EXPECT_EQ(dwTypeTime, 0u);
    EXPECT_EQ(iGameMode, 0);
}

// "Characters left" is the entry at the layer's position, as the typewriter
// reads it, not the span up to the layer's end: the queue is shared by the
// text layers and each keeps its own positions.
TEST_F(MsgInput, CharactersLeftAreWhatTheTypewriterWouldType) {
    Queue("あいう");
    bTypeAllNow = 1;
    TextTypewriterTick();
    LAYER* plFirst = TextActiveLayer();
    ASSERT_EQ(plFirst->sTextPos, 6);
    // A newly activated layer that was never cleared starts at 0 of a queue
    // that still holds the page before: its position and end are both 0,
    // yet the typewriter types that page into it, so a click finishes that.
    LAYER* pl = MakeTextLayer(4, 1, 640, 480);
    plFirst->pbLayerMask = pbTextMask;  // the one mask of that size
    ASSERT_EQ(pl->sTextEnd, 0);
    bLeftClick = 1;
    Input();
    EXPECT_EQ(bTypeNoDelay, 1);
    EXPECT_EQ(bLeftClick, 0);
    TextTypewriterTick();
    EXPECT_EQ(pl->sTextPos, 6);
    // Back on the first layer after the new one's page clear emptied the
    // queue: its end still lies past its position, but nothing is left to
    // type, and the click advances instead of waiting for ever.
    TextClearPage(pl);
    plFirst->sTextPos = 2;
    sTextLayerGroup = 3;
    bLeftClick = 1;
    Input();
    EXPECT_EQ(bLeftClick, 1);
    EXPECT_EQ(bTypeNoDelay, 0);
}

// The decide key counts once; it must be released before it counts again.
// With nothing to type it sets no click: the scenario reads the click.
TEST_F(MsgInput, HeldDecideAdvancesOnce) {
    Queue("あ");
    bInputDecide = 1;
    Input();
    EXPECT_EQ(bTypeNoDelay, 1);
    EXPECT_EQ(bHeldDecide, 1);
    bTypeNoDelay = 0;
    Input();
    EXPECT_EQ(bTypeNoDelay, 0);
    bInputDecide = 0;
    bHeldDecide = 0;
    Input();
    bInputDecide = 1;
    Input();
    EXPECT_EQ(bTypeNoDelay, 1);
    EXPECT_EQ(bLeftClick, 0);
}

TEST_F(MsgInput, CancelHidesTheWindowOrOpensTheMenu) {
    for (int iAction : {1, 2}) {
        SCOPED_TRACE(iAction);
        iRightClickAction = iAction;
        iGameMode = 0;
        iPrevMode = iModeState = 7;
        bRightClick = 1;
        bLeftClick = 1;
        Input();
        EXPECT_EQ(iGameMode, iAction == 1 ? 3 : 2);
        EXPECT_EQ(iPrevMode, 0);
        EXPECT_EQ(iModeState, 0);
        EXPECT_EQ(bLeftClick + bRightClick, 0);
    }
    // The cancel key, fresh only.
    iGameMode = 0;
    bInputCancel = 1;
    bHeldCancel = 1;
    Input();
    EXPECT_EQ(iGameMode, 0);
    bHeldCancel = 0;
    Input();
    EXPECT_EQ(iGameMode, 2);
    EXPECT_EQ(bHeldCancel, 1);
}

// The wheel turned away opens the backlog only with the keyboard enabled,
// the window active and a key or button pressed since the last frame.
TEST_F(MsgInput, TheWheelAwayOpensTheBacklog) {
    PutButton(2);
    struct Case {
        int iWheel, bKeyboard, bActive, bPressed, iMode;
    } aCases[] = {
        {-1, 1, 1, 1, 0}, {1, 1, 0, 1, 0}, {1, 0, 1, 1, 0}, {1, 1, 1, 0, 0}, {1, 1, 1, 1, 10},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.iWheel * 1000 + c.bKeyboard * 100 + c.bActive * 10 + c.bPressed);
        iGameMode = 0;
        iWheel = c.iWheel;
        bKeyboardEnabled = (uint8_t)c.bKeyboard;
        bAppActive = (uint8_t)c.bActive;
        bKeyPressed = (uint8_t)c.bPressed;
        Input();
        EXPECT_EQ(iGameMode, c.iMode);
    }
}

TEST_F(MsgInput, ButtonsHoverWithThePulseAndOpenTheirScreens) {
    // The click sound, told apart from the cancel sound by its length.
    dir.Write("dat/select.wav", WavPcm16(1, 22050, std::vector<int16_t>(300, 1000)));
    dir.Write("dat/cancel.wav", WavPcm16(1, 22050, std::vector<int16_t>(700, 1000)));
    ASSERT_EQ(DSInit(5), 1);
    for (int k = 0; k < 3; k++) PutButton(k);
    MouseAt(1);
    Input();
    EXPECT_EQ(aiMsgButtonHover[1], 1);
    EXPECT_EQ(Alpha(20), 256);
    EXPECT_EQ(Alpha(22), iMsgPulse);
    EXPECT_EQ(iMsgPulse, 6);
    EXPECT_EQ(bRedraw, 1);
    // The white half of the click map is not the button.
    MouseAt(1, 15);
    Input();
    EXPECT_EQ(aiMsgButtonHover[1], 0);
    EXPECT_EQ(Alpha(20), 0);
    EXPECT_EQ(Alpha(22), 0);
    const int aiMode[3] = {2, 3, 10};
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        iGameMode = 0;
        MouseAt(k);
        bLeftClick = 1;
        Input();
        EXPECT_EQ(iGameMode, aiMode[k]);
        EXPECT_EQ(bLeftClick, 0);
        EXPECT_EQ(Alpha(10 * k + 10), 0);
        for (int f : aiMsgButtonHover) EXPECT_EQ(f, 0);
        ASSERT_TRUE(apSoundObj && apSoundObj[SOUND_SLOT_SYSTEM]);
        EXPECT_EQ(apSoundObj[SOUND_SLOT_SYSTEM]->dwDataSize, 600u);
        DSFreeSlot(SOUND_SLOT_SYSTEM);
    }
    DSReleaseAll();
}

TEST_F(MsgInput, ThePulseIsATriangle) {
    int aiSeen[30];
    for (int& v : aiSeen) {
        Input();
        v = iMsgPulse;
    }
    EXPECT_EQ(aiSeen[0], 6);
    EXPECT_EQ(aiSeen[20], 126);
    EXPECT_EQ(aiSeen[21], 128);
    EXPECT_EQ(aiSeen[22], 122);
    EXPECT_EQ(aiSeen[29], 80);
}

TEST_F(MsgInput, TheSkipButton) {
    PutButton(3);
    MouseAt(3);
    bLeftClick = 1;
    Input();
    EXPECT_EQ(Alpha(40), 256);
    EXPECT_EQ(*VarInt32Cell(1017), 1);
    EXPECT_EQ(iGameMode, 0);
    EXPECT_EQ(bLeftClick, 0);
    // A message that may not be skipped ends it and does not react.
    *VarInt32Cell(1006) = 0;
    bLeftClick = 1;
    Input();
    EXPECT_EQ(*VarInt32Cell(1017), 0);
    EXPECT_EQ(Alpha(40), 0);
    EXPECT_EQ(aiMsgButtonHover[3], 0);
    EXPECT_EQ(bLeftClick, 1);
}

TEST_F(MsgInput, AnEmptyClickMapIsNeverHovered) {
    Put(10, 0, 0, 640, 480, 0);
    Put(12, 0, 0, 640, 480, 0);
    MouseAt(0);
    bLeftClick = 1;
    Input();
    EXPECT_EQ(aiMsgButtonHover[0], 0);
    EXPECT_EQ(iGameMode, 0);
}

}  // namespace
