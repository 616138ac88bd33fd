// The sound and stop commands and the voice file names.
#include <cmath>
#include <cstring>

#include "base/sys.h"
#include "sound/sound_fixture.h"
#include "tools/media/wav_writer.h"

namespace {

// One number with the slot and file it must select; n also sets the sample value that proves which
// file was loaded.
struct NameCase {
    int32_t n;
    int iSlot;
    const char* szFile;  // "": no file
};

// The rows sit on both sides of the slot change: 899 goes to slot 3, 900 to slot 4, and the
// numbers from 1005 up to slot 1. The last row is the largest int32_t, split as 2147, then 4
// giving d, then 83647.
const NameCase aNameCases[] = {
    {1, 3, "dat\\se\\se001.wav"},
    {5, 3, "dat\\se\\se005.wav"},
    {899, 3, "dat\\se\\se899.wav"},
    {900, 4, "dat\\se\\se900.wav"},
    {950, 4, "dat\\se\\se950.wav"},
    {999, 4, "dat\\se\\se999.wav"},
    {1005, 1, "dat\\tz\\23001005.wav"},
    {9999, 1, "dat\\other\\23009999.wav"},
    {2012034, 1, "dat\\pm\\02tz2034.wav"},
    {1101005, 1, "dat\\tz\\01a01005.wav"},
    {1234567, 1, "dat\\dv\\01b34567.wav"},
    {61234, 1, "dat\\tz\\00fq1234.wav"},
    {15068042, 1, "dat\\wj\\15fq8042.wav"},
    {73005, 1, ""},
    {10123, 1, ""},
    {2147483647, 1, "dat\\sx\\2147d83647.wav"},
};

}  // namespace

TEST(VoiceNames, NumbersGiveTheirFiles) {
    for (const NameCase& c : aNameCases) {
        // Numbers below 1000 give se files and are left to the test through the SOUND command.
        if (c.n < 1000) continue;
        char sz[64];
        VoiceFileName(c.n, sz, sizeof(sz));
        EXPECT_STREQ(sz, c.szFile) << c.n;
    }
}

TEST_F(ScriptSoundTest, EachNumberLoadsItsFileIntoItsSlot) {
    for (const NameCase& c : aNameCases) {
        SCOPED_TRACE(c.n);
        if (c.szFile[0]) PutFile(c.szFile, WavDc((int16_t)(c.n % 1000 + 1), 20));
        // Many rows share slot 1, so a sound left from an earlier row would hide a load that did
        // not happen.
        DSFreeSlot(c.iSlot);
        ASSERT_TRUE(Run("    SOUND NUMBER=" + std::to_string(c.n) + ", LOOP=0"));
        EXPECT_TRUE(g_hl.aBoxes.empty());
        EXPECT_EQ(DSIsValidSlot(c.iSlot), c.szFile[0] ? 1 : 0);
        if (c.szFile[0]) {
            int16_t s;
            memcpy(&s, apSoundObj[c.iSlot]->pData, 2);
            EXPECT_EQ(s, c.n % 1000 + 1);
        }
        Restart();
    }
}

TEST_F(ScriptSoundTest, SoundsPlayAtMinus173AndLoopUntilStopped) {
    PutFile("dat\\se\\se007.wav", WavDc(20000, 100));
    // The WAIT splits the run: the first Step starts the loop and the second reaches STOPSOUND.
    ASSERT_TRUE(Start("    SOUND NUMBER=7, LOOP=1\n    WAIT FRAMES=1\n    STOPSOUND SLOT=3"));
    size_t f = CapturedFrames();
    Step();
    RunMs(500);
    // -173 hundredths of a decibel is a gain of about 0.819, so 20000 comes out as 16388.
    int iWant = (int)std::lround(20000 * std::pow(10.0, -173 / 2000.0));
    EXPECT_NEAR(CapL(f + 10), iWant, 1);
    EXPECT_NEAR(CapL(f + 4410 * 4 + 10), iWant, 1);  // the fifth time round
    Step();
    size_t g = CapturedFrames();
    RunMs(200);
    EXPECT_EQ(PeakL(g, g + 8000), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

TEST_F(ScriptSoundTest, BothParametersAreNeededAndVoicesNeedTheDevice) {
    PutFile("dat\\se\\se007.wav", WavDc(1000, 100));
    // This file is present so that, further down, only the cleared bDSReady can keep slot 1 empty.
    PutFile("dat\\tz\\23001005.wav", WavDc(1000, 100));
    ASSERT_TRUE(Run("    SOUND NUMBER=7\n    SOUND LOOP=0"));
    EXPECT_FALSE(DSIsValidSlot(3));
    Restart();
    bDSReady = 0;
    ASSERT_TRUE(Run("    SOUND NUMBER=1005, LOOP=0"));
    EXPECT_FALSE(DSIsValidSlot(1));
    EXPECT_TRUE(g_hl.aBoxes.empty());
    // Stopping a number that is no slot does nothing.
    Restart();
    ASSERT_TRUE(Run("    STOPSOUND SLOT=9\n    STOPSOUND"));
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

TEST_F(ScriptSoundTest, RangeErrorsNameTheirParameter) {
    struct ErrCase {
        const char* szLine;
        const char* szBox;
    } aCases[] = {
        {"SOUND NUMBER=0, LOOP=0", "SOUND[NUMBER]\n\n設定できる値は 1 ～ です。"},
        {"SOUND NUMBER=5, LOOP=2", "SOUND[LOOP]\n\n設定できる値は 0 ～ 1 です。"},
        {"STOPSOUND SLOT=0", "STOPSOUND[SLOT]\n\n設定できる値は 1 ～ です。"},
    };
    for (const ErrCase& c : aCases) {
        SCOPED_TRACE(c.szLine);
        ASSERT_TRUE(Run(std::string("    ") + c.szLine));
        // Exactly one box is expected, so a second message for the same line fails too.
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.szBox});
        EXPECT_EQ(bQuitRequest, 1);
        Restart();
    }
}
