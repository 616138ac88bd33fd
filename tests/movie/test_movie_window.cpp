// The full-window movie in whole runs of the program: the sample's 2 s
// MPEG-1 with MP2 sound played over scripts that wait for its click or stop
// it, with the headless backend's record of the movie's pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "base/input.h"
#include "base/sys.h"
#include "movie/movie.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/plat_movie.h"
#include "platform/plat_window.h"
#include "save/global_files.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "sample/make/sample_movies.h"

namespace {

#define MSG_MISSING "Velorandi\n\n[データエラー]\nムービーファイルが存在しません。"
#define MSG_WINDOW "MCIエラーNo.01\n\nウィンドウ作成失敗\n\nムービー再生が出来ませんでした。"

// Waits for a click, counting them in @01101 and the frames in @01102; the
// system value 93 goes into @01103 each frame.
const char* const kWaitClick =
    "wait:\n"
    "    DIM @01103 = @93\n"
    "    IF @88 == 1\n"
    "        DIM @01101 = @01101 + 1\n"
    "        GO clicked\n"
    "    ENDIF\n"
    "    WAIT FRAMES=1\n"
    "    DIM @01102 = @01102 + 1\n"
    "    GO wait\n"
    "clicked:\n";

class MovieWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
        dir.Write("bin/qorim", std::string());
        g_hl.sProgramPath = dir.Path() + "/bin/qorim";
        g_hl.bKeepFrames = true;
        std::string sErr;
        ASSERT_TRUE(SampleWriteFullMovie(dir.Path(), &sErr)) << sErr;
    }
    void Write(const std::string& sScript, int w = 640, int h = 480) {
        std::string sErr;
        ASSERT_TRUE(WriteScenario({{1, sScript}}, &sErr)) << sErr;
        dir.Write("qsbin/qscfg.dat", EngineConfigBytes({0, w, h, 0, "Sample"}));
    }
    // The scenario's variables as the last frame left them (the run frees them).
    int32_t Var(int n) const { return aiVar[n - 1100]; }
    void Idle(std::function<void(int)> fn) {
        g_hl.fnIdle = [this, fn](int i) {
            for (int n = 0; n < 10; n++) {
                const int32_t* p = VarInt32Cell(1100 + n);
                if (p) aiVar[n] = *p;
            }
            if (fn) fn(i);
        };
    }
    int32_t aiVar[10] = {};
    // The largest difference of a byte from frame n's colour, half the
    // picture's height away from its moving bar.
    static int CentreError(const HLFRAME& f, int n) {
        unsigned rgb = SampleFullMovieColour(n);
        int yBar = (n * 4) % 232 * f.cy / 240;
        const uint8_t* p = f.abPixels.data() + ((size_t)((yBar + f.cy / 2) % f.cy) * f.cx + f.cx / 2) * 3;
        int e = 0;
        for (int k = 0; k < 3; k++) e = std::max(e, std::abs((int)p[k] - (int)((rgb >> (8 * k)) & 0xFF)));
        return e;
    }
    TempGameDir dir;
};

