// The declaration commands, run on instructions built here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/sys.h"
#include "platform/headless/headless.h"
#include "script/cmd_names.h"
#include "script/expr.h"
#include "script/opcodes.h"
#include "script/script_file.h"
#include "script/script_thread.h"
#include "script/var_decl.h"
#include "script/var_store.h"
#include "support/app_state.h"

// Runs the integer, float and 64-bit declaration commands on hand-made instructions and checks
// what they leave in the variable store. Attach packs the records into code and text buffers and
// points the globals of thread 0 at them, Run calls the handler for the opcode, and Decl covers
// the usual pair of target and value. Success shows in the store's arrays and in the advanced
// position, refusal in one recorded message box, a quit request and an unchanged store. All of
// this state is global, so each test starts from a reset.
#define MSG_DECL "内部エラー\n\n[%s]変数宣言を正しく処理できませんでした。\n作者までお問い合わせください。"
#define MSG_SIZE "[エラー]\n\n配列サイズを超えています。"

struct TESTARG {
    std::string sText;
    uint8_t cKind = 0;
    uint32_t dwParam = 0;
};

class VarDecl : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        VarInitAll();
        ExprInitTables();
        // The refusal message quotes the command's name, so the names that DeclMessage is given
        // below must be the ones entered here.
        strcpy(aszCmdName[OP_VAR_DECL_INT], "VARINT");
        strcpy(aszCmdName[OP_VAR_DECL_FLOAT], "VARFLOAT");
        strcpy(aszCmdName[OP_VAR_DECL_INT64], "VARINT64");
    }
    void TearDown() override {
        VarFreeAll();
        // These globals point into the fixture's own vectors, which are destroyed with the
        // fixture, so they must not outlast the test.
        apbCode[0] = apbArgText[0] = nullptr;
        aiCodeSize[0] = aiArgTextSize[0] = aiPc[0] = 0;
    }

    // One instruction with its records, attached to the main thread.
    void Attach(int iOp, const std::vector<TESTARG>& aArgs) {
        // The code is an 8-byte head followed by one 16-byte record per argument.
        abCode.assign(sizeof(CMDHEAD), 0);
        abText.clear();
        CMDHEAD head = {(uint8_t)iOp, {0, 0, 0}, (uint32_t)aArgs.size()};
        memcpy(abCode.data(), &head, sizeof(head));
        for (const TESTARG& a : aArgs) {
            // The offset is the text size before this argument's text is appended, so the record
            // must be built first. Texts lie back to back with no terminator: "@01000" and "2 + 3"
            // get offsets 0 and 6 with lengths 6 and 5.
            CMDARG arg = {a.dwParam, a.cKind, 0, {0, 0}, (uint32_t)a.sText.size(), (uint32_t)abText.size()};
            const uint8_t* p = (const uint8_t*)&arg;
            abCode.insert(abCode.end(), p, p + sizeof(arg));
            abText.insert(abText.end(), a.sText.begin(), a.sText.end());
        }
        iThread = 0;
        iOpcode = iOp;
        // The pointers are taken only after the loop, since each insert may move the vectors'
        // storage.
        apbCode[0] = abCode.data();
        aiCodeSize[0] = (int)abCode.size();
        apbArgText[0] = abText.data();
        aiArgTextSize[0] = (int)abText.size();
        aiPc[0] = 0;
    }
    void Run(int iOp, const std::vector<TESTARG>& aArgs) {
        Attach(iOp, aArgs);
        if (iOp == OP_VAR_DECL_INT) CmdVarDeclInt();
        if (iOp == OP_VAR_DECL_FLOAT) CmdVarDeclFloat();
        if (iOp == OP_VAR_DECL_INT64) CmdVarDeclInt64();
    }
    void Decl(int iOp, const char* szTarget, const char* szValue, uint8_t cValueKind = 0) {
        Run(iOp, {{szTarget, 0, 0}, {szValue, cValueKind, 1}});
    }
    static std::string DeclMessage(const char* szName) {
        char sz[256];
        snprintf(sz, sizeof(sz), MSG_DECL, szName);
        return sz;
    }

    std::vector<uint8_t> abCode, abText;
};

