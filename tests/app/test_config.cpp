// The settings file and the engine configuration.
#include <gtest/gtest.h>

#include <cstring>

#include "app/config.h"
#include "base/sys.h"
#include "platform/headless/headless.h"
#include "support/app_state.h"
#include "support/game_dir.h"

// Checks the loaders of the settings and the engine configuration through the files they read and
// the globals they set. A test writes qo-rim.dat or qsbin/qscfg.dat into the temporary game
// folder, calls CfgLoadSettings or CfgLoadEngineConfig, and compares the return value, the globals
// and the message boxes recorded in g_hl. The globals outlive a test, so SetUp resets them; a loop
// that counts boxes or expects defaults has to reset again for each case.
class Config : public ::testing::Test {
protected:
    void SetUp() override { AppResetState(); }
    TempGameDir dir;
};

// Options are raised to 1 and cut to 5, 5, 5, 3, 2, 2, 2 and 2. The third one also sets the
// character delay, and the rows fit 75 - 15 * level: 1 gives 60, 2 gives 45, 4 gives 15 and 5
// gives 0.
TEST_F(Config, SettingsClampsEveryOption) {
    struct Case {
        int32_t aiIn[8];
        int aiOut[8];
        int iDelay;
    };
    const Case aCases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, 60},
        {{9, 9, 9, 9, 9, 9, 9, 9}, {5, 5, 5, 3, 2, 2, 2, 2}, 0},
        {{-5, 3, 2, 2, 1, 2, 1, 2}, {1, 3, 2, 2, 1, 2, 1, 2}, 45},
        {{5, 1, 4, 3, 2, 1, 2, 1}, {5, 1, 4, 3, 2, 1, 2, 1}, 15},
    };
    for (const Case& c : aCases) {
        SETTINGS st;
        memset(&st, 0, sizeof(st));
        memcpy(st.aiOption, c.aiIn, sizeof(st.aiOption));
        dir.Write("qo-rim.dat", SettingsBytes(st));
        ASSERT_EQ(CfgLoadSettings(), 0);
        int aiGot[8] = {iBgmVolumeLevel, iSlider2Level,  iMessageSpeedLevel, iGlyphQuality,
                        iFontKind,       iScreenSetting, iRightClickAction,  iSkipMode};
        for (int i = 0; i < 8; i++) EXPECT_EQ(aiGot[i], c.aiOut[i]) << "option " << i;
        EXPECT_EQ(iCharDelay, c.iDelay);
    }
}

TEST_F(Config, SettingsFontFollowsTheFontOption) {
    SETTINGS st = MakeSettings(1);
    st.aiOption[4] = 2;
    dir.Write("qo-rim.dat", SettingsBytes(st));
    ASSERT_EQ(CfgLoadSettings(), 0);
    ASSERT_NE(plfTextFont, nullptr);
    EXPECT_EQ(plfTextFont->iHeight, 24);
    EXPECT_EQ(plfTextFont->bCharSet, 128);
    EXPECT_EQ(plfTextFont->iWeight, 700);
    EXPECT_STREQ(plfTextFont->szFaceName, "標準明朝");
    // Loaded again without a reset, so this load has to replace the weight and name that the first
    // one set.
    st.aiOption[4] = 1;
    dir.Write("qo-rim.dat", SettingsBytes(st));
    ASSERT_EQ(CfgLoadSettings(), 0);
    EXPECT_EQ(plfTextFont->iWeight, 400);
    EXPECT_STREQ(plfTextFont->szFaceName, "標準ゴシック");
}

// The options start at 0x100 with 4 bytes each, so the cut at 0x108 keeps the first two. The
// missing third reads as 0: stSettings keeps that 0, while the live level is raised to 1 and gives
// the delay of 60.
TEST_F(Config, SettingsShortFileLeavesTheRestZero) {
    SETTINGS st = MakeSettings(4);
    std::vector<unsigned char> ab = SettingsBytes(st);
    ab.resize(0x108);  // up to the message speed field
    dir.Write("qo-rim.dat", ab);
    ASSERT_EQ(CfgLoadSettings(), 0);
    EXPECT_EQ(iBgmVolumeLevel, 4);
    EXPECT_EQ(iMessageSpeedLevel, 1);
    EXPECT_EQ(iCharDelay, 60);
    EXPECT_EQ(stSettings.aiOption[2], 0);
}

