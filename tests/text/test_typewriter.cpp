// The typewriter: line-end rules, timing on the fake clock, full pages,
// vertical columns, line counts, the page operations and queue contents
// from outside.
#include <cstring>
#include <string>

#include "base/frame_clock.h"
#include "base/sys.h"
#include "text_fixture.h"

namespace {

class Typewriter : public TextTest {
protected:
    LAYER* pl = nullptr;
    void SetUp() override {
        TextTest::SetUp();
        pl = MakeTextLayer(1, 1, 640, 480);
    }
    // Types the whole queue at once.
    void TypeAll() {
        bTypeAllNow = 1;
        TextTypewriterTick();
    }
    // Marks each typed glyph by one white pixel at its cell's top-left.
    void MarkGlyphs() {
        pfnGlyphRaster = TestRaster;
        aTestLit.clear();
        for (int dy = 0; dy < 4; dy++)
            for (int dx = 0; dx < 4; dx++) aTestLit.push_back({dx - 2, dy - 2});
        TextFlushGlyphCache();
    }
    int WhitePixels() const {
        int n = 0;
        const uint8_t* pb = Pixels(1, 1);
        for (size_t k = 0; k < (size_t)pl->iWidth * pl->iHeight * 3; k += 3) n += pb[k] == 255;
        return n;
    }
    static std::string Repeat(const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; i++) r += s;
        return r;
    }
};

// Each case types its text from (x, 100) of a 640-pixel line of 24-pixel
// characters: either where it stands or after a wrap to the next line.
TEST_F(Typewriter, LineEndRules) {
    struct Case {
        int x;
        const char* szText;
        bool bWraps;
    };
    const Case aCases[] = {
        // The last place (594 + 48 + 2 >= 640): the 22 may stand there.
        {594, "）", false},
        {594, "」", false},
        {594, "、", false},
        {594, "。", false},
        {594, "ッ", false},
        {594, "ョ", false},
        {594, "ュ", false},
        {594, "ャ", false},
        {594, "ォ", false},
        {594, "ェ", false},
        {594, "ゥ", false},
        {594, "ィ", false},
        {594, "ァ", false},
        {594, "っ", false},
        {594, "ょ", false},
        {594, "ゅ", false},
        {594, "ゃ", false},
        {594, "ぉ", false},
        {594, "ぇ", false},
        {594, "ぅ", false},
        {594, "ぃ", false},
        {594, "ぁ", false},
        // Their look-alikes under the folding comparison.
        {594, "゛", false},
        {594, "〃", false},
        {594, "‖", false},
        {594, "｜", false},
        {594, "ド", false},
        {594, "デ", false},
        {594, "ヅ", false},
        // Anything else wraps first, single-byte characters too.
        {594, "あ", true},
        {594, "「", true},
        {594, "！", true},
        {594, "A", true},
        // Past the last place everything wraps.
        {616, "。", true},
        // The second-to-last place (572 + 72 + 2 >= 640).
        {572, "「", true},
        {572, "『", true},
        {572, "（", true},
        {572, "仝", true},
        {572, "ゞ", true},
        {572, "！？", false},
        {572, "（？", false},
        {572, "！”", false},
        {572, "！あ", true},
        {572, "！", true},
        {572, "？", false},
        {572, "あ", false},
        {572, "A", false},
        // The exact edges: the last place from 590, the second-to-last from 566.
        {590, "あ", true},
        {589, "あ", false},
        {590, "。", false},
        {566, "「", true},
        {565, "「", false},
        {566, "！", true},
        {565, "！", false},
        // Earlier places apply no rule.
        {550, "「", false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + c.szText);
        TearDown();
        SetUp();
        pl->sCursorX = (int16_t)c.x;
        pl->sCursorY = 100;
        Queue(c.szText);
        TypeAll();
        int n = 0;
        for (const char* p = c.szText; *p; p += ((uint8_t)*p >= 0x81 ? 2 : 1)) n++;
        const int iAdvance = (uint8_t)c.szText[0] >= 0x81 ? 22 * n : 11 * n;
        EXPECT_EQ(pl->sCursorY, c.bWraps ? 127 : 100);
        EXPECT_EQ(pl->sCursorX, (c.bWraps ? 0 : c.x) + iAdvance);
        EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
    }
}

