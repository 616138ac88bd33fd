// The text commands: queueing, the too-much-text limit, printed values,
// read flags, skip permission, the backlog ring, the per-message flags and
// the message hook; and a font file taken as the text face.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/sys.h"
#include "script/opcodes.h"
#include "script/script_file.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "text/read_flag_blocks.h"
#include "text_fixture.h"
#include "tools/qpf/qpf_writer.h"

namespace {

#define SETUP "TEXTLAYER GROUP=3, ACTIVE=1\n    SETMSGNO 5\n"
#define NO_LAYER "エラー\n\nテキストレイヤーが指定されていないため、テキストを表示できません。"

using TextCmd = TextTest;

// The queued text of entries [0, n) as bytes, and their kinds.
std::string Chars(int n) { return std::string((const char*)acTextChar, (size_t)n); }
std::string Kinds(int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += (char)('0' + acTextKind[i]);
    return s;
}

int32_t Var(int n) { return *VarInt32Cell(n); }

TEST_F(TextCmd, TwoTextsAndOneMessageEnd) {
    ASSERT_TRUE(Run(SETUP "    TEXT STR=\"あA\"\n    TEXT STR=\"い\"\n    MSGEND\n    SETMSGNO 99"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const LAYER* pl = LayerAt(3, 1);
    EXPECT_EQ(pl->sTextEnd, 5);
    EXPECT_EQ(Chars(5), "あAい");
    EXPECT_EQ(Kinds(6), "201200");
    EXPECT_EQ(acTextWidth[0], 24);
    EXPECT_EQ(aiTextColor[2], 0xFFFFFF);
    EXPECT_EQ(awTextDelay[3], 30);  // the message speed's delay
    // The message end sets message 5's flag, numbers the next, ends the tick.
    EXPECT_EQ(iMsgNo, 6);
    EXPECT_EQ(ReadFlagGet(abReadFlags[1], 5), 1);
    EXPECT_EQ(ReadFlagGet(abReadFlags[1], 6), 0);
    EXPECT_EQ(bMsgWasRead, 0);
    EXPECT_EQ(bTextPrinted, 0);
    EXPECT_EQ(bTickEnd, 1);
    // The page went into the backlog.
    EXPECT_EQ(iBacklogCount, 1);
    EXPECT_EQ(iBacklogPos, 1);
    EXPECT_STREQ(aszBacklogText[0], "あAい");
    const char abKinds[6] = {2, 0, 1, 2, 0, 0};
    EXPECT_EQ(memcmp(aszBacklogKind[0], abKinds, 6), 0);
}

TEST_F(TextCmd, AMessageEndWithoutTextDoesNothing) {
    ASSERT_TRUE(Run(SETUP "    MSGEND\n    SETMSGNO 99"));
    EXPECT_EQ(iMsgNo, 99);  // the tick went on
    EXPECT_EQ(ReadFlagGet(abReadFlags[1], 5), 0);
    EXPECT_EQ(iBacklogCount, 0);
}

TEST_F(TextCmd, WithoutATextLayerNothingIsQueued) {
    for (const char* sz : {"TEXT STR=\"あ\"", "PRINT VALUE=5"}) {
        SCOPED_TRACE(sz);
        TearDown();
        SetUp();
        ASSERT_TRUE(Run(std::string("TEXTLAYER GROUP=3\n    ") + sz));
        EXPECT_EQ(Boxes(), std::vector<std::string>{NO_LAYER});
        EXPECT_EQ(bQuitRequest, 1);
        EXPECT_EQ(LayerAt(3, 1)->sTextEnd, 0);
    }
}

// The limit adds the byte index to the end already counting the queued
// bytes: a record of n bytes fits while 2 x (n − 1) stays below 8190.
// Runs one text instruction, built by hand, whose records take (offset,
// length) of the argument area sArea, on the main thread.
void RunTextRecords(const std::vector<std::pair<uint32_t, uint32_t>>& aRec, const std::string& sArea) {
    static std::vector<uint8_t> abCode;
    static std::string sArgs;
    abCode.assign(sizeof(CMDHEAD), 0);
    CMDHEAD head{};
    head.cOpcode = OP_TEXT;
    head.dwArgCount = (uint32_t)aRec.size();
    memcpy(abCode.data(), &head, sizeof(head));
    for (const auto& r : aRec) {
        CMDARG a{};
        a.dwTextOfs = r.first;
        a.dwTextLen = r.second;
        const uint8_t* pa = (const uint8_t*)&a;
        abCode.insert(abCode.end(), pa, pa + sizeof(a));
    }
    sArgs = sArea;
    iThread = 0;
    iOpcode = OP_TEXT;
    apbCode[0] = abCode.data();
    aiCodeSize[0] = (int)abCode.size();
    apbArgText[0] = (const uint8_t*)sArgs.data();
    aiArgTextSize[0] = (int)sArgs.size();
    aiPc[0] = 0;
    CmdText();
}

// A lead byte that ends its record has no second byte: it is dropped. A
// text outside the argument area is the command's internal error.
TEST_F(TextCmd, RecordsAreReadInsideTheArgumentArea) {
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, ACTIVE=1"));
    const std::string sArea =
        "A\x82\xA0\x82"
        "B";
    RunTextRecords({{0, 4}, {4, 1}}, sArea);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(LayerAt(3, 1)->sTextEnd, 4);
    EXPECT_EQ(Kinds(5), "12010");
    EXPECT_EQ(Chars(4), std::string("A\x82\xA0"
                                    "B"));
    EXPECT_EQ(aiPc[0], (int)(sizeof(CMDHEAD) + 2 * sizeof(CMDARG)));
    RunTextRecords({{3, 3}}, sArea);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[内部エラー]\n\nTEXT命令で内部エラーが発生しました。"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(LayerAt(3, 1)->sTextEnd, 4);
}

TEST_F(TextCmd, TooMuchTextBoundary) {
    for (int n : {4095, 4096}) {
        SCOPED_TRACE(n);
        TearDown();
        SetUp();
        ASSERT_TRUE(Run(SETUP "    TEXT STR=\"" + std::string((size_t)n, 'a') + "\""));
        if (n == 4095) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{});
            EXPECT_EQ(LayerAt(3, 1)->sTextEnd, 4095);
        } else {
            EXPECT_EQ(Boxes(), std::vector<std::string>{"文字が多すぎます。"});
            EXPECT_EQ(bQuitRequest, 1);
        }
    }
}

TEST_F(TextCmd, PrintedValuesInFullWidth) {
    struct Case {
        const char* szValue;
        const char* szText;
    };
    const Case aCases[] = {
        {"-12", "－１２"},
        {"1234567890123", "１２３４５６７８９０１２３"},
        {"-9223372036854775807 - 1", "－９２２３３７２０３６８５４７７５８０８"},
        {"0", "０"},
        {"2147483648 * 2", "４２９４９６７２９６"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szValue);
        TearDown();
        SetUp();
        ASSERT_TRUE(Run(std::string(SETUP "    TEXTLAYER COLOR=255, SIZE=30\n    PRINT VALUE=") + c.szValue));
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        const int n = (int)strlen(c.szText);
        EXPECT_EQ(LayerAt(3, 1)->sTextEnd, n);
        EXPECT_EQ(Chars(n), c.szText);
        // The end entry is written whole.
        EXPECT_EQ(acTextKind[n], 0);
        EXPECT_EQ(aiTextColor[n], 255);
        EXPECT_EQ(acTextHeight[n], 30);
        EXPECT_EQ(awTextDelay[n], 30);
        EXPECT_EQ(bTextPrinted, 1);
    }
    TearDown();
    SetUp();
    ASSERT_TRUE(Run(SETUP "    PRINT VALUE.F=0.5\n    PRINT VALUE.F=-1.25"));
    EXPECT_EQ(Chars(LayerAt(3, 1)->sTextEnd), "０．５０００００－１．２５００００");
}

// Values with several records move past all of them.
TEST_F(TextCmd, PrintMovesPastAllItsRecords) {
    ASSERT_TRUE(Run(SETUP "    PRINT VALUE=7, 9=1, 10=2\n    SETMSGNO 42"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(Chars(2), "７");
    EXPECT_EQ(iMsgNo, 42);
}

TEST_F(TextCmd, MarkReadSetsAFlagWithoutAMessage) {
    ASSERT_TRUE(Run("SETMSGNO 8191\n    MARKREAD\n    MARKREAD"));
    EXPECT_EQ(ReadFlagGet(abReadFlags[1], 8191), 1);
    EXPECT_EQ(iMsgNo, 8193);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

// In read-only skip mode the next message may be skipped only when it was
// read before; in skip-all mode always.
TEST_F(TextCmd, SkipPermissionFollowsTheNextMessagesFlag) {
    struct Case {
        int iLevel;  // settings level: 3 = skip mode 2, 1 = skip mode 1
        bool bNextRead;
        int iAllowed;
    };
    const Case aCases[] = {{3, true, 1}, {3, false, 0}, {1, false, 1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.iLevel * 10 + c.bNextRead);
        TearDown();
        SetUp();
        ASSERT_TRUE(Start(SETUP "    TEXT STR=\"あ\"\n    MSGEND", c.iLevel));
        if (c.bNextRead) ReadFlagSet(abReadFlags[1], 6);
        ReadFlagSet(abReadFlags[1], 5);
        Step();
        EXPECT_EQ(Var(1006), c.iAllowed);
        EXPECT_EQ(bMsgWasRead, 1);
    }
    // A next message number outside the bitmap counts as unread.
    TearDown();
    SetUp();
    ASSERT_TRUE(Start("TEXTLAYER GROUP=3, ACTIVE=1\n    SETMSGNO 8191\n    TEXT STR=\"あ\"\n    MSGEND"));
    *VarInt32Cell(1006) = 7;
    Step();
    EXPECT_EQ(Var(1006), 0);
    EXPECT_EQ(ReadFlagGet(abReadFlags[1], 8191), 1);
}

TEST_F(TextCmd, BadMessageNumbersWarnAndGoOn) {
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, ACTIVE=1\n    SETMSGNO 9000\n    TEXT STR=\"あ\"\n    MSGEND"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[内部エラー002]\n\n既読未読データが不正です。"});
    EXPECT_EQ(bQuitRequest, 0);
    EXPECT_EQ(iMsgNo, 9001);
    EXPECT_EQ(bTickEnd, 1);
    EXPECT_EQ(iBacklogCount, 1);
}

// A script number outside the 512 bitmaps warns twice (its own flag, then
// the next message's in read-only skip mode) and touches no flag; in
// skip-all mode only the first warning comes.
TEST_F(TextCmd, AScriptNumberOutsideTheFlagsWarnsAndGoesOn) {
    struct Case {
        int iScript, iLevel;
        std::vector<std::string> aBoxes;
        int iAllowed;
    };
    const Case aCases[] = {
        {512, 3, {"[内部エラー001]\n\n既読未読データが不正です。", "[内部エラー010]\n\n既読未読データが不正です。"}, 0},
        {700, 1, {"[内部エラー001]\n\n既読未読データが不正です。"}, 1},
        {511, 3, {}, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.iScript * 10 + c.iLevel);
        TearDown();
        SetUp();
        ASSERT_TRUE(Start(SETUP "    TEXT STR=\"あ\"\n    MSGEND\n    WAIT FRAMES=1", c.iLevel));
        const int iRealScript = aiScriptNo[0];
        aiScriptNo[0] = c.iScript;
        *VarInt32Cell(1006) = 7;
        Step();
        aiScriptNo[0] = iRealScript;
        EXPECT_EQ(Boxes(), c.aBoxes);
        EXPECT_EQ(bQuitRequest, 0);
        EXPECT_EQ(Var(1006), c.iAllowed);
        EXPECT_EQ(bMsgWasRead, 0);
        EXPECT_EQ(iMsgNo, 6);
        EXPECT_EQ(bTickEnd, 1);
        EXPECT_EQ(iBacklogCount, 1);
        for (int s = 0; s < 512; s++) EXPECT_EQ(ReadFlagGet(abReadFlags[s], 5), s == 511 && c.iScript == 511) << s;
    }
}

TEST_F(TextCmd, PerMessageFlagsOfTheLayer) {
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, ACTIVE=1, NEWLINEAFTER=1, CLEARAFTER=1\n    TEXT STR=\"あ\"\n    MSGEND"));
    EXPECT_EQ(bPendingNewLine, 1);
    EXPECT_EQ(bPendingPageClear, 1);
    // The next tick applies them before its first command.
    Step();
    EXPECT_EQ(LayerAt(3, 1)->sTextEnd, 0);
    EXPECT_EQ(bPendingNewLine + bPendingPageClear, 0);
}

// With the message hook on, the hook runs in place of the layer's
// per-message flags: neither the line break nor the page clear is pending.
TEST_F(TextCmd, TheHookReplacesThePerMessageFlags) {
    ASSERT_TRUE(
        Start("TEXTLAYER GROUP=3, ACTIVE=1, NEWLINEAFTER=1, CLEARAFTER=1, HOOK=>hook\n    TEXT STR=\"あ\"\n"
              "    MSGEND\n    WAIT FRAMES=1\nhook:\n    ENDSUB"));
    Step();
    EXPECT_EQ(aiCallDepth[0], 1);
    EXPECT_EQ(bPendingNewLine, 0);
    EXPECT_EQ(bPendingPageClear, 0);
    EXPECT_EQ(bTickEnd, 1);
    Step();
    EXPECT_EQ(LayerAt(3, 1)->sTextEnd, 2);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

// The hook is called like a subroutine after the message and returns to
// the instruction after the message end, with the message number back.
TEST_F(TextCmd, TheMessageHookIsCalledAfterEachMessage) {
    ASSERT_TRUE(
        Start("TEXTLAYER GROUP=3, ACTIVE=1, HOOK=>hook\n    SETMSGNO 5\n    TEXT STR=\"あ\"\n    MSGEND\n"
              "    DIM @01100 = 1\n    WAIT FRAMES=1\nhook:\n    DIM @01101 = 2\n    ENDSUB"));
    Step();
    EXPECT_EQ(aiCallDepth[0], 1);
    EXPECT_EQ(iMsgNo, 1);
    EXPECT_EQ(bPendingNewLine + bPendingPageClear, 0);
    Step();  // the hook, then back
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(Var(1101), 2);
    EXPECT_EQ(Var(1100), 1);
    EXPECT_EQ(iMsgNo, 6);
    EXPECT_EQ(aiCallDepth[0], 0);
}

TEST_F(TextCmd, TheHookMeetsTheNestingLimit) {
    ASSERT_TRUE(Start("TEXTLAYER GROUP=3, ACTIVE=1, HOOK=>hook\n    TEXT STR=\"あ\"\n    MSGEND\nhook:\n    ENDSUB"));
    aiCallDepth[0] = 255;
    Step();
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"[スクリプトエラー]\n\nTEXTLAYER のネスト最大数 256 を超えてしまいました。"
                                       "\n\nスクリプトの記述を確認してください"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(aiCallDepth[0], 256);
}

TEST_F(TextCmd, BacklogWrapsAndCuts) {
    LAYER* pl = MakeTextLayer(3, 1, 64, 64);
    Queue("あい");
    iBacklogPos = 127;
    iBacklogCount = 127;
    BacklogAppendPage(pl);
    EXPECT_EQ(iBacklogPos, 0);
    EXPECT_EQ(iBacklogCount, 128);
    BacklogAppendPage(pl);
    EXPECT_EQ(iBacklogPos, 1);
    EXPECT_EQ(iBacklogCount, 128);
    EXPECT_STREQ(aszBacklogText[127], "あい");
    EXPECT_STREQ(aszBacklogText[0], "あい");
    // A page of 600 bytes enters as its first 510 ...
    TextClearPage(pl);
    Queue(std::string(600, 'a'));
    BacklogAppendPage(pl);
    EXPECT_EQ(strlen(aszBacklogText[1]), 510u);
    EXPECT_EQ(strlen(aszBacklogKind[1]), 510u);
    // ... and never splits a double-byte character.
    TextClearPage(pl);
    Queue(std::string(509, 'a') + "あ" + std::string(100, 'a'));
    BacklogAppendPage(pl);
    EXPECT_EQ(strlen(aszBacklogText[2]), 509u);
    // A position outside the ring warns and copies nothing.
    iBacklogPos = 128;
    BacklogAppendPage(pl);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[エラー]バックログ機能が不正です。"});
    EXPECT_EQ(iBacklogPos, 128);
}

// A font file from "pac\font.qpf" is held and drawn with; typing goes on.
TEST_F(TextCmd, AFontFileIsTakenAsTheTextFace) {
    std::ifstream fm("/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", std::ios::binary);
    std::ifstream fg("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", std::ios::binary);
    if (!fm || !fg) GTEST_SKIP() << "no IPA font files";
    std::vector<uint8_t> abFont((std::istreambuf_iterator<char>(fm)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> abGothic((std::istreambuf_iterator<char>(fg)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> abPack;
    std::string sErr;
    ASSERT_TRUE(QpfBuild(
        {{"font\\m.ttf", abFont, false}, {"font\\g.ttf", abGothic, false}, {"font\\bad.ttf", {1, 2, 3}, false}},
        &abPack, &sErr));
    // The same character typed with each file: each page is drawn with its
    // file's face, so the two differ whatever the system face is.
    std::vector<uint8_t> aabPage[2];
    for (int k = 0; k < 2; k++) {
        TearDown();
        SetUp();
        dir.Write("pac/font.qpf", abPack);
        ASSERT_TRUE(Start(std::string("TEXTLAYER GROUP=3, ACTIVE=1, FONTFILE=\"font\\") + (k ? "g" : "m") +
                          ".ttf\"\n    TEXT STR=\"永\"\n    MSGEND"));
        pfnGlyphRaster = TextRasterSystem;
        Step();
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        ASSERT_NE(pFontData, nullptr);
        EXPECT_EQ(cbFontData, (k ? abGothic : abFont).size());
        bTypeAllNow = 1;
        TextTypewriterTick();
        const LAYER* pl = LayerAt(3, 1);
        EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
        EXPECT_EQ(bTextVisible, 1);
        aabPage[k].assign(LayerPixelsAt(3, 1), LayerPixelsAt(3, 1) + (size_t)pl->iWidth * pl->iHeight * 3);
        EXPECT_NE(std::count(aabPage[k].begin(), aabPage[k].end(), 0), (long)aabPage[k].size()) << "nothing drawn";
    }
    EXPECT_NE(aabPage[0], aabPage[1]);
    // A file the renderer cannot open leaves the system face; a missing one
    // is the pack reader's report.
    TearDown();
    SetUp();
    dir.Write("pac/font.qpf", abPack);
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, ACTIVE=1, FONTFILE=\"font\\bad.ttf\""));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_NE(pFontData, nullptr);
    TearDown();
    SetUp();
    dir.Write("pac/font.qpf", abPack);
    ASSERT_TRUE(Run("TEXTLAYER GROUP=3, ACTIVE=1, FONTFILE=\"font\\none.ttf\""));
    EXPECT_EQ(pFontData, nullptr);
    EXPECT_EQ(Boxes().size(), 1u);
}

}  // namespace
