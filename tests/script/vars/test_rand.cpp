// The runtime's pseudo-random generator: the same seed gives the same draws.
#include <gtest/gtest.h>

#include "platform/plat_rand.h"

TEST(PlatRandom, KnownSequencesFromASeed) {
    // state := state * 214013 + 2531011; the draw is bits 16..30.
    PlatSeedRandom(1);
    const int aiSeed1[5] = {41, 18467, 6334, 26500, 19169};
    for (int v : aiSeed1) EXPECT_EQ(PlatRandom(), v);
    PlatSeedRandom(0);
    EXPECT_EQ(PlatRandom(), 38);
    PlatSeedRandom(0xFFFFFFFFu);  // the multiplication wraps in 32 bits
    uint32_t dwState = 0xFFFFFFFFu * 214013u + 2531011u;
    EXPECT_EQ(PlatRandom(), (int)((dwState >> 16) & 0x7FFF));
}

TEST(PlatRandom, DrawsStayIn15BitsAndReachBothEnds) {
    PlatSeedRandom(12345);
    int iMin = 32767, iMax = 0;
    for (int i = 0; i < 200000; i++) {
        int v = PlatRandom();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        iMin = v < iMin ? v : iMin;
        iMax = v > iMax ? v : iMax;
    }
    EXPECT_EQ(iMin, 0);
    EXPECT_EQ(iMax, 32767);
}
