// The two blend tables against their closed forms and the values the
// families depend on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "blit/blit.h"

static int A(int a, int x) { return asAlpha256[a][x + 255]; }
static int D(int a, int x) { return asDiv255[a][x + 255]; }

TEST(BlendTables, EveryEntryIsTheTruncatedQuotient) {
    BltInitBlendTables();
    for (int a = 0; a <= 256; a++) {
        for (int x = -255; x <= 256; x++) {
            // a * x / 256 and a * x / 255 truncated toward zero, written out
            // without integer division: the quotient q with |q| <= |a x / n|.
            int p = a * x;
            int qa = p >= 0 ? p / 256 : -((-p) / 256);
            int qd = p >= 0 ? p / 255 : -((-p) / 255);
            ASSERT_EQ(A(a, x), qa) << "a=" << a << " x=" << x;
            ASSERT_EQ(D(a, x), qd) << "a=" << a << " x=" << x;
            ASSERT_LE(std::abs(A(a, x) * 256), std::abs(p));
            ASSERT_GT(std::abs(A(a, x) * 256) + 256, std::abs(p));
        }
    }
}

TEST(BlendTables, NamedValues) {
    BltInitBlendTables();
    for (int x = -255; x <= 256; x++) {
        EXPECT_EQ(A(256, x), x);
        EXPECT_EQ(A(0, x), 0);
        EXPECT_EQ(D(255, x), x);
    }
    // Truncation, not a shift: (128 x -1) >> 8 would be -1.
    EXPECT_EQ(A(128, -1), 0);
    EXPECT_EQ(A(128, 1), 0);
    EXPECT_EQ(A(128, -3), -1);
    EXPECT_EQ(A(255, 255), 254);
    EXPECT_EQ(D(256, 256), 257);
    EXPECT_EQ(D(1, -255), -1);
    EXPECT_EQ(D(1, -254), 0);
}
