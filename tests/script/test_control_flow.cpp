// IF/ELSE/ENDIF, GO, GOSUB/ENDSUB, END and the message number.
#include <cstdio>

#include "base/sys.h"
#include "script/cmd_args.h"
#include "script/opcodes.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script_env.h"
#include "text/text.h"

// Builds small scripts in memory, runs them tick by tick and checks where the thread's position,
// IF depth, call frames and message number end up. SetUp gives a test a fresh environment and a
// known message number, a ScriptBuilder assembles the instructions, Start puts the script on
// thread 0 and Tick runs it until an instruction ends the tick. Message numbers serve as the
// trace: the value left in iMsgNo tells which branch ran. Depths and frames that a script could
// not produce by itself are written straight into the thread's tables, after Start and before
// Tick.
enum { LT = 5, LE, GT, GE, NE, EQ };

// The three numbers differ from each other and from 1, the number a subroutine starts with, so
// iMsgNo alone identifies the path taken.
#define BODY 11
#define ELSE_BRANCH 22
#define BEFORE 5

#define MSG_IF "[内部エラー1]\n\nIF命令で内部エラーが発生しました。"
// GO has two reports: the first for a bad or cut-short record, the second for an IF depth that
// cannot be set.
#define MSG_GO1 "[内部エラー1]\n\nGO命令で内部エラーが発生しました。"
#define MSG_GO2 "[内部エラー2]\n\nGO命令で内部エラーが発生しました。"
#define MSG_GOSUB "[内部エラー]\n\nGOSUB命令で内部エラーが発生しました。"
#define MSG_NEST \
    "[スクリプトエラー]\n\nGOSUB のネスト最大数 256 を超えてしまいました。\n\nスクリプトの記述を確認してください。"
#define MSG_END "[スクリプトエンド]\n\n終了します。"

// Tests that loop over cases call SetUp again for each one, so no depth, box or quit request
// carries over from the case before.
class Flow : public ScriptEnv {
protected:
    void SetUp() override {
        ScriptEnv::SetUp();
        // Set after the base set-up so that it is the value in force when the script starts; a
        // test that still finds it knows no MSGNO ran.
        iMsgNo = BEFORE;
    }
    // IF l cmp r: body (message BODY) [ELSE: message ELSE_BRANCH] ENDIF, WAIT.
    static ScriptBuilder IfBlock(uint32_t dwCmp, const char* szL, const char* szR, uint8_t cKindL, uint8_t cKindR,
                                 bool bElse) {
        ScriptBuilder b;
        int iIf = b.If(dwCmp, szL, szR, cKindL, cKindR);
        b.MsgNo(BODY);
        // 0 stands for a block without ELSE.
        int iElse = 0;
        if (bElse) {
            b.Else();
            // Taken after the ELSE instruction, so a false condition lands on the first
            // instruction of the ELSE body and not on ELSE itself, which would jump to the end.
            iElse = b.Pos();
            b.MsgNo(ELSE_BRANCH);
        }
        b.EndIf();
        // The targets are known only once the block is complete, so the IF is patched afterwards.
        // Its end is the position behind ENDIF: a false IF without ELSE never executes the ENDIF.
        b.SetIfTargets(iIf, (uint32_t)iElse, (uint32_t)b.Pos());
        b.Add(OP_WAIT);
        return b;
    }
    // Runs one tick and checks that it ended at the script's final WAIT.
    void RunToWait(const ScriptBuilder& b, const std::string& sWhat) {
        Start(1, b);
        Tick();
        EXPECT_EQ(BoxCount(), 0u) << sWhat << ": " << LastBox();
        EXPECT_FALSE(bQuitRequest) << sWhat;
        // The position already stands behind the WAIT that ended the tick, and WAIT is the last
        // instruction, so it equals the script's length.
        EXPECT_EQ(aiPc[0], b.Pos()) << sWhat;
    }
};

