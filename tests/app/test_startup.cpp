// The start-up step: the scenario's tables, the read flags, the global save.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "app/config.h"
#include "app/startup.h"
#include "base/frame_clock.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "save/global_files.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "text/read_flag_blocks.h"
#include "text/text.h"

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
        dir.Write("bin/qorim", std::string());
        g_hl.sProgramPath = dir.Path() + "/bin/qorim";
        EngineConfigFields cfg;
        std::string sErr;
        ASSERT_TRUE(WriteScenario({{1, "loop:\n WAIT FRAMES=1\n GO loop\n"}, {2, "END\n"}}, &sErr, &cfg)) << sErr;
    }
    void TearDown() override {
        TextFreeReadFlags();
        VarFreeAll();
        ScriptFreeCache();
        LayerFreeAll();
    }
    int Start() {
        CfgLoadSettings();
        CfgLoadEngineConfig();
        SysInitEngine();
        SysResetGame();
        return SysStartup();
    }
    static std::vector<unsigned char> ReadFlagFile(int n, int iBlocks) {
        std::vector<unsigned char> ab(4 + (size_t)iBlocks * 1024);
        memcpy(ab.data(), &n, 4);
        for (int i = 0; i < iBlocks; i++) ab[4 + (size_t)i * 1024] = (unsigned char)(i + 1);
        return ab;
    }
    // Runs the program afresh on a scenario whose first script ENDs, with
    // the script table's count and the read-flag file given.
    void RunToEndWith(int32_t iTableCount, const std::vector<unsigned char>& abReadFlags) {
        TearDown();
        AppResetState();
        std::string sErr;
        ASSERT_TRUE(WriteScenario({{1, "END\n"}}, &sErr)) << sErr;
        dir.Write("qsbin/qst.dat", ScriptTable(iTableCount));
        g_hl.sProgramPath = dir.Path() + "/bin/qorim";
        dir.Write("save/ml.dat", abReadFlags);
        EXPECT_EQ(RunWinMain("qs"), 0);
    }
    // The script table: the given count, start script 1, version 119.
    static std::vector<unsigned char> ScriptTable(int32_t iCount) {
        int32_t ai[4] = {iCount, 1, 0, 119};
        std::vector<unsigned char> ab(16);
        memcpy(ab.data(), ai, 16);
        return ab;
    }
    TempGameDir dir;
};

TEST_F(Startup, ReadsEverythingAndAttachesTheFirstScript) {
    ASSERT_EQ(Start(), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty());
    EXPECT_EQ(iTickMode, 2);
    EXPECT_EQ(aiScriptNo[0], 1);
    EXPECT_EQ(aiPc[0], 0);
    EXPECT_GT(aiCodeSize[0], 0);
    EXPECT_EQ(iMsgNo, 1);
    // Compared with the settings globals and not with numbers, so other values in the settings
    // file do not break the test.
    EXPECT_EQ(*VarInt32Cell(1007), iGlyphQuality);
    EXPECT_EQ(*VarInt32Cell(1008), iBgmVolumeLevel);
    for (int i = 0; i < READFLAG_BLOCKS; i++) ASSERT_EQ(abReadFlags[i][0], 0) << "all unread without ml.dat";
    EXPECT_TRUE(dir.Exists("save")) << "the save folder beside the program's is made";
}

TEST_F(Startup, ReadFlagBlocksAreBoundedByCountAndData) {
    struct Case {
        int n, iBlocks, iExpectLoaded;
    };
    // The smallest of the count, the blocks present and 512 wins: a count of 5 over 2 blocks loads
    // 2, and a negative count loads none.
    for (Case c : {Case{3, 3, 3}, Case{600, 600, 512}, Case{5, 2, 2}, Case{-1, 1, 0}}) {
        TearDown();
        AppResetState();
        g_hl.sProgramPath = dir.Path() + "/bin/qorim";
        dir.Write("save/ml.dat", ReadFlagFile(c.n, c.iBlocks));
        ASSERT_EQ(Start(), 0) << c.n;
        for (int i = 0; i < READFLAG_BLOCKS; i++) {
            // Blocks past the loaded ones must be 0, which also shows that nothing lingers from
            // the round before: the third round follows one that filled 512 blocks.
            unsigned char bExpect = i < c.iExpectLoaded ? (unsigned char)(i + 1) : 0;
            ASSERT_EQ(abReadFlags[i][0], bExpect) << "count " << c.n << " block " << i;
        }
    }
}

