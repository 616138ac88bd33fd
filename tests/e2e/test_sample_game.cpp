// The sample game, played whole on the headless backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/config.h"
#include "app/frame_tick.h"
#include "app/sys.h"
#include "platform/headless/headless.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "tools/lib/qsasm.h"
#include "tools/lib/sample_pictures.h"

class SampleGame : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        const char* szSource = getenv("QO_SOURCE_DIR");
        ASSERT_NE(szSource, nullptr);
        QSGAMESRC src;
        std::string sErr;
        ASSERT_TRUE(QsLoadScenarioDir(std::string(szSource) + "/sample/scenario", &src, &sErr)) << sErr;
        src.stConfig.sTitle = "Sample";
        QSFILES files;
        ASSERT_TRUE(QsAssembleGame(src, &files, &sErr)) << sErr;
        ASSERT_TRUE(QsWriteLooseFiles(files, ".", &sErr)) << sErr;
        std::vector<uint8_t> abPictures;
        ASSERT_TRUE(SampleBuildPicturePack(&abPictures, &sErr)) << sErr;
        dir.Write("pac/cg.qpf", abPictures);
        dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
        dir.Write("bin/qorim", std::string());
        g_hl.sProgramPath = dir.Path() + "/bin/qorim";
    }
    TempGameDir dir;
};

struct Snapshot {
    int32_t aiInt[10];
    double dFloat;
    int64_t llInt64;
    int32_t aiArray[4];
};

TEST_F(SampleGame, PlaysToItsEndAndWritesTheGlobalFiles) {
    Snapshot snap{};
    int iIdle = 0;
    g_hl.fnIdle = [&](int i) {
        iIdle = i;
        if (iTickMode != 2) return;
        for (int k = 0; k < 8; k++) snap.aiInt[k] = *VarInt32At(1100 + k, 0);
        snap.dFloat = *VarFloatAt(1107, 0);
        snap.llInt64 = *VarInt64At(1108, 0);
        for (int k = 0; k < 4; k++) snap.aiArray[k] = *VarInt32At(1109, k);
    };
    uint32_t dwStart = g_hl.dwNow;
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty()) << g_hl.aBoxes[0].sText;

    EXPECT_EQ(snap.aiInt[0], 42);
    EXPECT_EQ(snap.aiInt[1], 7);
    EXPECT_EQ(snap.aiInt[2], 1);
    EXPECT_EQ(snap.aiInt[3], 2);
    EXPECT_EQ(snap.aiInt[4], 49);
    EXPECT_EQ(snap.aiInt[5], 5);
    EXPECT_EQ(snap.aiInt[6], 1);
    EXPECT_EQ(snap.dFloat, 1.5);
    EXPECT_EQ(snap.llInt64, (int64_t)1 << 40);
    for (int k = 0; k < 4; k++) EXPECT_EQ(snap.aiArray[k], 98) << k;

    // The slideshow's 394 frames at 60 a second and a wait of 500 ms.
    EXPECT_NEAR((double)(g_hl.dwNow - dwStart), 7070.0, 100.0);
    EXPECT_GT(iIdle, 300);

    // END wrote the three global files.
    EXPECT_EQ(dir.Read("qo-rim.dat").size(), 1020u);
    std::vector<unsigned char> abFlags = dir.Read("save/ml.dat");
    ASSERT_GE(abFlags.size(), 4u);
    int32_t n;
    memcpy(&n, abFlags.data(), 4);
    EXPECT_EQ(abFlags.size(), 4u + (size_t)n * 1024);
    EXPECT_EQ(dir.Read("save/save000.dat").size(), 4384u);
}

TEST_F(SampleGame, YesBeforeTheStartupStepWritesNothing) {
    // The close request comes before the first tick.
    g_hl.fnIdle = [](int i) {
        if (i == 0) HlPost(PMSG_CLOSE);
    };
    std::vector<unsigned char> abBefore = dir.Read("qo-rim.dat");
    EXPECT_EQ(RunWinMain("qs"), 0);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, "終了します。よろしいですか？");
    EXPECT_EQ(iTickMode, 1);
    EXPECT_EQ(dir.Read("qo-rim.dat"), abBefore);
    EXPECT_FALSE(dir.Exists("save/ml.dat"));
    EXPECT_FALSE(dir.Exists("save/save000.dat"));
}

TEST_F(SampleGame, YesAfterTheStartupStepWritesTheGlobalFiles) {
    g_hl.fnIdle = [](int i) {
        if (i == 10) HlPost(PMSG_CLOSE);
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iTickMode, 2);
    EXPECT_TRUE(dir.Exists("save/ml.dat"));
    EXPECT_TRUE(dir.Exists("save/save000.dat"));
}