TEST_F(Flow, IfComparesAndBranches) {
    struct Case {
        uint32_t dwCmp;
        const char* szL;
        const char* szR;
        uint8_t cKindL, cKindR;
        bool bTrue;
    };
    // The comparison codes run from 5 to 10; 4, 11 and 0 lie just outside or far from them and
    // compare as false without a report. The left side's kind selects the comparison: with an
    // integer left side, 1 against 1.5 compares 1 with 1 and is equal.
    const Case aCases[] = {
        {LT, "3", "5", 0, 0, true},
        {LT, "5", "3", 0, 0, false},
        {LT, "5", "5", 0, 0, false},
        {LE, "5", "5", 0, 0, true},
        {GT, "5", "3", 0, 0, true},
        {GE, "3", "5", 0, 0, false},
        {NE, "3", "5", 0, 0, true},
        {EQ, "5", "5", 0, 0, true},
        {EQ, "5", "6", 0, 0, false},
        {LT, "-3", "2", 0, 0, true},  // signed
        {GT, "9223372036854775807", "-1", 0, 0, true},
        {4, "1", "1", 0, 0, false},  // no such comparison
        {11, "1", "1", 0, 0, false},
        {0, "1", "1", 0, 0, false},
        {GT, "1.5", "1", 1, 1, true},  // floating
        {GT, "1.5", "1", 1, 0, true},  // the right side by its own kind
        {EQ, "1", "1.5", 0, 1, true},  // integer compare: the right truncated
        {EQ, "1", "1.5", 0, 2, true},
        {EQ, "(", ")", 2, 9, true},  // kind 2 and above: true, nothing evaluated
        {LT, "", "", 200, 0, true},
    };
    for (const Case& c : aCases) {
        // Each comparison runs with and without ELSE, because a false result takes a different
        // jump in the two forms, and a true one has to leave the block through ELSE in one and
        // ENDIF in the other.
        for (bool bElse : {false, true}) {
            SetUp();
            std::string sWhat =
                std::string(c.szL) + " " + std::to_string(c.dwCmp) + " " + c.szR + (bElse ? " with ELSE" : "");
            RunToWait(IfBlock(c.dwCmp, c.szL, c.szR, c.cKindL, c.cKindR, bElse), sWhat);
            EXPECT_EQ(iMsgNo, c.bTrue ? BODY : (bElse ? ELSE_BRANCH : BEFORE)) << sWhat;
            // Whichever way the block was left, its level must be closed and its end entry
            // cleared.
            EXPECT_EQ(aiIfDepth[0], 0) << sWhat;
            EXPECT_EQ(aaiIfEndPc[0][0], 0) << sWhat;
        }
    }
}

TEST_F(Flow, TwoHundredFiftyFiveNestedBlocksWork) {
    for (int n : {255, 256}) {
        SetUp();
        ScriptBuilder b;
        std::vector<int> aIf;
        for (int i = 0; i < n; i++) aIf.push_back(b.If(EQ, "1", "1"));
        b.MsgNo(BODY);
        // The blocks close from the innermost outwards, so the IF added last receives the first
        // ENDIF's position.
        for (int i = n - 1; i >= 0; i--) {
            b.EndIf();
            b.SetIfTargets(aIf[(size_t)i], 0, (uint32_t)b.Pos());
        }
        b.Add(OP_WAIT);
        Start(1, b);
        Tick();
        if (n == 255) {
            EXPECT_EQ(BoxCount(), 0u) << LastBox();
            EXPECT_EQ(iMsgNo, BODY);
            EXPECT_EQ(aiIfDepth[0], 0);
        } else {
            EXPECT_EQ(LastBox(), MSG_IF);
            EXPECT_TRUE(bQuitRequest);
            EXPECT_EQ(iMsgNo, BEFORE) << "nothing runs after the report";
            // The refused IF has already raised the depth, so it stands at 256 although only 255
            // levels are usable.
            EXPECT_EQ(aiIfDepth[0], 256);
        }
    }
}

TEST_F(Flow, ClosersWithoutTheirOpenersStopTheRun) {
    struct Case {
        int iOpcode;
        const char* szBox;
    };
    const Case aCases[] = {
        {OP_ENDIF, "ENDIF[]エラー\n\nENDIF[] に対応する IF[] が見つかりません。"},
        {OP_ELSE, "ELSE[]エラー\n\nELSE[] に対応する IF[] が見つかりません。"},
        {OP_ENDSUB, "ENDSUB[]エラー\n\nENDSUB[] に対応する GOSUB[] が見つかりません。"},
    };
    for (const Case& c : aCases) {
        SetUp();
        ScriptBuilder b;
        b.Add(c.iOpcode);
        b.MsgNo(BODY);
        Start(1, b);
        Tick();
        EXPECT_EQ(LastBox(), c.szBox);
        // Exactly one box: the run stops at the first report and does not go on to the MSGNO.
        EXPECT_EQ(BoxCount(), 1u);
        EXPECT_TRUE(bQuitRequest);
        EXPECT_EQ(iMsgNo, BEFORE);
    }
}

