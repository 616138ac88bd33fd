// The faster roads of the per-pixel effects and the mosaic's block mean
// against the formulas as first written, over every input they see.
#include <gtest/gtest.h>

#include "fx_fixture.h"
#include "fx_reference.h"
#include "layer/layer_cmd.h"

namespace {

TEST(FxBlockMean, EveryBlockSizeAndSumMatchesTheDivision) {
    for (uint64_t n = 1; n <= 300; n++)
        for (uint64_t s = 0; s <= 255 * n; s++) ASSERT_EQ(FxBlockMean(s, n), s / n) << s << " / " << n;
    // Beyond 256 pixels: the division itself, at the largest sums.
    for (uint64_t n : {(uint64_t)257, (uint64_t)4096, (uint64_t)65536, (uint64_t)1 << 31})
        for (uint64_t s : {(uint64_t)0, n - 1, n, 128 * n + 7, 255 * n - 1, 255 * n})
            ASSERT_EQ(FxBlockMean(s, n), s / n);
}

// The small blocks (the 2 x 2 ones take a road of their own) on pictures of
// odd and even sizes, where the passes meet at the centre and are cut.
TEST(FxMosaicRoads, SmallBlocksMatchTheReference) {
    for (int w = 1; w <= 9; w++)
        for (int h = 1; h <= 9; h++)
            for (int32_t n : {2, 3, 4, 5}) {
                const Bytes ab = Varied(w, h, (uint32_t)(w * 16 + h));
                Bytes ref = ab;
                RefMosaic(ref.data(), w, h, n);
                ASSERT_EQ(Fx(ab, w, h, FX_MOSAIC, n), ref) << w << "x" << h << " n " << n;
            }
}

// Every grey sum 0..765 at every place of a vector step: pixel i has the
// sum i % 766, its bytes spread differently over the channels.
Bytes EverySum() {
    Bytes ab;
    for (int i = 0; i < 766 * 9; i++) {
        const int s = i % 766, b = std::min(255, s), g = std::min(255, s - b), r = s - b - g;
        const int k = i / 766 % 3;
        const uint8_t c[3] = {(uint8_t)b, (uint8_t)g, (uint8_t)r};
        ab.insert(ab.end(), {c[k], c[(k + 1) % 3], c[(k + 2) % 3]});
    }
    return ab;
}

TEST(FxThresholdRoads, EverySumAndValueMatchesTheReference) {
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2";
    const Bytes abIn = EverySum();
    for (int32_t v = 0; v <= 256; v++) {
        Bytes ab = abIn, ref = abIn;
        FxThresholdPixelsBy(ab.data(), ab.size() / 3, v, true);
        for (size_t i = 0; i < ref.size(); i += 3) RefThreshold(&ref[i], v);
        ASSERT_EQ(ab, ref) << "v " << v;
    }
}

// Lengths around the vector step, so that the last pixels go through the
// padded copy and nothing past the buffer's end is written.
TEST(FxPixelRoads, EveryLengthKeepsTheBytesAfterTheEnd) {
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2";
    const Bytes abIn = Varied(40, 1, 9);
    for (size_t n = 1; n <= 36; n++) {
        for (int32_t v : {0, 100, 256}) {
            SCOPED_TRACE(testing::Message() << n << " pixels, v " << v);
            Bytes sat = abIn, thr = abIn, ref = abIn, refThr = abIn;
            FxSaturationPixelsBy(sat.data(), n, v, true);
            FxThresholdPixelsBy(thr.data(), n, v, true);
            for (size_t i = 0; i < n; i++) {
                RefSaturation(&ref[3 * i], v);
                RefThreshold(&refThr[3 * i], v);
            }
            ASSERT_EQ(sat, ref);
            ASSERT_EQ(thr, refThr);
        }
    }
}

}  // namespace
