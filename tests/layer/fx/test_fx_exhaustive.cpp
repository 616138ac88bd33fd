// Saturation on every colour at every value of the effect list, by both
// roads, against the formula as first written (integer division).
#include <gtest/gtest.h>

#include "fx_fixture.h"
#include "fx_reference.h"

namespace {

// Every colour once: pixel i is (b, g, r) = (i, i >> 8, i >> 16), bytes of i.
const Bytes& EveryColour() {
    static const Bytes ab = [] {
        Bytes a((size_t)3 << 24);
        for (size_t i = 0; i < ((size_t)1 << 24); i++) {
            a[3 * i] = (uint8_t)i;
            a[3 * i + 1] = (uint8_t)(i >> 8);
            a[3 * i + 2] = (uint8_t)(i >> 16);
        }
        return a;
    }();
    return ab;
}

// The first wrong pixel, or success.
::testing::AssertionResult SameAsReference(const Bytes& abGot, int32_t v) {
    const Bytes& abIn = EveryColour();
    for (size_t i = 0; i < abIn.size(); i += 3) {
        uint8_t p[3] = {abIn[i], abIn[i + 1], abIn[i + 2]};
        RefSaturation(p, v);
        if (p[0] != abGot[i] || p[1] != abGot[i + 1] || p[2] != abGot[i + 2]) {
            return ::testing::AssertionFailure()
                   << "v " << v << ", (" << (int)abIn[i] << ", " << (int)abIn[i + 1] << ", " << (int)abIn[i + 2]
                   << "): got (" << (int)abGot[i] << ", " << (int)abGot[i + 1] << ", " << (int)abGot[i + 2]
                   << "), want (" << (int)p[0] << ", " << (int)p[1] << ", " << (int)p[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Values v0, v0 + 16, ... up to 256, one test each so that they run apart.
class FxSaturationEveryColour : public ::testing::TestWithParam<int> {};

TEST_P(FxSaturationEveryColour, BothRoadsMatchTheReference) {
    const bool bAvx2 = __builtin_cpu_supports("avx2");
    for (int32_t v = GetParam(); v <= 256; v += 16) {
        // The plain road is the reference's own formula: a few values suffice.
        for (bool bRoad : {true, false}) {
            if (bRoad && !bAvx2) continue;
            if (!bRoad && v % 64 != GetParam() % 64) continue;
            Bytes ab = EveryColour();
            FxSaturationPixelsBy(ab.data(), ab.size() / 3, v, bRoad);
            ASSERT_TRUE(SameAsReference(ab, v)) << (bRoad ? "AVX2" : "plain");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(From, FxSaturationEveryColour, ::testing::Range(0, 16));

}  // namespace