// The read-flag file written on the way out (here by the first script's END)
// keeps every block it gave at start-up, whatever the table counts.
TEST_F(Startup, ReadFlagFileNeverLosesBlocksToTheTable) {
    for (int iTableCount : {0, 1, 3, 20}) {
        SCOPED_TRACE(iTableCount);
        RunToEndWith(iTableCount, ReadFlagFile(16, 16));
        EXPECT_TRUE(g_hl.aBoxes.empty());
        std::vector<unsigned char> ab = dir.Read("save/ml.dat");
        int iExpect = iTableCount > 16 ? iTableCount : 16;
        ASSERT_EQ(ab.size(), 4u + (size_t)iExpect * 1024);
        int32_t n;
        memcpy(&n, ab.data(), 4);
        EXPECT_EQ(n, iExpect);
        for (int i = 0; i < 16; i++) EXPECT_EQ(ab[4 + (size_t)i * 1024], i + 1) << "block " << i;
    }
}

// A table counting more scripts than there are read-flag blocks, or fewer
// than none, is one the game cannot read: the start-up stops with the
// table's read error and the last run's read flags stay as they were.
TEST_F(Startup, ScriptCountOutsideTheReadFlagBlocksStops) {
    for (int iTableCount : {-1, 513, 600, INT32_MIN}) {
        SCOPED_TRACE(iTableCount);
        const std::vector<unsigned char> abFlags = ReadFlagFile(16, 16);
        RunToEndWith(iTableCount, abFlags);
        ASSERT_FALSE(g_hl.aBoxes.empty());
        EXPECT_EQ(g_hl.aBoxes.back().sText, "[読込エラー]\n\nqsbin\\qst.dat ファイルが\n読み込めませんでした。");
        EXPECT_EQ(dir.Read("save/ml.dat"), abFlags);
    }
    TearDown();
    AppResetState();
    dir.Write("qsbin/qst.dat", ScriptTable(512));
    g_hl.sProgramPath = dir.Path() + "/bin/qorim";
    EXPECT_EQ(Start(), 0) << "512 blocks are all the game has: a warning only";
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, "総qstファイル数が 512個 を超えました。\n\nバッファサイズを増やしてください。");
}

