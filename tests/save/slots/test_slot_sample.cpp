// The sample saved at its first message, played on to a later one and
// loaded: its handler at return point 2 rebuilds the window and the
// saved-state command puts the story back inside its subroutines.
#include <gtest/gtest.h>

#include <vector>

#include "base/sys.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "platform/plat_window.h"
#include "save/slot.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"
#include "text/text.h"

namespace {

TEST(SlotSample, SavedAtTheFirstMessageLoadsBackIntoIt) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    const auto Var = [](int n, int i = 0) { return *VarInt32At(n, i); };
    const std::vector<uint8_t> abThumb(14400, 0x40);
    int iStep = 0, iPc = 0, iDepth = 0, iLoadTick = -1;
    std::vector<int> aiFrames;
    bool bRetyped = false;
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) {
        st.Step(i);
        if (!st.Running() || iGameMode != MODE_SCENARIO) return;
        const LAYER* pl = TextActiveLayer();
        switch (iStep) {
        case 0:  // the first message typed, waiting in the window
            if (Var(1005) == 1 && pl && sTextLayerGroup == 170 && pl->sTextEnd > 20 && pl->sTextPos == pl->sTextEnd) {
                ASSERT_TRUE(SvSaveSlot(4, abThumb.data()));
                iPc = aiPc[0];
                iDepth = aiCallDepth[0];
                aiFrames.assign(aaiCallRetPc[0], aaiCallRetPc[0] + iDepth);
                EXPECT_EQ(aiScriptNo[0], 7);
                EXPECT_GE(iDepth, 2);  // in the window's subroutine and its wait
                iStep = 1;
            }
            break;
        case 1:  // played on to the third message, then the load
            if (Var(1005) == 22) {
                ASSERT_EQ(SvLoadSlot(4), 0);
                iLoadTick = i;
                iStep = 2;
            }
            break;
        case 2:  // the handler ran and the saved-state command took the thread back
            EXPECT_EQ(i, iLoadTick + 1);
            EXPECT_EQ(aiScriptNo[0], 7);
            EXPECT_EQ(aiPc[0], iPc);
            EXPECT_EQ(aiCallDepth[0], iDepth);
            EXPECT_EQ(std::vector<int>(aaiCallRetPc[0], aaiCallRetPc[0] + iDepth), aiFrames);
            EXPECT_EQ(Var(1005), 1);
            EXPECT_EQ(Var(1001), 7);
            EXPECT_EQ(Var(1000), 0);
            EXPECT_EQ(LayerAt(255, 1), nullptr);   // the load's black removed
            EXPECT_NE(LayerAt(140, 10), nullptr);  // the window's buttons rebuilt
            iStep = 3;
            break;
        case 3:  // the saved message is typed again into the rebuilt window
            if (pl && sTextLayerGroup == 170 && pl->sTextPos > 20) bRetyped = true;
            if (Var(1005) == 25) iStep = 4;
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 4) << "the story after the load did not reach its last message";
    EXPECT_TRUE(bRetyped);
    EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts()[0]);
    AppResetState();
}

// A game saved while the first choice is open comes back to that choice: the
// thread resumes after the choice command with no answer, and the sample
// asks again.
TEST(SlotSample, SavedDuringAChoiceLoadsBackIntoTheChoice) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    const auto Var = [](int n, int i = 0) { return *VarInt32At(n, i); };
    const std::vector<uint8_t> abThumb(14400, 0x40);
    int iStep = 0, iLoadTick = -1;
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) {
        switch (iStep) {
        case 0:  // the choice opened: saved before it is answered
            if (iGameMode == MODE_CHOICE) {
                EXPECT_EQ(Var(1040), 1);
                ASSERT_TRUE(SvSaveSlot(9, abThumb.data()));
                iStep = 1;
            }
            break;
        case 1:  // answered, played on to the first message, then the load
            if (st.Running() && Var(1005) == 1) {
                ASSERT_EQ(SvLoadSlot(9), 0);
                EXPECT_EQ(Var(1040), 0);
                iLoadTick = i;
                iStep = 2;
            }
            break;
        case 2:  // the choice is asked again
            if (iGameMode == MODE_CHOICE) {
                EXPECT_LE(i - iLoadTick, 4);
                EXPECT_EQ(Var(1004, 1), 0);
                EXPECT_EQ(Var(1001), 9);
                EXPECT_EQ(sTextLayerGroup, 160);
                iStep = 3;
            }
            ASSERT_LT(i - iLoadTick, 10);
            break;
        case 3:
            if (iGameMode == MODE_CHOICE && iModeState == 3) {
                HlClickAt(300, 201 - 28 + 12);  // the first answer again
                iStep = 4;
            }
            break;
        case 4:  // and the story goes on to its messages
            if (Var(1004, 1) == 1 && Var(1005) == 1) iStep = 5;
            break;
        default:
            break;
        }
        st.Step(i);
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 5);
    EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts()[0]);
    AppResetState();
}

