// The sample game's sound scene, heard through the headless capture: each
// sound's start at the scene's steps and its level.
#include <gtest/gtest.h>

#include <cmath>

#include "base/frame_clock.h"
#include "base/sys.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"
#include "sample/make/sample_sounds.h"

namespace {

struct StepSeen {
    size_t iFrame = 0;  // captured frames at the first tick of the step
    bool bSeen = false;
    bool abPlaying[5] = {};
    int iBgmState = 0;
};

bool SlotPlaying(int iSlot) {
    if (!DSIsValidSlot(iSlot)) return false;
    uint32_t dw = 0;
    PlatSoundGetStatus(apSoundObj[iSlot]->apBuffer[0], &dw);
    return (dw & PLATSND_PLAYING) != 0;
}

double RmsL(size_t a, size_t b) {
    double d = 0;
    for (size_t i = a; i < b; i++) {
        double v = g_hlsnd.asCapture.at(2 * i);
        d += v * v;
    }
    return std::sqrt(d / (double)(b - a));
}

size_t Ms(int ms) { return (size_t)ms * 441 / 10; }

// The RMS of a sine of the given peak at the sound command's -173.
double EffectRms(double dPeak) { return dPeak * std::sqrt(0.5) * std::pow(10.0, -173 / 2000.0); }

}  // namespace

TEST(SampleSound, TheSceneIsHeardStepByStep) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    StepSeen aSteps[9];
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) {
        st.Step(i);
        if (!st.Running()) return;
        const int32_t* p = VarInt32At(1120, 0);
        if (!p || *p < 1 || *p > 8 || aSteps[*p].bSeen) return;
        StepSeen& s = aSteps[*p];
        HlSoundCatchUp();
        s.bSeen = true;
        s.iFrame = g_hlsnd.asCapture.size() / 2;
        for (int k = 1; k <= 4; k++) s.abPlaying[k] = SlotPlaying(k);
        s.iBgmState = cBgmState;
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty()) << g_hl.aBoxes[0].sText;
    for (int k = 1; k <= 8; k++) ASSERT_TRUE(aSteps[k].bSeen) << k;

    // Which slots sound at each step.
    const bool abWant[9][5] = {
        {},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 1, 0},
        {0, 0, 0, 0, 1},
        {0, 1, 0, 0, 1},
        {0, 0, 0, 1, 1},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
    };
    for (int k = 1; k <= 8; k++)
        for (int s = 1; s <= 4; s++) EXPECT_EQ(aSteps[k].abPlaying[s], abWant[k][s]) << "step " << k << " slot " << s;
    EXPECT_EQ(aSteps[1].iBgmState, 1);
    // The scene's music stopped; in the same tick the slideshow's fades in.
    EXPECT_EQ(aSteps[8].iBgmState, 1);

    // The music fades in from the first step: its level grows linearly.
    const double dMusic = SAMPLE_BGM_PEAK * 0.5;  // the RMS of its two tones at full volume
    size_t f1 = aSteps[1].iFrame;
    for (int ms : {250, 500, 750}) {
        double dGain = ms / 1000.0;
        EXPECT_NEAR(RmsL(f1 + Ms(ms - 50), f1 + Ms(ms + 50)), dMusic * dGain, dMusic * 0.08) << ms;
    }
    // Each sound over the music: the RMS of the sum is the root of the squares.
    struct Level {
        int iStep, iFromMs, iToMs;
        double dMusicGain;
        double dSounds;  // RMS of the sounds of the slots
    } aLevels[] = {
        {2, 20, 150, 1.0, EffectRms(SAMPLE_SE3_PEAK)},
        {3, 20, 250, 1.0, EffectRms(SAMPLE_SE950_PEAK)},
        {6, 100, 200, 0.5, 0.0},  // the fade-out from full over 300 ms, half-way
    };
    for (const Level& l : aLevels) {
        size_t f = aSteps[l.iStep].iFrame;
        double dWant = std::sqrt(std::pow(dMusic * l.dMusicGain, 2) + l.dSounds * l.dSounds);
        EXPECT_NEAR(RmsL(f + Ms(l.iFromMs), f + Ms(l.iToMs)), dWant, dWant * 0.1) << "step " << l.iStep;
    }
    // The voice and the converted effect are heard over the rest.
    EXPECT_GT(RmsL(aSteps[4].iFrame + Ms(20), aSteps[4].iFrame + Ms(200)),
              RmsL(aSteps[3].iFrame + Ms(20), aSteps[3].iFrame + Ms(200)) * 1.15);
    EXPECT_GT(RmsL(aSteps[5].iFrame + Ms(20), aSteps[5].iFrame + Ms(150)), dMusic * 1.1);
    // After the fade-out the music is back at half volume; then it is gone,
    // the slideshow's music only beginning to fade in.
    size_t f7 = aSteps[7].iFrame;
    EXPECT_NEAR(RmsL(f7 + Ms(200), f7 + Ms(300)), dMusic * 0.5, dMusic * 0.08);
    size_t f8 = aSteps[8].iFrame;
    EXPECT_LT(RmsL(f8 + Ms(20), f8 + Ms(200)), dMusic * 0.1);
}
