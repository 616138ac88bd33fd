// The command table's default handler, argument decoding by parameter id
// and the command-name file.
#include <cstring>

#include "base/sys.h"
#include "script/cmd_args.h"
#include "script/cmd_names.h"
#include "script/cmd_table.h"
#include "script/expr.h"
#include "script/opcodes.h"
#include "script/script_thread.h"
#include "script_env.h"
#include "text/text.h"

// A decoding handler of the tests at an opcode of its own: parameter 0 an
// integer 0..10, 1 an integer without range, 2 a text, 3 a floating value.
#define OP_TEST 100
static char szTestText[CMD_MAX_TEXT];
static ARGMAP abTestMap;
static bool bTestDecoded;
static void CmdTest() {
    static const CMDARGDEF aDefs[] = {
        {0, ARG_INT, 0, 10, "%s[%s]\n\n設定できる値は 0 ～ 10 です。", nullptr},
        {1, ARG_INT, 0, 0, nullptr, nullptr},
        {2, ARG_TEXT, 0, 0, nullptr, szTestText},
        {3, ARG_FLOAT, 0, 0, nullptr, nullptr},
    };
    bTestDecoded = CmdDecodeArgs(aDefs, 4, abTestMap);
}

class Args : public ScriptEnv {
protected:
    void SetUp() override {
        ScriptEnv::SetUp();
        SBNAMES names = SbTestNames();
        names.resize(OP_TEST + 1);
        names[OP_TEST] = {"TEST", {"A", "B", "NAME"}};  // parameter 3 has no name
        std::vector<uint8_t> ab = SbCommandNames(names);
        ASSERT_EQ(CmdLoadNames(ab.data() + 4, ab.size() - 4, (int)names.size()), 0);
        apfnCmdHandler[OP_TEST] = CmdTest;
        szTestText[0] = 0;
        bTestDecoded = false;
    }
    // Runs one instruction of a script holding just it.
    void RunOne(const ScriptBuilder& b) {
        Start(1, b);
        ScriptStep();
    }
    int Value(int iParam) const { return aiArgValue[abTestMap[iParam]]; }
};

TEST_F(Args, RecordsInAnyOrderDecodeTheSame) {
    for (bool bReverse : {false, true}) {
        SetUp();
        std::vector<SbRec> a = {SbArg(0, "7"), SbArg(1, "-3"), SbArg(2, "bg01"), SbArg(3, "2.5", 1)};
        if (bReverse) std::reverse(a.begin(), a.end());
        ScriptBuilder b;
        b.Add(OP_TEST, a);
        RunOne(b);
        ASSERT_TRUE(bTestDecoded) << LastBox();
        EXPECT_EQ(Value(0), 7);
        EXPECT_EQ(Value(1), -3);
        EXPECT_STREQ(szTestText, "bg01");
        EXPECT_FLOAT_EQ(afArgValue[abTestMap[3]], 2.5f);
        EXPECT_EQ(abTestMap[4], ARG_ABSENT);
        EXPECT_EQ(iArgCount, 4);
        EXPECT_EQ(aiPc[0], 8 + 4 * 16) << "just past the instruction";
        EXPECT_EQ(abTestMap[0], bReverse ? 3 : 0);
    }
}

TEST_F(Args, LaterRecordWinsButEveryRecordIsTested) {
    ScriptBuilder b;
    b.Add(OP_TEST, {SbArg(0, "2"), SbArg(0, "9")});
    RunOne(b);
    ASSERT_TRUE(bTestDecoded);
    EXPECT_EQ(Value(0), 9);
    EXPECT_EQ(abTestMap[0], 1);

    // An earlier bad value stops the run even though the later one is good.
    SetUp();
    ScriptBuilder c;
    c.Add(OP_TEST, {SbArg(1, "5"), SbArg(0, "11"), SbArg(0, "3")});
    RunOne(c);
    EXPECT_FALSE(bTestDecoded);
    EXPECT_EQ(LastBox(), "TEST[A]\n\n設定できる値は 0 ～ 10 です。");
    EXPECT_TRUE(bQuitRequest);
    EXPECT_EQ(abTestMap[0], 1) << "decoding stopped at the bad record";
}

