// The sample's message window played with scripted input: a click that
// finishes the typing and one that advances, Ctrl running through, the read
// flags of a first run lighting the skip button in a second, and the
// backlog the messages leave.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/frame_clock.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"
#include "text/text.h"

namespace {

// Where the sample puts its text layer and its skip button.
const int kTextGroup = 170;
const int kSkipX = 572 + 28, kSkipY = 324 + 10;

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        std::string sErr;
        ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    }
    static void Click(int x, int y) {
        int64_t l = (int64_t)x | (int64_t)y << 16;
        HlPost(PMSG_MOUSEMOVE, 0, l);
        HlPost(PMSG_LBUTTONDOWN, 0, l);
        HlPost(PMSG_LBUTTONUP, 0, l);
    }
    // The message window's layer while it is the active one and has text.
    static const LAYER* WindowText() {
        const LAYER* pl = TextActiveLayer();
        return pl && sTextLayerGroup == kTextGroup && pl->sTextEnd > 0 ? pl : nullptr;
    }
    static int32_t Var(int n) { return *VarInt32Cell(n); }
    TempGameDir dir;
};

TEST_F(Messages, AClickFinishesTheTypingAndTheNextAdvances) {
    int iStep = 0, iClickTick = -1;
    uint16_t sPosAtClick = 0;
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) {
        st.Step(i);
        if (!st.Running()) return;
        const LAYER* pl = WindowText();
        switch (iStep) {
        case 0:  // half-way through the first message
            if (pl && pl->sTextPos > 20 && pl->sTextPos < pl->sTextEnd) {
                sPosAtClick = pl->sTextPos;
                Click(300, 200);
                iClickTick = i;
                iStep = 1;
            }
            break;
        case 1:  // the frame that took the click typed the rest at once
            if (!bTypeNoDelay) {
                ASSERT_LT(i - iClickTick, 10);
                break;
            }
            ASSERT_NE(pl, nullptr);
            EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
            EXPECT_EQ(iBacklogCount, 0);
            Click(300, 200);
            iClickTick = i;
            iStep = 2;
            break;
        case 2:  // the second click ended the message
            if (iBacklogCount == 0) {
                ASSERT_LT(i - iClickTick, 10);
                break;
            }
            EXPECT_EQ(iBacklogCount, 1);
            EXPECT_EQ(bTypeNoDelay, 0);
            iStep = 4;
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty()) << g_hl.aBoxes[0].sText;
    EXPECT_EQ(iStep, 4);
    EXPECT_GT(sPosAtClick, 0);
    EXPECT_GT(iClickTick, 0);
}

// Played through, the four messages and the ending's caption end in the
// backlog, each as its queue held it (a line break's character 0 ends its
// text string).
TEST_F(Messages, TheBacklogHoldsTheMessages) {
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) { st.Step(i); };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iBacklogCount, 5);
    EXPECT_EQ(iBacklogPos, 5);
    EXPECT_STREQ(aszBacklogText[4], "おしまい。遊んでくれて、ありがとう。");
    EXPECT_EQ(std::string(aszBacklogText[0]).substr(0, 10), "ようこそ、");
    EXPECT_STREQ(aszBacklogText[1],
                 "スクリプト２の計算では、七の二乗は４９、浮動小数の値は１．５０００００、マイナスは－１２でした。");
    EXPECT_STREQ(aszBacklogText[2], "一行目。このページは五行ありますが、");
    EXPECT_EQ(aszBacklogKind[2][36], TEXT_KIND_BREAK);
    EXPECT_EQ(std::string(aszBacklogText[3]).substr(0, 6), "縦書き");
    // The third page's lines: three breaks typed, the fifth line dropped.
    EXPECT_EQ(acBacklogLines[2], 3);
}

// The sample's five-line page, typed at the message speed of the settings,
// optionally after a click that finished the message before it (that page
// then timed out, so the click's no-delay typing goes on into this one):
// the window layer's pixels once the page is typed and waits.
struct FIVELINEPAGE {
    std::vector<uint8_t> abPixels;
    int iClickedAt = -1;  // the queue position of the message before when the click came
    int iLines = -1;      // the page's line count in the backlog
};

FIVELINEPAGE PlayFiveLinePage(int iSpeed, bool bClick) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    EXPECT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    SETTINGS stSettings = MakeSettings(3);
    stSettings.aiOption[2] = iSpeed;
    dir.Write("qo-rim.dat", SettingsBytes(stSettings));
    FIVELINEPAGE r;
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) {
        st.Step(i);
        const LAYER* pl = TextActiveLayer();
        if (!st.Running() || !pl || sTextLayerGroup != kTextGroup) return;
        if (bClick && r.iClickedAt < 0 && iBacklogCount == 1 && pl->sTextPos > 0 && pl->sTextPos < 20) {
            r.iClickedAt = pl->sTextPos;
            HlClickAt(300, 200);
        }
        if (iBacklogCount == 2 && acTextChar[0] == (uint8_t) "一"[0] && acTextChar[1] == (uint8_t) "一"[1] &&
            pl->sTextPos == pl->sTextEnd) {
            const uint8_t* pb = LayerPixelsAt(kTextGroup, 2);
            r.abPixels.assign(pb, pb + (size_t)pl->iWidth * pl->iHeight * 3);
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty()) << g_hl.aBoxes[0].sText;
    r.iLines = acBacklogLines[2];
    return r;
}

