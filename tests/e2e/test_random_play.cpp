// The random player over the sample game: a few seeds of 100,000 frames each,
// every one failing on an error box, a frame over its budget or a game mode
// that input never changes. scripts/random-long.sh runs many more seeds, one
// program a seed, through RandomPlay.TheSeedGiven:
//   QO_RANDOM_SEED=N [QO_RANDOM_FRAMES=F] [QO_RANDOM_ROAD=FILE]
// plays seed N (and writes its road as a recording to FILE);
//   QO_RANDOM_REPLAY=FILE
// replays a road through RandomPlay.TheRoadGiven.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/playback.h"
#include "support/random_play.h"

namespace {

// Wall time of one frame's work: thirty frames' worth, so that a loaded
// machine does not fail it. The sanitizers' frames are too slow to time.
#if defined(__SANITIZE_ADDRESS__)
constexpr double FRAME_BUDGET_MS = 0;
#else
constexpr double FRAME_BUDGET_MS = 500;
#endif

std::string SampleGame(TempGameDir& dir) {
    AppResetState();
    std::string sErr;
    EXPECT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    return g_hl.sProgramPath;
}

RANDOMRESULT Play(uint64_t qwSeed, int cFrames, bool bKeepRoad = false) {
    TempGameDir dir;
    const std::string sProgram = SampleGame(dir);
    RANDOMPLAY opt;
    opt.qwSeed = qwSeed;
    opt.cFrames = cFrames;
    opt.dFrameBudgetMs = FRAME_BUDGET_MS;
    opt.bKeepRoad = bKeepRoad;
    RANDOMRESULT res;
    RandomPlay(opt, sProgram, &res);
    printf("[random] seed %llu: %s\n", (unsigned long long)qwSeed, RandomSummary(res).c_str());
    return res;
}

void WriteRoad(const std::string& sPath, uint64_t qwSeed, const RANDOMRESULT& res) {
    std::ofstream f(sPath, std::ios::trunc);
    f << "# the random player's road, seed " << qwSeed << "\n";
    for (const std::string& s : res.aRoad) f << s << "\n";
}

class RandomSeed : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RandomSeed, PlaysTheSampleWithoutAFault) {
    const RANDOMRESULT res = Play(GetParam(), 100000);
    EXPECT_EQ(res.sFailure, "");
    EXPECT_GE(res.iFrames, 100000);
}

// Seeds that walk the sample's story, its menus and the bonus screens; the
// sanitizers' frames are slower, and two seeds are enough there. Seed 5
// plays the story again from the title and takes the slideshow from the
// choice of scenes, which once met the closing black's cell unmade.
#if defined(__SANITIZE_ADDRESS__)
#define CI_SEEDS 2, 13
#else
#define CI_SEEDS 2, 5, 13, 14
#endif
INSTANTIATE_TEST_SUITE_P(Ci, RandomSeed, ::testing::Values(CI_SEEDS),
                         [](const ::testing::TestParamInfo<uint64_t>& info) {
                             return "seed" + std::to_string(info.param);
                         });

// The same seed plays the same road, and the road kept as a recording
// replays it: the same frames in every game mode. The seed's road answers
// questions both ways and starts the program again.
TEST(RandomPlay, ARoadReplaysAsPlayed) {
    const RANDOMRESULT res = Play(19, 5000, true);
    ASSERT_EQ(res.sFailure, "");
    EXPECT_EQ(Play(19, 5000, true).aRoad, res.aRoad);
    EXPECT_GE(res.iRuns, 3);
    EXPECT_GT(res.iQuestions, res.iQuestionsYes);
    std::string sRoad;
    for (const std::string& s : res.aRoad) sRoad += s + "\n";
    std::vector<PLAYRUN> aRuns;
    std::string sErr;
    ASSERT_TRUE(PlayParse(sRoad, &aRuns, &sErr)) << sErr;
    EXPECT_EQ((int)aRuns.size(), res.iRuns);
    TempGameDir dir;
    const std::string sProgram = SampleGame(dir);
    PLAYRESULT replay;
    PlayReplay(aRuns, sProgram, "", &replay);
    EXPECT_EQ(replay.aFailures, std::vector<std::string>{});
    EXPECT_EQ(replay.iTicks, res.iFrames);
    for (int m = 1; m < 16; m++) EXPECT_EQ(replay.adwModeRuns[m], res.adwModeFrames[m]) << "mode " << m;
    AppResetState();
}

// A small game folder whose script 1 is sScript.
std::string ScenarioGame(TempGameDir& dir, const char* szScript) {
    AppResetState();
    dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
    dir.Write("bin/qorim", std::string());
    std::string sErr;
    EXPECT_TRUE(WriteScenario({{1, szScript}}, &sErr)) << sErr;
    dir.Write("qsbin/qscfg.dat", EngineConfigBytes({0, 640, 480, 0, "Sample"}));
    return dir.Path() + "/bin/qorim";
}

