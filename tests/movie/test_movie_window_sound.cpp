// The full-window movie's sound against its pictures, on the platform's
// movie calls with the headless clock and mix: sound streams that start
// after or before the pictures, and a sound that turns from stereo to mono.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/movie/movie_backend.h"
#include "platform/plat_movie.h"
#include "platform/plat_sound.h"
#include "platform/plat_window.h"
#include "support/game_dir.h"
#include "tools/media/movie_writer.h"

namespace {

#define STEP_MS 5
#define TONE_LEVEL 3000  // the writer's tone peaks at 12,000

int64_t Proc(PLATWND, uint32_t, uint64_t, int64_t) { return 0; }

struct PLAYED {
    std::vector<uint32_t> adwPictureMs;  // when each picture was shown, from the play
    std::vector<int16_t> asMix;          // the mix from the play on, interleaved stereo
    uint32_t dwEndMs = 0;                // when the end was notified; 0: never
};

// Plays the movie for dwForMs in steps of STEP_MS, as the backends pump it.
PLAYED Play(const std::string& sPath, uint32_t dwForMs) {
    PLAYED p;
    HlReset();
    EXPECT_TRUE(PlatSoundOpen());
    PLATWND hwnd = PlatCreateWindow("movie", Proc, 0, 0, 320, 240, PWS_POPUP);
    PLATWND h = PlatMovieWndCreate(sPath.c_str(), hwnd);
    EXPECT_NE(h, 0u);
    if (h) {
        PlatMovieWndMove(h, 0, 0, 320, 240);
        HlSoundCatchUp();
        const size_t iFrom = g_hlsnd.asCapture.size();
        const uint32_t dwStart = g_hl.dwNow;
        PlatMovieWndPlay(h);
        for (uint32_t t = 0; t <= dwForMs; t += STEP_MS) {
            if (t > 0) {
                HlAdvance(STEP_MS);
                HlSoundCatchUp();
                MovieWndPump();
            }
            while (p.adwPictureMs.size() < g_hl.aMovieFrames.size()) p.adwPictureMs.push_back(g_hl.dwNow - dwStart);
            for (const PLATMSG& msg : g_hl.aQueue) {
                if (msg.uMsg == PMSG_MOVIENOTIFY && p.dwEndMs == 0) p.dwEndMs = g_hl.dwNow - dwStart;
            }
            g_hl.aQueue.clear();
        }
        p.asMix.assign(g_hlsnd.asCapture.begin() + (ptrdiff_t)iFrom, g_hlsnd.asCapture.end());
        PlatMovieWndClose(h);
    }
    PlatDestroyWindow(hwnd);
    PlatSoundClose();
    return p;
}

// The time of the first stereo frame of the mix whose left sample reaches
// the tone's level; -1 when none does.
int ToneOnsetMs(const PLAYED& p) {
    for (size_t i = 0; i + 1 < p.asMix.size(); i += 2) {
        if (std::abs(p.asMix[i]) >= TONE_LEVEL) return (int)(i / 2 * 1000 / SOUND_OUT_RATE);
    }
    return -1;
}

// The mean level of one channel over [iFromMs, iToMs) of the mix.
double Level(const PLAYED& p, int iChannel, int iFromMs, int iToMs) {
    size_t i0 = (size_t)iFromMs * SOUND_OUT_RATE / 1000, i1 = (size_t)iToMs * SOUND_OUT_RATE / 1000;
    double d = 0;
    for (size_t i = i0; i < i1 && i * 2 + 1 < p.asMix.size(); i++) d += std::abs(p.asMix[i * 2 + iChannel]);
    return i1 > i0 ? d / (double)(i1 - i0) : 0;
}

TEST(MovieWindowSound, KeepsTheDistanceOfItsStreamsStartTimes) {
    // The writer's MPEG puts the pictures at 0.53 s; the lead moves the
    // sound stream's start against them: 990 ms puts the tone at 1.52 s.
    // The tone is heard that long after the first picture is shown (before
    // it when negative), within a step of the pump and the codec's few
    // milliseconds, and the movie ends with the later of the two.
    TempGameDir dir;
    for (int iLeadMs : {0, 990, -500}) {
        SCOPED_TRACE(iLeadMs);
        MOVIEPARAMS movie;
        movie.sFormat = "mpeg";
        movie.sCodec = "mpeg1video";
        movie.iWidth = 32;
        movie.iHeight = 32;
        movie.iFrames = 30;
        movie.iBitRate = 100000;
        movie.bSound = true;
        movie.iSoundLeadMs = iLeadMs;
        movie.fnDraw = [](int, uint8_t* pb, int iStride) { MovieFillSolid(pb, iStride, 32, 32, 0x2040C0); };
        std::string sErr;
        ASSERT_TRUE(WriteMovie(dir.Path() + "/m.mpg", movie, &sErr)) << sErr;
        PLAYED p = Play(dir.Path() + "/m.mpg", 2500);
        ASSERT_EQ(p.adwPictureMs.size(), 30u);
        const int iTone = ToneOnsetMs(p), iFirst = (int)p.adwPictureMs[0], iLast = (int)p.adwPictureMs[29];
        EXPECT_NEAR(iTone - iFirst, iLeadMs, 8);
        EXPECT_LE(std::min(iTone, iFirst), STEP_MS + 11);
        EXPECT_NEAR(iLast - iFirst, 29 * 1000 / 30, STEP_MS + 3);
        // The tone is a second long.
        EXPECT_GE((int)p.dwEndMs, std::max(iTone + 1000, iLast));
        EXPECT_LT((int)p.dwEndMs, std::max(iTone + 1000, iLast) + 60);
    }
}

TEST(MovieWindowSound, ASoundThatTurnsMonoPlaysOnInBothChannels) {
    // Written by the movie writer: 15 frames of 32 x 32 MPEG-1 at 30 a
    // second, the tone's MP2 frames stereo for its first 250 ms, mono after.
    const char* szSource = getenv("QO_SOURCE_DIR");
    ASSERT_NE(szSource, nullptr);
    PLAYED p = Play(std::string(szSource) + "/tests/movie/data/sound_turns_mono.mpg", 1000);
    EXPECT_EQ(p.adwPictureMs.size(), 15u);
    EXPECT_GT(p.dwEndMs, 480u);
    EXPECT_LT(p.dwEndMs, 600u);
    const int iTone = ToneOnsetMs(p);
    ASSERT_GE(iTone, 0);
    for (int iChannel = 0; iChannel < 2; iChannel++) {
        SCOPED_TRACE(iChannel);
        EXPECT_GT(Level(p, iChannel, iTone + 20, iTone + 230), 6000.0);
        EXPECT_GT(Level(p, iChannel, iTone + 270, iTone + 480), 6000.0);
    }
}

}  // namespace