TEST_F(VarDecl, ScalarTargetSetsTheValueAndFirstSize) {
    // Stale values are planted so that the checks prove the declaration writes the count 0 and the
    // first size 1 itself.
    aiVarDimSize[1000][0] = 9;
    acVarDim[1000] = 3;
    Decl(OP_VAR_DECL_INT, "@01000", "2 + 3");
    EXPECT_EQ(acVarType[1000], VAR_INT32);
    EXPECT_EQ(acVarDim[1000], 0);
    EXPECT_EQ(aiVarDimSize[1000][0], 1);
    EXPECT_EQ(apVarInt32[1000][0], 5);
    EXPECT_EQ(aiVarInt32Count[1000], 128);
    EXPECT_EQ(aiPc[0], 8 + 2 * 16) << "the position is past the instruction";
    EXPECT_EQ(g_hl.aBoxes.size(), 0u);
}

TEST_F(VarDecl, ArrayTargetDeclaresSizesFromExpressions) {
    Decl(OP_VAR_DECL_INT, "@01100(2,3)", "7");
    EXPECT_EQ(acVarDim[1100], 2);
    EXPECT_EQ(aiVarDimSize[1100][0], 2);
    EXPECT_EQ(aiVarDimSize[1100][1], 3);
    ASSERT_EQ(aiVarInt32Count[1100], 6);
    for (int k = 0; k < 6; k++) EXPECT_EQ(apVarInt32[1100][k], 7);
    EXPECT_EQ(ExprEvalI64("@01100(1,2)"), 7);

    *VarInt32Cell(1001) = 3;
    // A size may read a variable: @01001 holds 3, so the array is 3 by 2 with 6 elements.
    Decl(OP_VAR_DECL_INT64, "@01101(@01001, 2)", "-1");
    EXPECT_EQ(acVarType[1101], VAR_INT64);
    EXPECT_EQ(aiVarDimSize[1101][0], 3);
    EXPECT_EQ(aiVarDimSize[1101][1], 2);
    ASSERT_EQ(aiVarInt64Count[1101], 6);
    EXPECT_EQ(apVarInt64[1101][5], -1);
    EXPECT_EQ(g_hl.aBoxes.size(), 0u);
}

TEST_F(VarDecl, IntegerValuesByKind) {
    Decl(OP_VAR_DECL_INT, "@01000", "4294967297");
    EXPECT_EQ(apVarInt32[1000][0], 1) << "the low 32 bits";
    Decl(OP_VAR_DECL_INT, "@01001", "2.9", 1);
    EXPECT_EQ(apVarInt32[1001][0], 2);
    // The sum wraps in 64 bits to the lowest value.
    Decl(OP_VAR_DECL_INT64, "@01002", "9223372036854775807 + 1");
    EXPECT_EQ(apVarInt64[1002][0], INT64_MIN);
    // Kind 2 is evaluated as floating here, so the division gives infinity instead of an integer
    // fault, and INT64_MIN is what gets stored for it.
    Decl(OP_VAR_DECL_INT64, "@01003", "1 / 0", 2);
    EXPECT_EQ(apVarInt64[1003][0], INT64_MIN);
}

TEST_F(VarDecl, FloatValuesAreSinglePrecision) {
    // 16777217 is 2^24 + 1, which single precision cannot hold, so it becomes 16777216. The
    // elements themselves are doubles; the rounding belongs to the command, and the declaration
    // file's loader does not do it.
    Decl(OP_VAR_DECL_FLOAT, "@01000", "16777217");
    EXPECT_EQ(acVarType[1000], VAR_FLOAT);
    EXPECT_EQ(apVarFloat[1000][0], 16777216.0);
    Decl(OP_VAR_DECL_FLOAT, "@01001", "0.1", 1);
    EXPECT_EQ(apVarFloat[1001][0], (double)0.1f);
    Decl(OP_VAR_DECL_FLOAT, "@01002", "7 / 2", 2);
    EXPECT_EQ(apVarFloat[1002][0], 3.5) << "a scalar evaluates kind 2 as floating";

    Decl(OP_VAR_DECL_FLOAT, "@01100(3)", "16777217");
    ASSERT_EQ(aiVarFloatCount[1100], 3);
    for (int k = 0; k < 3; k++) EXPECT_EQ(apVarFloat[1100][k], 16777216.0);
    Decl(OP_VAR_DECL_FLOAT, "@01101(2)", "7 / 2", 1);
    EXPECT_EQ(apVarFloat[1101][1], 3.5);
    // An array whose value record has kind 2 leaves its elements as
    // allocated: zero.
    Decl(OP_VAR_DECL_FLOAT, "@01102(2)", "5", 2);
    EXPECT_EQ(aiVarFloatCount[1102], 2);
    EXPECT_EQ(apVarFloat[1102][0], 0.0);
    EXPECT_EQ(apVarFloat[1102][1], 0.0);
    EXPECT_EQ(g_hl.aBoxes.size(), 0u);
}

