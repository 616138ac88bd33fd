// The store after the engine initialisation, and its block bounds.
#include <gtest/gtest.h>

#include "script/var_store.h"

// Checks the numbered variable store, where each number holds one block per kind (32-bit, float,
// 64-bit) with its own element count. Each test starts from VarInitAll and ends with VarFreeAll,
// so a block one test replaces does not carry into the next. The tests read the global arrays
// directly and compare them with what VarReplaceBlock, the element accessors and the block query
// report.
class VarStore : public ::testing::Test {
protected:
    void SetUp() override { VarInitAll(); }
    void TearDown() override { VarFreeAll(); }
};

TEST_F(VarStore, EveryNumberStartsWithOneZeroElementOfEachKind) {
    for (int n = 0; n < VAR_COUNT; n++) {
        ASSERT_EQ(acVarType[n], VAR_INT32);
        ASSERT_EQ(acVarDim[n], 0);
        ASSERT_EQ(aiVarFloatCount[n], 1);
        ASSERT_EQ(aiVarInt64Count[n], 1);
        // Only a lower bound here, because some engine numbers start with larger 32-bit blocks,
        // such as 1004 with 1024 elements.
        ASSERT_GE(aiVarInt32Count[n], 1);
        for (int k = 0; k < aiVarInt32Count[n]; k++) ASSERT_EQ(apVarInt32[n][k], 0) << n;
        ASSERT_EQ(apVarFloat[n][0], 0.0);
        ASSERT_EQ(apVarInt64[n][0], 0);
    }
}

TEST_F(VarStore, EngineNumbersKeepTheirListedSizes) {
    const struct {
        int n;
        int iCount;
    } aSizes[] = {
        {999, 1},   {1000, 128}, {1001, 256},  {1002, 32}, {1003, 16}, {1004, 1024}, {1005, 1},  {1009, 16}, {1010, 24},
        {1011, 6},  {1012, 1},   {1016, 1024}, {1017, 1},  {1018, 16}, {1019, 16},   {1020, 16}, {1021, 1},  {1022, 16},
        {1026, 16}, {1027, 1},   {1040, 1},    {1041, 1},  {1048, 1},  {1050, 1},    {1051, 1},
    };
    for (const auto& s : aSizes) {
        SCOPED_TRACE(s.n);
        EXPECT_EQ(aiVarInt32Count[s.n], s.iCount);
        EXPECT_EQ(VarMinInt32Count(s.n), s.iCount);
        // Starts at -1 so that a call that leaves the count unwritten fails the check.
        int32_t iCount = -1;
        EXPECT_EQ(VarInt32Block(s.n, &iCount), apVarInt32[s.n]);
        EXPECT_EQ(iCount, s.iCount);
    }
    // A smaller declaration of the 32-bit kind keeps the floor; other kinds
    // get exactly what they ask for.
    ASSERT_TRUE(VarReplaceBlock(1004, VAR_INT32, 10));
    EXPECT_EQ(aiVarInt32Count[1004], 1024);
    ASSERT_TRUE(VarReplaceBlock(1004, VAR_INT64, 10));
    EXPECT_EQ(aiVarInt64Count[1004], 10);
    ASSERT_TRUE(VarReplaceBlock(1004, VAR_INT32, 2000));
    EXPECT_EQ(aiVarInt32Count[1004], 2000);
}

TEST_F(VarStore, ElementAccessIsBoundedByTheAllocatedBlock) {
    ASSERT_TRUE(VarReplaceBlock(1200, VAR_FLOAT, 5));
    EXPECT_NE(VarFloatAt(1200, 4), nullptr);
    EXPECT_EQ(VarFloatAt(1200, 5), nullptr);
    EXPECT_EQ(VarFloatAt(1200, -1), nullptr);
    // The five elements belong to the float kind; the 32-bit block of 1200 still has one, so its
    // index 1 is outside.
    EXPECT_EQ(VarInt32At(1200, 1), nullptr);
    EXPECT_EQ(VarInt64At(VAR_COUNT, 0), nullptr);
    EXPECT_EQ(VarInt32At(-1, 0), nullptr);
    EXPECT_EQ(VarInt32Cell(1017), apVarInt32[1017]);
    int32_t iCount = -1;
    EXPECT_EQ(VarInt32Block(VAR_COUNT, &iCount), nullptr);
    EXPECT_EQ(iCount, 0);
}

TEST_F(VarStore, RefusedBlocksKeepTheOldOne) {
    int32_t* pOld = apVarInt32[1300];
    EXPECT_FALSE(VarReplaceBlock(1300, VAR_INT32, 0));
    EXPECT_FALSE(VarReplaceBlock(1300, VAR_INT32, (int64_t)VAR_MAX_ELEMENTS + 1));
    EXPECT_FALSE(VarReplaceBlock(1300, 3, 1));
    EXPECT_FALSE(VarReplaceBlock(VAR_COUNT, VAR_INT32, 1));
    EXPECT_EQ(apVarInt32[1300], pOld);
    // 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits; the result must be -1, not a small
    // count.
    const int32_t aiSizes[3] = {65536, 65536, 1};
    EXPECT_EQ(VarElementCount(aiSizes, 3), -1);
    const int32_t aiBad[2] = {3, 0};
    EXPECT_EQ(VarElementCount(aiBad, 2), -1);
    const int32_t aiGood[2] = {3, 4};
    EXPECT_EQ(VarElementCount(aiGood, 2), 12);
}

TEST_F(VarStore, FreeLeavesNoCells) {
    // TearDown frees once more, so the store takes three frees in a row here.
    VarFreeAll();
    EXPECT_EQ(VarInt32Cell(1017), nullptr);
    EXPECT_EQ(VarFloatAt(1000, 0), nullptr);
    VarFreeAll();  // twice is harmless
}
