// The sample's screens played with scripted clicks: the title with a hovered
// button, its quit dialog answered no, start, the choices of two and six
// answers with a lit bar, the message window hidden and brought back, the system menu and its
// title-check dialog, and the way back to the title through black. Each
// screen's composed picture is checked against its golden hash.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"
#include "text/text.h"

namespace {

uint64_t ScreenHash() {
    const LAYER* pl = LayerAt(iScreenGroup, 0);
    const uint8_t* pb = LayerPixelsAt(iScreenGroup, 0);
    uint64_t h = 0xCBF29CE484222325ull;
    if (!pl || !pb) return 0;
    for (size_t i = 0; i < (size_t)pl->iWidth * pl->iHeight * 3; i++) h = (h ^ pb[i]) * 0x100000001B3ull;
    return h;
}

std::string GoldenPath(const char* szFile) {
    const char* szSource = getenv("QO_SOURCE_DIR");
    return std::string(szSource ? szSource : ".") + "/tests/e2e/golden/" + szFile;
}

// Compares the shots with tests/e2e/golden/<szFile> (rewritten with QO_UPDATE_GOLDEN=1).
void CheckGolden(const char* szFile, const std::map<std::string, uint64_t>& aShot) {
    const std::string sPath = GoldenPath(szFile);
    const char* szUpdate = getenv("QO_UPDATE_GOLDEN");
    if (szUpdate && std::string(szUpdate) == "1") {
        std::ofstream out(sPath, std::ios::trunc);
        out << "# The sample's screens: name and FNV-1a of the composed picture.\n";
        out << "# Rewritten by test_sample_screens with QO_UPDATE_GOLDEN=1.\n";
        for (const auto& [s, h] : aShot) {
            char sz[32];
            snprintf(sz, sizeof(sz), "%016" PRIx64, h);
            out << s << " " << sz << "\n";
        }
        return;
    }
    std::ifstream in(sPath);
    std::map<std::string, std::string> aGolden;
    std::string sLine;
    while (std::getline(in, sLine)) {
        if (sLine.empty() || sLine[0] == '#') continue;
        const size_t p = sLine.find(' ');
        aGolden[sLine.substr(0, p)] = sLine.substr(p + 1);
    }
    ASSERT_EQ(aGolden.size(), aShot.size()) << sPath << " (QO_UPDATE_GOLDEN=1 writes it)";
    for (const auto& [s, h] : aShot) {
        char sz[32];
        snprintf(sz, sizeof(sz), "%016" PRIx64, h);
        EXPECT_EQ(aGolden[s], sz) << s;
    }
}

void MoveTo(int x, int y) { HlPost(PMSG_MOUSEMOVE, 0, (int64_t)x | (int64_t)y << 16); }

TEST(SampleScreens, EveryScreenByScriptedClicks) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    std::map<std::string, uint64_t> aShot;
    int iStep = 0, iWait = 0, iTitles = 0;
    std::vector<int> aSteps;
    auto Next = [&](int iFrames = 0) {
        iStep++;
        iWait = iFrames;
    };
    g_hl.fnIdle = [&](int) {
        if (iWait > 0) {
            iWait--;
            return;
        }
        const bool bTitleInput = iGameMode == MODE_TITLE && iModeState == 3;
        const bool bChoiceInput = iGameMode == MODE_CHOICE && iModeState == 3;
        switch (iStep) {
        case 0:  // the title waits: hover start
            if (!bTitleInput) break;
            iTitles++;
            MoveTo(228 + 90, 235 + 18);
            Next(3);
            break;
        case 1:
            aShot["title_hover"] = ScreenHash();
            EXPECT_EQ(LayerAt(GROUP_TITLE, 11)->sAlpha, 256);
            HlClickAt(228 + 90, 385 + 18);  // exit
            Next();
            break;
        case 2:  // the quit dialog
            if (!(iGameMode == MODE_TITLE && iModeState == 5)) break;
            aShot["quit_dialog"] = ScreenHash();
            HlPost(PMSG_RBUTTONDOWN, 0, 0);
            HlPost(PMSG_RBUTTONUP, 0, 0);
            Next();
            break;
        case 3:  // no: back to the input, the dialog gone
            if (!bTitleInput) break;
            EXPECT_TRUE(LayerAt(GROUP_ENDCHECK, 10) == nullptr);
            HlClickAt(228 + 90, 235 + 18);  // start
            Next();
            break;
        case 4:  // the first choice: light answer 1
            if (!bChoiceInput) break;
            EXPECT_EQ(*VarInt32At(VAR_SCREEN_RESULT, 15), 0) << "read and cleared at the mark";
            MoveTo(300, 201 - 28 + 12);
            Next(2);
            break;
        case 5:
            aShot["choice2_lit"] = ScreenHash();
            EXPECT_EQ(LayerAt(GROUP_CHOICE, 20)->sAlpha, 256);
            HlClickAt(300, 201 - 28 + 26 + 12);  // answer 2: one scene of six
            iStep = 60;
            break;
        case 60:  // six answers: light the fifth
            if (!bChoiceInput || iChoiceCount != 6) break;
            MoveTo(300, 201 + 26 * 4 - 84 + 12);
            Next(2);
            break;
        case 61:
            aShot["choice6_lit"] = ScreenHash();
            EXPECT_EQ(LayerAt(GROUP_CHOICE, 60)->sAlpha, 256);
            HlClickAt(300, 201 + 26 * 4 - 84 + 12);  // the message window
            iStep = 6;
            break;
        case 6:  // the first message typed: hide the window
            if (iGameMode != MODE_SCENARIO || !TextActiveLayer() || sTextLayerGroup != 135 ||
                TextTypingPending() || TextActiveLayer()->sTextEnd == 0)
                break;
            EXPECT_EQ(*VarInt32At(VAR_CHOICE_RESULT, 1), 2);
            EXPECT_EQ(*VarInt32At(VAR_CHOICE_RESULT, 2), 5);
            HlClickAt(452 + 20, 324 + 10);
            Next(2);
            break;
        case 7:
            EXPECT_EQ(iGameMode, MODE_HIDEWINDOW);
            aShot["window_hidden"] = ScreenHash();
            HlClickAt(10, 10);
            Next(2);
            break;
        case 8:  // back: open the system menu from the window's button
            EXPECT_EQ(iGameMode, MODE_SCENARIO);
            EXPECT_EQ(LayerAt(140, 10)->bVisible, 1);
            HlClickAt(392 + 20, 324 + 10);
            Next();
            break;
        case 9:
            if (!(iGameMode == MODE_SYSMENU && iModeState == 3)) break;
            aShot["sysmenu"] = ScreenHash();
            HlClickAt(246 + 70, 256 + 16);  // title
            Next();
            break;
        case 10:
            if (!(iGameMode == MODE_SYSMENU && iModeState == 7)) break;
            aShot["titlecheck"] = ScreenHash();
            HlClickAt(216 + 40, 236 - 16 + 15);  // yes
            Next();
            break;
        case 11:  // through black back to the title
            if (!bTitleInput) break;
            iTitles++;
            aShot["title_again"] = ScreenHash();
            HlPost(PMSG_CLOSE);
            Next();
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 12);
    EXPECT_EQ(iTitles, 2);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);  // the close question only
    EXPECT_EQ(g_hl.aBoxes[0].sText, "終了します。よろしいですか？");

