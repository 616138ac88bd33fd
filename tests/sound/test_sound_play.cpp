// Playing slots: the mixed output, volumes, the buffer rotation, stop,
// loops, lost buffers and the screens' click sounds.
#include <cmath>
#include <cstring>

#include "platform/audio/mixer_backend.h"
#include "sound/sound_fixture.h"
#include "tools/media/wav_writer.h"

TEST_F(SoundTest, SamplesAtFullVolumeComeOutExactly) {
    // 16-bit stereo at the output rate, and 8-bit mono feeding both sides.
    std::vector<int16_t> as = ToneChirp(2, 44100, 2000, 200, 9000, 30000);
    for (size_t i = 0; i < as.size(); i += 2) as[i + 1] = (int16_t)-as[i];
    as[10] = 32767;
    as[12] = -32768;
    PutFile("s16.wav", WavPcm16(2, 44100, as));
    std::vector<uint8_t> ab = Pcm16To8(ToneSine(1, 44100, 1500, 440, 32000));
    ab[3] = 0;
    ab[4] = 255;
    PutFile("u8.wav", WavPcm8(1, 44100, ab));
    ASSERT_EQ(DSLoadWave(3, "s16.wav", 1), 0);
    ASSERT_EQ(DSLoadWave(4, "u8.wav", 1), 0);

    size_t f0 = RunMs(10);
    ASSERT_EQ(DSPlay(3, 0), 1);
    RunMs(100);
    for (size_t i = 0; i < 2000; i++) {
        ASSERT_EQ(CapL(f0 + i), as[2 * i]) << i;
        ASSERT_EQ(CapR(f0 + i), as[2 * i + 1]) << i;
    }
    EXPECT_EQ(PeakL(f0 + 2000, CapturedFrames()), 0);

    size_t f1 = CapturedFrames();
    ASSERT_EQ(DSPlay(4, 0), 1);
    RunMs(100);
    for (size_t i = 0; i < ab.size(); i++) {
        int v = ((int)ab[i] - 128) * 256;
        ASSERT_EQ(CapL(f1 + i), v) << i;
        ASSERT_EQ(CapR(f1 + i), v) << i;
    }
}

TEST_F(SoundTest, VolumeIsTheGainOfHundredthsOfADecibel) {
    PutFile("dc.wav", WavDc(20000, 100));
    ASSERT_EQ(DSLoadWave(3, "dc.wav", 1), 0);
    for (int32_t v : {0, -173, -600, -2000, -9999, -10000, -20000, 500}) {
        SCOPED_TRACE(v);
        DSStop(3);
        DSSetVolume(3, v);
        size_t f = CapturedFrames();
        DSPlay(3, 0);
        RunMs(20);
        double dClamped = v < -10000 ? -10000 : (v > 0 ? 0 : v);
        double dWant = v <= -10000 ? 0.0 : 20000.0 * std::pow(10.0, dClamped / 2000.0);
        EXPECT_NEAR(CapL(f + 5), dWant, 1.0);
        EXPECT_EQ(CapL(f + 5), CapR(f + 5));
    }
}

TEST_F(SoundTest, OtherRatesAreResampledLinearly) {
    // 22,050 Hz mono 8-bit: every other output frame lies half-way.
    std::vector<uint8_t> ab = {128, 160, 96, 200, 128, 0, 255, 128};
    PutFile("r.wav", WavPcm8(1, 22050, ab));
    ASSERT_EQ(DSLoadWave(3, "r.wav", 1), 0);
    size_t f = CapturedFrames();
    DSPlay(3, 0);
    RunMs(10);
    for (size_t i = 0; i + 1 < ab.size(); i++) {
        int a = ((int)ab[i] - 128) * 256, b = ((int)ab[i + 1] - 128) * 256;
        EXPECT_EQ(CapL(f + 2 * i), a) << i;
        EXPECT_NEAR(CapL(f + 2 * i + 1), (a + b) / 2, 1) << i;
    }
    // The sound is 8 frames of 22,050 Hz: 16 output frames, then silence.
    EXPECT_EQ(PeakL(f + 16, f + 40), 0);
}