TEST_F(Config, SettingsKeepsUninterpretedBytesAndReadsOnly1020) {
    SETTINGS st = MakeSettings(2);
    std::vector<unsigned char> ab = SettingsBytes(st);
    // The eight options end at 0x120. The changing pattern behind them shows a byte that has
    // moved, where a constant fill would not.
    for (size_t i = 0x120; i < ab.size(); i++) ab[i] = (unsigned char)(i * 7);
    ab[0] = 0xAB;
    ab[0x0C0] = 0x42;
    ab.push_back(0xEE);  // byte 1020: not read
    dir.Write("qo-rim.dat", ab);
    ASSERT_EQ(CfgLoadSettings(), 0);
    EXPECT_EQ(memcmp(&stSettings, ab.data(), sizeof(SETTINGS)), 0);
    EXPECT_EQ(stSettings.iSetupValue, 0x42);
}

TEST_F(Config, SettingsMissingReportsAndFails) {
    EXPECT_EQ(CfgLoadSettings(), -1);
    EXPECT_TRUE(bQuitRequest);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, "[エラー]\n\nファイル[qo-rim.dat]が\n存在しません。");
    EXPECT_EQ(g_hl.aBoxes[0].sCaption, "QO-RIM Info");
    // The load gives up before it applies anything: there is no font, and the message speed is
    // still 0, below the 1 that clamping would give.
    EXPECT_EQ(plfTextFont, nullptr);
    EXPECT_EQ(iMessageSpeedLevel, 0);
}

// One engine configuration and the state expected after loading it. Without a message the quit
// request must stay off, with one it must be on.
struct ConfigCase {
    const char* szName;
    EngineConfigFields fields;
    int iResult;
    const char* szMessage;  // null: no message
    int iWidth, iHeight;
    const char* szTitle;
};

TEST_F(Config, EngineConfigChecks) {
    // Both sides of the title limit. s128 has to outlive aCases, as its row keeps the c_str()
    // pointer for the comparison.
    const std::string s128(128, 'T');
    const std::string s129(129, 'T');
    // The size and title expected after a failure show how far the load got: a bad DirectX value
    // or size leaves 640 x 480 and the blank title, a bad title keeps the new size, and a bad mode
    // keeps both. Width and height are accepted from 64 to 2048.
    const ConfigCase aCases[] = {
        {"valid", {700, 800, 600, 0, "Game"}, 0, nullptr, 800, 600, "Game"},
        {"edge sizes", {801, 2048, 64, 0, "x"}, 0, nullptr, 2048, 64, "x"},
        {"min sizes", {0, 64, 2048, 0, "x"}, 0, nullptr, 64, 2048, "x"},
        {"title of 128", {0, 640, 480, 0, s128}, 0, nullptr, 640, 480, s128.c_str()},
        {"bad directx", {900, 800, 600, 0, "Game"}, 1, "内部エラー\n\nDirectX設定値が不正です。", 640, 480, " "},
        {"width 2049", {0, 2049, 600, 0, "Game"}, 1, "内部エラー\n\n画面サイズの値が不正です。", 640, 480, " "},
        {"height 63", {0, 800, 63, 0, "Game"}, 1, "内部エラー\n\n画面サイズの値が不正です。", 640, 480, " "},
        {"title of 129", {0, 800, 600, 0, s129}, 1, "内部エラー\n\nタイトルバー名が不正です。", 800, 600, " "},
        {"title unterminated",
         {0, 800, 600, 0, std::string(256, 'U')},
         1,
         "内部エラー\n\nタイトルバー名が不正です。",
         800,
         600,
         " "},
        {"mode 4", {0, 800, 600, 4, "Game"}, 1, "内部エラー\n\nスクリーンモードの値が不正です。", 800, 600, "Game"},
        {"mode -1", {0, 800, 600, -1, "Game"}, 1, "内部エラー\n\nスクリーンモードの値が不正です。", 800, 600, "Game"},
    };
    for (const ConfigCase& c : aCases) {
        AppResetState();
        dir.Write("qsbin/qscfg.dat", EngineConfigBytes(c.fields));
        EXPECT_EQ(CfgLoadEngineConfig(), c.iResult) << c.szName;
        EXPECT_EQ(iScreenWidth, c.iWidth) << c.szName;
        EXPECT_EQ(iScreenHeight, c.iHeight) << c.szName;
        EXPECT_STREQ(szWindowTitle, c.szTitle) << c.szName;
        if (c.szMessage) {
            ASSERT_EQ(g_hl.aBoxes.size(), 1u) << c.szName;
            EXPECT_EQ(g_hl.aBoxes[0].sText, c.szMessage) << c.szName;
            EXPECT_TRUE(bQuitRequest) << c.szName;
        } else {
            EXPECT_TRUE(g_hl.aBoxes.empty()) << c.szName;
            EXPECT_FALSE(bQuitRequest) << c.szName;
        }
    }
}

