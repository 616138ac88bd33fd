// The music player and the BGM command on generated Ogg tracks: the state,
// the player's call log and the mixed output.
#include <cmath>
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "platform/audio/vox_vorbis.h"
#include "platform/plat_vox.h"
#include "script/var_store.h"
#include "sound/sound_fixture.h"
#include "tools/media/wav_writer.h"

namespace {

#define PEAK 16000

std::vector<uint8_t> OggTone(uint32_t dwMs, uint16_t nChannels = 2) {
    std::vector<uint8_t> ab;
    std::string sErr;
    // Milliseconds to frames at 44,100 Hz: 200 ms give 8,820, the length the player tests count
    // on.
    uint32_t n = dwMs * 441 / 10;
    // EXPECT and not ASSERT, because a fatal assertion cannot return from a function that has a
    // result.
    EXPECT_TRUE(OggEncode(nChannels, 44100, ToneSine(nChannels, 44100, n, 441, PEAK), 0.4f, &ab, &sErr)) << sErr;
    return ab;
}

// Peak of the left channel over 10 ms windows from ms to ms + 10.
int PeakAt(size_t f0, int ms) {
    size_t a = f0 + (size_t)ms * 441 / 10;
    return PeakL(a, a + 441);
}

typedef std::vector<std::string> Log;

}  // namespace

class Bgm : public ScriptSoundTest {
protected:
    void SetUp() override {
        ScriptSoundTest::SetUp();
        PutFile("bgm\\a.ogg", OggTone(1000));
        PutFile("bgm\\long.ogg", OggTone(3000));
    }
    // Runs script 1 up to its first WAIT, with the music table at level 3 set to 256.
    bool Go(const std::string& sBody, const std::vector<std::pair<int, std::string>>& aMore = {}) {
        if (!Start("    LET @01011(3) = 256\n" + sBody, aMore)) return false;
        // Drops the calls logged during set-up and Start, so the log holds only what the script
        // causes.
        g_hlsnd.aVoxCalls.clear();
        Step();
        return true;
    }
};

TEST_F(Bgm, FilePlayAndVolumeInOneInstruction) {
    ASSERT_TRUE(Go("    WAIT FRAMES=1\n    BGM FILE=\"bgm\\a.ogg\", PLAY=1, VOLUME=128"));
    Step();
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    // VOLUME=128 reaches the player as 128 / 256 = 0.5.
    EXPECT_EQ(g_hlsnd.aVoxCalls, (Log{"Open bgm\\a.ogg", "Play", "SetVolume 0.5"}));
    EXPECT_EQ(cBgmState, 1);
    EXPECT_EQ(bBgmOpen, 1);
    EXPECT_STREQ(szBgmFile, "bgm\\a.ogg");
    size_t f = CapturedFrames();
    RunMs(500);
    for (int ms : {100, 250, 400}) EXPECT_NEAR(PeakAt(f, ms), PEAK / 2, PEAK / 20) << ms;
}