TEST_F(VarDecl, RedeclarationReplacesOnlyTheDeclaredKind) {
    Decl(OP_VAR_DECL_INT, "@01100(4)", "6");
    Decl(OP_VAR_DECL_INT64, "@01100(2)", "8");
    // Each number has a separate block per kind, and acVarType selects the one an expression
    // reads. The 32-bit block keeps its 4 elements, but @01100(1) now gives 8 and not 6.
    EXPECT_EQ(acVarType[1100], VAR_INT64);
    EXPECT_EQ(aiVarInt32Count[1100], 4);
    EXPECT_EQ(aiVarInt64Count[1100], 2);
    EXPECT_EQ(ExprEvalI64("@01100(1)"), 8);
    // A scalar declaration keeps the array's block and uses element 0.
    Decl(OP_VAR_DECL_INT64, "@01100", "3");
    EXPECT_EQ(aiVarInt64Count[1100], 2);
    EXPECT_EQ(apVarInt64[1100][0], 3);
    EXPECT_EQ(apVarInt64[1100][1], 8);
    EXPECT_EQ(g_hl.aBoxes.size(), 0u);
}

TEST_F(VarDecl, EngineNumbersKeepTheirSizes) {
    Decl(OP_VAR_DECL_INT, "@01004(4)", "1");
    // This number's block has a floor of 1024 elements. The declared size 4 is still recorded and
    // limits the fill, so elements 0 to 3 get the value and the rest are zero.
    ASSERT_EQ(aiVarInt32Count[1004], 1024);
    EXPECT_EQ(apVarInt32[1004][3], 1);
    EXPECT_EQ(apVarInt32[1004][4], 0);
    EXPECT_EQ(acVarDim[1004], 1);
    EXPECT_EQ(aiVarDimSize[1004][0], 4);
}

TEST_F(VarDecl, BadTargetsChangeNothing) {
    Decl(OP_VAR_DECL_INT, "@01001(2)", "5");
    // Element 1 serves as a marker: a declaration that went through would fill it with another
    // value, so 77 surviving shows that the block was left alone.
    apVarInt32[1001][1] = 77;
    // A null szName marks a row that must be accepted. In the row with 65536 twice, the product is
    // 2^32, which would wrap to zero in 32 bits and must still be refused.
    struct {
        const char* szTarget;
        int iOp;
        const char* szName;
    } aCases[] = {
        {"@01001 (3)", OP_VAR_DECL_INT, "VARINT"},                 // no '(' at the 7th character
        {"@1001(3)", OP_VAR_DECL_FLOAT, "VARFLOAT"},               // four digits
        {"@01001(0)", OP_VAR_DECL_INT64, "VARINT64"},              // a size below 1
        {"@01001(65536,65536)", OP_VAR_DECL_INT, "VARINT"},        // beyond the store
        {"@01001(1,1,1,1,1,1,1,1,1)x", OP_VAR_DECL_INT, nullptr},  // nine is the most: accepted
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.szTarget);
        g_hl.aBoxes.clear();
        bQuitRequest = 0;
        Decl(c.iOp, c.szTarget, "9");
        // The accepted row has nine sizes, and the text after the closing parenthesis is ignored.
        // The starting declaration and the marker are then put back, so that a row added after it
        // begins from the same state.
        if (!c.szName) {
            EXPECT_EQ(g_hl.aBoxes.size(), 0u);
            EXPECT_EQ(acVarDim[1001], 9);
            Decl(OP_VAR_DECL_INT, "@01001(2)", "5");
            apVarInt32[1001][1] = 77;
            continue;
        }
        ASSERT_EQ(g_hl.aBoxes.size(), 1u);
        EXPECT_EQ(g_hl.aBoxes[0].sText, DeclMessage(c.szName));
        EXPECT_EQ(bQuitRequest, 1);
        // The refused rows include FLOAT and INT64 declarations, so an unchanged type shows that
        // the target is checked before the type is written.
        EXPECT_EQ(acVarType[1001], VAR_INT32);
        EXPECT_EQ(acVarDim[1001], 1);
        EXPECT_EQ(aiVarDimSize[1001][0], 2);
        EXPECT_EQ(apVarInt32[1001][1], 77);
    }
}

