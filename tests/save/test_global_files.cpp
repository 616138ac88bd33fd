// The writer of the settings file, the read flags and the global save.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include "base/config.h"
#include "display/display.h"
#include "platform/headless/headless.h"
#include "save/global_files.h"
#include "save/save_paths.h"
#include "script/script_load.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "text/read_flag_blocks.h"
#include "text/text.h"

// Checks the writing of the settings file, the read flags and the global save by setting the
// engine's globals, calling SvWriteGlobal once or more and reading the bytes back from a temporary
// game folder. The fixture places the program in bin, so the save folder lies one level up, and
// allocates the variables and read flags that the writer takes its data from. Failures are staged
// with read-only files or with the write-failure counter, and the message boxes collected in g_hl
// tell which file was reported.
class GlobalFiles : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        // The program at <game>/bin/qorim: its save folder is <game>/save.
        dir.Write("bin/qorim", std::string());
        g_hl.sProgramPath = dir.Path() + "/bin/qorim";
        VarInitAll();
        ASSERT_TRUE(TextAllocReadFlags());
        // Sets the length of the read-flag file: a 4-byte count and 1024 bytes per script, here
        // 3076 bytes.
        iScriptCount = 3;
    }
    void TearDown() override {
        TextFreeReadFlags();
        VarFreeAll();
        // The counter is a global that outlives the test; a leftover would fail writes in the next
        // one.
        g_iPlatWriteFailures = 0;
    }
    // Reads in the host's byte order; memcpy allows any alignment. Four bytes must exist from ofs
    // on.
    static int32_t Int32At(const std::vector<unsigned char>& ab, size_t ofs) {
        int32_t v;
        memcpy(&v, &ab[ofs], 4);
        return v;
    }
    TempGameDir dir;
};

// The folder is cut from the host's path as it stands, never converted.
TEST_F(GlobalFiles, ProgramFolderRule) {
    struct Case {
        const char* szProgram;
        const char* szFolder;
    };
    // The cut is at the last '/', so a program in the root gives an empty folder, which still
    // counts as success. 0x5C is the backslash's code: a cut made on Shift-JIS bytes could split
    // 表.
    const Case aCases[] = {
        {"/game/bin/qorim", "/game/bin"},
        {"/qorim", ""},
        {"/game//bin//qorim", "/game//bin/"},                    // one separator goes with the name
        {(const char*)u8"/a/表/qorim", (const char*)u8"/a/表"},  // 表 ends in 0x5C in Shift-JIS
        {(const char*)u8"/a/é¥〜/qorim", (const char*)u8"/a/é¥〜"},
        {"/a/b\\c/qorim", "/a/b\\c"},  // a backslash is a character of a host name
    };
    for (const Case& c : aCases) {
        g_hl.sProgramPath = c.szProgram;
        char sz[256];
        ASSERT_TRUE(SvGetProgramFolder(sz, sizeof(sz))) << c.szProgram;
        EXPECT_STREQ(sz, c.szFolder) << c.szProgram;
    }
    g_hl.sProgramPath = "/game/bin/qorim";
    char sz[64];
    // Backslashes of the relative part become '/' and ".." stays unresolved. The result has 9 + 20
    // = 29 characters, so with its terminator it needs exactly 30 bytes.
    ASSERT_TRUE(SvProgramRelativePath("\\..\\save\\save000.dat", sz, sizeof(sz)));
    EXPECT_STREQ(sz, "/game/bin/../save/save000.dat");
    EXPECT_FALSE(SvProgramRelativePath("\\..\\save\\save000.dat", sz, 29)) << "one byte short";
    EXPECT_TRUE(SvProgramRelativePath("\\..\\save\\save000.dat", sz, 30));
}

