// The thumbnail: block means of the screen layer into 80 x 60.
#include <gtest/gtest.h>

#include <vector>

#include "save/slot.h"

namespace {

// At 640 x 480 each thumbnail pixel is the integer mean of its 8 x 8 block,
// in stored row order.
TEST(SlotThumb, ExactBlockMeansAt640x480) {
    std::vector<uint8_t> ab(640 * 480 * 3);
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            uint8_t* p = &ab[((size_t)y * 640 + x) * 3];
            p[0] = (uint8_t)(x * 3 + y);                    // blue
            p[1] = (uint8_t)(x ^ (y * 5));                  // green
            p[2] = (uint8_t)((x + y) & 1 ? 255 : (x / 8));  // red: halves round down
        }
    }
    std::vector<uint8_t> abThumb(14400, 0xAA);
    SvMakeThumbnail(ab.data(), 640, 480, abThumb.data());
    for (int ty = 0; ty < 60; ty++) {
        for (int tx = 0; tx < 80; tx++) {
            for (int c = 0; c < 3; c++) {
                unsigned uSum = 0;
                for (int j = 0; j < 8; j++) {
                    for (int i = 0; i < 8; i++) uSum += ab[((size_t)(8 * ty + j) * 640 + 8 * tx + i) * 3 + c];
                }
                ASSERT_EQ(abThumb[((size_t)ty * 80 + tx) * 3 + c], uSum / 64) << tx << "," << ty << " " << c;
            }
        }
    }
}

// Other sizes: the whole screen, each block at least one pixel, every read
// inside the screen (a screen smaller than the thumbnail repeats pixels).
TEST(SlotThumb, OtherSizesCoverTheWholeScreen) {
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{800, 600}, Case{1024, 768}, Case{8, 6}, Case{81, 61}, Case{1, 1}}) {
        SCOPED_TRACE(c.w);
        std::vector<uint8_t> ab((size_t)c.w * c.h * 3);
        // Each pixel's colour says where it is.
        for (int y = 0; y < c.h; y++) {
            for (int x = 0; x < c.w; x++) {
                uint8_t* p = &ab[((size_t)y * c.w + x) * 3];
                p[0] = (uint8_t)(x * 255 / (c.w > 1 ? c.w - 1 : 1));
                p[1] = (uint8_t)(y * 255 / (c.h > 1 ? c.h - 1 : 1));
                p[2] = 77;
            }
        }
        std::vector<uint8_t> abThumb(14400);
        SvMakeThumbnail(ab.data(), c.w, c.h, abThumb.data());
        // The corners come from the screen's corners; the mean of a constant is itself.
        const size_t iLast = (size_t)(60 * 80 - 1) * 3;
        // A block of one pixel is that pixel.
        if (c.w <= 80 && c.h <= 60) {
            EXPECT_EQ(abThumb[0], 0);
            EXPECT_EQ(abThumb[1], 0);
        }
        if (c.w > 1 && c.w <= 80) {
            EXPECT_EQ(abThumb[iLast], 255);
        }
        if (c.h > 1 && c.h <= 60) {
            EXPECT_EQ(abThumb[iLast + 1], 255);
        }
        for (size_t i = 2; i < abThumb.size(); i += 3) ASSERT_EQ(abThumb[i], 77) << i;
        // Blue grows along a row, green along the rows.
        for (int t = 1; t < 80; t++) ASSERT_LE(abThumb[(t - 1) * 3], abThumb[t * 3]);
        for (int t = 1; t < 60; t++) ASSERT_LE(abThumb[(t - 1) * 240 + 1], abThumb[t * 240 + 1]);
    }
}

}  // namespace
