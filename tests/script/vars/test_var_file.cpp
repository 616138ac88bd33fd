// The variable declaration file "qsbin\qsh.dat".
#include <gtest/gtest.h>

#include "base/sys.h"
#include "decl_file.h"
#include "platform/headless/headless.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"

// Feeds declaration file images to the loader and checks the variable store, the message box and
// the quit request. Most tests build an image with DeclFile and pass its bytes to VarLoadDecls;
// the last two go through VarLoadHeader and a temporary game folder. An image is a 4-byte record
// count, then for each record a 4-byte number, a kind byte, a signed dimension count, the 4-byte
// sizes and one initial value. Kind 0 is a 32-bit integer with a 4-byte value; kinds 1 (floating)
// and 2 (64-bit integer) take 8 bytes.
#define MSG_DECL_READ "[読込エラー]\n\nqsh.dat ファイルが読み込めませんでした。"

class VarFile : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        VarInitAll();
    }
    void TearDown() override { VarFreeAll(); }
    // Returns the loader's result: 0 when every record was taken, 1 on refusal.
    static int Load(const DeclFile& f) {
        std::vector<uint8_t> ab = f.Bytes();
        return VarLoadDecls(ab.data(), ab.size());
    }
};

TEST_F(VarFile, NoRecordsDeclaresNothing) {
    EXPECT_EQ(Load(DeclFile()), 0);
    EXPECT_EQ(g_hl.aBoxes.size(), 0u);
    EXPECT_EQ(bQuitRequest, 0);
}

TEST_F(VarFile, ArraysOfEachKindFilledWithTheInitialValue) {
    DeclFile f;
    f.Rec(1003, 0, 1, {16}).I32(0);
    f.Rec(1100, 0, 2, {2, 3}).I32(-9);
    f.Rec(1101, 1, 1, {3}).F64(0.1);
    // The element count is the product of the sizes, here 2 * 1 * 2 = 4, and the single value in
    // the record fills them all.
    f.Rec(1102, 2, 3, {2, 1, 2}).I64(0x1122334455667788LL);
    ASSERT_EQ(Load(f), 0);
    EXPECT_EQ(aiVarInt32Count[1003], 16);
    for (int k = 0; k < 16; k++) EXPECT_EQ(apVarInt32[1003][k], 0);
    EXPECT_EQ(acVarDim[1003], 1);
    EXPECT_EQ(aiVarDimSize[1003][0], 16);

    EXPECT_EQ(aiVarInt32Count[1100], 6);
    for (int k = 0; k < 6; k++) EXPECT_EQ(apVarInt32[1100][k], -9);
    EXPECT_EQ(acVarDim[1100], 2);
    EXPECT_EQ(aiVarDimSize[1100][1], 3);

    EXPECT_EQ(acVarType[1101], VAR_FLOAT);
    EXPECT_EQ(aiVarFloatCount[1101], 3);
    for (int k = 0; k < 3; k++) EXPECT_EQ(apVarFloat[1101][k], 0.1) << "the stored double, not rounded";
    EXPECT_EQ(aiVarInt32Count[1101], 1) << "only the declared kind's block is replaced";

    EXPECT_EQ(acVarType[1102], VAR_INT64);
    EXPECT_EQ(aiVarInt64Count[1102], 4);
    EXPECT_EQ(apVarInt64[1102][3], 0x1122334455667788LL);
}

TEST_F(VarFile, ScalarRecordsUseElementZeroAndKeepTheSizes) {
    DeclFile f;
    f.Rec(1100, 0, 2, {2, 3}).I32(4);
    // Records apply in file order, so this one turns the array into a scalar and overwrites
    // element 0 only.
    f.Rec(1100, 0, 0).I32(9);    // a later record for the same number
    f.Rec(1101, 2, -1).I64(-1);  // a negative count is a scalar too
    f.Rec(1102, 1, 0).F64(2.5);
    ASSERT_EQ(Load(f), 0);
    EXPECT_EQ(acVarDim[1100], 0);
    EXPECT_EQ(aiVarInt32Count[1100], 6) << "the old block stays";
    EXPECT_EQ(apVarInt32[1100][0], 9);
    EXPECT_EQ(apVarInt32[1100][1], 4);
    // The sizes 2 and 3 stay behind, whereas a scalar declaration command sets the first size to
    // 1.
    EXPECT_EQ(aiVarDimSize[1100][0], 2);
    EXPECT_EQ(aiVarDimSize[1100][1], 3);
    EXPECT_EQ(acVarType[1101], VAR_INT64);
    EXPECT_EQ(acVarDim[1101], 0);
    EXPECT_EQ(apVarInt64[1101][0], -1);
    EXPECT_EQ(apVarFloat[1102][0], 2.5);
}