TEST_F(Flow, GoSubIntoAnotherScriptAndBack) {
    ScriptBuilder a;
    a.MsgNo(3);
    int iCall = a.GoSub(2, 0);
    a.Add(OP_WAIT);
    ScriptBuilder s;
    s.Add(OP_WAIT);
    s.Add(OP_ENDSUB);
    Put(2, s);
    Start(1, a);
    // A depth no IF of this script opened, set by hand to show that GOSUB copies it into the
    // frame.
    aiIfDepth[0] = 2;
    Tick();
    EXPECT_EQ(aiScriptNo[0], 2);
    EXPECT_EQ(iMsgNo, 1) << "a subroutine starts at message 1";
    EXPECT_EQ(aiCallDepth[0], 1);
    // A GOSUB takes 40 bytes, a head of 8 and two records of 16. The call stands at 24, behind the
    // MSGNO, so the return position is 64.
    EXPECT_EQ(aaiCallRetPc[0][0], iCall + 40);
    EXPECT_EQ(aaiCallRetScript[0][0], 1);
    EXPECT_EQ(aaiCallRetIfDepth[0][0], 2);
    EXPECT_EQ(aaiCallRetMsgNo[0][0], 3);
    EXPECT_EQ(aiIfDepth[0], 2) << "GOSUB leaves the IF depth";

    // The way back is a cache hit: the caller's file is no longer needed.
    std::remove((dir.Path() + "/" + SbScriptPath(1)).c_str());
    // Changed from the saved 2, so that restoring the frame's depth and leaving the depth alone
    // give different results.
    aiIfDepth[0] = 4;
    Tick();
    EXPECT_EQ(BoxCount(), 0u) << LastBox();
    EXPECT_EQ(aiScriptNo[0], 1);
    EXPECT_EQ(aiPc[0], a.Pos()) << "the instruction after the GOSUB ran";
    EXPECT_EQ(iMsgNo, 3);
    EXPECT_EQ(aiCallDepth[0], 0);
    EXPECT_EQ(aiIfDepth[0], 4) << "ENDSUB does not restore the IF depth";
}

TEST_F(Flow, GoIntoAnotherScript) {
    ScriptBuilder a;
    // Position 24 skips the other script's first MSGNO, which takes 8 + 16 bytes; the jump lands
    // on the second one.
    a.Go(2, 24);
    ScriptBuilder s;
    s.MsgNo(1);
    s.MsgNo(BODY);
    s.Add(OP_WAIT);
    Put(2, s);
    Start(1, a);
    Tick();
    EXPECT_EQ(BoxCount(), 0u) << LastBox();
    EXPECT_EQ(aiScriptNo[0], 2);
    EXPECT_EQ(iMsgNo, BODY);
    EXPECT_EQ(aiPc[0], 24 + 24 + 8);
}