// A line break that meets a full line wraps first and breaks again.
TEST_F(Typewriter, LineBreakAtAFullLineLeavesAnEmptyLine) {
    pl->sCursorX = 620;
    pl->sCursorY = 100;
    QueueBreak();
    Queue("あ");
    TypeAll();
    EXPECT_EQ(pl->sCursorY, 154);
    EXPECT_EQ(pl->sCursorX, 22);
}

TEST_F(Typewriter, TimingOnTheFrameClock) {
    iCharDelay = 30;
    Queue("あいう");
    QueueBreak();
    iCharDelay = 0;
    Queue("えお");
    dwFrameTime = 5000;
    TextTypewriterTick();  // the first character whatever its delay
    EXPECT_EQ(pl->sTextPos, 2);
    EXPECT_EQ(dwTypeTime, 5000u);
    dwFrameTime = 5029;
    TextTypewriterTick();
    EXPECT_EQ(pl->sTextPos, 2);
    dwFrameTime = 5030;
    TextTypewriterTick();
    EXPECT_EQ(pl->sTextPos, 4);
    // Late frames catch up by the delays, not to the frame's time.
    dwFrameTime = 5100;
    TextTypewriterTick();
    EXPECT_EQ(dwTypeTime, 5060u);
    // The line break (delay 0) and the two 0-delay characters follow at once.
    EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
    // Typing all at once waits for no delay, leaves the clock alone and
    // ends its request with the queue.
    iCharDelay = 1000;
    Queue("かき");
    bTypeAllNow = 1;
    TextTypewriterTick();
    EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
    EXPECT_EQ(dwTypeTime, 5060u);
    EXPECT_EQ(bTypeAllNow, 0);
}

// A line whose bottom would come within 2 pixels of the layer's height is
// not started, at a line break and at a wrap alike; one pixel higher it is.
TEST_F(Typewriter, ALineWithin2PixelsOfTheBottomIsNotStarted) {
    struct Case {
        bool bBreak;
        int y;
        bool bFull;
    };
    // The next line starts 27 lower; 24 high, it ends at y + 27 + 24 + 2.
    const Case aCases[] = {{true, 427, true}, {true, 426, false}, {false, 427, true}, {false, 426, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.bBreak) + " " + std::to_string(c.y));
        TearDown();
        SetUp();
        MarkGlyphs();
        pl->sCursorX = c.bBreak ? 100 : 630;
        pl->sCursorY = (int16_t)c.y;
        if (c.bBreak) QueueBreak();
        Queue("あ");
        TypeAll();
        EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
        EXPECT_EQ(WhitePixels(), c.bFull ? 0 : 1);
        if (!c.bFull) {
            EXPECT_EQ(pl->sCursorY, c.y + 27);
        }
    }
}

// The wrap tests the new line against the height of the next entry: after a
// single-byte character, the character that will stand on the new line,
// which may be of another height than the one that wrapped.
TEST_F(Typewriter, TheWrapTestsTheNextCharactersHeight) {
    struct Case {
        int iNextHeight;
        bool bFull;
    };
    // "A" (24 high) wraps from y 413 to 440: a 24-pixel line ends at 466,
    // a 40-pixel one at 482, past the 480-pixel layer.
    const Case aCases[] = {{24, false}, {40, true}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.iNextHeight);
        TearDown();
        SetUp();
        MarkGlyphs();
        pl->sCursorX = 630;
        pl->sCursorY = 413;
        Queue("A");
        pl->cCharHeight = (uint8_t)c.iNextHeight;
        Queue("い");
        TypeAll();
        EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
        EXPECT_EQ(WhitePixels(), c.bFull ? 0 : 2);
    }
}

TEST_F(Typewriter, AStoppedClockRestartsAtTheNextCharacter) {
    iCharDelay = 50;
    Queue("あい");
    dwFrameTime = 1000;
    TextTypewriterTick();
    EXPECT_EQ(pl->sTextPos, 2);
    // The runner stops the clock after a text command: the next character
    // types at once and starts it again.
    dwTypeTime = 0;
    dwFrameTime = 1001;
    TextTypewriterTick();
    EXPECT_EQ(pl->sTextPos, 4);
    EXPECT_EQ(dwTypeTime, 1001u);
    // A line break met with the clock stopped types at once and leaves it stopped.
    QueueBreak();
    dwTypeTime = 0;
    dwFrameTime = 1002;
    TextTypewriterTick();
    EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
    EXPECT_EQ(dwTypeTime, 0u);
}

