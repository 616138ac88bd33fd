// Frame pacing against the fake clock.
#include <gtest/gtest.h>

#include "app/frame_tick.h"
#include "platform/headless/headless.h"
#include "support/app_state.h"

class Pacing : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        // Start on time: the base is now, the accumulator empty.
        dwLastFrameTime = g_hl.dwNow;
        dwPeriodAcc = 0;
    }
};

TEST_F(Pacing, OnTimeTicksAdvanceTheBaseByTheTruncatedPeriod) {
    struct Case {
        int iTicks;
        uint32_t dwAdvance;
    };
    for (Case c : {Case{60, 999}, Case{180, 2999}}) {
        SetUp();
        uint32_t dwBase = dwLastFrameTime;
        for (int i = 0; i < c.iTicks; i++) EXPECT_EQ(SysPaceFrame(0), 0);
        EXPECT_EQ(dwLastFrameTime - dwBase, c.dwAdvance) << c.iTicks << " ticks";
        // Each tick slept until its frame was due.
        EXPECT_EQ(g_hl.dwNow, dwLastFrameTime);
    }
}

TEST_F(Pacing, WaitsAlternateSixteenAndSeventeen) {
    uint32_t dwPrev = dwLastFrameTime;
    std::vector<uint32_t> aWaits;
    for (int i = 0; i < 6; i++) {
        SysPaceFrame(0);
        aWaits.push_back(dwLastFrameTime - dwPrev);
        dwPrev = dwLastFrameTime;
    }
    EXPECT_EQ(aWaits, (std::vector<uint32_t>{16, 17, 16, 17, 17, 16}));
}

TEST_F(Pacing, HundredMsLateIsSkippedAndCaughtUp) {
    uint32_t dwBase = dwLastFrameTime;
    HlAdvance(100);
    EXPECT_EQ(SysPaceFrame(0), 1);
    // The base moved by one period only: the next ticks run without sleeping.
    EXPECT_EQ(dwLastFrameTime - dwBase, 16u);
    uint32_t dwNow = g_hl.dwNow;
    SysPaceFrame(0);
    EXPECT_EQ(g_hl.dwNow, dwNow) << "no sleep while catching up";
}

TEST_F(Pacing, ThreeHundredMsLateIsForgotten) {
    HlAdvance(300);
    EXPECT_EQ(SysPaceFrame(0), 0);
    EXPECT_EQ(dwLastFrameTime, g_hl.dwNow);
    uint32_t dwNow = g_hl.dwNow;
    SysPaceFrame(0);
    EXPECT_EQ(g_hl.dwNow - dwNow, 17u) << "the next tick sleeps a normal period";
}

TEST_F(Pacing, SkipRules) {
    struct Case {
        uint32_t dwLate;
        int bCtrl;
        uint8_t bFrameSkipOn;
        int iExpectSkip;
    };
    const Case aCases[] = {
        {100, 0, 1, 1},                  // three periods late
        {100, 1, 1, 0},                  // Ctrl held never skips
        {240, 1, 1, 0}, {100, 0, 0, 0},  // skipping off
        {60, 0, 1, 0},                   // below three periods
        {300, 0, 1, 0},                  // forgotten
    };
    for (const Case& c : aCases) {
        SetUp();
        bFrameSkip = c.bFrameSkipOn;
        HlAdvance(c.dwLate);
        EXPECT_EQ(SysPaceFrame(c.bCtrl), c.iExpectSkip) << c.dwLate << " ms, ctrl " << c.bCtrl;
    }
}

TEST_F(Pacing, FirstTickAfterStartIsNeitherSkippedNorDelayed) {
    // The base starts at 0 while the clock is far from it.
    dwLastFrameTime = 0;
    uint32_t dwNow = g_hl.dwNow;
    EXPECT_EQ(SysPaceFrame(0), 0);
    EXPECT_EQ(g_hl.dwNow, dwNow);
    EXPECT_EQ(dwLastFrameTime, dwNow);
}

TEST_F(Pacing, ClockWrapIsOnTime) {
    g_hl.dwNow = 0xFFFFFFF8u;
    dwLastFrameTime = g_hl.dwNow;
    EXPECT_EQ(SysPaceFrame(0), 0);
    EXPECT_EQ(dwLastFrameTime, 0xFFFFFFF8u + 16u);
}