// The new IF depth: the label's compiled depth plus the depth saved in the
// innermost GOSUB frame; IF-end entries from it on are cleared.
TEST_F(Flow, GoSetsTheIfDepth) {
    struct Case {
        int iCallDepth;
        int iFrameDepth;
        uint32_t dwIfDepth;
        int iDepth;  // -1: refused
    };
    // The sum must stay within 0 to 255: 3 + 2 gives 5, while 200 + 56 gives 256 and -5 + 2 gives
    // -3, and both are refused.
    const Case aCases[] = {
        {0, 0, 0, 0},     {0, 9, 3, 3},  // no frame: the label's depth alone
        {1, 3, 2, 5},     {2, 3, 2, 5},  // the innermost frame
        {1, 0, 255, 255}, {0, 0, 256, -1}, {1, 200, 56, -1}, {0, 0, 0xFFFFFFFFu, -1},
        {1, -5, 2, -1},   // a restored frame that gives a negative depth
        {300, 0, 0, -1},  // a call depth outside the frames
    };
    for (const Case& c : aCases) {
        SetUp();
        ScriptBuilder b;
        b.Go(1, 40, c.dwIfDepth);
        b.Add(OP_WAIT);
        Start(1, b);
        aiCallDepth[0] = c.iCallDepth;
        // The innermost frame is the one at call depth - 1. Depths without a valid frame use entry
        // 0, which keeps the test's own write inside the table; for call depth 0 the 9 stored
        // there must be ignored.
        aaiCallRetIfDepth[0][c.iCallDepth > 0 && c.iCallDepth <= 256 ? c.iCallDepth - 1 : 0] = c.iFrameDepth;
        aiIfDepth[0] = 7;
        // Non-zero marks in every entry make both the cleared part and the kept part visible.
        for (int d = 0; d < 256; d++) aaiIfEndPc[0][d] = 1000 + d;
        Tick();
        std::string sWhat =
            std::to_string(c.iCallDepth) + "/" + std::to_string(c.iFrameDepth) + "/" + std::to_string(c.dwIfDepth);
        if (c.iDepth < 0) {
            EXPECT_EQ(LastBox(), MSG_GO2) << sWhat;
            EXPECT_TRUE(bQuitRequest) << sWhat;
            // A refused GO leaves the old depth in place.
            EXPECT_EQ(aiIfDepth[0], 7) << sWhat;
            continue;
        }
        EXPECT_EQ(BoxCount(), 0u) << sWhat << ": " << LastBox();
        EXPECT_EQ(aiIfDepth[0], c.iDepth) << sWhat;
        if (c.iDepth > 0) {
            // The entry just below the new depth belongs to a block still open, and its ENDIF or
            // ELSE needs it.
            EXPECT_EQ(aaiIfEndPc[0][c.iDepth - 1], 1000 + c.iDepth - 1) << sWhat;
        }
        for (int d = c.iDepth; d < 256; d++) ASSERT_EQ(aaiIfEndPc[0][d], 0) << sWhat << " entry " << d;
        EXPECT_EQ(aiCallDepth[0], c.iCallDepth) << "GO keeps every frame";
    }
}

TEST_F(Flow, JumpsToScriptZeroEndTheGame) {
    for (bool bSub : {false, true}) {
        SetUp();
        ScriptBuilder b;
        if (bSub) {
            b.GoSub(0, 0);
        } else {
            b.Go(0, 0);
        }
        b.MsgNo(BODY);
        Start(1, b);
        const uint8_t* pbCode = apbCode[0];
        Tick();
        EXPECT_EQ(LastBox(), MSG_END);
        EXPECT_TRUE(bQuitRequest);
        EXPECT_EQ(aiScriptNo[0], 1) << "number and code still belong together";
        EXPECT_EQ(apbCode[0], pbCode);
        // GOSUB sets the message number to 1 before the jump is tried, so it has changed even
        // though no script was entered; GO does not touch it.
        EXPECT_EQ(iMsgNo, bSub ? 1 : BEFORE);
    }
}

TEST_F(Flow, FailedAttachKeepsScriptAndCodeTogether) {
    ScriptBuilder b;
    // Script 9 has no file, so the attach fails after the GO itself was decoded without error.
    b.Go(9, 0);
    Start(1, b);
    const uint8_t* pbCode = apbCode[0];
    Tick();
    EXPECT_EQ(LastBox(), "[読込エラー]\n\nqsbin\\qst00009.dat ファイルが\n読み込めませんでした。");
    EXPECT_EQ(aiScriptNo[0], 1);
    EXPECT_EQ(apbCode[0], pbCode);
    EXPECT_EQ(aiCodeSize[0], 40);
    // The position must still lie inside the old code, which stays attached.
    EXPECT_LT(aiPc[0], aiCodeSize[0]);
}

TEST_F(Flow, GoSubNestingLimit) {
    // A subroutine that calls itself: 255 frames work, the 256th is refused.
    ScriptBuilder b;
    // The target is the GOSUB itself, so the whole recursion happens within one tick.
    b.GoSub(1, 0);
    Start(1, b);
    Tick();
    EXPECT_EQ(LastBox(), MSG_NEST);
    EXPECT_EQ(BoxCount(), 1u);
    EXPECT_TRUE(bQuitRequest);
    EXPECT_EQ(aiCallDepth[0], 256);
    EXPECT_EQ(aiPc[0], 40);
    // The refused call has still filled the last frame, entry 255, and raised the depth to 256.
    EXPECT_EQ(aaiCallRetPc[0][255], 40);

    SetUp();
    ScriptBuilder c;
    c.GoSub(1, 40);
    c.Add(OP_WAIT);
    Start(1, c);
    // One more call gives 255, the deepest nesting that runs on.
    aiCallDepth[0] = 254;
    Tick();
    EXPECT_EQ(BoxCount(), 0u) << LastBox();
    EXPECT_EQ(aiCallDepth[0], 255);

    // A restored depth outside the frames writes no frame.
    SetUp();
    Start(1, c);
    aiCallDepth[0] = 1000;
    Tick();
    EXPECT_EQ(LastBox(), MSG_NEST);
    EXPECT_EQ(aiCallDepth[0], 1000);
}