TEST_F(Bgm, EdgeCasesOfTheState) {
    struct EdgeCase {
        const char* szLines;
        Log aCalls;
        int iState;
    } aCases[] = {
        {"BGM PLAY=1", {}, 0},
        {"BGM PAUSE=1", {}, 0},
        {"BGM STOP=1", {}, 0},
        {"BGM RESET=1", {"Pause", "Close", "Open "}, 0},
        {"BGM FADE=1", {}, 0},
        {"BGM FILE=\"bgm\\a.ogg\", LOOP=1", {"Open bgm\\a.ogg"}, 0},
        {"BGM FILE=\"bgm\\a.ogg\", PLAY=1, LOOP=1", {"Open bgm\\a.ogg", "SetLoop 65536", "Play"}, 1},
        {"BGM FILE=\"bgm\\a.ogg\", PLAY=1, LOOP=0", {"Open bgm\\a.ogg", "Play"}, 1},
        {"BGM FILE=\"bgm\\a.ogg\", PLAY=1\n    BGM PAUSE=1", {"Open bgm\\a.ogg", "Play", "Pause"}, 2},
        {"BGM FILE=\"bgm\\a.ogg\", PLAY=1\n    BGM PAUSE=1\n    BGM FADE=1", {"Open bgm\\a.ogg", "Play", "Pause"}, 2},
        {"BGM FILE=\"bgm\\a.ogg\", PLAY=1\n    BGM STOP=0",
         {"Open bgm\\a.ogg", "Play", "Pause", "Close", "Open bgm\\a.ogg"},
         0},
        // A paused track stops too: the stop acts in every state but stopped.
        {"BGM FILE=\"bgm\\a.ogg\", PLAY=1\n    BGM PAUSE=1\n    BGM STOP=1",
         {"Open bgm\\a.ogg", "Play", "Pause", "Pause", "Close", "Open bgm\\a.ogg"},
         0},
        {"BGM FILE=\"bgm\\a.ogg\"\n    BGM FILE=\"bgm\\long.ogg\"",
         {"Open bgm\\a.ogg", "Close", "Close", "Open bgm\\long.ogg"},
         0},
        {"BGM FILE=\"bgm\\a.ogg\"\n    BGM FADE=1", {"Open bgm\\a.ogg", "Play", "Fade 0 1 2000"}, 1},
        {"BGM FILE=\"bgm\\a.ogg\", FADE=1, FADEMS=300\n    BGM FADE=1, FADEMS=0",
         {"Open bgm\\a.ogg", "Play", "Fade 0 1 300", "Fade 1 0 0"},
         1},
        {"BGM FILE=\"bgm\\a.OGG\", PLAY=1", {}, 0},
        {"BGM FILE=\"bgm\\a.mp3\", PLAY=1", {}, 0},
        {"BGM VOLUMEA=5, VOLUMEB=6", {}, 0},
    };
    for (const EdgeCase& c : aCases) {
        SCOPED_TRACE(c.szLines);
        ASSERT_TRUE(Go(std::string("    ") + c.szLines));
        EXPECT_EQ(g_hlsnd.aVoxCalls, c.aCalls);
        EXPECT_EQ(cBgmState, c.iState);
        EXPECT_TRUE(g_hl.aBoxes.empty());
        Restart();
    }
    // Stop and reset clear the silenced flag.
    ASSERT_TRUE(Go("    LET @01039 = 1\n    BGM RESET=1"));
    EXPECT_EQ(*VarInt32At(1039, 0), 0);
}

// Each bad value must show exactly one box, ask to quit and stop before any player call.
TEST_F(Bgm, NamesAndValuesThatStopTheRun) {
    std::string sLong(600, 'x');
    struct ErrCase {
        std::string sLine;
        const char* szBox;
    } aCases[] = {
        {"BGM FILE=\"ogg\"", "ファイル名が短すぎます。\n拡張子も含め正確に記述してください。"},
        {"BGM FILE=\"" + sLong + ".ogg\"", "ファイル名が短すぎます。\n拡張子も含め正確に記述してください。"},
        {"BGM FILE=\"bgm\\a.wav\"",
         "ごめんなさい。現バージョンでは ogg ファイルのみしか扱えません。\n近日中のバージョンアップをお待ちください。"},
        {"BGM STOP=2", "BGM[STOP]\n\n設定できる停止値は 0 ～ 1 です。"},
        {"BGM VOLUME=257", "BGM[VOLUME]\n\n設定できる値は 0 ～ 256 です。"},
        {"BGM VOLUMEA=-1", "BGM[VOLUMEA]\n\n設定できる音量の値は 0 ～ 256 です。"},
        {"BGM FADEMS=-1", "BGM[FADEMS]\n\n設定できるタイム値は 正の数 です。"},
        {"BGM LOOP=3", "BGM[LOOP]\n\n設定できる値は 0 ～ 1 です。"},
    };
    for (const ErrCase& c : aCases) {
        // Cut to 40 characters, as one case holds a 600-character name.
        SCOPED_TRACE(c.sLine.substr(0, 40));
        ASSERT_TRUE(Go("    " + c.sLine));
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.szBox});
        EXPECT_EQ(bQuitRequest, 1);
        EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
        Restart();
    }
}