TEST_F(VarDecl, NumbersBeyondTheStoreAreRefused) {
    Decl(OP_VAR_DECL_INT, "@09000(2)", "1");
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, DeclMessage("VARINT"));
    // 8191 is the highest number the store accepts.
    Decl(OP_VAR_DECL_INT, "@08191", "4");
    EXPECT_EQ(apVarInt32[8191][0], 4);
}

TEST_F(VarDecl, ErrorsInsideTheSizesAreTheEvaluatorsAndChangeNothing) {
    Decl(OP_VAR_DECL_INT, "@01001(2)", "5");
    // @01001 has two elements, so index 5 fails while the size is being evaluated. Only the
    // evaluator's message appears; the command does not add its own.
    Decl(OP_VAR_DECL_INT, "@01100(@01001(5))", "1");
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, MSG_SIZE);
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(acVarDim[1100], 0);
    EXPECT_EQ(aiVarInt32Count[1100], 1);
    EXPECT_EQ(apVarInt32[1100][0], 0);
    // The evaluator's mode is back to use afterwards.
    EXPECT_EQ(cRefCheckMode, 0);
    // An unclosed size list is refused too. The boxes are not cleared in between, so the total
    // becomes 2.
    Decl(OP_VAR_DECL_INT, "@01100(3", "1");
    EXPECT_EQ(g_hl.aBoxes.size(), 2u);
    EXPECT_EQ(aiVarInt32Count[1100], 1);
}

TEST_F(VarDecl, MissingOrBrokenRecordsChangeNothing) {
    // With a target but no value record, nothing may be declared, although the target alone is
    // valid.
    Run(OP_VAR_DECL_INT, {{"@01100(3)", 0, 0}});
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, DeclMessage("VARINT"));
    EXPECT_EQ(aiVarInt32Count[1100], 1);

    // A value record of a kind outside 0..2 is refused by the decoding.
    g_hl.aBoxes.clear();
    Run(OP_VAR_DECL_INT, {{"@01100(3)", 0, 0}, {"1", 3, 1}});
    EXPECT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(aiVarInt32Count[1100], 1);

    // A text outside the argument area.
    g_hl.aBoxes.clear();
    Attach(OP_VAR_DECL_INT, {{"@01100(3)", 0, 0}, {"1", 0, 1}});
    // The size is cut after Attach, which would set it again, and the handler is called directly
    // because Run attaches anew. The first text is 9 characters long, so it already reaches past
    // the 5 that are left.
    aiArgTextSize[0] = 5;
    CmdVarDeclInt();
    EXPECT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(aiVarInt32Count[1100], 1);
}

TEST_F(VarDecl, FurtherRecordsAreDecodedAndIgnored) {
    // The first two records carry the parameters 5 and 9 and still act as target and value, so
    // position decides and not dwParam. The later pair has the usual 0 and 1 but declares nothing.
    Run(OP_VAR_DECL_INT, {{"@01100(2)", 0, 5}, {"4", 0, 9}, {"@01101(3)", 0, 0}, {"99", 0, 1}});
    EXPECT_EQ(g_hl.aBoxes.size(), 0u);
    EXPECT_EQ(aiPc[0], 8 + 4 * 16);
    EXPECT_EQ(apVarInt32[1100][1], 4);
    EXPECT_EQ(aiVarInt32Count[1101], 1);
}
