// A random player: the game in the current game folder played on the
// headless backend with seeded random input (mouse moves, clicks and
// presses, right clicks, wheel turns, Return, Ctrl held, Escape, the window's
// close), through the real message loop and pacing on the fake clock. When
// the program ends it is started again in the same folder until the frame
// budget is used. The same seed plays the same road, and the road can be kept
// as a recording (support/playback.h) that replays it.
//
// The play fails at the first of:
//   - a message box that is not a question (an error box);
//   - a frame whose work takes longer than the budget in wall time;
//   - a game mode unchanged for cStuckFrames frames of input.
// The quit confirmation is the question box: asked by Escape or the title's
// exit it is answered either way, asked by the window's close always no.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RANDOMPLAY {
    uint64_t qwSeed = 1;
    int cFrames = 100000;  // frame ticks over all runs
    int cStuckFrames = 10000;
    double dFrameBudgetMs = 0;  // 0: frames are timed but never fail
    bool bKeepRoad = false;     // write the road into aRoad
};

struct RANDOMRESULT {
    std::string sFailure;  // empty when the play held; else seed, run, frame, what, last inputs
    int iFrames = 0;       // frame ticks over all runs
    int iRuns = 0;
    int iQuestions = 0;  // question boxes asked
    int iQuestionsYes = 0;
    double dSlowestMs = 0;                                     // the slowest frame's work and where
    int iSlowestRun = 0, iSlowestFrame = 0, iSlowestMode = 0;  // the game mode after it
    uint32_t adwModeFrames[16] = {};
    std::vector<std::string> aRoad;  // recording lines: "run", "<tick> verb args"
};

void RandomPlay(const RANDOMPLAY& opt, const std::string& sProgramPath, RANDOMRESULT* pResult);

// One line of a result: frames, runs, questions, the slowest frame and the
// frames of each game mode.
std::string RandomSummary(const RANDOMRESULT& res);