// Vorbis is lossy, so the fade is compared with the decoded track's own level and not with the
// nominal peak. The 3-second track is used because the other would end before the fade does.
TEST_F(Bgm, FadeInOverTwoSeconds) {
    // The same track at full volume first, for its level at each moment.
    ASSERT_TRUE(Go("    BGM FILE=\"bgm\\long.ogg\", PLAY=1"));
    size_t f = CapturedFrames();
    RunMs(2100);
    std::vector<int> aiFull;
    for (int ms = 0; ms < 2100; ms += 100) aiFull.push_back(PeakAt(f, ms));
    Restart();
    ASSERT_TRUE(Go("    BGM FILE=\"bgm\\long.ogg\", FADE=1"));
    f = CapturedFrames();
    RunMs(2100);
    for (int ms = 100; ms < 2100; ms += 100) {
        // The gain at the middle of the 10 ms window: at 100 ms it is 105 / 2000 = 0.0525, and
        // from 2000 ms on it is capped at 1.
        double dGain = std::min(1.0, (ms + 5) / 2000.0);
        EXPECT_NEAR(PeakAt(f, ms), aiFull[ms / 100] * dGain, PEAK * 0.01 + 2) << ms;
    }
}

TEST_F(Bgm, FadeOutKeepsPlayingSilentlyAndPlayDoesNotRestoreTheVolume) {
    ASSERT_TRUE(
        Go("    BGM FILE=\"bgm\\a.ogg\", PLAY=1\n    WAIT MS=200\n    BGM FADE=1, FADEMS=500\n"
           "    WAIT MS=500\n    BGM PLAY=1\n    WAIT MS=200\n    BGM VOLUME=256"));
    size_t f = CapturedFrames();
    RunMs(200);
    Step();
    EXPECT_EQ(cBgmState, 1);
    RunMs(500);
    Step();
    RunMs(200);
    // Silent from the end of the fade, through the later play.
    EXPECT_LT(PeakAt(f, 690), PEAK / 40);
    EXPECT_EQ(PeakL(f + 710 * 441 / 10, f + 900 * 441 / 10), 0);
    Step();
    RunMs(300);
    // The volume back at 900 ms: the track went on meanwhile and ends at 1000 ms.
    EXPECT_GT(PeakAt(f, 950), PEAK * 9 / 10);
    EXPECT_EQ(PeakL(f + 1010 * 441 / 10, f + 1200 * 441 / 10), 0);
    EXPECT_EQ(g_hlsnd.aVoxCalls, (Log{"Open bgm\\a.ogg", "Play", "Fade 1 0 500", "Play", "SetVolume 1"}));
}

TEST_F(Bgm, ALoopGoesRoundWithoutAGap) {
    ASSERT_TRUE(Go("    BGM FILE=\"bgm\\a.ogg\", PLAY=1, LOOP=1"));
    size_t f = CapturedFrames();
    RunMs(2500);
    // The track restarts at 1000 and 2000 ms, both inside the checked span. Any silent stretch of
    // 199 frames, under 5 ms, covers a whole window and fails.
    for (size_t a = f + 100; a < f + 2400 * 441 / 10; a += 100) ASSERT_GT(PeakL(a, a + 100), PEAK / 2) << a - f;
}

TEST_F(Bgm, MusicOffWhenThePlayerIsRefused) {
    // SetUp already made a player, so it is released before a new one is refused.
    VoxRelease();
    g_hlsnd.bVoxRefused = true;
    EXPECT_EQ(VoxInit(), -1);
    EXPECT_EQ(bBgmEnabled, 0);
    ASSERT_TRUE(Go("    BGM FILE=\"bgm\\a.ogg\", PLAY=1"));
    EXPECT_EQ(cBgmState, 0);
    EXPECT_EQ(szBgmFile[0], 0);
    // With no player there is nothing to release, which the result -1 reports.
    EXPECT_EQ(VoxRelease(), -1);
}

// The player object itself.
class VoxPlayer : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        pPlayer = CreateVox();
        ASSERT_NE(pPlayer, nullptr);
    }
    void TearDown() override {
        // Released while the device is still open, as the base closes it.
        pPlayer->Release();
        SoundTest::TearDown();
    }
    // Plays the file and returns the frame count it sounded for over dwMs.
    size_t SoundingFrames(uint32_t dwMs) {
        size_t f = CapturedFrames();
        size_t g = RunMs(dwMs);
        size_t nLast = 0;
        // Keeps the position after the last non-zero sample, so zero crossings inside the tone do
        // not end the count; pure silence gives 0.
        for (size_t i = f; i < g; i++)
            if (CapL(i) != 0) nLast = i - f + 1;
        return nLast;
    }
    Vox* pPlayer = nullptr;
};