TEST_F(GlobalFiles, WritesAllThreeFiles) {
    SETTINGS st = MakeSettings(2);
    std::vector<unsigned char> abIn = SettingsBytes(st);
    // A varied pattern shows lost or shifted bytes that zeros would hide; the byte at 0x120, for
    // instance, becomes 0x7A.
    for (size_t i = 0x120; i < abIn.size(); i++) abIn[i] = (unsigned char)(i ^ 0x5A);
    abIn[0x0C0] = 9;
    abIn[0x010] = 1;  // full screen when read
    memcpy(&stSettings, abIn.data(), sizeof(stSettings));
    // Live values differ from what was read.
    iBgmVolumeLevel = 5;
    iSkipMode = 1;
    iScreenSetting = 1;
    bFullScreen = 0;  // the live display state, not the option
    // The first and last flag bytes that three scripts write: they land at file offsets 4 and
    // 3075, the file's last byte.
    abReadFlags[0][0] = 0x81;
    abReadFlags[2][1023] = 0x7F;
    abReadFlags[3][0] = 0xFF;  // beyond the script count: not written
    *VarInt32At(1003, 15) = 33;
    *VarInt32At(1016, 1023) = 44;
    *VarInt32At(1018, 15) = 66;
    *VarInt32At(1019, 0) = 55;

    EXPECT_EQ(SvWriteGlobal(), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty());

    std::vector<unsigned char> abSettings = dir.Read("qo-rim.dat");
    ASSERT_EQ(abSettings.size(), 1020u);
    EXPECT_EQ(Int32At(abSettings, 0x10), 0);
    EXPECT_EQ(Int32At(abSettings, 0x100), 5);
    EXPECT_EQ(Int32At(abSettings, 0x114), 1);
    EXPECT_EQ(Int32At(abSettings, 0x11C), 1);
    EXPECT_EQ(memcmp(&abSettings[0x120], &abIn[0x120], 1020 - 0x120), 0) << "uninterpreted bytes kept";
    EXPECT_EQ(abSettings[0x0C0], 9);

    std::vector<unsigned char> abFlags = dir.Read("save/ml.dat");
    ASSERT_EQ(abFlags.size(), 4u + 3 * 1024);
    EXPECT_EQ(Int32At(abFlags, 0), 3);
    EXPECT_EQ(abFlags[4], 0x81);
    EXPECT_EQ(abFlags[4 + 2 * 1024 + 1023], 0x7F);

    std::vector<unsigned char> abSave = dir.Read("save/save000.dat");
    ASSERT_EQ(abSave.size(), 4384u);
    EXPECT_EQ(Int32At(abSave, 0x0000 + 15 * 4), 33);
    // This element ends at 0x10A0 and the next one checked ends at 0x10E0, each where the
    // following block starts, so a block of the wrong length shows up here.
    EXPECT_EQ(Int32At(abSave, 0x00A0 + 1023 * 4), 44);
    EXPECT_EQ(Int32At(abSave, 0x10A0 + 15 * 4), 66);
    EXPECT_EQ(Int32At(abSave, 0x10E0), 55);
}

// The option read is the opposite of the live state in both rounds, so a writer that merely copied
// the option back would fail each time.
TEST_F(GlobalFiles, SettingsKeepTheLiveDisplayState) {
    for (int iLive : {1, 0}) {
        SETTINGS st = MakeSettings(2);
        st.iFullScreen = !iLive;
        stSettings = st;
        bFullScreen = (uint8_t)iLive;
        SvWriteGlobal();
        EXPECT_EQ(Int32At(dir.Read("qo-rim.dat"), 0x10), iLive) << "live state " << iLive;
    }
}

// The stored count is the capped one, so it matches the blocks that follow: 600 scripts give 512
// and 4 + 512 * 1024 = 524292 bytes, while none gives just the 4-byte count.
TEST_F(GlobalFiles, ReadFlagCountIsCappedAndMayBeZero) {
    for (int n : {0, 600}) {
        iScriptCount = n;
        SvWriteGlobal();
        std::vector<unsigned char> ab = dir.Read("save/ml.dat");
        int iExpect = n > 512 ? 512 : n;
        ASSERT_EQ(ab.size(), 4u + (size_t)iExpect * 1024) << n;
        EXPECT_EQ(Int32At(ab, 0), iExpect);
    }
}

