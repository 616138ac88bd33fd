// The main-thread runner: waits in frames and milliseconds, the commands
// that end the tick, the typing wait and running off the end.
#include "base/input.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "script/cmd_table.h"
#include "script/opcodes.h"
#include "script/script_thread.h"
#include "script_env.h"
#include "text/text.h"

#define MARK 77

class Runner : public ScriptEnv {
protected:
    // Ticks until the marker message number appears; the tick number (the
    // first tick is 0), or -1 within the limit.
    int TicksUntilMark(int iLimit, uint32_t dwMsPerTick) {
        for (int i = 0; i < iLimit; i++) {
            Tick();
            if (iMsgNo == MARK) return i;
            g_hl.dwNow += dwMsPerTick;
        }
        return -1;
    }
};

TEST_F(Runner, FrameWaitResumesInTickN) {
    for (int n : {1, 2, 3, 10}) {
        SetUp();
        ScriptBuilder b;
        b.Add(OP_WAIT, {SbArg(0, std::to_string(n))});
        b.MsgNo(MARK);
        b.Add(OP_WAIT);
        Start(1, b);
        EXPECT_EQ(TicksUntilMark(50, 16), n) << "WAIT " << n;
        EXPECT_EQ(BoxCount(), 0u) << LastBox();
    }
}

// The clock starts at the first count-down tick; the wait ends at the first
// tick at which the time has passed since then, the script runs in the next.
// Also across the timer's wrap.
TEST_F(Runner, MillisecondWaitHoldsAcrossTheWrap) {
    struct Case {
        uint32_t dwStart;
        int iMs;
        int iTick;
    };
    const Case aCases[] = {
        {0x7FFF0000u, 500, 34},                                 // started at tick 1, 32 x 16 >= 500 at tick 33
        {0xFFFFFF00u, 500, 34},                                 // the timer wraps during the wait
        {0xFFFFFFE8u, 500, 34}, {0xFFFFFE00u, 0x7FFFFFFF, -1},  // a long wait does not end at the wrap
        {0x7FFF0000u, 16, 3},   {0x7FFF0000u, 1, 3},
    };
    for (const Case& c : aCases) {
        SetUp();
        g_hl.dwNow = c.dwStart;
        ScriptBuilder b;
        b.Add(OP_WAIT, {SbArg(1, std::to_string(c.iMs))});
        b.MsgNo(MARK);
        b.Add(OP_WAIT);
        Start(1, b);
        EXPECT_EQ(TicksUntilMark(100, 16), c.iTick) << std::hex << c.dwStart << std::dec << " " << c.iMs;
    }
}

TEST_F(Runner, BothWaitsMustRunOut) {
    struct Case {
        const char* szFrames;
        const char* szMs;
        int iTick;
    };
    const Case aCases[] = {
        {"3", "100", 9},   // the time: 7 x 16 >= 100 at tick 8
        {"10", "16", 10},  // the frames
    };
    for (const Case& c : aCases) {
        SetUp();
        ScriptBuilder b;
        b.Add(OP_WAIT, {SbArg(1, c.szMs), SbArg(0, c.szFrames)});
        b.MsgNo(MARK);
        b.Add(OP_WAIT);
        Start(1, b);
        EXPECT_EQ(TicksUntilMark(100, 16), c.iTick) << c.szFrames << " " << c.szMs;
    }
}

TEST_F(Runner, WaitWithoutParametersOnlyEndsTheTick) {
    ScriptBuilder b;
    b.Add(OP_WAIT);
    b.MsgNo(MARK);
    b.Add(OP_WAIT);
    Start(1, b);
    EXPECT_EQ(TicksUntilMark(10, 16), 1);
    EXPECT_EQ(adwWaitStart[0], 0u);
}