// A game that starts with a load (nothing printed yet in this run) shows the
// saved message again and then the next one whole, exactly as a game that
// played on to it: the restored page is the text layer's page.
TEST(SlotSample, ALoadIntoAFreshRunShowsTheNextMessageWhole) {
    const std::vector<uint8_t> abThumb(14400, 0x40);
    const auto Var = [](int n, int i = 0) { return *VarInt32At(n, i); };
    // The second message (its first character ス) typed whole: the pixels
    // and mask of the start of its first line, whose words both runs share
    // (the value printed later in the line is not saved).
    auto SecondPage = []() -> std::vector<uint8_t> {
        const LAYER* pl = TextActiveLayer();
        if (!pl || sTextLayerGroup != 170 || acTextChar[0] != 0x83 || acTextChar[1] != 0x58 || pl->sTextEnd < 20 ||
            pl->sTextPos != pl->sTextEnd || pl->iWidth < 250 || pl->iHeight < TEXT_PAGE_Y + 24)
            return {};
        std::vector<uint8_t> ab;
        for (int y = TEXT_PAGE_Y - 4; y < TEXT_PAGE_Y + 24; y++) {
            const size_t o = ((size_t)(pl->iHeight - 1 - y) * pl->iWidth) * 3;
            ab.insert(ab.end(), TextActivePixels() + o, TextActivePixels() + o + 250 * 3);
            ab.insert(ab.end(), pbTextMask + o, pbTextMask + o + 250 * 3);
        }
        return ab;
    };
    std::vector<uint8_t> abPlayed, abLoaded;
    std::vector<uint8_t> abSlot;
    for (int iRun = 0; iRun < 2; iRun++) {
        AppResetState();
        TempGameDir dir;
        std::string sErr;
        ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
        if (iRun == 1) dir.Write("save/004.dat", abSlot);
        SAMPLESTART st;
        bool bSaved = false, bLoaded = false;
        int iClickedAt = 0;
        std::vector<uint8_t>& abPage = iRun == 0 ? abPlayed : abLoaded;
        g_hl.fnIdle = [&](int i) {
            if (iRun == 0) {
                st.Step(i);
                const LAYER* pl = TextActiveLayer();
                if (!bSaved && st.Running() && Var(1005) == 1 && pl && sTextLayerGroup == 170 && pl->sTextEnd > 20 &&
                    pl->sTextPos == pl->sTextEnd) {
                    ASSERT_TRUE(SvSaveSlot(4, abThumb.data()));
                    bSaved = true;
                }
            } else if (!bLoaded && iGameMode == MODE_TITLE && iModeState == 3) {
                ASSERT_EQ(SvLoadSlot(4), 0);  // as the title's continue would
                bLoaded = true;
            }
            if (abPage.empty() && (bSaved || bLoaded)) {
                abPage = SecondPage();
                if (!abPage.empty()) HlPost(PMSG_CLOSE);
            }
            // The loaded first message waits for its click, as a player gives it.
            const LAYER* pl = TextActiveLayer();
            if (bLoaded && abPage.empty() && iGameMode == MODE_SCENARIO && pl && pl->sTextEnd > 0 &&
                pl->sTextPos == pl->sTextEnd && i > iClickedAt + 5) {
                HlClickAt(100, 420);
                iClickedAt = i;
            }
        };
        EXPECT_EQ(RunWinMain("qs"), 0);
        ASSERT_FALSE(abPage.empty()) << "run " << iRun;
        if (iRun == 0) abSlot = dir.Read("save/004.dat");
    }
    EXPECT_TRUE(abLoaded == abPlayed);
    AppResetState();
}

}  // namespace