// Four lines fit the window; the fifth is dropped whether the page is typed
// at the normal speed, at once (speed 5) or without delays after a click:
// at once each line break is typed while it is the last entry queued (the
// line-break command ended the tick), and the next line comes a tick later.
// The same page, pixel for pixel, with nothing on the fifth line's row.
TEST_F(Messages, TheFiveLinePageIsTheSameAtEverySpeed) {
    const FIVELINEPAGE normal = PlayFiveLinePage(3, false);
    ASSERT_EQ(normal.abPixels.size(), 600u * 480 * 3);
    EXPECT_EQ(normal.iLines, 3);
    // The rows from the fifth line's top (352 + 4 x 27) down, at the start
    // of the bottom-up pixels: nothing typed there.
    for (size_t k = 0; k < (size_t)600 * (480 - 460) * 3; k++) ASSERT_EQ(normal.abPixels[k], 0) << k;
    // The fourth line is there.
    size_t nLit = 0;
    for (size_t k = (size_t)600 * (480 - 457) * 3; k < (size_t)600 * (480 - 433) * 3; k++)
        nLit += normal.abPixels[k] != 0;
    EXPECT_GT(nLit, 1000u);

    struct Case {
        int iSpeed;
        bool bClick;
    };
    for (const Case c : {Case{5, false}, Case{3, true}}) {
        SCOPED_TRACE(c.bClick ? "after a click" : "at once");
        const FIVELINEPAGE page = PlayFiveLinePage(c.iSpeed, c.bClick);
        if (c.bClick) {
            EXPECT_GT(page.iClickedAt, 0);
        }
        EXPECT_EQ(page.iLines, 3);
        ASSERT_EQ(page.abPixels.size(), normal.abPixels.size());
        size_t nDiff = 0, kFirst = 0;
        for (size_t k = 0; k < page.abPixels.size(); k++) {
            if (page.abPixels[k] != normal.abPixels[k] && nDiff++ == 0) kFirst = k;
        }
        EXPECT_EQ(nDiff, 0u) << "first at row " << 479 - (int)(kFirst / (600 * 3));
    }
}

// Held Ctrl types every page at once and runs through the messages.
TEST_F(Messages, CtrlRunsThrough) {
    int iFirst = -1, iLast = -1;
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) {
        st.Step(i);
        if (!st.Running()) return;
        if (WindowText() && iFirst < 0) {
            iFirst = i;
            HlKeyDown(VK_CONTROL);
        }
        if (iFirst >= 0 && iLast < 0 && iBacklogCount == 4) {
            iLast = i;
            HlKeyUp(VK_CONTROL);
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    ASSERT_GT(iFirst, 0);
    ASSERT_GT(iLast, 0);
    // Four messages in a few frames each instead of seconds.
    EXPECT_LT(iLast - iFirst, 40);
    EXPECT_EQ(iBacklogCount, 5);  // and the ending's caption
}

// The first run marks the messages read (written at the title's exit into
// save/ml.dat); in the second the skip button lights on a read message and
// the rest go by.
TEST_F(Messages, ASecondRunLightsTheSkipButton) {
    uint32_t dwStory = 0;
    auto SkipAtSecondMessage = [&](bool* pbLit, int* piAllowed) {
        int iStep = 0, iClickTick = 0;
        SAMPLESTART st;
        g_hl.fnIdle = [&, pbLit, piAllowed](int i) {
            st.Step(i);
            if (!st.Running()) return;
            // Once the second message is typed (a click during typing only
            // finishes it).
            const LAYER* pl = WindowText();
            if (iStep == 0 && iBacklogCount == 1 && !bPendingPageClear && pl && pl->sTextPos == pl->sTextEnd) {
                *piAllowed = Var(1006);
                Click(kSkipX, kSkipY);
                iClickTick = i;
                iStep = 1;
            } else if (iStep == 1 && i - iClickTick < 10) {
                const LAYER* pLit = LayerAt(140, 40);
                *pbLit = *pbLit || (pLit && pLit->sAlpha == 256 && Var(1017) == 1);
            }
        };
        EXPECT_EQ(RunWinMain("qs"), 0);
        dwStory = st.dwStoryStart;
    };
    bool bLit = false;
    int iAllowed = -1;
    SkipAtSecondMessage(&bLit, &iAllowed);
    EXPECT_EQ(iAllowed, 0);
    EXPECT_FALSE(bLit);
    const uint32_t dwFirst = g_hl.dwNow - dwStory;
    std::vector<unsigned char> abFlags = dir.Read("save/ml.dat");
    ASSERT_GT(abFlags.size(), 4u + 7 * 1024);
    EXPECT_EQ(abFlags[4 + 7 * 1024], 0x1E);

    AppResetState();
    bLit = false;
    SkipAtSecondMessage(&bLit, &iAllowed);
    EXPECT_EQ(iAllowed, 1);
    EXPECT_TRUE(bLit);
    EXPECT_EQ(iBacklogCount, 5);
    // Skipping the rest shortens the run (from the story's start) by the
    // typing of two messages: seconds.
    EXPECT_LT(g_hl.dwNow - dwStory + 2000, dwFirst);
}

}  // namespace
