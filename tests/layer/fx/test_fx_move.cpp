// The effects that move pixels: flip and mirror, the mosaic's blocks from
// the centre and the scatter's blocks and draws, and the scatter's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "fx_fixture.h"
#include "layer/layer_cmd.h"
#include "platform/plat_rand.h"

namespace {

// Pixel (x, y) of a w-wide buffer, y a buffer row (from the bottom).
const uint8_t* At(const Bytes& ab, int w, int x, int y) { return &ab[((size_t)y * w + x) * 3]; }
bool SamePixel(const uint8_t* a, const uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

TEST(FxPerm, TheTwentyFourOrdersInLexicographicOrder) {
    LayerFxInitPerm();
    const uint8_t ab0[4] = {0, 3, 6, 9}, ab1[4] = {0, 3, 9, 6}, ab23[4] = {9, 6, 3, 0}, ab6[4] = {3, 0, 6, 9};
    EXPECT_TRUE(std::equal(ab0, ab0 + 4, abFxPerm2x2[0]));
    EXPECT_TRUE(std::equal(ab1, ab1 + 4, abFxPerm2x2[1]));
    EXPECT_TRUE(std::equal(ab6, ab6 + 4, abFxPerm2x2[6]));
    EXPECT_TRUE(std::equal(ab23, ab23 + 4, abFxPerm2x2[23]));
    for (int i = 1; i < 24; i++) {
        EXPECT_TRUE(std::lexicographical_compare(abFxPerm2x2[i - 1], abFxPerm2x2[i - 1] + 4, abFxPerm2x2[i],
                                                 abFxPerm2x2[i] + 4))
            << i;
        uint8_t ab[4];
        std::copy(abFxPerm2x2[i], abFxPerm2x2[i] + 4, ab);
        std::sort(ab, ab + 4);
        EXPECT_TRUE(std::equal(ab0, ab0 + 4, ab)) << i;
    }
}

TEST(FxMove, FlipAndMirrorOnOddAndSinglePixelSizes) {
    struct {
        int w, h;
    } aSizes[] = {{1, 1}, {1, 5}, {5, 1}, {3, 3}, {4, 2}, {7, 4}};
    for (const auto& s : aSizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        const Bytes ab = Varied(s.w, s.h);
        const Bytes flip = Fx(ab, s.w, s.h, FX_VFLIP, 1), mirror = Fx(ab, s.w, s.h, FX_MIRROR, 1);
        for (int y = 0; y < s.h; y++)
            for (int x = 0; x < s.w; x++) {
                ASSERT_TRUE(SamePixel(At(flip, s.w, x, y), At(ab, s.w, x, s.h - 1 - y)));
                ASSERT_TRUE(SamePixel(At(mirror, s.w, x, y), At(ab, s.w, s.w - 1 - x, y)));
            }
        EXPECT_EQ(Fx(flip, s.w, s.h, FX_VFLIP, 1), ab);
        EXPECT_EQ(Fx(mirror, s.w, s.h, FX_MIRROR, 1), ab);
        EXPECT_EQ(Fx(ab, s.w, s.h, FX_VFLIP, 0), ab);
        EXPECT_EQ(Fx(ab, s.w, s.h, FX_MIRROR, 0), ab);
        // Mirror then flip: a half turn.
        const Bytes turn = Fx(mirror, s.w, s.h, FX_VFLIP, 1);
        for (int y = 0; y < s.h; y++)
            for (int x = 0; x < s.w; x++)
                ASSERT_TRUE(SamePixel(At(turn, s.w, x, y), At(ab, s.w, s.w - 1 - x, s.h - 1 - y)));
    }
}

TEST(FxMosaic, LaterPassesAverageWhatEarlierPassesLeft) {
    // 3 x 1, n = 2: the centre is column 1. The right passes average columns
    // 1..2 (twice, the same), then the left passes columns 0..1 with column 1
    // as the right passes left it.
    const Bytes ab = Pixels({{10, 0, 255}, {20, 1, 255}, {40, 4, 254}});
    EXPECT_EQ(Fx(ab, 3, 1, FX_MOSAIC, 2), Pixels({{20, 1, 254}, {20, 1, 254}, {30, 2, 254}}));
    EXPECT_EQ(Fx(ab, 3, 1, FX_MOSAIC, 0), ab);
    EXPECT_EQ(Fx(ab, 3, 1, FX_MOSAIC, 1), ab);
}

// Whether every pixel of columns x0..x1 and rows y0..y1 equals the first.
bool Uniform(const Bytes& ab, int w, int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (!SamePixel(At(ab, w, x, y), At(ab, w, x0, y0))) return false;
    return true;
}

TEST(FxMosaic, BlocksMeetAtTheCentreAndAreCutAtTheEdges) {
    // 10 x 6, n = 4: centre (5, 3). Right blocks take columns 5..8 and 9,
    // left ones 2..5 and 0..1; rows up 3..5, down 0..3. Apart from the
    // centre column and row, which two passes average, each block is one
    // colour, and the corner blocks that only one pass touches hold the
    // average of their own pixels.
    const int w = 10, h = 6;
    const Bytes ab = Varied(w, h, 7);
    const Bytes out = Fx(ab, w, h, FX_MOSAIC, 4);
    const int aCols[][2] = {{6, 8}, {9, 9}, {2, 4}, {0, 1}}, aRows[][2] = {{4, 5}, {0, 2}};
    for (const auto& c : aCols)
        for (const auto& r : aRows) EXPECT_TRUE(Uniform(out, w, c[0], c[1], r[0], r[1])) << c[0] << "," << r[0];
    // Column 9, rows 3..5: one block of the first pass; rows 4..5 are not
    // touched again.
    for (int ch = 0; ch < 3; ch++) {
        const int s = At(ab, w, 9, 3)[ch] + At(ab, w, 9, 4)[ch] + At(ab, w, 9, 5)[ch];
        EXPECT_EQ(At(out, w, 9, 4)[ch], s / 3);
    }
    // Columns 0..1: the third pass averages rows 3..5, the fourth rows 0..3,
    // with row 3 as the third left it.
    for (int ch = 0; ch < 3; ch++) {
        int sUp = 0, sDown = 0;
        for (int x = 0; x <= 1; x++) {
            for (int y = 3; y <= 5; y++) sUp += At(ab, w, x, y)[ch];
            for (int y = 0; y <= 2; y++) sDown += At(ab, w, x, y)[ch];
        }
        EXPECT_EQ(At(out, w, 0, 5)[ch], sUp / 6);
        EXPECT_EQ(At(out, w, 1, 0)[ch], (sDown + 2 * (sUp / 6)) / 8);
    }
}

TEST(FxMosaic, LargeBlocksOnAGamePicture) {
    const int w = 640, h = 480;
    const Bytes ab = Varied(w, h, 3);
    const Bytes out = Fx(ab, w, h, FX_MOSAIC, 8);
    // Blocks meet at (320, 240).
    EXPECT_TRUE(Uniform(out, w, 321, 327, 241, 247));
    EXPECT_TRUE(Uniform(out, w, 313, 319, 233, 239));
    EXPECT_FALSE(Uniform(out, w, 319, 321, 241, 241));
    // 256 on a 640 x 480 picture: blocks cut at every edge.
    const Bytes big = Fx(ab, w, h, FX_MOSAIC, 256);
    EXPECT_TRUE(Uniform(big, w, 577, 639, 241, 479));
    EXPECT_TRUE(Uniform(big, w, 0, 64, 0, 239));
}

// The scatter's draws for a seed.
std::vector<int> Draws(uint32_t dwSeed, int n) {
    PlatSeedRandom(dwSeed);
    std::vector<int> a;
    for (int i = 0; i < n; i++) a.push_back(PlatRandom() % 24);
    return a;
}

// The block at (c, r) rewritten by the order k, as the scatter does it.
void Permute(Bytes& ab, int w, int c, int r, int k) {
    const uint8_t* src[4] = {At(ab, w, c, r), At(ab, w, c + 1, r), At(ab, w, c, r + 1), At(ab, w, c + 1, r + 1)};
    uint8_t tmp[12];
    for (int i = 0; i < 4; i++) std::copy(src[i], src[i] + 3, tmp + 3 * i);
    for (int i = 0; i < 4; i++) std::copy(tmp + abFxPerm2x2[k][i], tmp + abFxPerm2x2[k][i] + 3, (uint8_t*)src[i]);
}

TEST(FxScatter, SeededBlocksInOrderAndTheGeneratorLeftWhereItShouldBe) {
    LayerFxInitPerm();
    struct {
        int w, h, v;
        std::vector<std::array<int, 2>> aBlocks;
    } aCases[] = {
        // 4 x 4, one pass: the grid, then the mirrored grid.
        {4, 4, 2, {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {2, 2}, {0, 2}, {2, 0}, {0, 0}}},
        // 5 x 3, two passes; the second starts at (1, 1).
        {5, 3, 5, {{0, 0}, {2, 0}, {3, 1}, {1, 1}, {1, 1}, {3, 1}, {2, 0}, {0, 0}}},
        // One pixel wide or high: no block.
        {1, 4, 8, {}},
        {6, 1, 8, {}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " v=" << c.v);
        const Bytes ab = Varied(c.w, c.h, 11);
        const int n = (int)c.aBlocks.size();
        std::vector<int> k = Draws(1234, n + 1);
        Bytes want = ab;
        for (int i = 0; i < n; i++) Permute(want, c.w, c.aBlocks[i][0], c.aBlocks[i][1], k[i]);
        PlatSeedRandom(1234);
        EXPECT_EQ(Fx(ab, c.w, c.h, FX_SCATTER, c.v), want);
        // One draw per block, no more.
        EXPECT_EQ(PlatRandom() % 24, k[n]);
    }
}

TEST(FxScatter, EachSweepKeepsTheMultisetOfItsBlocks) {
    LayerFxInitPerm();
    // 4 x 4 with 16 different pixels: on an even size the mirrored sweep
    // uses the same grid as the first, so every 2 x 2 block of it still
    // holds its own four pixels, whatever the draws.
    Bytes ab;
    for (int i = 0; i < 16; i++) ab.insert(ab.end(), {(uint8_t)(i * 16), (uint8_t)i, (uint8_t)(255 - i)});
    for (uint32_t dwSeed : {1u, 2u, 99u, 123456u}) {
        PlatSeedRandom(dwSeed);
        const Bytes out = Fx(ab, 4, 4, FX_SCATTER, 2);
        for (int r = 0; r < 4; r += 2)
            for (int c = 0; c < 4; c += 2) {
                std::multiset<std::array<uint8_t, 3>> a, b;
                for (int y = r; y < r + 2; y++)
                    for (int x = c; x < c + 2; x++) {
                        a.insert({At(ab, 4, x, y)[0], At(ab, 4, x, y)[1], At(ab, 4, x, y)[2]});
                        b.insert({At(out, 4, x, y)[0], At(out, 4, x, y)[1], At(out, 4, x, y)[2]});
                    }
                EXPECT_EQ(a, b) << dwSeed << " block " << c << "," << r;
            }
    }
    EXPECT_EQ(Fx(ab, 4, 4, FX_SCATTER, 0), ab);
    EXPECT_EQ(Fx(ab, 4, 4, FX_SCATTER, 1), ab);
}

}  // namespace