TEST_F(VoxPlayer, LoopsVolumeAndClose) {
    PutFile("t.ogg", OggTone(200));
    pPlayer->Close();  // nothing open: nothing happens
    pPlayer->Open("t.ogg");
    pPlayer->Play();
    // Runs for twice the track's length, so an unwanted repeat would show in the count.
    EXPECT_NEAR((double)SoundingFrames(400), 8820, 60);
    // Twice more.
    pPlayer->Open("t.ogg");
    pPlayer->SetLoop(2);
    pPlayer->Play();
    // SetLoop(2) means two repeats after the first pass: 3 * 8,820 = 26,460 frames, well within
    // the 35,280 that 800 ms capture.
    EXPECT_NEAR((double)SoundingFrames(800), 3 * 8820, 60);
    // Open resets the loop; the volume outlives Close and Open.
    pPlayer->SetVolume(0.25f);
    pPlayer->Close();
    pPlayer->Open("t.ogg");
    pPlayer->Play();
    size_t f = CapturedFrames();
    EXPECT_NEAR((double)SoundingFrames(400), 8820, 60);
    EXPECT_NEAR(PeakAt(f, 100), PEAK / 4, PEAK / 40);
    // Pause keeps the position; Play after the end starts again.
    pPlayer->Play();
    RunMs(100);
    pPlayer->Pause();
    size_t g = CapturedFrames();
    RunMs(100);
    EXPECT_EQ(PeakL(g, g + 4410), 0);
    pPlayer->SetVolume(1.0f);
    pPlayer->Play();
    // 100 of the 200 ms were played before the pause, so 4,410 frames remain; a restart would give
    // 8,820.
    EXPECT_NEAR((double)SoundingFrames(300), 4410, 60);
}

TEST_F(VoxPlayer, TracksThatAreSilence) {
    std::vector<uint8_t> abOgg = OggTone(4000);
    PutFile("three.ogg", OggTone(100, 3));
    PutFile("junk.ogg", std::vector<uint8_t>(5000, 0x4F));
    PutFile("empty.ogg", std::vector<uint8_t>());
    std::vector<uint8_t> abCut = abOgg;
    for (size_t i = abCut.size() * 3 / 4; i < abCut.size() * 3 / 4 + 40; i++) abCut[i] ^= 0x5A;
    PutFile("corrupt.ogg", abCut);
    PutFile("..\\outside.ogg", abOgg);
    for (const char* sz : {"missing.ogg", "three.ogg", "junk.ogg", "empty.ogg", "..\\outside.ogg", "/etc/passwd"}) {
        SCOPED_TRACE(sz);
        pPlayer->Open(sz);
        pPlayer->Play();
        EXPECT_EQ(SoundingFrames(200), 0u);
        pPlayer->Close();
    }
    // A corrupt page ends the track early.
    pPlayer->Open("corrupt.ogg");
    pPlayer->Play();
    size_t n = SoundingFrames(4500);
    EXPECT_GT(n, 44100u);
    EXPECT_LT(n, 4 * 44100u - 4410);
}

TEST_F(VoxPlayer, SetVolumeCancelsAFadeAndAFadeOfNoTimeIsImmediate) {
    PutFile("t.ogg", OggTone(2000));
    pPlayer->Open("t.ogg");
    pPlayer->Play();
    pPlayer->Fade(1.0f, 0.0f, 1000);
    size_t f = CapturedFrames();
    RunMs(200);
    pPlayer->SetVolume(0.5f);
    RunMs(300);
    EXPECT_NEAR(PeakAt(f, 100), PEAK * 0.9, PEAK / 25);
    // Had the fade gone on, the gain here would be about 0.6, a peak near 9,600 and outside 8,000
    // ± 640.
    EXPECT_NEAR(PeakAt(f, 400), PEAK / 2, PEAK / 25);
    pPlayer->Fade(0.5f, 0.25f, 0);
    size_t g = CapturedFrames();
    RunMs(100);
    // The very first window after the call must already be at the target, 16,000 / 4 = 4,000.
    EXPECT_NEAR(PeakAt(g, 0), PEAK / 4, PEAK / 25);
}