TEST_F(Args, RangeErrorNamesTheParameterFromTheNameFile) {
    // WAIT with its parameter 1 given twice, the first out of range.
    ScriptBuilder b;
    b.Add(OP_WAIT, {SbArg(1, "0"), SbArg(1, "500")});
    RunOne(b);
    EXPECT_EQ(LastBox(), "WAIT[TIME]\n\n設定できるタイム値は 1 以上の数 です。");
    EXPECT_EQ(aiWaitMs[0], 0);
}

TEST_F(Args, ParameterWithoutANamePrintsEmpty) {
    // Parameter 3 of TEST has no name in the file; the error names it "".
    iOpcode = OP_TEST;
    CmdError("%s[%s]\n\nX", 3);
    EXPECT_EQ(LastBox(), "TEST[]\n\nX");
    EXPECT_TRUE(bQuitRequest);
    CmdError("%s[%s]\n\nX", 200);
    EXPECT_EQ(LastBox(), "TEST[]\n\nX") << "ids beyond the name table";
}

TEST_F(Args, EmptyTextEvaluatesTheEmptyText) {
    // A length of 0 at the very end of the argument area is inside it.
    ScriptBuilder b;
    b.Text("12");
    b.Add(OP_TEST, {SbRaw(1, 0, 0, 0, 2), SbRaw(2, 0, 0, 0, 2)});
    strcpy(szTestText, "old");
    RunOne(b);
    ASSERT_TRUE(bTestDecoded) << LastBox();
    EXPECT_STREQ(szTestText, "");
    EXPECT_STREQ(szArgText, "");
    EXPECT_EQ(Value(1), (int32_t)ExprEvalI64(""));
}

TEST_F(Args, ValuesKeepTheLowThirtyTwoBits) {
    ScriptBuilder b;
    b.Add(OP_TEST, {SbArg(1, "4294967297")});  // 2^32 + 1
    RunOne(b);
    ASSERT_TRUE(bTestDecoded) << LastBox();
    EXPECT_EQ(Value(1), 1);
}

// Instructions beyond the decoding tables are refused with the command's
// internal-error text before anything is read out of place.
TEST_F(Args, MalformedInstructionsAreRefused) {
    struct Case {
        const char* szWhat;
        std::vector<SbRec> aRecs;
        int64_t iArgCount;  // -1: the number of records
        int iTruncate;      // bytes cut off the code's end
    };
    std::vector<SbRec> a129(129, SbArg(1, "1"));
    const Case aCases[] = {
        {"parameter id 256", {SbArg(256, "1")}, -1, 0},
        {"parameter id 0xFFFFFFFF", {SbArg(0xFFFFFFFFu, "1")}, -1, 0},
        {"kind 3", {SbArg(1, "1", 3)}, -1, 0},
        {"kind 255", {SbArg(1, "1", 255)}, -1, 0},
        {"text of 1024 bytes", {SbArg(1, std::string(1024, '1'))}, -1, 0},
        {"text past the area", {SbRaw(1, 0, 0, 3, 1)}, -1, 0},
        {"text offset past the area", {SbRaw(1, 0, 0, 0, 5)}, -1, 0},
        {"offset and length wrapping", {SbRaw(1, 0, 0, 16, 0xFFFFFFF8u)}, -1, 0},
        {"129 records", a129, -1, 0},
        {"count beyond the records", {SbArg(1, "1")}, 2, 0},
        {"count 0x80000000", {}, 0x80000000LL, 0},
        {"last record cut short", {SbArg(1, "1")}, -1, 4},
    };
    for (const Case& c : aCases) {
        SetUp();
        ScriptBuilder b;
        b.Text("ab");
        b.Add(OP_TEST, c.aRecs, c.iArgCount);
        b.abCode.resize(b.abCode.size() - (size_t)c.iTruncate);
        RunOne(b);
        EXPECT_FALSE(bTestDecoded) << c.szWhat;
        EXPECT_EQ(LastBox(), "[内部エラー]\n\nTEST命令で内部エラーが発生しました。") << c.szWhat;
        EXPECT_TRUE(bQuitRequest) << c.szWhat;
    }
    // 128 records are the most an instruction may carry, 1,023 bytes the
    // longest text.
    SetUp();
    ScriptBuilder b;
    std::vector<SbRec> a128(127, SbArg(1, "1"));
    a128.push_back(SbArg(2, std::string(1023, 'x')));
    b.Add(OP_TEST, a128);
    RunOne(b);
    EXPECT_TRUE(bTestDecoded) << LastBox();
    EXPECT_EQ(strlen(szTestText), 1023u);
}