// What killed writes left beside the files the game writes goes at start-up:
// regular files and links of exactly those names, a link without what it
// points to. Everything else stays, a pipe without blocking.
TEST_F(Startup, LeftoversOfKilledWritesGo) {
    mkdir("save", 0755);
    const char* const aszGone[] = {"save/001.dat.tmp", "save/100.dat.tmp", "save/ml.dat.tmp", "save/save000.dat.tmp",
                                   "qo-rim.dat.tmp"};
    for (const char* sz : aszGone) dir.Write(sz, std::string("half a file"));
    ASSERT_EQ(chmod("save/100.dat.tmp", 0444), 0);
    dir.Write("keep.txt", std::string("not ours"));
    dir.Write("save/004.dat", std::string("a slot"));
    ASSERT_EQ(symlink("../keep.txt", "save/050.dat.tmp"), 0);
    ASSERT_EQ(symlink("004.dat", "save/004.dat.tmp"), 0);
    ASSERT_EQ(mkdir("save/002.dat.tmp", 0755), 0);
    ASSERT_EQ(mkfifo("save/003.dat.tmp", 0644), 0);
    const char* const aszKept[] = {"save/101.dat.tmp", "save/000.dat.tmp",     "save/1.dat.tmp",
                                   "save/001.dat.TMP", "save/001.dat.tmp.tmp", "save/other.tmp",
                                   "save/ml.tmp",      "ml.dat.tmp",           "save/qo-rim.dat.tmp"};
    for (const char* sz : aszKept) dir.Write(sz, std::string("not ours"));

    ASSERT_EQ(Start(), 0);
    struct stat st;
    for (const char* sz : aszGone) EXPECT_NE(lstat(sz, &st), 0) << sz;
    EXPECT_NE(lstat("save/050.dat.tmp", &st), 0);
    EXPECT_NE(lstat("save/004.dat.tmp", &st), 0);
    EXPECT_EQ(dir.Read("keep.txt"), std::vector<unsigned char>({'n', 'o', 't', ' ', 'o', 'u', 'r', 's'}));
    EXPECT_TRUE(dir.Exists("save/004.dat")) << "a link's target stays";
    ASSERT_EQ(lstat("save/002.dat.tmp", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    ASSERT_EQ(lstat("save/003.dat.tmp", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    for (const char* sz : aszKept) EXPECT_TRUE(dir.Exists(sz)) << sz;
}

TEST_F(Startup, GlobalSaveComesFromBesideTheProgram) {
    // The program lies in another folder: the global save is read from its
    // save folder, the read flags from the current directory's.
    dir.Write("other/bin/qorim", std::string());
    g_hl.sProgramPath = dir.Path() + "/other/bin/qorim";
    // The layout ends at 4384 bytes: 1019 starts at 0x10E0 (4320) and has 16 elements of 4 bytes.
    // Setting the lowest byte of an element gives its value, as the numbers are little-endian.
    std::vector<unsigned char> ab(4384, 0);
    ab[0] = 7;             // 1003 element 0
    ab[0x40] = 8;          // 1010 element 0
    ab[0xA0 + 4092] = 9;   // 1016 element 1023
    ab[0x10A0 + 60] = 11;  // 1018 element 15
    ab[0x10E0 + 60] = 10;  // 1019 element 15
    dir.Write("other/save/save000.dat", ab);
    // The decoy in the current directory would give 0x55555555 in every element, so a read from
    // there cannot pass.
    dir.Write("save/save000.dat", std::vector<unsigned char>(4384, 0x55));
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(*VarInt32At(1003, 0), 7);
    EXPECT_EQ(*VarInt32At(1010, 0), 8);
    EXPECT_EQ(*VarInt32At(1016, 1023), 9);
    EXPECT_EQ(*VarInt32At(1018, 15), 11);
    EXPECT_EQ(*VarInt32At(1019, 15), 10);
}

TEST_F(Startup, ShortGlobalSaveFillsWhatItHas) {
    std::vector<unsigned char> ab(70, 3);  // 1003 whole, 1010 only 6 bytes
    dir.Write("save/save000.dat", ab);
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(*VarInt32At(1003, 15), 0x03030303);
    EXPECT_EQ(*VarInt32At(1010, 0), 0x03030303);
    // 1003 takes 64 of the 70 bytes and element 0 of 1010 takes 4; the last 2 fill the low half of
    // element 1, and its high half stays 0.
    EXPECT_EQ(*VarInt32At(1010, 1), 0x0303) << "the rest stays as declared";
}

TEST_F(Startup, LongGlobalSaveReadsItsOwnPlace) {
    std::vector<unsigned char> ab(5000, 0);
    ab[0x10E0 + 60] = 6;  // 1019 element 15, the last field's last element
    ab[4384] = 0x77;      // beyond the layout: never read
    dir.Write("save/save000.dat", ab);
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(*VarInt32At(1019, 15), 6);
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

// Folder names that Shift-JIS cannot hold (é) or holds as something else
// (¥ as the backslash byte, 〜 as the full-width tilde): the global files are
// read from and written to the save folder beside the program all the same.
TEST_F(Startup, ProgramFolderNamesOutsideShiftJis) {
    // The casts are needed where u8 literals are of type char8_t, as in C++20.
    const char* const aszFolders[] = {(const char*)u8"gé", (const char*)u8"g¥h", (const char*)u8"g〜"};
    for (const char* szFolder : aszFolders) {
        SCOPED_TRACE(szFolder);
        TearDown();
        AppResetState();
        std::string sGame = std::string(szFolder) + "/";
        dir.Write(sGame + "bin/qorim", std::string());
        g_hl.sProgramPath = dir.Path() + "/" + sGame + "bin/qorim";
        std::vector<unsigned char> ab(4384, 0);
        ab[0x10A0] = 5;  // 1018 element 0
        dir.Write(sGame + "save/save000.dat", ab);
        ASSERT_EQ(Start(), 0);
        EXPECT_EQ(*VarInt32At(1018, 0), 5);
        *VarInt32At(1003, 1) = 9;
        // Writes both files beside the program. The value changed above lands at byte 4, the
        // second element of 1003, and the 5 that was read has to come back at its old place.
        SvWriteGlobal();
        EXPECT_TRUE(g_hl.aBoxes.empty());
        EXPECT_TRUE(dir.Exists(sGame + "save/ml.dat"));
        std::vector<unsigned char> abOut = dir.Read(sGame + "save/save000.dat");
        ASSERT_EQ(abOut.size(), 4384u);
        EXPECT_EQ(abOut[4], 9);
        EXPECT_EQ(abOut[0x10A0], 5);
    }
}

// A global save that is there but cannot be read stops the start-up with the
// unreadable file's message, so that the way out (here the first script's
// END) never writes the declared zeros over it. A pipe must not hang.
TEST_F(Startup, UnreadableGlobalSaveStopsWithoutWritingOverIt) {
    struct Case {
        const char* szName;
        void (*pfnMake)(const std::string& sPath);
    };
    const Case aCases[] = {
        {"folder", [](const std::string& s) { ASSERT_EQ(mkdir(s.c_str(), 0755), 0); }},
        {"pipe", [](const std::string& s) { ASSERT_EQ(mkfifo(s.c_str(), 0644), 0); }},
        {"no permission",
         [](const std::string& s) {
             std::FILE* f = std::fopen(s.c_str(), "wb");
             ASSERT_NE(f, nullptr);
             std::fputs("flags", f);
             std::fclose(f);
             ASSERT_EQ(chmod(s.c_str(), 0), 0);
         }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        if (std::string(c.szName) == "no permission" && geteuid() == 0) continue;  // root reads it anyway
        TearDown();
        AppResetState();
        std::string sErr;
        ASSERT_TRUE(WriteScenario({{1, "END\n"}}, &sErr)) << sErr;
        g_hl.sProgramPath = dir.Path() + "/bin/qorim";
        std::remove("save/ml.dat");
        std::remove("save/save000.dat");
        rmdir("save/save000.dat");
        mkdir("save", 0755);
        c.pfnMake(dir.Path() + "/save/save000.dat");
        struct stat stBefore;
        ASSERT_EQ(stat("save/save000.dat", &stBefore), 0);

        EXPECT_EQ(RunWinMain("qs"), 0);
        ASSERT_FALSE(g_hl.aBoxes.empty());
        EXPECT_EQ(g_hl.aBoxes.back().sText,
                  "[内部エラー]\n\nファイル[save\\save000.dat]を\nオープンできませんでした。");
        struct stat stAfter;
        ASSERT_EQ(stat("save/save000.dat", &stAfter), 0);
        EXPECT_EQ(stAfter.st_ino, stBefore.st_ino) << "written over";
        EXPECT_EQ(stAfter.st_mode, stBefore.st_mode);
        EXPECT_FALSE(dir.Exists("save/ml.dat"));
        chmod("save/save000.dat", 0644);
    }
}

// The read-flag file is looked up as a game file: a folder or a pipe in its
// place is no file, and the game starts with every message unread.
TEST_F(Startup, ReadFlagPlaceHoldingNoFileIsMissing) {
    for (bool bPipe : {false, true}) {
        SCOPED_TRACE(bPipe ? "pipe" : "folder");
        TearDown();
        AppResetState();
        g_hl.sProgramPath = dir.Path() + "/bin/qorim";
        std::remove("save/ml.dat");
        rmdir("save/ml.dat");
        mkdir("save", 0755);
        // Nobody opens the other end of the pipe, so a plain blocking open for reading would wait
        // for ever: the fault would show as a hang.
        ASSERT_EQ(bPipe ? mkfifo("save/ml.dat", 0644) : mkdir("save/ml.dat", 0755), 0);
        ASSERT_EQ(Start(), 0);
        EXPECT_TRUE(g_hl.aBoxes.empty());
        for (int i = 0; i < READFLAG_BLOCKS; i++) ASSERT_EQ(abReadFlags[i][0], 0) << i;
    }
}

// One way to break the start-up. Just the last box is compared, so a case may put up others before
// it.
struct StartupFailure {
    const char* szName;
    const char* szRemove;  // the loose file taken away
    const char* szLastMessage;
    int iResult;
};

TEST_F(Startup, FailuresStopWithTheirMessages) {
    const StartupFailure aCases[] = {
        {"names", "qsbin/qscom.dat", "[エラー]\n\nファイル[qsbin\\qscom.dat]が\n存在しません。", 1},
        {"table", "qsbin/qst.dat", "[エラー]\n\nファイル[qsbin\\qst.dat]が\n存在しません。", 1},
        {"declarations", "qsbin/qsh.dat", "[読込エラー]\n\nqsh.dat ファイルが読み込めませんでした。", 1},
        {"first script", "qsbin/qst00001.dat", "[読込エラー]\n\nqsbin\\qst00001.dat ファイルが\n読み込めませんでした。",
         1},
    };
    for (const StartupFailure& c : aCases) {
        SetUp();
        std::remove(c.szRemove);
        EXPECT_EQ(Start(), c.iResult) << c.szName;
        EXPECT_TRUE(bQuitRequest) << c.szName;
        ASSERT_FALSE(g_hl.aBoxes.empty()) << c.szName;
        EXPECT_EQ(g_hl.aBoxes.back().sText, c.szLastMessage) << c.szName;
        EXPECT_EQ(iTickMode, 1) << c.szName;
        TearDown();
    }
}

TEST_F(Startup, WrongScriptVersionStops) {
    std::vector<unsigned char> ab = dir.Read("qsbin/qst.dat");
    // The version is the last field, bytes 12 to 15, so the size is checked before the copy into
    // it.
    ASSERT_EQ(ab.size(), 16u);
    int32_t iVersion = 118;
    memcpy(&ab[12], &iVersion, 4);
    dir.Write("qsbin/qst.dat", ab);
    EXPECT_EQ(Start(), 1);
    EXPECT_EQ(g_hl.aBoxes.back().sText, "スクリプトのバージョンが違います。");
}

TEST_F(Startup, FailedStartupClosesInTheSameTickWithoutWriting) {
    std::remove("qsbin/qsh.dat");
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(bClosing);
    EXPECT_FALSE(dir.Exists("save/ml.dat"));
    for (const HLMSGBOX& b : g_hl.aBoxes) EXPECT_NE(b.sCaption, "QO-RIM") << "no close question";
}