TEST_F(VarFile, EngineNumbersNeverShrinkBelowTheirSizes) {
    DeclFile f;
    f.Rec(1004, 0, 1, {10}).I32(7);
    f.Rec(1016, 1, 1, {2}).F64(1.0);
    f.Rec(1000, 0, 0).I32(3);
    ASSERT_EQ(Load(f), 0);
    ASSERT_EQ(aiVarInt32Count[1004], 1024);
    for (int k = 0; k < 10; k++) EXPECT_EQ(apVarInt32[1004][k], 7);
    for (int k = 10; k < 1024; k++) ASSERT_EQ(apVarInt32[1004][k], 0) << k;
    // The recorded size is the declared 10, not the 1024 elements of the block.
    EXPECT_EQ(aiVarDimSize[1004][0], 10);
    EXPECT_EQ(aiVarInt32Count[1016], 1024) << "declared FLOAT: the 32-bit block is untouched";
    EXPECT_EQ(aiVarInt32Count[1000], 128);
    EXPECT_EQ(apVarInt32[1000][0], 3);
}

struct BADFILE {
    const char* szLabel;
    std::vector<uint8_t> ab;
};

// Drops cbOff bytes from the end. cbOff must not exceed the image's size, or the unsigned
// subtraction wraps to a huge length.
static std::vector<uint8_t> Cut(std::vector<uint8_t> ab, size_t cbOff) {
    ab.resize(ab.size() - cbOff);
    return ab;
}

TEST_F(VarFile, MalformedFilesStopCleanlyWithTheMessage) {
    // The cuts land inside a chosen field. A scalar 32-bit record takes 6 + 4 bytes, so cutting 6
    // leaves just its number; with two sizes it takes 18, and cutting 6 ends it halfway through
    // the second size. 65536 * 65536 is 2^32, whose low 32 bits are zero, so a product kept in 32
    // bits would pass as small.
    const BADFILE aCases[] = {
        {"empty", {}},
        {"short count", {1, 0, 0}},
        {"negative count", DeclFile().Count(-1).Bytes()},
        {"more records than bytes", DeclFile().Rec(1000, 0, 0).I32(1).Count(2).Bytes()},
        {"head cut", Cut(DeclFile().Rec(1000, 0, 0).I32(1).Bytes(), 6)},
        {"sizes cut", Cut(DeclFile().Rec(1000, 0, 2, {2, 2}).I32(1).Bytes(), 6)},
        {"value cut", Cut(DeclFile().Rec(1000, 2, 0).I64(1).Bytes(), 1)},
        {"number too large", DeclFile().Rec(8192, 0, 0).I32(1).Bytes()},
        {"negative number", DeclFile().Rec(-1, 0, 0).I32(1).Bytes()},
        {"unknown kind", DeclFile().Rec(1000, 3, 0).Bytes()},
        {"ten dimensions", DeclFile().Rec(1000, 0, 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}).I32(0).Bytes()},
        {"size zero", DeclFile().Rec(1000, 0, 2, {4, 0}).I32(0).Bytes()},
        {"negative size", DeclFile().Rec(1000, 1, 1, {-4}).F64(0).Bytes()},
        {"product too large", DeclFile().Rec(1000, 2, 2, {65536, 65536}).I64(0).Bytes()},
        {"product wraps to small", DeclFile().Rec(1000, 0, 3, {65536, 65536, 65536}).I32(0).Bytes()},
    };
    for (const BADFILE& c : aCases) {
        SCOPED_TRACE(c.szLabel);
        // Boxes and the quit flag are global and would carry over, hiding a row that reports
        // nothing.
        g_hl.aBoxes.clear();
        bQuitRequest = 0;
        EXPECT_EQ(VarLoadDecls(c.ab.data(), c.ab.size()), 1);
        ASSERT_EQ(g_hl.aBoxes.size(), 1u);
        EXPECT_EQ(g_hl.aBoxes[0].sText, MSG_DECL_READ);
        EXPECT_EQ(bQuitRequest, 1);
    }
    EXPECT_EQ(aiVarInt32Count[1000], 128) << "no refused record changed a block";
    EXPECT_EQ(acVarType[1000], VAR_INT32);
}

TEST_F(VarFile, LoadHeaderReadsTheFileFromTheGameFolder) {
    TempGameDir dir;
    std::vector<uint8_t> ab = DeclFile().Rec(1200, 0, 1, {3}).I32(42).Bytes();
    dir.Write("qsbin/qsh.dat", std::vector<unsigned char>(ab.begin(), ab.end()));
    EXPECT_EQ(VarLoadHeader(), 0);
    // Element 2 is the last of the three, so the fill reached the end.
    EXPECT_EQ(apVarInt32[1200][2], 42);
    EXPECT_EQ(g_hl.aBoxes.size(), 0u);
}

TEST_F(VarFile, LoadHeaderWithoutTheFileFails) {
    TempGameDir dir;
    EXPECT_EQ(VarLoadHeader(), 1);
    ASSERT_FALSE(g_hl.aBoxes.empty());
    // Only the last box is compared and the number is left open, so another message may come
    // before it.
    EXPECT_EQ(g_hl.aBoxes.back().sText, MSG_DECL_READ);
    EXPECT_EQ(bQuitRequest, 1);
}