TEST_F(Runner, WaitValuesBelowOneStopTheRun) {
    struct Case {
        uint32_t dwParam;
        const char* szValue;
        const char* szBox;
    };
    const Case aCases[] = {
        {0, "0", "WAIT[FRAME]\n\n設定できるフレーム値は 1 以上の数 です。"},
        {0, "-4", "WAIT[FRAME]\n\n設定できるフレーム値は 1 以上の数 です。"},
        {1, "0", "WAIT[TIME]\n\n設定できるタイム値は 1 以上の数 です。"},
        {1, "2147483648", "WAIT[TIME]\n\n設定できるタイム値は 1 以上の数 です。"},  // low 32 bits: negative
    };
    for (const Case& c : aCases) {
        SetUp();
        ScriptBuilder b;
        b.Add(OP_WAIT, {SbArg(c.dwParam, c.szValue)});
        b.MsgNo(MARK);
        Start(1, b);
        Tick();
        EXPECT_EQ(LastBox(), c.szBox) << c.szValue;
        EXPECT_TRUE(bQuitRequest);
        EXPECT_NE(iMsgNo, MARK);
        EXPECT_EQ(aiWaitFrames[0] + aiWaitMs[0], 0);
    }
}

TEST_F(Runner, ClickSurvivesTheCountDownAndLastsOneRunnerTick) {
    ScriptBuilder b;
    b.Add(OP_WAIT, {SbArg(0, "3")});
    b.Add(OP_WAIT);
    b.Add(OP_WAIT);
    Start(1, b);
    Tick();
    bLeftClick = bRightClick = 1;
    Tick();
    Tick();
    EXPECT_TRUE(bLeftClick && bRightClick) << "the count-down leaves clicks alone";
    Tick();
    EXPECT_FALSE(bLeftClick || bRightClick);
}

TEST_F(Runner, RunningOffTheEndEndsSilently) {
    ScriptBuilder b;
    b.MsgNo(3);
    Start(1, b);
    Tick();
    EXPECT_EQ(iMsgNo, 3);
    EXPECT_TRUE(bQuitRequest);
    EXPECT_EQ(BoxCount(), 0u);
    EXPECT_FALSE(bClosing);
}

TEST_F(Runner, HeadCutShortIsRefused) {
    ScriptBuilder b;
    b.MsgNo(3);
    b.Bytes({OP_SET_MSG_NO, 0, 0, 0, 1});  // five bytes of a head
    Start(1, b);
    Tick();
    EXPECT_EQ(iMsgNo, 3);
    EXPECT_EQ(LastBox(), "[内部エラー]\n\nMSGNO命令で内部エラーが発生しました。");
    EXPECT_TRUE(bQuitRequest);
}

// Flags that the tick-end test reads, raised by a stand-in handler while the
// instruction runs.
static uint8_t bSetTickEnd, bSetNewLine, bSetPageClear;
static void CmdRaiseFlags() {
    if (bSetTickEnd) bTickEnd = 1;
    if (bSetNewLine) bPendingNewLine = 1;
    if (bSetPageClear) bPendingPageClear = 1;
    CmdSkip();
}

