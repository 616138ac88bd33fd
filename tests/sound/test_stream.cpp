// Streams into the mixer (music now, a movie's sound track later): the pull
// in the stream's own rate and layout, pause, the clock, the end and gains.
#include "sound/sound_fixture.h"

namespace {

struct RampSource {
    int iNext = 0;
    int iTotal = 0;
    int iCalls = 0;
};

// Mono frames 1, 2, 3, ... times 10, iTotal of them.
int PullRamp(void* pUser, int16_t* pOut, int nFrames) {
    RampSource* r = (RampSource*)pUser;
    r->iCalls++;
    int n = 0;
    while (n < nFrames && r->iNext < r->iTotal) pOut[n++] = (int16_t)(10 * ++r->iNext);
    return n;
}

}  // namespace

TEST_F(SoundTest, AStreamPlaysInItsOwnRateAndKeepsItsClock) {
    RampSource src;
    src.iTotal = 2205;  // 100 ms at 22,050 Hz
    PLATSTREAM* s = PlatStreamOpen(1, 22050, PullRamp, &src);
    ASSERT_NE(s, nullptr);
    // Paused at first: nothing is pulled into the output.
    RunMs(20);
    EXPECT_EQ(PlatStreamPosition(s), 0u);
    size_t f = CapturedFrames();
    PlatStreamSetPaused(s, false);
    RunMs(50);
    EXPECT_NEAR((double)PlatStreamPosition(s), 1102.5, 1.0);
    PlatStreamSetPaused(s, true);
    uint64_t qwAt = PlatStreamPosition(s);
    size_t g = RunMs(30);
    EXPECT_EQ(PlatStreamPosition(s), qwAt);
    EXPECT_EQ(PeakL(g - 1000, g), 0);
    PlatStreamSetPaused(s, false);
    RunMs(80);
    EXPECT_TRUE(PlatStreamEnded(s));
    EXPECT_EQ(PlatStreamPosition(s), 2205u);
    // Every source frame on an even output frame, the halves between.
    for (size_t k = 0; k < 200; k++) {
        EXPECT_EQ(CapL(f + 2 * k), 10 * (int)(k + 1)) << k;
        EXPECT_EQ(CapR(f + 2 * k), 10 * (int)(k + 1)) << k;
        EXPECT_NEAR(CapL(f + 2 * k + 1), 10 * (int)(k + 1) + 5, 1) << k;
    }
    PlatStreamClose(s);
}

TEST_F(SoundTest, StreamGainsAndRamps) {
    RampSource src;
    src.iTotal = 1 << 30;
    PLATSTREAM* s = PlatStreamOpen(
        1, 44100,
        [](void*, int16_t* p, int n) {
            for (int k = 0; k < n; k++) p[k] = 20000;
            return n;
        },
        &src);
    ASSERT_NE(s, nullptr);
    PlatStreamSetGain(s, 0.5f);
    size_t f = CapturedFrames();
    PlatStreamSetPaused(s, false);
    RunMs(10);
    EXPECT_EQ(CapL(f + 10), 10000);
    // A ramp of 441 frames from 1.0 to 0: linear in the frames of play.
    PlatStreamRamp(s, 1.0f, 0.0f, 441);
    size_t g = CapturedFrames();
    RunMs(20);
    for (size_t k : {0u, 110u, 220u, 330u}) EXPECT_NEAR(CapL(g + k), 20000.0 * (441 - k) / 441, 2.0) << k;
    EXPECT_EQ(CapL(g + 500), 0);
    EXPECT_EQ(PlatStreamGetGain(s), 0.0f);
    PlatStreamClose(s);
    // Layouts and rates a stream may not have.
    EXPECT_EQ(PlatStreamOpen(3, 44100, PullRamp, &src), nullptr);
    EXPECT_EQ(PlatStreamOpen(2, 7999, PullRamp, &src), nullptr);
    EXPECT_EQ(PlatStreamOpen(2, 192001, PullRamp, &src), nullptr);
    EXPECT_NE(s = PlatStreamOpen(2, 192000, PullRamp, &src), nullptr);
    PlatStreamClose(s);
}

// A capture kept as a rolling window: never more than twice the frames it
// keeps, the latest ones whole and in order, the dropped ones counted.
TEST_F(SoundTest, TheCaptureCanKeepOnlyItsLatestFrames) {
    g_hlsnd.dwCaptureKeepFrames = 4410;
    int iNext = 0;
    PLATSTREAM* s = PlatStreamOpen(
        1, 44100,
        [](void* pUser, int16_t* p, int n) {
            int* pi = (int*)pUser;
            for (int k = 0; k < n; k++) p[k] = (int16_t)(++*pi % 1000);
            return n;
        },
        &iNext);
    ASSERT_NE(s, nullptr);
    PlatStreamSetPaused(s, false);
    for (int i = 0; i < 50; i++) {
        const size_t n = RunMs(37);
        EXPECT_LE(n, 2u * 4410) << i;
        EXPECT_EQ(g_hlsnd.qwCaptureDropped + n, g_hlsnd.qwFramesMixed) << i;
    }
    const size_t n = CapturedFrames();
    ASSERT_GE(n, 4410u);
    EXPECT_GT(g_hlsnd.qwCaptureDropped, 0u);
    for (size_t f = n - 4410; f < n; f++) ASSERT_EQ(CapL(f), (CapL(f - 1) + 1) % 1000) << f;
    PlatStreamClose(s);
}
