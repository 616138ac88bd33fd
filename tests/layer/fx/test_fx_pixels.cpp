// The effects that work byte by byte and pixel by pixel: exact bytes for
// the formulas, their end points and the values that change nothing.
#include <gtest/gtest.h>

#include "fx_fixture.h"
#include "layer/layer_cmd.h"

namespace {

// Every byte value in every channel: 256 pixels (b, g, r) = (i, 255 - i, i ^ 0x5A).
Bytes AllBytes() {
    Bytes ab;
    for (int i = 0; i < 256; i++) ab.insert(ab.end(), {(uint8_t)i, (uint8_t)(255 - i), (uint8_t)(i ^ 0x5A)});
    return ab;
}

TEST(FxBytes, BrightnessEndsAndMiddle) {
    const Bytes ab = AllBytes();
    struct {
        int32_t v;
        int iAdd;
    } aCases[] = {{255, 127}, {0, -128}, {128, 0}, {200, 72}, {1, -127}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.v);
        const Bytes out = Fx(ab, 16, 16, FX_BRIGHTNESS, c.v);
        for (size_t i = 0; i < ab.size(); i++) ASSERT_EQ(out[i], std::clamp(ab[i] + c.iAdd, 0, 255)) << i;
    }
}

TEST(FxBytes, NegativeTwiceRestoresAndZeroChangesNothing) {
    const Bytes ab = AllBytes();
    const Bytes once = Fx(ab, 16, 16, FX_NEGATIVE, 1);
    for (size_t i = 0; i < ab.size(); i++) ASSERT_EQ(once[i], 255 - ab[i]);
    EXPECT_EQ(Fx(once, 16, 16, FX_NEGATIVE, 1), ab);
    EXPECT_EQ(Fx(ab, 16, 16, FX_NEGATIVE, 0), ab);
}

TEST(FxBytes, ColorBalanceByChannel) {
    const Bytes ab = AllBytes();
    EXPECT_EQ(Fx(ab, 16, 16, FX_COLORBALANCE, 0x808080), ab);
    // Red 255, green and blue 128: only the red bytes lighten.
    const Bytes red = Fx(ab, 16, 16, FX_COLORBALANCE, 0xFF8080);
    for (size_t i = 0; i < ab.size(); i += 3) {
        ASSERT_EQ(red[i], ab[i]);
        ASSERT_EQ(red[i + 1], ab[i + 1]);
        ASSERT_EQ(red[i + 2], ab[i + 2] + (((255 - ab[i + 2]) * 127) >> 7));
    }
    // 0x00 takes a channel to black; 0x40 halves (p - p * 64 / 128, floor).
    const Bytes mixed = Fx(ab, 16, 16, FX_COLORBALANCE, 0x004080);
    for (size_t i = 0; i < ab.size(); i += 3) {
        ASSERT_EQ(mixed[i], ab[i]);
        ASSERT_EQ(mixed[i + 1], ab[i + 1] - ((ab[i + 1] * 64) >> 7));
        ASSERT_EQ(mixed[i + 2], 0);
    }
    // Exact points: 0xFF on 0 gives 255 * 127 >> 7 = 253; 0xC0 on 100 gives
    // 100 + (155 * 64 >> 7) = 177.
    EXPECT_EQ(Fx(Pixels({{0, 100, 255}}), 1, 1, FX_COLORBALANCE, 0xFFC0FF), Pixels({{253, 177, 255}}));
}

TEST(FxPixels, ThresholdOnTheTruncatedGrey) {
    struct {
        PX p;
        int32_t v;
        uint8_t out;
    } aCases[] = {
        {{127, 127, 127}, 128, 0}, {{128, 128, 128}, 128, 255}, {{128, 128, 129}, 128, 255},
        {{128, 128, 127}, 128, 0},  // 383 / 3 = 127
        {{0, 0, 0}, 0, 255},       {{255, 255, 255}, 256, 0},   {{255, 0, 0}, 85, 255},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << (int)c.p.b << "," << (int)c.p.g << "," << (int)c.p.r << " v=" << c.v);
        EXPECT_EQ(Fx(Pixels({c.p}), 1, 1, FX_THRESHOLD, c.v), Pixels({{c.out, c.out, c.out}}));
    }
}

TEST(FxPixels, SaturationExactBytes) {
    // (b, g, r) = (200, 100, 30), grey 110.
    struct {
        int32_t v;
        PX out;
    } aCases[] = {
        {128, {200, 100, 30}},
        {0, {110, 110, 110}},   // grey exactly
        {64, {155, 105, 70}},   // 200 + (-90 * 64 >> 7) = 155: the shift floors
        {127, {199, 100, 30}},  // k = 1: -90 >> 7 floors to -1, 10 >> 7 and 80 >> 7 to 0
        {160, {222, 97, 10}},   // no channel leaves the range
        // 256: blue bounds k at 55 * 128 / 90 = 78, red at 30 * 128 / 80 = 48.
        {256, {233, 96, 0}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Fx(Pixels({{200, 100, 30}}), 1, 1, FX_SATURATION, c.v), Pixels({c.out}));
    }
}

TEST(FxPixels, SaturationNeverWrapsAChannel) {
    // A channel that left 0..255 would wrap and so move the wrong way from
    // grey: towards grey below 128, away from it above. A grid over all colours.
    for (int b = 0; b < 256; b += 5)
        for (int g = 0; g < 256; g += 7)
            for (int r = 0; r < 256; r += 3) {
                const Bytes in = Pixels({{(uint8_t)b, (uint8_t)g, (uint8_t)r}});
                const int y = (b + g + r) / 3;
                for (int32_t v : {0, 100, 200, 256}) {
                    const Bytes out = Fx(in, 1, 1, FX_SATURATION, v);
                    for (int c = 0; c < 3; c++) {
                        const int d0 = in[c] - y, d1 = out[c] - y;
                        const bool bOk = v < 128 ? (d0 >= 0 ? d1 >= 0 && d1 <= d0 : d1 <= 0 && d1 >= d0)
                                                 : (d0 > 0 ? d1 >= d0 : (d0 < 0 ? d1 <= d0 : d1 == 0));
                        ASSERT_TRUE(bOk) << b << "," << g << "," << r << " v=" << v << " channel " << c;
                    }
                }
            }
}

}  // namespace