TEST_F(Runner, CommandsThatEndTheTick) {
    struct Case {
        int iOpcode;
        uint8_t bTickEnd, bNewLine, bPageClear, bWaitTyping;
        bool bEnds;
    };
    const Case aCases[] = {
        {OP_WAIT, 0, 0, 0, 0, true},           {OP_OPEN_SHIFT, 0, 0, 0, 0, true},
        {OP_BACK_TO_MOUSOU, 0, 0, 0, 0, true}, {OP_OPEN_MOUSOU, 0, 0, 0, 0, true},
        {OP_BACK_TO_KAISOU, 0, 0, 0, 0, true}, {OP_CHOICE, 0, 0, 0, 0, true},
        {OP_LOAD_STATE, 0, 0, 0, 0, true},     {OP_RETURN_TO6, 0, 0, 0, 0, true},
        {OP_TEXT_LAYER, 0, 0, 0, 0, false},    {OP_TEXT_LAYER, 1, 0, 0, 0, true},
        {OP_TEXT_LAYER, 0, 1, 1, 0, false},    {OP_MESSAGE_END, 0, 0, 0, 0, false},
        {OP_MESSAGE_END, 1, 0, 0, 0, true},    {OP_MESSAGE_END, 0, 1, 0, 0, true},
        {OP_MESSAGE_END, 0, 0, 1, 0, true},    {OP_TEXT, 0, 0, 0, 0, false},
        {OP_TEXT, 0, 0, 0, 1, true},           {OP_PRINT_VALUE, 0, 0, 0, 1, true},
        {OP_PRINT_VALUE, 1, 0, 0, 0, false},   {OP_OPEN_TITLE, 1, 1, 1, 1, false},
        {OP_MESSAGE_INPUT, 1, 0, 0, 0, false}, {OP_MARK_RETURN1, 0, 0, 0, 0, false},
        {OP_LAYER, 1, 0, 0, 0, false},
    };
    for (const Case& c : aCases) {
        SetUp();
        apfnCmdHandler[c.iOpcode] = CmdRaiseFlags;
        bSetTickEnd = c.bTickEnd;
        bSetNewLine = c.bNewLine;
        bSetPageClear = c.bPageClear;
        bWaitTyping = c.bWaitTyping;
        dwTypeTime = 1234;
        bRedraw = 0;
        ScriptBuilder b;
        b.Add(c.iOpcode);
        b.MsgNo(MARK);
        b.Add(OP_WAIT);
        Start(1, b);
        ScriptRunMain();
        EXPECT_EQ(iMsgNo != MARK, c.bEnds) << c.iOpcode;
        EXPECT_EQ(bRedraw, c.iOpcode == OP_MESSAGE_END ? 1 : 0) << c.iOpcode;
        bool bTyping = (c.iOpcode == OP_TEXT || c.iOpcode == OP_PRINT_VALUE) && c.bWaitTyping;
        EXPECT_EQ(dwTypeTime, bTyping ? 0u : 1234u) << c.iOpcode;
        bTickEnd = 0;
    }
}

// The typing wait and the pending line break and page clear look at the
// active text layer only when its cell holds a text layer.
TEST_F(Runner, TypingWaitLooksOnlyAtARealTextLayer) {
    struct Case {
        const char* szWhat;
        int iGroup;     // the active cell's group (0: none)
        bool bLayer;    // a layer stands in cell (1, 1)
        uint8_t cKind;  // its kind
        uint16_t sTextPos;
        uint8_t bWaitTyping;
        bool bRuns;
    };
    const Case aCases[] = {
        {"text layer still typing", 1, true, 2, 5, 1, false},
        {"text layer typed to the end", 1, true, 2, 6, 1, true},
        {"not waiting for typing", 1, true, 2, 5, 0, true},
        {"picture layer in the cell", 1, true, 0, 5, 1, true},
        {"movie layer in the cell", 1, true, 1, 5, 1, true},
        {"empty cell", 1, false, 2, 5, 1, true},
        {"no active text layer", 0, true, 2, 5, 1, true},
        {"position far past the queue", 1, true, 2, 65535, 1, true},
        {"position past the queue", 1, true, 2, 8192, 1, true},
    };
    for (const Case& c : aCases) {
        SetUp();
        static LAYER lay;
        lay = LAYER{};
        lay.cKind = c.cKind;
        lay.sTextPos = c.sTextPos;
        static uint8_t abPixels[3];
        if (c.bLayer) {
            aaiLayerCell[1][1] = 7;
            apLayer[7] = &lay;
            apbLayerPixels[7] = abPixels;
        }
        sTextLayerGroup = (int16_t)c.iGroup;
        sTextLayerIndex = 1;
        acTextKind[5] = 1;
        bWaitTyping = c.bWaitTyping;
        bPendingNewLine = 1;
        // A page clear would empty the queue: only the text layer's case
        // with nothing to type may have one.
        bPendingPageClear = c.bRuns && c.bLayer && c.iGroup && c.cKind == 2 ? 1 : 0;
        ScriptBuilder b;
        b.MsgNo(MARK);
        b.Add(OP_WAIT);
        Start(1, b);
        ScriptRunMain();
        EXPECT_EQ(iMsgNo == MARK, c.bRuns) << c.szWhat;
        EXPECT_EQ(bPendingNewLine + bPendingPageClear, 0) << c.szWhat;
        EXPECT_FALSE(bQuitRequest) << c.szWhat;
        // The record is not the store's to free.
        aaiLayerCell[1][1] = -1;
        apLayer[7] = nullptr;
        apbLayerPixels[7] = nullptr;
    }
}