    CheckGolden("screens.txt", aShot);
}

// During a fantasy-scene replay (#1048 1) the menu shows save and load
// disabled and the menu button, which asks with the menucheck dialog.
TEST(SampleScreens, TheSystemMenuDuringAReplay) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    std::map<std::string, uint64_t> aShot;
    int iStep = 0;
    g_hl.fnIdle = [&](int) {
        switch (iStep) {
        case 0:
            if (iGameMode != MODE_TITLE || iModeState != 3) break;
            HlClickAt(228 + 90, 235 + 18);
            iStep++;
            break;
        case 1:
        case 2:  // answer 2, then the message window of six
            if (iGameMode != MODE_CHOICE || iModeState != 3 || iChoiceCount != (iStep == 1 ? 2 : 6)) break;
            HlClickAt(300, iStep == 1 ? 201 - 28 + 26 + 12 : 201 + 26 * 4 - 84 + 12);
            iStep++;
            break;
        case 3:
            if (iGameMode != MODE_SCENARIO || !TextActiveLayer() || sTextLayerGroup != 135 || TextTypingPending() ||
                TextActiveLayer()->sTextEnd == 0)
                break;
            *VarInt32At(VAR_REPLAY_MARKER, 0) = 1;
            HlClickAt(392 + 20, 324 + 10);
            iStep++;
            break;
        case 4:
            if (iGameMode != MODE_SYSMENU || iModeState != 3) break;
            aShot["sysmenu_replay"] = ScreenHash();
            EXPECT_EQ(LayerAt(GROUP_SYSMENU, 30)->sAlpha, 192);
            HlClickAt(246 + 70, 256 + 16);  // the menu button
            iStep++;
            break;
        case 5:
            if (iGameMode != MODE_SYSMENU || iModeState != 7) break;
            aShot["menucheck"] = ScreenHash();
            HlPost(PMSG_CLOSE);
            iStep++;
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 6);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    CheckGolden("screens_replay.txt", aShot);
}

