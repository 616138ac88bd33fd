// Recorded play: a text file of input and check records keyed by frame tick
// (the count of SysFrameTick calls since the run began), replayed through the
// headless backend's per-frame hook on its fake clock, so every run of a
// recording is the same.
//
// One record a line, '#' starts a comment line:
//   run                      a new run of the program in the same game folder
//                            (ticks count from 0 again)
//   <tick> move X Y          mouse move
//   <tick> ldown X Y / lup X Y / rdown / rup / mdown
//   <tick> click X Y         move, left down, left up
//   <tick> rclick            right down, right up
//   <tick> wheel D           wheel distance (+120 away from the player)
//   <tick> keydown VK / keyup VK   a virtual key by number or name
//                            (RETURN, CONTROL, ESCAPE, SPACE, UP, DOWN, ...)
//   <tick> close             the window's close request
//   <tick> answer yes|no     the answer of the next message box not yet
//                            answered (unanswered boxes get yes)
//   <tick> CHECK mode M S    game mode and its state
//   <tick> CHECK var N I V   int variable N element I equals V
//   <tick> CHECK music NAME  the music player's last open file ("closed" when
//                            it was closed since)
//   <tick> CHECK frame NAME  the screen's hash against the golden file
//   <tick> CHECK file PATH SIZE   the game folder's file has SIZE bytes
//   <tick> CHECK nofile PATH
//   <tick> CHECK filehash NAME PATH   the file's bytes hashed like a frame,
//                            kept under NAME with the frames against the
//                            golden file; a missing file fails
//   <tick> CHECK audio silent       the mix's last 100 ms peak below 64
//   <tick> CHECK audio level MIN MAX   the RMS of the mix's last 100 ms
//                            (both channels, full scale 32767) within MIN..MAX
//   <tick> CHECK audio pitch HZ     the strongest frequency of the mix's last
//                            200 ms within 3% of HZ (and not silent)
//   <tick> CHECK boxes N     that many message boxes so far
//   <tick> CHECK mark NAME   remembers the main thread's place and all a slot
//                            would save there (IF and GOSUB rows, the text
//                            queue, the saved variables)
//   <tick> CHECK place NAME  the main thread's place and that state equal the
//                            remembered ones
//   end CHECK ...            a check once the run's program has ended
// Records run once <tick> frame ticks have run, in file order: checks see the
// state then, inputs are posted for the next tick to read.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int PLAY_AT_END = 100000000;  // the tick of "end" records

struct PLAYRECORD {
    int iLine = 0;
    int iTick = 0;
    std::string sVerb;  // input verb, or "CHECK <what>"
    std::vector<std::string> aArgs;
};

struct PLAYRUN {
    std::vector<PLAYRECORD> aRecords;  // in tick order
};

// Parses a recording. False with "line N: reason" in *pErr.
bool PlayParse(const std::string& sText, std::vector<PLAYRUN>* pRuns, std::string* pErr);

// What replaying found, for the test to report.
struct PLAYRESULT {
    std::vector<std::string> aFailures;       // "line N: what differed"
    std::map<std::string, uint64_t> aFrames;  // frame and filehash checks: name and hash
    uint32_t dwGameMs = 0;                    // fake-clock time of all runs
    int iTicks = 0;                           // frame ticks of all runs
    int iChecks = 0;                          // check records that ran
    uint32_t adwOpcodeRuns[256] = {};         // instructions run, by opcode, over all runs
    uint32_t adwModeRuns[16] = {};            // frames in each game mode 1..15, over all runs
};

// Replays the runs in the current game folder: each run resets the engine
// and starts the program (argument "qs"); the hook posts each tick's inputs
// and runs its checks. With QO_PLAY_TRACE=1 every change of game mode or
// state and every check's actual values are printed, to help write a
// recording. With QO_UPDATE_GOLDEN=1 a frame check also writes its picture
// as a BMP into szShotDir. Each run keeps about the last second of the
// headless mix, what the audio checks listen to.
void PlayReplay(const std::vector<PLAYRUN>& aRuns, const std::string& sProgramPath, const std::string& sShotDir,
                PLAYRESULT* pResult);

// Posts one input record (not a check) to the headless backend, as a replay
// does at its tick.
void PlayPost(const PLAYRECORD& r);

// Writes the screen layer's picture as a 24-bit BMP. False when there is none.
bool PlayWriteScreenBmp(const std::string& sPath);