// Opcodes without a handler of their own, and opcode 4, pass over the whole
// instruction and change nothing else.
TEST_F(Args, UnsetOpcodesAreSkipped) {
    struct Case {
        int iOpcode;
        int64_t iArgCount;
        int iLen;
    };
    const Case aCases[] = {
        {3, 3, 56},
        {4, 3, 56},
        {13, 0, 8},
        {19, 1, 24},
        {14, 2, 40},
        {60, 3, 56},
        {255, 3, 56},
        {33, 0x80000000LL, 8},  // a count of 0 or less moves by the head alone
        {41, 0xFFFFFFFFLL, 8},
    };
    for (const Case& c : aCases) {
        SetUp();
        ScriptBuilder b;
        b.Add(c.iOpcode,
              std::vector<SbRec>(c.iArgCount > 0 && c.iArgCount < 16 ? (size_t)c.iArgCount : 0, SbArg(0, "@1000")),
              c.iArgCount);
        b.MsgNo(1);
        Start(1, b);
        iMsgNo = 5;
        ScriptStep();
        EXPECT_EQ(aiPc[0], c.iLen) << c.iOpcode;
        EXPECT_EQ(iArgCount, (int)(int32_t)(uint32_t)c.iArgCount) << c.iOpcode;
        EXPECT_EQ(iMsgNo, 5);
        EXPECT_EQ(BoxCount(), 0u) << c.iOpcode << ": " << LastBox();
    }
    // A skipped instruction whose records run past the code is refused.
    SetUp();
    ScriptBuilder b;
    b.Add(3, {SbArg(0, "1")}, 2);
    Start(1, b);
    ScriptStep();
    EXPECT_TRUE(bQuitRequest);
    EXPECT_EQ(aiPc[0], 0);
}

TEST_F(Args, CommandNameFile) {
    SBNAMES names = {{"BGM", {"FILE", "VOL"}}, {"LAYER", {}}, {std::string(40, 'N'), {std::string(32, 'P')}}};
    std::vector<uint8_t> ab = SbCommandNames(names);
    ASSERT_EQ(CmdLoadNames(ab.data() + 4, ab.size() - 4, 3), 0);
    EXPECT_STREQ(aszCmdName[0], "BGM");
    EXPECT_STREQ(aszParamName[0][1], "VOL");
    EXPECT_STREQ(aszCmdName[1], "LAYER");
    EXPECT_EQ(acCmdParamCount[0], 2);
    EXPECT_EQ(strlen(aszCmdName[2]), 31u) << "a name without its NUL is cut inside its field";
    EXPECT_EQ(strlen(aszParamName[2][0]), 31u);
    EXPECT_STREQ(aszCmdName[3], "");
    EXPECT_STREQ(CmdParamName(0, 200), "");
    EXPECT_STREQ(CmdName(200), "");

    // A negative parameter count means none.
    ab = SbCommandNames({{"A", {}}, {"B", {}}});
    ab[4 + 32] = 0xF0;
    ASSERT_EQ(CmdLoadNames(ab.data() + 4, ab.size() - 4, 2), 0);
    EXPECT_STREQ(aszCmdName[1], "B");
    EXPECT_EQ(acCmdParamCount[0], -16);

    struct Case {
        const char* szWhat;
        size_t cbCut;
        int iCount;
    };
    ab = SbCommandNames(names);
    const Case aCases[] = {
        {"a parameter name cut short", 1, 3},
        {"the last head cut short", 32 + 1, 3},
        {"more records than bytes", 0, 4},
        {"negative count", 0, -1},
        {"129 records", 0, 129},
    };
    for (const Case& c : aCases) {
        SetUp();
        EXPECT_EQ(CmdLoadNames(ab.data() + 4, ab.size() - 4 - c.cbCut, c.iCount), -1) << c.szWhat;
        EXPECT_EQ(LastBox(), "[読込エラー]\n\nqscom.dat ファイルが読み込めませんでした。") << c.szWhat;
        EXPECT_TRUE(bQuitRequest);
    }
    SetUp();
    EXPECT_EQ(CmdLoadNames(nullptr, 0, 0), 0);
    EXPECT_EQ(BoxCount(), 0u);
}
