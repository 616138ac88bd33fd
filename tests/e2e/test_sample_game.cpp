// The sample game, played whole on the headless backend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "base/frame_clock.h"
#include "base/sys.h"
#include "platform/headless/headless.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"
#include "tools/qsasm/qsasm.h"
#include "sample/make/sample_pictures.h"

class SampleGame : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        std::string sErr;
        ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    }
    TempGameDir dir;
};

struct Snapshot {
    int32_t aiInt[10];
    double dFloat;
    int64_t llInt64;
    int32_t aiArray[4];
};

// What script 4 (the variable commands and the thread table) leaves.
struct VarCmdSnapshot {
    int32_t iInt32;
    int64_t llInt64;
    double dFloat;
    int32_t aiArray[6];
    double adMath[16];
    int32_t iMathRandom, iMathNan;
    int32_t aiRand[4];
    int32_t iThreadCode;
    int aiActive[4], aiStartScript[4], aiStartPc[4];
    int64_t aiKey[4];
};

static void TakeVarCmdSnapshot(VarCmdSnapshot* p) {
    p->iInt32 = *VarInt32At(1401, 0);
    p->llInt64 = *VarInt64At(1402, 0);
    p->dFloat = *VarFloatAt(1403, 0);
    for (int k = 0; k < 6; k++) p->aiArray[k] = *VarInt32At(1404, k);
    for (int k = 0; k < 16; k++) p->adMath[k] = *VarFloatAt(1405, k);
    p->iMathRandom = *VarInt32At(1406, 0);
    p->iMathNan = *VarInt32At(1407, 0);
    for (int k = 0; k < 4; k++) p->aiRand[k] = *VarInt32At(1408, k);
    p->iThreadCode = *VarInt32At(1409, 0);
    for (int s = 0; s < 4; s++) {
        p->aiActive[s] = aiThreadActive[s];
        p->aiStartScript[s] = aiThreadStartScript[s];
        p->aiStartPc[s] = aiThreadStartPc[s];
        p->aiKey[s] = aiThreadKey[s];
    }
}

static void ExpectVarCmdResults(const VarCmdSnapshot& snap) {
    EXPECT_EQ(snap.iInt32, 2147483);
    EXPECT_EQ(snap.llInt64, 4611686018427387903);
    EXPECT_EQ(snap.dFloat, (double)(((0.1f + 0.2f) * 10.0f - 1.0f) / 4.0f));
    const int32_t aiArray[6] = {7, 1, 1, 1, 1, 42};
    for (int k = 0; k < 6; k++) EXPECT_EQ(snap.aiArray[k], aiArray[k]) << k;
    const double adMath[16] = {
        (float)std::sin(0.5),
        (float)std::cos(0.5),
        (float)std::tan(0.5),
        (float)std::asin(0.5),
        (float)std::acos(0.5),
        (float)std::sinh(0.5),
        (float)std::cosh(0.5),
        (float)std::tanh(0.5),
        (float)std::atan(0.5),
        2.3561945f,
        1.41421354f,
        2.5,
        2.71828175f,
        (float)std::log(10.0),
        3.0,
        1.41421354f,
    };
    for (int k = 0; k < 16; k++) EXPECT_EQ(snap.adMath[k], adMath[k]) << k;
    EXPECT_GE(snap.iMathRandom, 1);
    EXPECT_LE(snap.iMathRandom, 100);
    EXPECT_EQ(snap.iMathNan, INT32_MIN);
    EXPECT_GE(snap.aiRand[0], 1);
    EXPECT_LE(snap.aiRand[0], 6);
    EXPECT_GE(snap.aiRand[1], 5);
    EXPECT_LE(snap.aiRand[1], 7);
    EXPECT_EQ(snap.aiRand[2], 10);
    EXPECT_LE(snap.aiRand[3], INT32_MIN + 32767);
    // worker_c took worker_a's slot 1; worker_b keeps slot 2; none ran.
    EXPECT_EQ(snap.iThreadCode, 0);
    EXPECT_EQ(snap.aiActive[0], 0);
    for (int s = 1; s <= 2; s++) {
        EXPECT_EQ(snap.aiActive[s], 1) << s;
        EXPECT_EQ(snap.aiStartScript[s], 4) << s;
        EXPECT_EQ(snap.aiKey[s], 4 * 10000000000 + snap.aiStartPc[s]) << s;
    }
    EXPECT_GT(snap.aiStartPc[1], snap.aiStartPc[2]);
    EXPECT_EQ(snap.aiActive[3], 0);
}

