// The recorded play-through: tests/e2e/playthrough.rec replayed over the
// sample game on the headless backend, tick by tick on the fake clock. Its
// checks compare modes, variables, files and frames (golden hashes in
// golden/playthrough.txt); the run counts the opcodes executed and the game
// modes entered, and prints its game time against its wall time.
#include <gtest/gtest.h>

#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cmd_init.h"
#include "base/play_counts.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "script/cmd_table.h"
#include "support/app_state.h"
#include "support/audio_measure.h"
#include "support/game_dir.h"
#include "support/golden.h"
#include "support/playback.h"
#include "support/save_images.h"
#include "support/source_dir.h"
#include "sample/make/sample_tracks.h"

namespace {

std::string SourcePath(const std::string& sRel) { return SourceDir() + "/" + sRel; }

double WallSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec / 1e9;
}

std::string ReadText(const std::string& sPath) {
    std::ifstream f(sPath);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The sample's game folder in dir; returns its program's path.
std::string SampleGame(TempGameDir& dir) {
    AppResetState();
    std::string sErr;
    EXPECT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    return g_hl.sProgramPath;
}

// Parses and replays a recording; a bad one fails the test and plays nothing.
PLAYRESULT ReplayText(const std::string& sRec, const std::string& sProgram) {
    std::vector<PLAYRUN> aRuns;
    std::string sErr;
    PLAYRESULT res;
    if (!PlayParse(sRec, &aRuns, &sErr)) {
        ADD_FAILURE() << sErr;
        return res;
    }
    PlayReplay(aRuns, sProgram, "", &res);
    return res;
}

// Every opcode with a handler of its own (below 60: the commands) must run
// along the road, and every game mode must be entered.
bool HasHandler(int op) { return apfnCmdHandler[op] != CmdSkip; }

// The save folder the road starts from: beside the slots the runs write, a
// truncated slot and a format-2 slot on the first page, which the load
// screen shows, and a directory under a slot's name on a page it does not
// show (opening that page reports it). All three stay as they are.
struct BADSLOTS {
    std::vector<uint8_t> abTruncated, abFormat2;
    void Write(TempGameDir& dir) {
        BADSLOTBYTES b = BadSlotBytes();
        abTruncated = b.abTruncated;
        abFormat2 = b.abFormat2;
        dir.Write("save/001.dat", abTruncated);
        dir.Write("save/002.dat", abFormat2);
        std::filesystem::create_directories(dir.Path() + "/save/016.dat");
    }
    void ExpectUntouched(TempGameDir& dir) {
        EXPECT_EQ(dir.Read("save/001.dat"), abTruncated);
        EXPECT_EQ(dir.Read("save/002.dat"), abFormat2);
        EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "/save/016.dat"));
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path() + "/save/016.dat"));
    }
};

TEST(Playthrough, TheRecordedRoadThroughTheSample) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    BADSLOTS bad;
    bad.Write(dir);
    const std::string sProgram = g_hl.sProgramPath;
    std::vector<PLAYRUN> aRuns;
    const std::string sRec = SourcePath("tests/e2e/playthrough.rec");
    ASSERT_TRUE(PlayParse(ReadText(sRec), &aRuns, &sErr)) << sRec << " " << sErr;

    // Every picture the road asks for loads.
    static std::vector<std::string> aFailedLoads;
    aFailedLoads.clear();
    pfnLayerLoadSeen = [](const char* szName, int, int, int iResult) {
        if (iResult != 0) aFailedLoads.push_back(szName ? szName : "");
    };
    PLAYRESULT res;
    const double dStart = WallSeconds();
    PlayReplay(aRuns, sProgram, SourcePath("tests/e2e/golden/playthrough_shots"), &res);
    const double dWall = WallSeconds() - dStart;
    pfnLayerLoadSeen = nullptr;
    for (const std::string& s : aFailedLoads) ADD_FAILURE() << "picture not loaded: " << s;
    const uint32_t* adwOps = res.adwOpcodeRuns;
    const uint32_t* adwModes = res.adwModeRuns;
    for (const std::string& s : res.aFailures) ADD_FAILURE() << s;
    EXPECT_GT(res.iChecks, 0);

    printf("[playthrough] %zu runs, %d ticks, game time %.1f s, wall time %.2f s (%.0fx)\n", aRuns.size(), res.iTicks,
           res.dwGameMs / 1000.0, dWall, dWall > 0 ? res.dwGameMs / 1000.0 / dWall : 0.0);
    std::string sOps, sModes;
    for (int i = 0; i < 256; i++) {
        if (adwOps[i]) sOps += " " + std::to_string(i) + ":" + std::to_string(adwOps[i]);
    }
    for (int m = 1; m < 16; m++) sModes += " " + std::to_string(m) + ":" + std::to_string(adwModes[m]);
    printf("[playthrough] opcodes run:%s\n[playthrough] mode frames:%s\n", sOps.c_str(), sModes.c_str());
    CmdInitTable();
    for (int op = 0; op < 60; op++) {
        if (HasHandler(op)) {
            EXPECT_GT(adwOps[op], 0u) << "opcode " << op << " never ran";
        }
    }
    for (int m = 1; m < 16; m++) EXPECT_GT(adwModes[m], 0u) << "mode " << m << " never entered";
    bad.ExpectUntouched(dir);

    CheckGolden("playthrough.txt", res.aFrames, "test_playthrough");
    AppResetState();
}

