/*
 * Opens and closes the sound device around each sound test and gives access to the captured
 * output. RunMs moves the clock and mixes up to the new time before it counts frames; CapL, CapR
 * and PeakL then read the interleaved capture by frame index. Both teardowns release the slots
 * before they expect no live sound objects, so a leak fails the test that caused it.
 */
#include "sound/sound_fixture.h"

#include <cstdlib>

#include "support/app_state.h"
#include "tools/media/wav_writer.h"

void SoundTest::SetUp() {
    AppResetState();
    ASSERT_EQ(DSInit(5), 1);
}

void SoundTest::TearDown() {
    DSReleaseAll();
    EXPECT_EQ(HlSoundLiveCount(), 0);
}

static void WriteGameFile(TempGameDir& dir, const std::string& sName, const std::vector<uint8_t>& ab) {
    std::string s = sName;
    for (char& c : s)
        if (c == '\\') c = '/';
    dir.Write(s, ab);
}

void SoundTest::PutFile(const std::string& sName, const std::vector<uint8_t>& ab) { WriteGameFile(dir, sName, ab); }

void ScriptSoundTest::SetUp() {
    ScenarioTest::SetUp();
    // The music state is set before VoxInit, which clears bBgmEnabled when the player is refused.
    bBgmEnabled = 1;
    bBgmOpen = 0;
    cBgmState = 0;
    szBgmFile[0] = 0;
    bDSReady = (uint8_t)DSInit(5);
    ASSERT_EQ(bDSReady, 1);
    ASSERT_EQ(VoxInit(), 0);
}

void ScriptSoundTest::TearDown() {
    VoxRelease();
    DSReleaseAll();
    EXPECT_EQ(HlSoundLiveCount(), 0);
    ScenarioTest::TearDown();
}

void ScriptSoundTest::PutFile(const std::string& sName, const std::vector<uint8_t>& ab) {
    WriteGameFile(dir, sName, ab);
}

std::vector<std::string> SoundTest::Boxes() const {
    std::vector<std::string> a;
    for (const HLMSGBOX& b : g_hl.aBoxes) a.push_back(b.sText);
    return a;
}

size_t RunMs(uint32_t dwMs) {
    HlAdvance(dwMs);
    return CapturedFrames();
}

size_t CapturedFrames() {
    HlSoundCatchUp();
    return g_hlsnd.asCapture.size() / 2;
}

int16_t CapL(size_t i) { return g_hlsnd.asCapture.at(2 * i); }
int16_t CapR(size_t i) { return g_hlsnd.asCapture.at(2 * i + 1); }

int PeakL(size_t iFrom, size_t iTo) {
    int p = 0;
    // Widened to int, since the magnitude of -32768 does not fit int16_t.
    for (size_t i = iFrom; i < iTo; i++) p = std::max(p, std::abs((int)CapL(i)));
    return p;
}

std::vector<uint8_t> WavDc(int16_t sValue, uint32_t dwMs) {
    // 441 / 10 is the frames per millisecond: 20 ms gives 882.
    return WavPcm16(1, 44100, std::vector<int16_t>((size_t)dwMs * 441 / 10, sValue));
}