TEST_F(Typewriter, NoDelayAfterAClickTypesEverything) {
    iCharDelay = 500;
    Queue("あいうえお");
    dwFrameTime = 1;
    bTypeNoDelay = 1;
    TextTypewriterTick();
    EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
    EXPECT_EQ(bTypeNoDelay, 1);
}

// A horizontal page starts at (0, 352) of a 480-pixel layer: four lines of
// 27 characters fit; the fifth line and everything after it are dropped.
TEST_F(Typewriter, HorizontalPageDropsItsOverflow) {
    MarkGlyphs();
    iBacklogPos = 7;
    acBacklogLines[7] = 99;
    Queue(Repeat("あ", 27 * 5 + 3));
    TypeAll();
    EXPECT_EQ(WhitePixels(), 27 * 4);
    EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
    EXPECT_EQ(bTypeAllNow, 0);
    EXPECT_EQ(acBacklogLines[7], 3);
    // Nothing above the page start.
    for (int y = 0; y < 351; y++) ASSERT_EQ(Pixels(1, 1)[At(pl, 10, y)], 0);
}

// A page found full at a line break leaves the type-all request as it was.
TEST_F(Typewriter, FullAtALineBreakKeepsTypeAll) {
    pl->sCursorY = 460;
    QueueBreak();
    Queue("あ");
    TypeAll();
    EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
    EXPECT_EQ(bTypeAllNow, 1);
    // Found full while wrapping before a character clears it.
    TearDown();
    SetUp();
    pl->sCursorY = 433;
    pl->sCursorX = 630;
    Queue("あい");
    TypeAll();
    EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
    EXPECT_EQ(bTypeAllNow, 0);
}

