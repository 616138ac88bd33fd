// The frame-rate command: its operators held within 1..256, the restart of
// the frame counters, frame skipping.
#include "app/frame_tick.h"
#include "base/sys.h"
#include "platform/plat_time.h"
#include "script/script_thread.h"
#include "sysset_fixture.h"

namespace {

// Counters in the middle of a second, so that the restart shows.
void SetCounters() {
    iTickCount = 7;
    iDrawCount = 5;
    iTicksLastSecond = 61;
    iFramesLastSecond = 59;
    dwSecondStart = 1000;
    dwFrameTime = 1234;
}

void ExpectRestarted() {
    EXPECT_EQ(iTicksLastSecond, 7);
    EXPECT_EQ(iFramesLastSecond, 5);
    EXPECT_EQ(iTickCount, 0);
    EXPECT_EQ(iDrawCount, 0);
    EXPECT_EQ(dwSecondStart, 1234u);
}

struct RATECASE {
    int iBefore;
    const char* szArgs;
    int iAfter;
};

TEST_F(SysSetTest, FrameRateOperatorsHoldTheRateWithin1To256) {
    const RATECASE aCases[] = {
        {60, "FPS=30", 30},
        {60, "FPS+=1", 61},
        {30, "FPS*=2", 60},
        {100, "FPS/=3", 33},
        {60, "FPS-=60", 1},
        {60, "FPS/=100", 1},
        {200, "FPS+=100", 256},
        {20, "FPS*=20", 256},
        {1, "FPS=256", 256},
        {60, "FPS-=59", 1},
        {256, "FPS/=256", 1},
        // The low 32 bits of the value: 2^32 + 60.
        {1, "FPS=4294967356", 60},
    };
    for (const RATECASE& c : aCases) {
        SetUp();
        ASSERT_TRUE(Start(std::string("    FRAMERATE ") + c.szArgs));
        iFrameRate = c.iBefore;
        SetCounters();
        Step();
        EXPECT_TRUE(Boxes().empty()) << c.szArgs << ": " << Boxes()[0];
        EXPECT_EQ(iFrameRate, c.iAfter) << c.iBefore << " " << c.szArgs;
        ExpectRestarted();
        EXPECT_EQ(bFrameSkip, 1) << "skipping is left alone";
        TearDown();
    }
}

TEST_F(SysSetTest, AnOperatorBeyondDivideKeepsTheRateButRestartsTheCounters) {
    // A record with operator 5, written raw: parameter 0, kind 0, op 5.
    ASSERT_TRUE(Start("    RAW 12 [0 0 5 \"30\"]"));
    iFrameRate = 45;
    SetCounters();
    Step();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(iFrameRate, 45);
    ExpectRestarted();
}

TEST_F(SysSetTest, FrameSkipAloneTouchesNeitherRateNorCounters) {
    ASSERT_TRUE(Start("    FRAMERATE SKIP=0\n    WAIT FRAMES=1\n    FRAMERATE SKIP=1"));
    SetCounters();
    Step();
    EXPECT_EQ(bFrameSkip, 0);
    EXPECT_EQ(iFrameRate, 60);
    EXPECT_EQ(iTickCount, 7);
    EXPECT_EQ(dwSecondStart, 1000u);
    Step();
    EXPECT_EQ(bFrameSkip, 1);
}

// The next tick paces at the new rate: 1000 / 25 = 40 ms a frame.
TEST_F(SysSetTest, TheNewRateTakesEffectAtTheNextPacing) {
    ASSERT_TRUE(Start("    FRAMERATE FPS=25"));
    Step();
    dwPeriodAcc = 0;
    dwLastFrameTime = PlatTimeMs();
    uint32_t dwStart = dwLastFrameTime;
    SysPaceFrame(0);
    EXPECT_EQ(dwLastFrameTime - dwStart, 40u);
}

}  // namespace