// A replay reports every check that differs and every record it never
// reached, with its line; the checks that hold report nothing.
TEST(Playthrough, AReplayReportsWhatDiffers) {
    TempGameDir dir;
    const std::string sProgram = SampleGame(dir);
    const std::vector<unsigned char> abSettings = dir.Read("qo-rim.dat");
    const PLAYRESULT res = ReplayText(
        "run\n"
        "11 CHECK mode 1 3\n"
        "11 CHECK mode 1 4\n"
        "11 CHECK var 1003 1 7\n"
        "11 CHECK file qo-rim.dat 1020\n"
        "11 CHECK nofile qo-rim.dat\n"
        "11 CHECK place nowhere\n"
        "11 CHECK music bgm\\OP2.ogg\n"
        "11 CHECK filehash settings qo-rim.dat\n"
        "11 CHECK filehash gone save/none.dat\n"
        "11 CHECK filehash settings qo-rim.dat\n"
        "11 CHECK audio level 1 30000\n"
        "11 CHECK audio silent\n"
        "11 CHECK audio pitch 440\n"
        "20 close\n"
        "90 click 1 1\n"
        "end CHECK boxes 1\n",
        sProgram);
    EXPECT_EQ(res.iChecks, 14);
    // The title's music is fading in: its measures are named, not fixed.
    const std::vector<std::string> aWant = {
        "line 3 (tick 11, CHECK mode): mode/state 1 3",
        "line 4 (tick 11, CHECK var): value 0",
        "line 6 (tick 11, CHECK nofile): exists",
        "line 7 (tick 11, CHECK place): no mark nowhere",
        "line 10 (tick 11, CHECK filehash): no file save/none.dat",
        "line 11 (tick 11, CHECK filehash): golden name used twice",
        "line 13 (tick 11, CHECK audio): peak ",
        "line 14 (tick 11, CHECK audio): only 166 ms captured, 200 ms needed",
        "line 16 (tick 90, click): not reached: the run ended at tick 20",
    };
    ASSERT_EQ(res.aFailures.size(), aWant.size()) << ::testing::PrintToString(res.aFailures);
    for (size_t i = 0; i < aWant.size(); i++) {
        EXPECT_EQ(res.aFailures[i].rfind(aWant[i], 0), 0u) << res.aFailures[i];
    }
    // The file hashes join the frames' golden map; a missing file adds nothing.
    ASSERT_EQ(res.aFrames.size(), 1u);
    EXPECT_EQ(res.aFrames.at("settings"), BytesHash(abSettings.data(), abSettings.size()));
    EXPECT_EQ(res.iTicks, 20);  // the close is answered before tick 21
    AppResetState();
}

// An answer record answers the next box: the first close is answered no and
// the game goes on to the second, answered yes as every unanswered box.
TEST(Playthrough, AnAnswerAnswersTheNextBox) {
    TempGameDir dir;
    const std::string sProgram = SampleGame(dir);
    const PLAYRESULT res = ReplayText(
        "run\n"
        "20 answer no\n"
        "20 close\n"
        "30 CHECK boxes 1\n"
        "40 close\n"
        "end CHECK boxes 2\n",
        sProgram);
    EXPECT_EQ(res.aFailures, std::vector<std::string>{});
    EXPECT_EQ(res.iChecks, 2);
    EXPECT_EQ(res.iTicks, 40);
    AppResetState();
}