// Text typed at once meets the line break, or the wrap before a page's last
// character, while it is the end of the queued text: the end entry (height
// 0 after a clear) does not stand for the next line, the line's own height
// does. A page once full stays full: text queued a tick later is dropped
// too, and is no typing left to finish, until the page is cleared.
TEST_F(Typewriter, AFullPageAtTheQueueEndStaysFull) {
    struct Case {
        const char* szName;
        bool bVertical;
        int x, y;
        const char* szText;  // null: a line break
    };
    const Case aCases[] = {
        {"a line break after the fourth line", false, 300, 433, nullptr},
        {"a wrap before a single-byte character", false, 630, 433, "A"},
        {"a column break left of the last column", true, 23, 200, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        TearDown();
        SetUp();
        MarkGlyphs();
        pl->bVertical = c.bVertical;
        pl->sCursorX = (int16_t)c.x;
        pl->sCursorY = (int16_t)c.y;
        if (c.szText) {
            Queue(c.szText);
        } else {
            QueueBreak();
        }
        TypeAll();
        EXPECT_EQ(WhitePixels(), 0);
        EXPECT_EQ(pl->bPageFull, 1);
        // The next line, queued a tick later.
        Queue("いう");
        EXPECT_FALSE(TextTypingPending());
        TypeAll();
        EXPECT_EQ(WhitePixels(), 0);
        EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
        EXPECT_EQ(bTypeAllNow, 0);
        // A cleared page types again.
        TextClearPage(pl);
        EXPECT_EQ(pl->bPageFull, 0);
        Queue("え");
        TypeAll();
        EXPECT_EQ(WhitePixels(), 1);
    }
}

// Vertical text: columns of 19 from the top right, right to left, without
// line-end rules; 26 columns fill the page.
TEST_F(Typewriter, VerticalColumns) {
    MarkGlyphs();
    pl->bVertical = 1;
    TextClearPage(pl);
    EXPECT_EQ(pl->sCursorX, 616);
    EXPECT_EQ(pl->sCursorY, 2);
    iBacklogPos = 0;
    Queue(Repeat("あ", 18) + "、" + "い");
    TypeAll();
    EXPECT_EQ(pl->sCursorX, 592);
    EXPECT_EQ(pl->sCursorY, 24);
    EXPECT_EQ(acBacklogLines[0], 1);
    EXPECT_EQ(Pixels(1, 1)[At(pl, 616, 2)], 255);
    EXPECT_EQ(Pixels(1, 1)[At(pl, 616, 2 + 18 * 24)], 255);
    EXPECT_EQ(Pixels(1, 1)[At(pl, 592, 0)], 255);
    // A line break moves one column left, to the top.
    QueueBreak();
    Queue("う");
    TypeAll();
    EXPECT_EQ(pl->sCursorX, 568);
    EXPECT_EQ(pl->sCursorY, 24);
    EXPECT_EQ(acBacklogLines[0], 2);
    // The rest of a full page is dropped.
    TextClearPage(pl);
    Queue(Repeat("あ", 19 * 27));
    TypeAll();
    EXPECT_EQ(WhitePixels(), 19 * 26);
    EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
}

// Single-byte characters advance half their width less one.
TEST_F(Typewriter, SingleByteAdvance) {
    pl->sCursorX = 0;
    Queue("AB");
    TypeAll();
    EXPECT_EQ(pl->sCursorX, 22);
}

TEST_F(Typewriter, ClearAndNewLine) {
    MarkGlyphs();
    Queue("あい");
    TypeAll();
    ASSERT_EQ(bTextVisible, 1);
    TextClearPage(pl);
    EXPECT_EQ(pl->sTextPos, 0);
    EXPECT_EQ(pl->sTextEnd, 0);
    EXPECT_EQ(acTextKind[0], 0);
    EXPECT_EQ(acTextWidth[1], 0);
    EXPECT_EQ(WhitePixels(), 0);
    EXPECT_EQ(pbTextMask[At(pl, 0, 352)], 0xFF);
    EXPECT_EQ(bTextVisible, 0);
    EXPECT_EQ(pl->sCursorX, 0);
    EXPECT_EQ(pl->sCursorY, 352);
    // The line break entry, and the queue's limit.
    pl->dwTextColor = 0x123456;
    QueueBreak();
    EXPECT_EQ(acTextKind[0], TEXT_KIND_BREAK);
    EXPECT_EQ(aiTextColor[0], 0x123456);
    EXPECT_EQ(acTextHeight[0], 24);
    EXPECT_EQ(pl->sTextEnd, 1);
    pl->sTextEnd = 8189;
    QueueBreak();
    EXPECT_EQ(pl->sTextEnd, 8190);
    QueueBreak();
    EXPECT_EQ(pl->sTextEnd, 8190);
    EXPECT_EQ(acTextKind[8190], 0);
}

TEST_F(Typewriter, AnUnknownKindStopsTheRun) {
    Queue("あ");
    acTextKind[2] = 5;
    acTextKind[3] = 0;
    TypeAll();
    EXPECT_EQ(bQuitRequest, 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0],
              "内部Messageエラー\n\nテキストを正しく処理できませんでした。\nシステム開発者までお問い合わせください。");
}

// Positions and kinds as a slot file may bring them: nothing is read or
// written outside the queue and the layer.
TEST_F(Typewriter, OutsidePositionsStayInsideTheQueue) {
    MarkGlyphs();
    struct Case {
        uint16_t sPos;
        int iKindAt;
        uint8_t cKind;
    };
    const Case aCases[] = {
        {9000, 0, 0},
        {65535, 0, 0},
        {8191, 8191, TEXT_KIND_DOUBLE},
        {8191, 8191, TEXT_KIND_SINGLE},
        {8190, 8190, TEXT_KIND_DOUBLE},
        {8191, 8191, TEXT_KIND_BREAK},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.sPos);
        TearDown();
        SetUp();
        acTextKind[c.iKindAt] = c.cKind;
        acTextChar[c.iKindAt] = 0x82;
        acTextWidth[c.iKindAt] = 255;
        acTextHeight[c.iKindAt] = 255;
        pl->sTextPos = c.sPos;
        pl->sTextEnd = 65535;
        pl->sCursorX = -32768;
        pl->sCursorY = 32767;
        TypeAll();
        EXPECT_FALSE(TextTypingPending());
    }
}

}  // namespace
