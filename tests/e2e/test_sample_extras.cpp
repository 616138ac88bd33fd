// The sample's extras end to end, by the mouse from the title: the extras
// menu into each bonus screen and back (gallery, recollection, fantasy
// scenes, sound mode, side stories), then back to the title; once with a
// global save that holds only the clear flag the title needs for its omake
// button, once with every flag set. Each screen shows what the flags open,
// the music is silent in the gallery and the menus, and "bgm\OP2.ogg" plays
// whenever the extras menu comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/plat_window.h"
#include "screens/cg_mode.h"
#include "screens/cg_tables.h"
#include "screens/extras.h"
#include "screens/replay_menu.h"
#include "screens/screens.h"
#include "screens/story_screens.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/save_images.h"
#include "support/sample_start.h"

namespace {

// The global save with the title's omake button, or with everything.
std::vector<uint8_t> GlobalSave(bool bEverything) {
    static GLOBALIMAGE g;
    g = GLOBALIMAGE{};
    g.aiClear[1] = 1;  // the title's omake button
    if (bEverything) {
        for (int i = 1; i <= 6; i++) g.aiClear[i] = 1;
        for (int k = 1; k <= 17; k++) g.aiBgm[k] = 1;
        for (const CGFLAGRANGE& r : aCgFlagRange) {
            for (int f = r.iFirst; f <= r.iLast; f++) g.aiCg[f] = 1;
        }
        for (int n = 1; n <= 12; n++) g.aiKaisou[n] = g.aiMousou[n] = 1;
    }
    return g.Bytes();
}

// What one bonus screen showed, read at its input.
struct SEEN {
    int iPercent = -1;        // gallery and replay menus
    int iTracks = -1;         // sound mode: tracks listed
    bool bEntryOpen = false;  // side stories: the first entry's picture open
    bool bSilent = false;     // no music call after the screen closed the player
    bool bMenuMusic = false;  // the extras came back with their track
};

class SampleExtras : public ::testing::TestWithParam<bool> {};

TEST_P(SampleExtras, EveryBonusScreenFromTheTitleAndBack) {
    const bool bAll = GetParam();
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    dir.Write("save/save000.dat", GlobalSave(bAll));

    // The extras buttons in menu order and the screens they open.
    const int aiMode[5] = {MODE_CGMODE, MODE_KAISOU, MODE_MOUSOU, MODE_SOUND, MODE_ANOTHER};
    std::map<int, SEEN> aSeen;
    int iNext = 0;       // the next extras button to take
    int iInScreen = -1;  // the bonus screen being visited
    size_t cCallsAtInput = 0;
    bool bClicked = false, bBackAtTitle = false;
    int iLastMode = -1, iLastState = -1;
    g_hl.fnIdle = [&](int) {
        // One input a visit of a waiting state: posting every idle would keep
        // the message queue from ever emptying for a frame.
        if (iGameMode != iLastMode || iModeState != iLastState) {
            bClicked = false;
            iLastMode = iGameMode;
            iLastState = iModeState;
        }
        if (bClicked) return;
        if (iGameMode == MODE_TITLE && iModeState == 3) {
            if (iNext == 0) {
                HlClickAt(320, 382);  // omake
            } else if (iNext == 6) {
                bBackAtTitle = iPrevMode == MODE_EXTRA;
                HlPost(PMSG_CLOSE);
            }
            bClicked = true;
            return;
        }
        if (iGameMode == MODE_EXTRA && iModeState == 3) {
            if (iInScreen >= 0) {
                // Back from a bonus screen: the menu's track started anew.
                const std::vector<std::string>& aCalls = g_hlsnd.aVoxCalls;
                aSeen[iInScreen].bMenuMusic =
                    !aCalls.empty() &&
                    std::find(aCalls.begin() + (long)cCallsAtInput, aCalls.end(), "Open bgm\\OP2.ogg") != aCalls.end();
                iInScreen = -1;
            }
            const int k = iNext < 5 ? iNext : 5;
            HlClickAt(aptExtraButton[k].x + 60, aptExtraButton[k].y + 16);
            iNext++;
            bClicked = true;
            return;
        }
        for (int k = 0; k < 5; k++) {
            if (iGameMode != aiMode[k] || iModeState != 3) continue;
            SEEN& s = aSeen[iGameMode];
            iInScreen = iGameMode;
            if (iGameMode == MODE_CGMODE) s.iPercent = iCgPercent;
            if (iGameMode == MODE_KAISOU) s.iPercent = iKaisouPercent;
            if (iGameMode == MODE_MOUSOU) s.iPercent = iMousouPercent;
            if (iGameMode == MODE_SOUND) {
                s.iTracks = 0;
                for (int t = 1; t <= 17; t++) s.iTracks += ScrAlpha(GROUP_SOUND, 100 + t) == 256;
            }
            if (iGameMode == MODE_ANOTHER) {
                const LAYER* pl = LayerAt(GROUP_ANOTHER, 10);
                s.bEntryOpen = pl && LayerPixelsAt(GROUP_ANOTHER, 10) && AnotherClearSum() >= 6;
            }
            // The player was closed when the screen opened, and nothing since.
            const std::vector<std::string>& aCalls = g_hlsnd.aVoxCalls;
            s.bSilent = !aCalls.empty() && aCalls.back() == "Close";
            cCallsAtInput = aCalls.size();
            HlPost(PMSG_RBUTTONDOWN, 0, 0);
            HlPost(PMSG_RBUTTONUP, 0, 0);
            bClicked = true;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iNext, 6);  // five bonus screens and back
    EXPECT_TRUE(bBackAtTitle);
    ASSERT_EQ(aSeen.size(), 5u);
    EXPECT_EQ(aSeen[MODE_CGMODE].iPercent, bAll ? 100 : 0);
    EXPECT_EQ(aSeen[MODE_KAISOU].iPercent, bAll ? 100 : 0);
    EXPECT_EQ(aSeen[MODE_MOUSOU].iPercent, bAll ? 100 : 0);
    EXPECT_EQ(aSeen[MODE_SOUND].iTracks, bAll ? 17 : 0);
    EXPECT_EQ(aSeen[MODE_ANOTHER].bEntryOpen, bAll);
    for (int m : aiMode) {
        // The sound mode plays nothing until a track is chosen, the others
        // stay silent while open; every one hands back to the menu's track.
        EXPECT_TRUE(aSeen[m].bSilent) << m;
        EXPECT_TRUE(aSeen[m].bMenuMusic) << m;
    }
    ASSERT_EQ(g_hl.aBoxes.size(), 1u) << g_hl.aBoxes[0].sText;  // the close question only
    AppResetState();
}

INSTANTIATE_TEST_SUITE_P(GlobalSave, SampleExtras, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "EveryFlag" : "OnlyCleared"; });

}  // namespace