TEST_F(SampleGame, PlaysToItsEndAndWritesTheGlobalFiles) {
    Snapshot snap{};
    VarCmdSnapshot varcmd{};
    int iIdle = 0;
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) {
        iIdle = i;
        st.Step(i);
        if (iTickMode != 2 || !st.Running()) return;
        for (int k = 0; k < 8; k++) snap.aiInt[k] = *VarInt32At(1100 + k, 0);
        snap.dFloat = *VarFloatAt(1107, 0);
        snap.llInt64 = *VarInt64At(1108, 0);
        for (int k = 0; k < 4; k++) snap.aiArray[k] = *VarInt32At(1109, k);
        TakeVarCmdSnapshot(&varcmd);
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty()) << g_hl.aBoxes[0].sText;
    ASSERT_TRUE(st.Running());
    const uint32_t dwStart = st.dwStoryStart;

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
    ExpectVarCmdResults(varcmd);

    // The sound scene's eight waits of 3,000 ms in all (each ends on a
    // frame tick), the slideshow's 394 frames, the effects scene's 307, the
    // message window (four messages, each clicked on once typed whole), the
    // movie scene's 61 at 60 a second, its full-window movie (2 s to the
    // click at its end, the stop's 500 ms and a frame), the shift screen up
    // to the right click on its third frame and gone on the next, the
    // fantasy-scene menu (32 frames to black over the story, its build, 32
    // frames in, the right click, 32 frames out) and its way back to the
    // story, a wait of 500 ms, the ending picture (32 frames in, the click
    // once its caption has stood a second and a half, 16 frames out) and the
    // title up to its exit and yes.
    EXPECT_NEAR((double)(g_hl.dwNow - dwStart), 31668.0, 100.0);
    EXPECT_GT(iIdle, 300);

    // The title's exit wrote the three global files.
    EXPECT_EQ(dir.Read("qo-rim.dat").size(), 1020u);
    std::vector<unsigned char> abFlags = dir.Read("save/ml.dat");
    ASSERT_GE(abFlags.size(), 4u);
    int32_t n;
    memcpy(&n, abFlags.data(), 4);
    EXPECT_EQ(abFlags.size(), 4u + (size_t)n * 1024);
    // Script 7's four messages, numbers 1 to 4, are marked read.
    ASSERT_GT(n, 7);
    EXPECT_EQ(abFlags[4 + 7 * 1024], 0x1E);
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

// A picture pack cut short: the first picture the game reset loads (the
// option screen's controls) reports it and asks to quit, and the program
// closes with that one box, writing nothing: the other 74 controls are not
// tried one by one.
TEST_F(SampleGame, ABrokenPicturePackStopsWithOneMessage) {
    std::vector<unsigned char> abPack = dir.Read("pac/cg.qpf");
    ASSERT_GT(abPack.size(), 4096u);
    abPack.resize(abPack.size() / 2);
    dir.Write("pac/cg.qpf", abPack);
    const std::vector<unsigned char> abSettings = dir.Read("qo-rim.dat");
    g_hl.fnIdle = [](int i) {
        if (i == 300) HlPost(PMSG_CLOSE);  // not reached
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_NE(g_hl.aBoxes[0].sText.find("破損"), std::string::npos) << g_hl.aBoxes[0].sText;
    EXPECT_EQ(dir.Read("qo-rim.dat"), abSettings);
    EXPECT_FALSE(dir.Exists("save/ml.dat"));
    EXPECT_FALSE(dir.Exists("save/save000.dat"));
}