// The parser names the line and the fault.
TEST(Playthrough, TheParserRejectsBadRecords) {
    const struct {
        const char* szText;
        const char* szError;  // empty: parses
    } aCase[] = {
        {"# only a comment\nrun\n10 click 3 4\n10 answer no\n10 CHECK mode 1 3\nend CHECK boxes 0\n", ""},
        {"run\n10 CHECK audio silent\n10 CHECK audio level 0 500\n10 CHECK audio pitch 1000\n"
         "end CHECK filehash settings qo-rim.dat\n",
         ""},
        {"10 click 3 4\n", "line 1: a record before the first run"},
        {"run\nx click 3 4\n", "line 2: bad tick x"},
        {"run\n10 click 3\n", "line 2: click takes 2 arguments"},
        {"run\n10 hop\n", "line 2: unknown verb hop"},
        {"run\n10 CHECK colour 1\n", "line 2: unknown check colour"},
        {"run\n10 CHECK var 1 0 x\n", "line 2: not a number: x"},
        {"run\n10 keydown F99\n", "line 2: unknown key F99"},
        {"run\n10 move 1 1\n9 move 1 1\n", "line 3: tick goes back"},
        {"run\nend click 1 1\n", "line 2: only checks run at the end"},
        {"run\n10 CHECK filehash settings\n", "line 2: CHECK filehash takes 2 arguments"},
        {"run\n10 CHECK audio\n", "line 2: CHECK audio of nothing"},
        {"run\n10 CHECK audio loud\n", "line 2: unknown audio check loud"},
        {"run\n10 CHECK audio silent 5\n", "line 2: CHECK audio silent takes 0 arguments"},
        {"run\n10 CHECK audio level 5\n", "line 2: CHECK audio level takes 2 arguments"},
        {"run\n10 CHECK audio level 5 x\n", "line 2: not a number: x"},
        {"run\n10 CHECK audio pitch high\n", "line 2: not a number: high"},
        {"run\n10 answer maybe\n", "line 2: answer yes or no, not maybe"},
        {"run\n10 answer\n", "line 2: answer takes 1 arguments"},
        {"# nothing\n", "line 0: no run"},
    };
    for (const auto& c : aCase) {
        std::vector<PLAYRUN> aRuns;
        std::string sErr;
        const bool bOk = PlayParse(c.szText, &aRuns, &sErr);
        EXPECT_EQ(bOk, c.szError[0] == 0) << c.szText;
        if (!bOk) {
            EXPECT_EQ(sErr, c.szError) << c.szText;
        }
    }
}

// A global save with the title's clear flag set (the omake button shown)
// and the first CG flag as given.
std::vector<unsigned char> GlobalSave(int32_t iCgFlag) {
    static GLOBALIMAGE g;
    g = GLOBALIMAGE{};
    g.aiClear[1] = 1;
    g.aiCg[0] = iCgFlag;
    return g.Bytes();
}