TEST_F(Config, EngineConfigScreenModes) {
    struct Case {
        int iMode, iSetupMode, iFullScreen;
        uint8_t bExpect;
    };
    // Modes 0 and 1 decide alone, so their rows carry saved values that say the opposite. Modes 2
    // and 3 look at the setup mode first; if it isn't 1, the low byte of iFullScreen decides, so
    // 0x101 starts in full screen and 0x100 does not.
    const Case aCases[] = {
        {0, 1, 1, 0},     {1, 0, 0, 1},     {2, 1, 1, 0}, {3, 1, 0, 1},  // setup mode 1: 2 window, 3 full screen
        {3, 0, 0, 0},     {3, 0, 1, 1},     {2, 0, 1, 1},                // otherwise as the game was left
        {2, 7, 0x101, 1}, {2, 7, 0x100, 0},                              // low byte only
    };
    for (const Case& c : aCases) {
        AppResetState();
        stSettings.iSetupMode = c.iSetupMode;
        stSettings.iFullScreen = c.iFullScreen;
        dir.Write("qsbin/qscfg.dat", EngineConfigBytes({0, 640, 480, c.iMode, "G"}));
        ASSERT_EQ(CfgLoadEngineConfig(), 0);
        EXPECT_EQ(bStartFullScreen, c.bExpect) << "mode " << c.iMode << " setup " << c.iSetupMode;
    }
}

TEST_F(Config, EngineConfigUnreadableKeepsSaneSize) {
    EXPECT_EQ(CfgLoadEngineConfig(), -1);
    EXPECT_EQ(iScreenWidth, 640);
    EXPECT_EQ(iScreenHeight, 480);
    EXPECT_STREQ(szWindowTitle, " ");
    ASSERT_EQ(g_hl.aBoxes.size(), 2u);
    // The pack reader's own message comes first.
    EXPECT_EQ(g_hl.aBoxes[0].sText, "[エラー]\n\nファイル[qsbin\\qscfg.dat]が\n存在しません。");
    EXPECT_EQ(g_hl.aBoxes[1].sText, "[読込エラー]\n\nqscfg.dat ファイルが読み込めませんでした。");
}

TEST_F(Config, EngineConfigShortFileReadsZeros) {
    std::vector<unsigned char> ab = EngineConfigBytes({0, 800, 600, 0, "T"});
    // The height is cut off and reads as 0, below the minimum of 64, so the size check refuses the
    // file.
    ab.resize(0x18);  // ends before the height
    dir.Write("qsbin/qscfg.dat", ab);
    EXPECT_EQ(CfgLoadEngineConfig(), 1);
    EXPECT_EQ(g_hl.aBoxes.back().sText, "内部エラー\n\n画面サイズの値が不正です。");
}