TEST_F(MovieWindowTest, PlaysWithItsSoundWhileTheGamePresentsNothingAndItsEndIsOneClick) {
    Write(std::string("    MOVIEPLAY\n") + kWaitClick +
          "    DIM @01104 = @01102\n"
          "    WAIT FRAMES=30\n"
          "    DIM @01105 = @88\n"  // no second click while it waits
          "    MOVIESTOP\n"
          "    WAIT FRAMES=2\n"
          "    END\n");
    size_t iPresentsInPlay = 0, iMovieFramesAtClick = 0;
    bool bSawPlaying = false;
    Idle([&](int) {
        if (cMovieState == 1) {
            bSawPlaying = true;
            iPresentsInPlay += g_hl.aFrames.size();
        }
        if (Var(1101) == 1 && iMovieFramesAtClick == 0) iMovieFramesAtClick = g_hl.aMovieFrames.size();
        g_hl.aFrames.clear();
    });
    size_t iSoundFrom = 0;
    EXPECT_EQ(RunWinMain("qs"), 0);
    ASSERT_TRUE(g_hl.aBoxes.empty()) << g_hl.aBoxes[0].sText;
    EXPECT_TRUE(bSawPlaying);
    EXPECT_EQ(iPresentsInPlay, 0u);
    EXPECT_EQ(Var(1101), 1);
    EXPECT_EQ(Var(1105), 0);
    // Value 93 read 1 while it played.
    EXPECT_EQ(Var(1103), 1);
    // The click came at its end: 2 s at 60 frames a second, give or take.
    EXPECT_NEAR(Var(1104), 120, 8);

    // Its pictures: 640 x 480 at the top left, near their colours, one per
    // frame of the movie, none after the end.
    ASSERT_NEAR((double)g_hl.aMovieFrames.size(), SAMPLE_FULL_MOVIE_FRAMES, 2);
    EXPECT_EQ(g_hl.aMovieFrames.size(), iMovieFramesAtClick);
    for (size_t n = 0; n < g_hl.aMovieFrames.size(); n++) {
        const HLFRAME& f = g_hl.aMovieFrames[n];
        ASSERT_EQ(f.x, 0);
        ASSERT_EQ(f.y, 0);
        ASSERT_EQ(f.cx, 640);
        ASSERT_EQ(f.cy, 480);
        EXPECT_LE(CentreError(f, (int)n), 24) << "frame " << n;
    }
    // Its sound: the tone's level in the capture.
    double dSum = 0;
    size_t nSamples = 0;
    for (size_t i = iSoundFrom; i < g_hlsnd.asCapture.size(); i++, nSamples++) dSum += std::fabs(g_hlsnd.asCapture[i]);
    ASSERT_GT(nSamples, 44100u);
    EXPECT_GT(dSum / nSamples, 2000.0);
    EXPECT_EQ(HlSoundLiveCount(), 0);
}

TEST_F(MovieWindowTest, AStopSendsNoClickSleepsHalfASecondAndPresentsTheWholeScreen) {
    Write(
        "    LAYER GROUP=1, FILE=\"\"\n"
        "    MOVIEPLAY\n"
        "    WAIT MS=500\n"
        "    MOVIESTOP\n"
        "    DIM @01106 = @93\n" +
        std::string(kWaitClick));
    uint32_t dwBeforeStop = 0, dwAfterStop = 0;
    size_t iMovieFramesAtStop = 0;
    int iWholePresents = 0;
    int iIdleStop = -1;
    PLATWND hMovie = 0;
    Idle([&](int i) {
        if (cMovieState == 1) {
            dwBeforeStop = g_hl.dwNow;
            hMovie = hMovieWnd;
        }
        if (cMovieState == 2 && iIdleStop < 0) {
            iIdleStop = i;
            dwAfterStop = g_hl.dwNow;
            iMovieFramesAtStop = g_hl.aMovieFrames.size();
        }
        if (cMovieState == 2) {
            for (const HLFRAME& f : g_hl.aFrames) iWholePresents += f.x == 0 && f.y == 0 && f.cx == 640 && f.cy == 480;
        }
        g_hl.aFrames.clear();
        if (iIdleStop >= 0 && i == iIdleStop + 200) HlPost(PMSG_CLOSE);
    });
    RunWinMain("qs");
    EXPECT_EQ(cMovieState, 2);
    EXPECT_EQ(Var(1106), 0);
    EXPECT_EQ(Var(1101), 0);  // 200 frames on, still no click
    ASSERT_GE(iIdleStop, 0);
    EXPECT_GE(dwAfterStop - dwBeforeStop, 500u);
    EXPECT_LT(dwAfterStop - dwBeforeStop, 540u);
    EXPECT_EQ(g_hl.aMovieFrames.size(), iMovieFramesAtStop);
    EXPECT_NEAR((double)iMovieFramesAtStop, 15, 3);
    EXPECT_EQ(g_hl.iMovieHides, 1);
    EXPECT_GE(iWholePresents, 1);
    // The release closed the window.
    EXPECT_FALSE(PlatMovieWndExists(hMovie));
    EXPECT_NE(hMovie, 0u);
    EXPECT_NE(hMovie, g_hl.hwnd == 0 ? (PLATWND)1 : g_hl.hwnd);
}