// The measures over signals of known level and pitch.
TEST(Playthrough, TheAudioMeasuresOfAKnownSignal) {
    AppResetState();  // no device: the capture is the test's own
    auto Tone = [](double dHz, double dLeft, double dRight, double dHz2 = 0, double dPeak2 = 0) {
        g_hlsnd.asCapture.clear();
        for (int i = 0; i < SOUND_OUT_RATE / 2; i++) {
            const double t = (double)i / SOUND_OUT_RATE;
            const double d2 = dPeak2 * std::sin(2 * M_PI * dHz2 * t);
            g_hlsnd.asCapture.push_back((int16_t)std::lround(dLeft * std::sin(2 * M_PI * dHz * t) + d2));
            g_hlsnd.asCapture.push_back((int16_t)std::lround(dRight * std::sin(2 * M_PI * dHz * t) + d2));
        }
    };
    const struct {
        const char* szName;
        double dHz, dLeft, dRight, dHz2, dPeak2;
        int iPeak;
        double dRms, dDominant;
    } aCase[] = {
        {"the menu track's pitch", 1000, 10000, 10000, 0, 0, 10000, 7071, 1000},
        {"the first track's pitch", 240, 12000, 12000, 0, 0, 12000, 8485, 240},
        {"between steps of the scan", 1002.5, 8000, 8000, 0, 0, 8000, 5657, 1002.5},
        {"one channel", 500, 8000, 0, 0, 0, 8000, 4000, 500},
        {"a weaker tone beside", 3000, 9000, 9000, 700, 3000, 12000, 6708, 3000},
        {"silence", 1000, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : aCase) {
        Tone(c.dHz, c.dLeft, c.dRight, c.dHz2, c.dPeak2);
        AUDIOSPAN span;
        ASSERT_TRUE(AudioTail(200, &span));
        EXPECT_EQ(span.cFrames, 8820u);
        EXPECT_EQ(span.ps, g_hlsnd.asCapture.data() + g_hlsnd.asCapture.size() - 2 * 8820);
        EXPECT_NEAR(AudioPeak(span), c.iPeak, c.dPeak2 ? c.iPeak * 0.02 : 1) << c.szName;
        EXPECT_NEAR(AudioRms(span), c.dRms, c.dRms * 0.01 + 1) << c.szName;
        if (c.iPeak) {
            EXPECT_NEAR(AudioDominantHz(span), c.dDominant, 0.5) << c.szName;
        }
    }
    // Less than asked for: what there is.
    g_hlsnd.asCapture.resize(2 * 2205);
    AUDIOSPAN span;
    EXPECT_FALSE(AudioTail(100, &span));
    EXPECT_EQ(span.cFrames, 2205u);
    g_hlsnd.asCapture.clear();
    EXPECT_FALSE(AudioTail(100, &span));
    EXPECT_EQ(span.cFrames, 0u);
    EXPECT_EQ(AudioDominantHz(span), 0);
    AppResetState();
}

// The audio checks over the sample: the menus' music at the title and again
// on the way back from the gallery (the omake button shown by the global
// save's clear flag) at its pitch, and the story's sound scene heard, then
// the slideshow's music at its own pitch.
TEST(Playthrough, TheAudioChecksHearTheSample) {
    TempGameDir dir;
    const std::string sProgram = SampleGame(dir);
    dir.Write("save/save000.dat", GlobalSave(0));
    const std::string sMenuHz = std::to_string(SampleTrackHertz(0));
    const PLAYRESULT res = ReplayText(
        "run\n"
        "40 CHECK audio pitch " +
            sMenuHz +
            "\n"
            "41 click 320 382\n"
            "108 CHECK mode 8 3\n"
            "109 click 290 180\n"
            "176 CHECK mode 13 3\n"
            "176 rclick\n"
            "289 CHECK mode 8 3\n"
            "289 CHECK music bgm\\OP2.ogg\n"
            "289 CHECK audio pitch " +
            sMenuHz +
            "\n"
            "289 CHECK audio pitch 193\n"
            "289 CHECK audio pitch 168\n"
            "289 CHECK audio level 1000 20000\n"
            "289 CHECK audio silent\n"
            "290 close\n"
            "run\n"
            "12 click 318 253\n"
            "95 CHECK mode 5 3\n"
            "96 click 300 185\n"
            "200 CHECK audio level 3000 20000\n"
            "200 CHECK audio silent\n"
            "420 CHECK audio pitch 208\n"
            "420 CHECK audio level 3000 20000\n"
            "420 CHECK audio pitch 220\n"
            "420 CHECK audio silent\n"
            "421 close\n",
        sProgram);
    EXPECT_EQ(res.iChecks, 17);
    ASSERT_EQ(res.aFailures.size(), 7u) << ::testing::PrintToString(res.aFailures);
    const char* const aszWant[] = {
        "line 11 (tick 289, CHECK audio): 174.5 Hz",  // 193 is off by 10%
        "line 12 (tick 289, CHECK audio): 174.5 Hz",  // and 168 by 4%
        "line 14 (tick 289, CHECK audio): peak ",    "line 21 (tick 200, CHECK audio): peak ",
        "line 23 (tick 420, CHECK audio): rms ",      // the day's music at the player's level
        "line 24 (tick 420, CHECK audio): 207.8 Hz",  // 220 is a semitone off
        "line 25 (tick 420, CHECK audio): peak ",
    };
    for (size_t i = 0; i < res.aFailures.size(); i++) {
        EXPECT_EQ(res.aFailures[i].rfind(aszWant[i], 0), 0u) << res.aFailures[i];
    }
    AppResetState();
}

// A file's hash follows its bytes: the same file hashes the same in every
// run, a changed byte changes it, as the golden file would see.
TEST(Playthrough, AFileHashFollowsTheFilesBytes) {
    TempGameDir dir;
    const std::string sProgram = SampleGame(dir);
    auto Replay = [&](int32_t iCgFlag) {
        dir.Write("save/save000.dat", GlobalSave(iCgFlag));
        const PLAYRESULT res = ReplayText(
            "run\n"
            "11 CHECK filehash global save/save000.dat\n"
            "12 close\n"
            "end CHECK filehash global_at_exit save/save000.dat\n",
            sProgram);
        EXPECT_TRUE(res.aFailures.empty()) << ::testing::PrintToString(res.aFailures);
        return res.aFrames;
    };
    const std::map<std::string, uint64_t> aFirst = Replay(0), aAgain = Replay(0), aChanged = Replay(1);
    const std::vector<unsigned char> ab = GlobalSave(1);
    EXPECT_EQ(aChanged.at("global"), BytesHash(ab.data(), ab.size()));
    EXPECT_EQ(aFirst, aAgain);
    EXPECT_NE(aFirst.at("global"), aChanged.at("global"));
    // The way out writes the flags back as they were read.
    EXPECT_EQ(aFirst.at("global_at_exit"), aFirst.at("global"));
    EXPECT_EQ(aChanged.at("global_at_exit"), aChanged.at("global"));
    AppResetState();
}

}  // namespace
