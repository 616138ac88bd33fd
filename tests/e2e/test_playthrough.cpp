// The recorded play-through: tests/e2e/playthrough.rec replayed over the
// sample game on the headless backend, tick by tick on the fake clock. Its
// checks compare modes, variables, files and frames (golden hashes in
// golden/playthrough.txt); the run counts the opcodes executed and the game
// modes entered, and prints its game time against its wall time.
#include <gtest/gtest.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/play_counts.h"
#include "platform/headless/headless.h"
#include "layer/layer.h"
#include "save/slot.h"
#include "script/cmd_table.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/golden.h"
#include "support/playback.h"

namespace {

std::string SourcePath(const std::string& sRel) {
    const char* sz = getenv("QO_SOURCE_DIR");
    return std::string(sz ? sz : ".") + "/" + sRel;
}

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
        static SAVESLOT s;
        memset(&s, 0, sizeof(s));
        s.iSaveVersion = SLOT_VERSION;
        const uint8_t* p = (const uint8_t*)&s;
        abTruncated.assign(p, p + sizeof(s) / 2);
        s.iSaveVersion = 2;
        abFormat2.assign(p, p + sizeof(s));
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
    pfnLayerLoadSeen = [](const char* szName, int iResult) {
        if (iResult != 0) aFailedLoads.push_back(szName ? szName : "");
    };
    PLAYRESULT res;
    const double dStart = WallSeconds();
    PlayReplay(aRuns, sProgram, SourcePath("tests/e2e/golden/playthrough_shots"), &res);
    pfnLayerLoadSeen = nullptr;
    for (const std::string& s : aFailedLoads) ADD_FAILURE() << "picture not loaded: " << s;
    const uint32_t* adwOps = res.adwOpcodeRuns;
    const uint32_t* adwModes = res.adwModeRuns;
    const double dWall = WallSeconds() - dStart;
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
        if (HasHandler(op)) EXPECT_GT(adwOps[op], 0u) << "opcode " << op << " never ran";
    }
    for (int m = 1; m < 16; m++) EXPECT_GT(adwModes[m], 0u) << "mode " << m << " never entered";
    bad.ExpectUntouched(dir);

    CheckGolden("playthrough.txt", res.aFrames, "test_playthrough");
    AppResetState();
}

// A replay reports every check that differs and every record it never
// reached, with its line; the checks that hold report nothing.
TEST(Playthrough, AReplayReportsWhatDiffers) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    const std::string sProgram = g_hl.sProgramPath;
    std::vector<PLAYRUN> aRuns;
    ASSERT_TRUE(PlayParse("run\n"
                          "11 CHECK mode 1 3\n"
                          "11 CHECK mode 1 4\n"
                          "11 CHECK var 1003 1 7\n"
                          "11 CHECK file qo-rim.dat 1020\n"
                          "11 CHECK nofile qo-rim.dat\n"
                          "11 CHECK place nowhere\n"
                          "11 CHECK music closed\n"
                          "20 close\n"
                          "90 click 1 1\n"
                          "end CHECK boxes 1\n",
                          &aRuns, &sErr))
        << sErr;
    PLAYRESULT res;
    PlayReplay(aRuns, sProgram, "", &res);
    EXPECT_EQ(res.iChecks, 8);
    const std::vector<std::string> aWant = {
        "line 3 (tick 11, CHECK mode): mode/state 1 3",
        "line 4 (tick 11, CHECK var): value 0",
        "line 6 (tick 11, CHECK nofile): exists",
        "line 7 (tick 11, CHECK place): no mark nowhere",
        "line 10 (tick 90, click): not reached: the run ended at tick 20",
    };
    EXPECT_EQ(res.aFailures, aWant);
    EXPECT_EQ(res.iTicks, 20);  // the close is answered before tick 21
    AppResetState();
}

// The parser names the line and the fault.
TEST(Playthrough, TheParserRejectsBadRecords) {
    const struct {
        const char* szText;
        const char* szError;  // empty: parses
    } aCase[] = {
        {"# only a comment\nrun\n10 click 3 4\n10 CHECK mode 1 3\nend CHECK boxes 0\n", ""},
        {"10 click 3 4\n", "line 1: a record before the first run"},
        {"run\nx click 3 4\n", "line 2: bad tick x"},
        {"run\n10 click 3\n", "line 2: click takes 2 arguments"},
        {"run\n10 hop\n", "line 2: unknown verb hop"},
        {"run\n10 CHECK colour 1\n", "line 2: unknown check colour"},
        {"run\n10 CHECK var 1 0 x\n", "line 2: not a number: x"},
        {"run\n10 keydown F99\n", "line 2: unknown key F99"},
        {"run\n10 move 1 1\n9 move 1 1\n", "line 3: tick goes back"},
        {"run\nend click 1 1\n", "line 2: only checks run at the end"},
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

}  // namespace