// A file the player made read-only is kept: the settings file silently, the
// two save-folder files with their own messages; each failure leaves the
// other files written.
TEST_F(GlobalFiles, ReadOnlyFilesAreKept) {
    struct Case {
        const char* szFile;
        const char* szMessage;  // null: none
    };
    const Case aCases[] = {
        {"qo-rim.dat", nullptr},
        {"save/ml.dat", "[エラー1]\n\nグローバルセーブファイルに\n書き込みできませんでした。"},
        {"save/save000.dat", "[エラー2]\n\nグローバルセーブファイルに\n書き込みできませんでした。"},
    };
    const char* const aszFiles[] = {"qo-rim.dat", "save/ml.dat", "save/save000.dat"};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szFile);
        for (const char* sz : aszFiles) {
            // Makes the previous round's read-only file writable again before it is refilled.
            // Where a file does not exist yet, chmod fails and its result is ignored.
            chmod((dir.Path() + "/" + sz).c_str(), 0644);
            dir.Write(sz, std::string("old"));
        }
        ASSERT_EQ(chmod((dir.Path() + "/" + c.szFile).c_str(), 0444), 0);
        g_hl.aBoxes.clear();
        SvWriteGlobal();
        std::vector<std::string> aBoxes;
        for (const HLMSGBOX& box : g_hl.aBoxes) aBoxes.push_back(box.sText);
        EXPECT_EQ(aBoxes, c.szMessage ? std::vector<std::string>{c.szMessage} : std::vector<std::string>{});
        for (const char* sz : aszFiles) {
            const bool bKept = std::string(sz) == c.szFile;
            // Checks both directions: the read-only file still holds "old", and the other two must
            // have been replaced.
            EXPECT_EQ(dir.Read(sz) == std::vector<unsigned char>({'o', 'l', 'd'}), bKept) << sz;
            EXPECT_FALSE(dir.Exists(std::string(sz) + ".tmp")) << sz;
        }
    }
}

TEST_F(GlobalFiles, FailedWritesKeepTheOldFilesAndReport) {
    dir.Write("save/ml.dat", std::string("old flags"));
    dir.Write("qo-rim.dat", std::string("old settings"));
    // Settings, then the read flags fail; the global save still goes out.
    g_iPlatWriteFailures = 2;
    SvWriteGlobal();
    EXPECT_EQ(dir.Read("qo-rim.dat"),
              std::vector<unsigned char>({'o', 'l', 'd', ' ', 's', 'e', 't', 't', 'i', 'n', 'g', 's'}));
    std::vector<unsigned char> ab = dir.Read("save/ml.dat");
    EXPECT_EQ(std::string(ab.begin(), ab.end()), "old flags");
    ASSERT_EQ(g_hl.aBoxes.size(), 1u) << "the settings file fails silently";
    EXPECT_EQ(g_hl.aBoxes[0].sText, "[エラー1]\n\nグローバルセーブファイルに\n書き込みできませんでした。");
    EXPECT_EQ(dir.Read("save/save000.dat").size(), 4384u);
    EXPECT_FALSE(dir.Exists("save/ml.dat.tmp"));

    g_hl.aBoxes.clear();
    // One failure for each file. The settings file adds no box, so the global save's message is
    // the second, at index 1.
    g_iPlatWriteFailures = 3;
    SvWriteGlobal();
    ASSERT_EQ(g_hl.aBoxes.size(), 2u);
    EXPECT_EQ(g_hl.aBoxes[1].sText, "[エラー2]\n\nグローバルセーブファイルに\n書き込みできませんでした。");
}