// The backlog from the message window: the wheel turned away opens it over
// the second message with the first one on its page; the newer button
// closes it and the script goes on.
TEST(SampleScreens, TheBacklogFromTheMessageWindow) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    std::map<std::string, uint64_t> aShot;
    int iStep = 0, iWait = 0;
    auto Typed = [] {
        return iGameMode == MODE_SCENARIO && TextActiveLayer() && sTextLayerGroup == 135 && !TextTypingPending() &&
               TextActiveLayer()->sTextEnd > 0;
    };
    g_hl.fnIdle = [&](int) {
        if (iWait > 0) {
            iWait--;
            return;
        }
        switch (iStep) {
        case 0:
            if (iGameMode != MODE_TITLE || iModeState != 3) break;
            HlClickAt(228 + 90, 235 + 18);
            iStep++;
            break;
        case 1:
        case 2:  // answer 2, then the message window of six
            if (iGameMode != MODE_CHOICE || iModeState != 3 || iChoiceCount != (iStep == 1 ? 2 : 6)) break;
            HlClickAt(300, iStep == 1 ? 201 - 28 + 26 + 12 : 201 + 26 * 4 - 84 + 12);
            iStep++;
            break;
        case 3:  // the first message typed: on to the second
            if (!Typed()) break;
            EXPECT_EQ(iBacklogCount, 0);
            HlClickAt(100, 420);
            iStep++;
            iWait = 2;
            break;
        case 4:  // the second typed: the wheel away from the player
            if (!Typed() || iBacklogCount != 1) break;
            HlPost(PMSG_MOUSEWHEEL, 120 << 16, 0);
            iStep++;
            break;
        case 5:
            if (iGameMode != MODE_BACKLOG || iModeState != 4) break;
            iWait = 2;
            iStep++;
            break;
        case 6:
            aShot["backlog"] = ScreenHash();
            EXPECT_EQ(LayerAt(GROUP_BACKLOG, 10)->sAlpha, 256);
            EXPECT_EQ(bTextVisible, 1);
            HlClickAt(584 + 24, 436 + 18);  // newer: the newest page closes
            iStep++;
            break;
        case 7:
            if (iGameMode != MODE_SCENARIO) break;
            EXPECT_EQ(iPrevMode, MODE_BACKLOG);
            EXPECT_TRUE(LayerAt(GROUP_BACKLOG_TEXT, 1) == nullptr);
            EXPECT_TRUE(pbBacklogMask == nullptr);
            iWait = 2;
            iStep++;
            break;
        case 8:
            aShot["backlog_closed"] = ScreenHash();
            HlPost(PMSG_CLOSE);
            iStep++;
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 9);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    CheckGolden("screens_backlog.txt", aShot);
}

}  // namespace