// Depths restored from outside may hold any value. Each command must check the depth before using
// it as an index, on the negative side as well as above the table's end.
TEST_F(Flow, RestoredDepthsOutsideTheirTablesAreRefused) {
    struct Case {
        int iOpcode;
        int iIfDepth, iCallDepth;
        const char* szBox;
    };
    const Case aCases[] = {
        {OP_IF, -1, 0, MSG_IF},
        {OP_IF, 300, 0, MSG_IF},
        {OP_ENDIF, -1, 0, "ENDIF[]エラー\n\nENDIF[] に対応する IF[] が見つかりません。"},
        {OP_ELSE, 257, 0, "ELSE[]エラー\n\nELSE[] に対応する IF[] が見つかりません。"},
        {OP_ENDSUB, 0, 257, "ENDSUB[]エラー\n\nENDSUB[] に対応する GOSUB[] が見つかりません。"},
        {OP_ENDSUB, 0, -3, "ENDSUB[]エラー\n\nENDSUB[] に対応する GOSUB[] が見つかりません。"},
    };
    for (const Case& c : aCases) {
        SetUp();
        ScriptBuilder b;
        if (c.iOpcode == OP_IF) {
            // 72 is the length of the IF, a head of 8 and four records of 16, so the end target is
            // the end of the code.
            b.SetIfTargets(b.If(EQ, "1", "1"), 0, 72);
        } else {
            b.Add(c.iOpcode);
        }
        Start(1, b);
        aiIfDepth[0] = c.iIfDepth;
        aiCallDepth[0] = c.iCallDepth;
        Tick();
        EXPECT_EQ(LastBox(), c.szBox) << c.iOpcode;
        EXPECT_TRUE(bQuitRequest);
    }
}

TEST_F(Flow, RecordZeroOfGoAndGoSubMustBeZero) {
    for (bool bSub : {false, true}) {
        SetUp();
        ScriptBuilder b;
        if (bSub) {
            b.GoSub(1, 0, 1);
        } else {
            b.Go(1, 0, 0, 1);
        }
        Start(1, b);
        Tick();
        EXPECT_EQ(LastBox(), bSub ? MSG_GOSUB : MSG_GO1);
        // The position stands behind the head and record zero, 8 + 16, so the command stopped
        // before reading its second record.
        EXPECT_EQ(aiPc[0], 24);
        EXPECT_EQ(aiCallDepth[0], 0);
    }
}

// Instructions cut short by the end of the code, and texts outside the
// argument area, are refused with the command's internal-error text.
TEST_F(Flow, MalformedFixedLayoutsAreRefused) {
    struct Case {
        const char* szWhat;
        ScriptBuilder b;
        const char* szBox;
    };
    std::vector<Case> aCases;
    {
        ScriptBuilder b;
        b.SetIfTargets(b.If(EQ, "1", "1"), 0, 72);
        // One byte short of the 72 an IF needs.
        b.abCode.resize(71);
        aCases.push_back({"IF cut short", b, MSG_IF});
    }
    {
        ScriptBuilder b;
        b.Add(OP_IF, {SbRaw(EQ, 0, 0, 1, 0), SbArg(0, "1"), SbNum(0), SbNum(72)});
        // Drops the text the builder stored for the right side, so that the area holds exactly one
        // byte.
        b.abArgs.clear();
        b.Text("1");
        // Byte 12 of the first record, behind the 8-byte head, is the low byte of the text offset.
        // Offset 1 plus length 1 reaches 2, beyond the area's single byte.
        b.abCode[8 + 12] = 1;  // left text at offset 1: past the one byte of text
        aCases.push_back({"IF text outside the area", b, MSG_IF});
    }
    {
        ScriptBuilder b;
        b.Add(OP_IF, {SbArg(EQ, std::string(1024, '1')), SbArg(0, "1"), SbNum(0), SbNum(72)});
        aCases.push_back({"IF text of 1024 bytes", b, MSG_IF});
    }
    {
        ScriptBuilder b;
        // The right kind is tested only when the left one is evaluated: here the left is an
        // integer and 3 is refused, while a left kind of 2 makes the IF true before a right kind
        // of 9 matters.
        b.SetIfTargets(b.If(EQ, "1", "1", 0, 3), 0, 72);
        aCases.push_back({"IF right kind 3", b, MSG_IF});
    }
    {
        ScriptBuilder b;
        b.Go(1, 0);
        b.abCode.resize(39);
        aCases.push_back({"GO cut short", b, MSG_GO1});
    }
    {
        ScriptBuilder b;
        b.GoSub(1, 0);
        // Keeps the head and record zero, so only the second record is missing.
        b.abCode.resize(24);
        aCases.push_back({"GOSUB cut short", b, MSG_GOSUB});
    }
    {
        ScriptBuilder b;
        b.MsgNo(3);
        b.abCode.resize(23);
        aCases.push_back({"MSGNO cut short", b, "[内部エラー]\n\nMSGNO命令で内部エラーが発生しました。"});
    }
    for (const Case& c : aCases) {
        SetUp();
        Start(1, c.b);
        Tick();
        EXPECT_EQ(LastBox(), c.szBox) << c.szWhat;
        EXPECT_TRUE(bQuitRequest) << c.szWhat;
        // A malformed IF is refused before it opens a level.
        EXPECT_EQ(aiIfDepth[0], 0) << c.szWhat;
        EXPECT_EQ(iMsgNo, BEFORE) << c.szWhat;
    }
}