TEST_F(MovieWindowTest, PressesInsideReachTheGameAsTheParentNotification) {
    // An 800 x 600 game: the movie covers its top left 640 x 480.
    Write(
        "    MOVIEPLAY\n"
        "    WAIT MS=300\n" +
            std::string(kWaitClick) +
            "    DIM @01107 = @01102\n"
            "    WAIT FRAMES=10\n"
            "    END\n",
        800, 600);
    int iMouseXAfterInside = -1;
    Idle([&](int i) {
        if (i == 40) {
            HlPost(PMSG_MOUSEMOVE, 0, 700 | (550 << 16));
        }
        if (i == 41) {
            HlPost(PMSG_MOUSEMOVE, 0, 100 | (100 << 16));
            HlPost(PMSG_LBUTTONDOWN, 0, 100 | (100 << 16));
            HlPost(PMSG_LBUTTONUP, 0, 100 | (100 << 16));
        }
        if (i == 43) iMouseXAfterInside = iMouseX;
    });
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(Var(1101), 1);
    // The press inside was the click; the move inside never reached the game.
    EXPECT_LT(Var(1107), 30);
    EXPECT_EQ(iMouseXAfterInside, 700);
    ASSERT_FALSE(g_hl.aMovieFrames.empty());
    EXPECT_EQ(g_hl.aMovieFrames[0].cx, 640);
    EXPECT_EQ(g_hl.aMovieFrames[0].cy, 480);
}

TEST_F(MovieWindowTest, ASmallerGameClipsThePicture) {
    Write("    MOVIEPLAY\n    WAIT MS=200\n    END\n", 320, 240);
    Idle(nullptr);
    EXPECT_EQ(RunWinMain("qs"), 0);
    ASSERT_FALSE(g_hl.aMovieFrames.empty());
    EXPECT_EQ(g_hl.aMovieFrames[0].cx, 320);
    EXPECT_EQ(g_hl.aMovieFrames[0].cy, 240);
}

TEST_F(MovieWindowTest, ASecondPlayClosesTheFirstWindow) {
    Write("    MOVIEPLAY\n    WAIT MS=300\n    MOVIEPLAY\n    WAIT MS=300\n    END\n");
    PLATWND hFirst = 0, hSecond = 0;
    bool bFirstGone = false;
    Idle([&](int) {
        if (hMovieWnd && !hFirst) hFirst = hMovieWnd;
        if (hMovieWnd && hMovieWnd != hFirst && !hSecond) {
            hSecond = hMovieWnd;
            bFirstGone = !PlatMovieWndExists(hFirst);
        }
    });
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_NE(hFirst, 0u);
    EXPECT_NE(hSecond, 0u);
    EXPECT_TRUE(bFirstGone);
    EXPECT_EQ(HlSoundLiveCount(), 0);
}

TEST_F(MovieWindowTest, AMovieWhoseSoundTurnsMonoPlaysToItsEndAndTheGameWritesItsFiles) {
    // The MPEG's MP2 sound turns from stereo to mono half way (the fixture
    // of the movie window's sound tests).
    const char* szSource = getenv("QO_SOURCE_DIR");
    ASSERT_NE(szSource, nullptr);
    std::ifstream f(std::string(szSource) + "/tests/movie/data/sound_turns_mono.mpg", std::ios::binary);
    dir.Write(SAMPLE_FULL_MOVIE, std::string(std::istreambuf_iterator<char>(f), {}));
    Write(std::string("    MOVIEPLAY\n") + kWaitClick + "    WAIT FRAMES=2\n    END\n");
    Idle(nullptr);
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty());
    EXPECT_EQ(Var(1101), 1);
    EXPECT_EQ(g_hl.aMovieFrames.size(), 15u);
    EXPECT_EQ(dir.Read("save/save000.dat").size(), (size_t)GLOBALSAVE_SIZE);
}

TEST_F(MovieWindowTest, MissingAndUnplayableFiles) {
    // Missing: the data error and the quit request.
    dir.Write("movie/velorand.mpg", std::string());
    std::remove((dir.Path() + "/movie/velorand.mpg").c_str());
    Write("    MOVIEPLAY\n    DIM @01108 = 1\nloop:\n    WAIT FRAMES=1\n    GO loop\n");
    Idle(nullptr);
    RunWinMain("qs");
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, MSG_MISSING);
    EXPECT_EQ(cMovieState, 0);

    // There but no movie: the window message, no quit; the state stays.
    TearDown();
    AppResetState();
    dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
    g_hl.sProgramPath = dir.Path() + "/bin/qorim";
    dir.Write("movie/velorand.mpg", std::string(4000, 'x'));
    Write("    MOVIEPLAY\n    DIM @01108 = @93 + 5\n    WAIT FRAMES=2\n    MOVIESTOP\n    WAIT FRAMES=2\n    END\n");
    Idle(nullptr);
    EXPECT_EQ(RunWinMain("qs"), 0);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, MSG_WINDOW);
    EXPECT_EQ(Var(1108), 5);
    EXPECT_EQ(cMovieState, 2);
}

}  // namespace
