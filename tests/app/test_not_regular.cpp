// The settings file and the engine tables where a folder or a pipe stands in
// their place: each takes its own not-found road, and a pipe never blocks.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include "app/config.h"
#include "base/sys.h"
#include "platform/headless/headless.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "tools/qpf/qpf_writer.h"

class NotRegular : public ::testing::Test {
protected:
    void SetUp() override { AppResetState(); }
    void Make(const char* szPath, bool bPipe) {
        std::string s = dir.Path() + "/" + szPath;
        if (bPipe) {
            ASSERT_EQ(mkfifo(s.c_str(), 0644), 0);
        } else {
            ASSERT_EQ(mkdir(s.c_str(), 0755), 0);
        }
    }
    TempGameDir dir;
};

TEST_F(NotRegular, SettingsFileIsMissing) {
    for (bool bPipe : {false, true}) {
        SCOPED_TRACE(bPipe ? "pipe" : "folder");
        AppResetState();
        std::remove("qo-rim.dat");
        rmdir("qo-rim.dat");
        Make("qo-rim.dat", bPipe);
        EXPECT_EQ(CfgLoadSettings(), -1);
        ASSERT_EQ(g_hl.aBoxes.size(), 1u);
        EXPECT_EQ(g_hl.aBoxes[0].sText, "[エラー]\n\nファイル[qo-rim.dat]が\n存在しません。");
        EXPECT_TRUE(bQuitRequest);
    }
}

// A loose engine table that is not a file gives way to the pack's copy; with
// none, the table is missing.
TEST_F(NotRegular, LooseEngineTableGivesWayToThePack) {
    ASSERT_EQ(mkdir("qsbin", 0755), 0);
    ASSERT_EQ(mkdir("pac", 0755), 0);
    EngineConfigFields fields;
    fields.iWidth = 800;
    fields.iHeight = 600;
    std::vector<uint8_t> abPack;
    std::string sErr;
    ASSERT_TRUE(QpfBuild({{"qsbin\\qscfg.dat", EngineConfigBytes(fields), true}}, &abPack, &sErr)) << sErr;
    for (bool bPipe : {false, true}) {
        SCOPED_TRACE(bPipe ? "pipe" : "folder");
        AppResetState();
        std::remove("qsbin/qscfg.dat");
        rmdir("qsbin/qscfg.dat");
        Make("qsbin/qscfg.dat", bPipe);
        dir.Write("pac/qsbin.qpf", abPack);
        EXPECT_EQ(CfgLoadEngineConfig(), 0);
        EXPECT_TRUE(g_hl.aBoxes.empty());
        EXPECT_EQ(iScreenWidth, 800);

        AppResetState();
        std::remove("pac/qsbin.qpf");
        EXPECT_EQ(CfgLoadEngineConfig(), -1);
        ASSERT_EQ(g_hl.aBoxes.size(), 2u);
        EXPECT_EQ(g_hl.aBoxes[0].sText, "[エラー]\n\nファイル[qsbin\\qscfg.dat]が\n存在しません。");
        EXPECT_EQ(g_hl.aBoxes[1].sText, "[読込エラー]\n\nqscfg.dat ファイルが読み込めませんでした。");
    }
}