// Each fault ends the play with the seed, the run and the frame, what it was
// and the inputs before it; a program that ends is started again.
TEST(RandomPlay, WhatFailsThePlay) {
    const struct {
        const char* szName;
        const char* szScript;
        int cFrames, cStuckFrames;
        double dBudgetMs;
        const char* szFailure;  // the failure from its "): ", empty: none
        int iMinRuns;
    } aCase[] = {
        {"an error box", " WAIT FRAMES=20\n LAYER GROUP=7, INDEX=1, VISIBLE=0\nloop:\n WAIT FRAMES=1\n GO loop\n", 3000,
         10000, 0, "message box \"QO-RIM Info\": LAYER[]", 1},
        {"a mode that input never changes", "loop:\n WAIT FRAMES=1\n GO loop\n", 3000, 300, 0,
         "game mode 0 (state 0) unchanged for 300 frames of input; main thread at script 1", 1},
        {"a frame over its budget", "loop:\n WAIT FRAMES=1\n GO loop\n", 3000, 10000, 1e-6, "frame 0 took ", 1},
        {"a program that ends", " WAIT FRAMES=50\n END\n", 500, 10000, 0, "", 9},
    };
    for (const auto& c : aCase) {
        TempGameDir dir;
        const std::string sProgram = ScenarioGame(dir, c.szScript);
        RANDOMPLAY opt;
        opt.qwSeed = 5;
        opt.cFrames = c.cFrames;
        opt.cStuckFrames = c.cStuckFrames;
        opt.dFrameBudgetMs = c.dBudgetMs;
        RANDOMRESULT res;
        RandomPlay(opt, sProgram, &res);
        EXPECT_GE(res.iRuns, c.iMinRuns) << c.szName;
        if (!c.szFailure[0]) {
            EXPECT_EQ(res.sFailure, "") << c.szName;
            EXPECT_GE(res.iFrames, c.cFrames) << c.szName;
            continue;
        }
        EXPECT_EQ(res.sFailure.rfind("seed 5, run 1, frame ", 0), 0u) << c.szName << ": " << res.sFailure;
        const size_t iWhat = res.sFailure.find("): ");
        ASSERT_NE(iWhat, std::string::npos) << c.szName;
        EXPECT_EQ(res.sFailure.compare(iWhat + 3, strlen(c.szFailure), c.szFailure), 0)
            << c.szName << ": " << res.sFailure;
        EXPECT_NE(res.sFailure.find("\n  last inputs:"), std::string::npos) << c.szName;
        EXPECT_LT(res.iFrames, c.cFrames) << c.szName;
    }
    AppResetState();
}

TEST(RandomPlay, TheSeedGiven) {
    const char* szSeed = getenv("QO_RANDOM_SEED");
    if (!szSeed) GTEST_SKIP() << "QO_RANDOM_SEED not set";
    const char* szFrames = getenv("QO_RANDOM_FRAMES");
    const char* szRoad = getenv("QO_RANDOM_ROAD");
    const uint64_t qwSeed = strtoull(szSeed, nullptr, 0);
    printf("[random] seed %llu\n", (unsigned long long)qwSeed);
    fflush(stdout);  // named before a crash can hide it
    const RANDOMRESULT res = Play(qwSeed, szFrames ? atoi(szFrames) : 100000, szRoad != nullptr);
    if (szRoad) WriteRoad(szRoad, qwSeed, res);
    if (!res.sFailure.empty()) printf("[random] failure: %s\n", res.sFailure.c_str());
    EXPECT_EQ(res.sFailure, "");
}

// A kept road replayed (QO_RANDOM_REPLAY=FILE; with QO_PLAY_TRACE=1 every
// change of game mode is printed): its records' failures fail the test.
TEST(RandomPlay, TheRoadGiven) {
    const char* szRoad = getenv("QO_RANDOM_REPLAY");
    if (!szRoad) GTEST_SKIP() << "QO_RANDOM_REPLAY not set";
    std::ifstream f(szRoad);
    ASSERT_TRUE(f) << szRoad;
    const std::string sRoad((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<PLAYRUN> aRuns;
    std::string sErr;
    ASSERT_TRUE(PlayParse(sRoad, &aRuns, &sErr)) << szRoad << " " << sErr;
    TempGameDir dir;
    const std::string sProgram = SampleGame(dir);
    PLAYRESULT res;
    PlayReplay(aRuns, sProgram, "", &res);
    printf("[random] %zu runs, %d frames\n", aRuns.size(), res.iTicks);
    EXPECT_EQ(res.aFailures, std::vector<std::string>{});
    AppResetState();
}

}  // namespace