TEST_F(SoundTest, AResampledLoopInterpolatesTowardItsStart) {
    // 11,025 Hz 16-bit stereo, looped: four output frames per source frame;
    // past the last frame the line runs toward frame 0.
    std::vector<int16_t> as = {0, 100, 4000, -4000, -8000, 8000};
    PutFile("l.wav", WavPcm16(2, 11025, as));
    ASSERT_EQ(DSLoadWave(3, "l.wav", 1), 0);
    size_t f = CapturedFrames();
    DSPlay(3, 1);
    RunMs(20);
    for (size_t k = 0; k < 60; k++) {
        size_t i = k / 4 % 3, j = (i + 1) % 3;
        double t = (k % 4) / 4.0;
        EXPECT_NEAR(CapL(f + k), as[2 * i] + (as[2 * j] - as[2 * i]) * t, 1) << k;
        EXPECT_NEAR(CapR(f + k), as[2 * i + 1] + (as[2 * j + 1] - as[2 * i + 1]) * t, 1) << k;
    }
}

TEST_F(SoundTest, StepsOfSeveralFramesStopOrGoRoundAtTheEnd) {
    // 200,000 Hz: each output frame moves 4.5 source frames, so the end is
    // passed in one step.
    std::vector<uint8_t> ab(301, 128 + 64);
    PutFile("h.wav", WavPcm8(1, 200000, ab));
    ASSERT_EQ(DSLoadWave(3, "h.wav", 1), 0);
    size_t f = CapturedFrames();
    DSPlay(3, 0);
    RunMs(10);
    // 301 frames at 4.53 a step: 67 output frames.
    EXPECT_EQ(CapL(f + 66), 64 * 256);
    EXPECT_EQ(CapL(f + 67), 0);
    EXPECT_EQ(PeakL(f + 67, f + 400), 0);
    size_t g = CapturedFrames();
    DSPlay(3, 1);
    RunMs(50);
    EXPECT_EQ(CapL(g + 1000), 64 * 256);
    EXPECT_EQ(CapL(g + 2000), 64 * 256);
}

TEST_F(SoundTest, SumsAreSaturatedOnce) {
    PutFile("a.wav", WavDc(30000, 50));
    PutFile("b.wav", WavDc(-30000, 50));
    PutFile("c.wav", WavDc(20000, 50));
    ASSERT_EQ(DSLoadWave(1, "a.wav", 1), 0);
    ASSERT_EQ(DSLoadWave(2, "b.wav", 1), 0);
    ASSERT_EQ(DSLoadWave(3, "c.wav", 1), 0);
    size_t f = CapturedFrames();
    DSPlay(1, 0);
    DSPlay(3, 0);
    RunMs(5);
    EXPECT_EQ(CapL(f + 10), 32767);
    // 30000 + 20000 - 30000: no clipping between the voices.
    DSPlay(2, 0);
    size_t g = RunMs(5);
    EXPECT_EQ(CapL(g - 1), 20000);
}

TEST_F(SoundTest, OneBufferPlaysOnAndReplaysAfterItsEnd) {
    PutFile("dc.wav", WavDc(1000, 100));
    ASSERT_EQ(DSLoadWave(3, "dc.wav", 1), 0);
    size_t f = CapturedFrames();
    EXPECT_EQ(DSPlay(3, 0), 1);
    RunMs(50);
    // Still playing: the second play changes nothing.
    EXPECT_EQ(DSPlay(3, 0), 1);
    RunMs(100);
    EXPECT_EQ(PeakL(f, f + 4410), 1000);
    EXPECT_EQ(PeakL(f + 4410, f + 6615), 0);
    // After its end it plays again from the start.
    size_t g = CapturedFrames();
    EXPECT_EQ(DSPlay(3, 0), 1);
    RunMs(150);
    EXPECT_EQ(CapL(g), 1000);
    EXPECT_EQ(CapL(g + 4409), 1000);
    EXPECT_EQ(CapL(g + 4410), 0);
    EXPECT_TRUE(g_hlsnd.aDebugTexts.empty());
}