// Jump targets are bounded at the next fetch: one at or past the end of the
// code, or negative, ends the scenario as running off the end does.
TEST_F(Flow, TargetsOutsideTheCodeEndAtTheNextFetch) {
    struct Case {
        const char* szWhat;
        uint32_t dwPc;
        bool bIf;  // the target is an IF's end instead of a GO's
    };
    // GO and MSGNO together take 40 + 24 bytes, so 64 is the first position outside the code.
    const Case aCases[] = {
        {"GO to the end", 64, false},
        {"GO past the end", 1000, false},
        {"GO to a negative position", 0xFFFFFFF0u, false},
        {"GO to 0x80000000", 0x80000000u, false},
        {"IF end past the end", 5000, true},
        {"IF end negative", 0xFFFFFFFFu, true},
    };
    for (const Case& c : aCases) {
        SetUp();
        ScriptBuilder b;
        if (c.bIf) {
            // The condition is false and there is no ELSE, so the IF jumps straight to its end
            // target.
            b.SetIfTargets(b.If(EQ, "1", "2"), 0, c.dwPc);
        } else {
            b.Go(1, c.dwPc);
        }
        b.MsgNo(BODY);
        Start(1, b);
        Tick();
        EXPECT_EQ(BoxCount(), 0u) << c.szWhat << ": " << LastBox();
        EXPECT_TRUE(bQuitRequest) << c.szWhat;
        EXPECT_EQ(iMsgNo, BEFORE) << c.szWhat;
        // The jump stores the target unchanged; it is the following fetch that finds it outside
        // and asks to quit without a box.
        EXPECT_EQ((uint32_t)aiPc[0], c.dwPc) << c.szWhat;
    }
}

TEST_F(Flow, EndClosesAndWritesTheGlobalFiles) {
    // The save folder is found from the program's path: with the program in bin, the files appear
    // in the save folder next to bin.
    g_hl.sProgramPath = dir.Path() + "/bin/qorim";
    dir.Write("bin/qorim", "");
    ScriptBuilder b;
    b.MsgNo(3);
    int iEnd = b.End();
    b.MsgNo(BODY);
    Start(1, b);
    Tick();
    EXPECT_TRUE(bClosing);
    EXPECT_TRUE(bQuitRequest);
    EXPECT_EQ(iMsgNo, 3);
    EXPECT_EQ(aiPc[0], iEnd) << "END does not move the position";
    EXPECT_TRUE(dir.Exists("save/save000.dat"));
    EXPECT_TRUE(dir.Exists("save/ml.dat"));
}

TEST_F(Flow, MessageNumber) {
    ScriptBuilder b;
    // The largest 32-bit value is accepted without a report and the next MSGNO simply replaces it.
    b.MsgNo(0xFFFFFFFFu);
    b.MsgNo(42);
    b.Add(OP_WAIT);
    RunToWait(b, "MSGNO");
    EXPECT_EQ(iMsgNo, 42);
    // MSGNO carries its number in the record's length field and not as a text, so the decoded
    // length is the message number.
    EXPECT_EQ(aiArgLen[0], 42);
}
