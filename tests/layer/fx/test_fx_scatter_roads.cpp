// The scatter's two roads give the same bytes and move the generator
// alike, and the bulk draws are the single draws.
#include <gtest/gtest.h>

#include "fx_fixture.h"
#include "layer/layer_fx_scatter.h"
#include "platform/plat_rand.h"

namespace {

// The counts sit on both sides of multiples of eight, and 0 must draw nothing. One extra single
// draw taken straight after the fill goes into a[n]; it matches draw n of the second run only if
// the fill moved the generator by exactly n.
TEST(FxDraws, BulkDrawsAreTheSingleDrawsInOrder) {
    for (size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 1000u, 4099u}) {
        SCOPED_TRACE(n);
        PlatSeedRandom(0xDEADBEEF);
        std::vector<uint16_t> a(n + 1);
        PlatRandomFill(a.data(), n);
        a[n] = (uint16_t)PlatRandom();
        PlatSeedRandom(0xDEADBEEF);
        for (size_t i = 0; i <= n; i++) ASSERT_EQ(a[i], PlatRandom()) << i;
    }
}

// The modulo comes before the scale: a draw of 50 with scale 16 gives 50 % 24 = 2, then 32. The
// largest order is 23 * 16 = 368, which fits the uint16_t slots.
TEST(FxDraws, OrdersAreTheDrawsModulo24Scaled) {
    for (int iScale : {1, 16}) {
        for (size_t n : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 1024u}) {
            SCOPED_TRACE(testing::Message() << n << " x" << iScale);
            PlatSeedRandom(0x12345678u + (uint32_t)n);
            std::vector<uint16_t> a(n);
            FxDrawOrders(a.data(), n, iScale);
            PlatSeedRandom(0x12345678u + (uint32_t)n);
            for (size_t i = 0; i < n; i++) ASSERT_EQ(a[i], PlatRandom() % 24 * iScale) << i;
        }
    }
}

TEST(FxScatterRoads, TheShuffleRoadGivesThePlainRoadsBytes) {
    if (!__builtin_cpu_supports("ssse3")) GTEST_SKIP() << "no SSSE3";
    LayerFxInitPerm();
    struct {
        int w, h;
    } aSizes[] = {{2, 2}, {3, 2},  {2, 3},  {3, 3},   {4, 4}, {5, 3}, {7, 9},
                  {8, 8}, {17, 5}, {64, 3}, {65, 66}, {1, 9}, {9, 1}};
    for (const auto& s : aSizes) {
        for (int32_t v : {2, 3, 4, 7, 16, 40}) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " v=" << v);
            // Every byte value in the picture.
            Bytes ab((size_t)s.w * s.h * 3);
            // 37 is odd, so 256 bytes in a row all differ; i / 256 shifts the next run by one, so
            // rows do not simply repeat.
            for (size_t i = 0; i < ab.size(); i++) ab[i] = (uint8_t)(i * 37 + i / 256);
            Bytes plain = ab, shuffled = ab;
            PlatSeedRandom(77);
            FxScatterPixelsBy(plain.data(), s.w, s.h, v, false);
            // The draw after each road shows how far it moved the generator. Equal pixels alone
            // would not reveal a road that draws too many orders.
            const int iNextPlain = PlatRandom();
            PlatSeedRandom(77);
            FxScatterPixelsBy(shuffled.data(), s.w, s.h, v, true);
            EXPECT_EQ(PlatRandom(), iNextPlain);
            ASSERT_EQ(shuffled, plain);
        }
    }
}

}  // namespace