TEST_F(SoundTest, ThreeBuffersRotateAndTheFourthPlayCutsTheFirst) {
    PutFile("dc.wav", WavDc(1000, 1000));
    ASSERT_EQ(DSLoadWave(3, "dc.wav", 3), 0);
    ASSERT_EQ(apSoundObj[3]->iCount, 3);
    size_t f = CapturedFrames();
    std::vector<int> aiCurrent;
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(DSPlay(3, 0), 1);
        aiCurrent.push_back(apSoundObj[3]->iCurrent);
        RunMs(100);
    }
    EXPECT_EQ(aiCurrent, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(g_hlsnd.aDebugTexts, std::vector<std::string>(3, "iCurrent++\n"));
    RunMs(1200);
    auto At = [&](int ms) { return CapL(f + (size_t)ms * 441 / 10); };
    EXPECT_EQ(At(50), 1000);
    EXPECT_EQ(At(150), 2000);
    EXPECT_EQ(At(250), 3000);
    EXPECT_EQ(At(350), 3000);   // buffer 0 cut and restarted at 300 ms
    EXPECT_EQ(At(1050), 3000);  // without the cut it would have ended at 1000
    EXPECT_EQ(At(1150), 2000);
    EXPECT_EQ(At(1250), 1000);
    EXPECT_EQ(At(1350), 0);
}

TEST_F(SoundTest, StopRewindsAndALoopRunsUntilStopped) {
    std::vector<int16_t> as(4410);
    for (size_t i = 0; i < as.size(); i++) as[i] = (int16_t)(i + 1);
    PutFile("ramp.wav", WavPcm16(1, 44100, as));
    ASSERT_EQ(DSLoadWave(3, "ramp.wav", 1), 0);
    DSPlay(3, 1);
    size_t f = CapturedFrames();
    size_t g = RunMs(350);
    // Looping: frame k of the output is sample k mod 4410.
    for (size_t k : {0u, 4409u, 4410u, 8820u, 13000u}) EXPECT_EQ(CapL(f + k), (int16_t)(k % 4410 + 1)) << k;
    EXPECT_EQ(DSStop(3), 1);
    size_t h = RunMs(50);
    EXPECT_EQ(PeakL(g, h), 0);
    // Played again after the stop: from the start.
    DSPlay(3, 0);
    RunMs(10);
    EXPECT_EQ(CapL(h), 1);
    EXPECT_EQ(CapL(h + 100), 101);
}

TEST_F(SoundTest, ALostBufferIsRestoredAndRefilled) {
    PutFile("dc.wav", WavDc(1234, 50));
    ASSERT_EQ(DSLoadWave(3, "dc.wav", 1), 0);
    HlSoundLoseBuffers();
    size_t f = CapturedFrames();
    EXPECT_EQ(DSPlay(3, 0), 1);
    RunMs(20);
    EXPECT_EQ(CapL(f + 10), 1234);

    // A restore that fails plays nothing and is no error.
    DSStop(3);
    HlSoundLoseBuffers();
    g_hlsnd.bRestoreFails = true;
    size_t g = CapturedFrames();
    EXPECT_EQ(DSPlay(3, 0), 1);
    RunMs(20);
    EXPECT_EQ(PeakL(g, g + 800), 0);
    // A refill that fails: its message, no play.
    g_hlsnd.bRestoreFails = false;
    g_hlsnd.bLockFails = true;
    EXPECT_EQ(DSPlay(3, 0), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[エラー]\n\nDSFillBuffer : バッファのロックに失敗しました。"});
    g_hlsnd.bLockFails = false;
    g_hl.aBoxes.clear();
    // A status query that fails.
    g_hlsnd.bStatusFails = true;
    EXPECT_EQ(DSPlay(3, 0), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"DSPlay : ステータスの取得に失敗しました。"});
    g_hlsnd.bStatusFails = false;
}

TEST_F(SoundTest, PlaySeWithAMissingFilePlaysTheSoundLoadedBefore) {
    PutFile("dat/select.wav", WavDc(700, 30));
    DSSetVolume(2, -600);
    size_t f = CapturedFrames();
    DSPlaySe(2, "dat\\select.wav");
    RunMs(50);
    EXPECT_EQ(CapL(f + 5), 700);
    DSSetVolume(2, -600);
    size_t g = CapturedFrames();
    DSPlaySe(2, "dat\\missing.wav");
    RunMs(50);
    // Full volume again, the old click.
    EXPECT_EQ(CapL(g + 5), 700);
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

TEST_F(SoundTest, ALoadCutsTheSoundOfItsSlot) {
    PutFile("a.wav", WavDc(1000, 500));
    PutFile("b.wav", WavDc(-500, 500));
    ASSERT_EQ(DSLoadWave(3, "a.wav", 1), 0);
    DSPlay(3, 1);
    RunMs(50);
    ASSERT_EQ(DSLoadWave(3, "b.wav", 1), 0);
    size_t f = CapturedFrames();
    RunMs(20);
    EXPECT_EQ(PeakL(f, f + 800), 0);
}