// A valid header before megabytes of junk: vorbisfile would scan all of it
// for pages at Open, holding up the frame. Each kind of junk is refused
// within the budget (here 1 MB), and is silence; a normal track still opens
// under the same budget. False page starts also pay for the checksum libogg
// sums over the page each announces, so far fewer of their bytes are read.
TEST_F(VoxPlayer, JunkAfterTheHeaderIsRefusedWithinTheBudget) {
    std::vector<uint8_t> abTone = OggTone(1000);
    std::vector<uint8_t> abHeader(abTone.begin(), abTone.begin() + (long)OggHeaderSize(abTone));
    const size_t cbBudget = g_cbVoxReadBudget;
    g_cbVoxReadBudget = 1 << 20;
    PutFile("t.ogg", abTone);
    // Zeros, random bytes, 'O' (each a possible page start) and "OggS" over
    // and over (each a start of a page of 9 KB).
    const size_t acbMaxRead[4] = {1 << 20, 1 << 20, 1 << 20, 1 << 17};
    for (int iKind = 0; iKind < 4; iKind++) {
        SCOPED_TRACE(iKind);
        std::vector<uint8_t> ab = abHeader;
        uint32_t s = 1;
        for (size_t i = 0; i < (3u << 20); i++) {
            s = s * 214013u + 2531011u;
            const uint8_t ab4[4] = {0, (uint8_t)(s >> 16), 'O', (uint8_t) "OggS"[i % 4]};
            ab.push_back(ab4[iKind]);
        }
        PutFile("junk.ogg", ab);
        uint64_t qwBefore = g_qwVoxBytesRead;
        pPlayer->Open("junk.ogg");
        EXPECT_LE(g_qwVoxBytesRead - qwBefore, acbMaxRead[iKind]);
        pPlayer->Play();
        EXPECT_EQ(SoundingFrames(200), 0u);
        pPlayer->Close();
        pPlayer->Open("t.ogg");
        pPlayer->Play();
        EXPECT_NEAR((double)SoundingFrames(1100), 44100, 60);
        pPlayer->Close();
    }
    g_cbVoxReadBudget = cbBudget;
}

// Junk between two pages of sound: Open reads the ends of the file only, and
// the pull that meets the junk gives up within its budget and ends the
// music, looping or not, instead of holding the mixer.
TEST_F(VoxPlayer, JunkInsideATrackEndsItWithinTheBudget) {
    std::vector<uint8_t> abTone = OggTone(4000);
    // The junk goes before the second page of sound: the first plays.
    std::vector<OGGPAGEAT> aPages = OggPages(abTone);
    size_t iFirst = 0;
    while (iFirst < aPages.size() && aPages[iFirst].llGranule == 0) iFirst++;
    ASSERT_LT(iFirst + 2, aPages.size());
    size_t atCut = aPages[iFirst + 1].at;
    std::vector<uint8_t> ab(abTone.begin(), abTone.begin() + (long)atCut);
    ab.resize(ab.size() + (3u << 20), 0);
    ab.insert(ab.end(), abTone.begin() + (long)atCut, abTone.end());
    PutFile("t.ogg", ab);
    const size_t cbBudget = g_cbVoxReadBudget;
    g_cbVoxReadBudget = 1 << 20;
    uint64_t qwBefore = g_qwVoxBytesRead;
    pPlayer->Open("t.ogg");
    EXPECT_LT(g_qwVoxBytesRead - qwBefore, 256u << 10);
    pPlayer->SetLoop(65536);
    pPlayer->Play();
    EXPECT_NEAR((double)SoundingFrames(3000), (double)aPages[iFirst].llGranule, 1024);
    EXPECT_LT(g_qwVoxBytesRead - qwBefore, (256u << 10) + g_cbVoxReadBudget);
    g_cbVoxReadBudget = cbBudget;
}
