// A slot saved from a game with distinct values in every saved field, read
// back byte for byte against the record's offsets, then loaded by the load
// step and the saved-state command.
#include <cstring>

#include "base/sys.h"
#include "layer/layer.h"
#include "screens/screens.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "slot_fixture.h"
#include "text/text.h"

namespace {

class SlotRoundTrip : public SlotTest {};

// The saved thread and queue, copied to compare after the load.
struct THREADCOPY {
    int iPc, iScript, iIfDepth, iCallDepth;
    int aiIfEnd[256], aiRetIfDepth[256], aiRetPc[256], aiRetScript[256], aiRetMsgNo[256];
    uint8_t acChar[8192], acKind[8192], acWidth[8192], acHeight[8192];
    int32_t aiColor[8192];
    uint16_t awDelay[8192];
};
static void Copy(THREADCOPY* p) {
    p->iPc = aiPc[0];
    p->iScript = aiScriptNo[0];
    p->iIfDepth = aiIfDepth[0];
    p->iCallDepth = aiCallDepth[0];
    memcpy(p->aiIfEnd, aaiIfEndPc[0], sizeof(p->aiIfEnd));
    memcpy(p->aiRetIfDepth, aaiCallRetIfDepth[0], sizeof(p->aiRetIfDepth));
    memcpy(p->aiRetPc, aaiCallRetPc[0], sizeof(p->aiRetPc));
    memcpy(p->aiRetScript, aaiCallRetScript[0], sizeof(p->aiRetScript));
    memcpy(p->aiRetMsgNo, aaiCallRetMsgNo[0], sizeof(p->aiRetMsgNo));
    memcpy(p->acChar, acTextChar, sizeof(p->acChar));
    memcpy(p->acKind, acTextKind, sizeof(p->acKind));
    memcpy(p->acWidth, acTextWidth, sizeof(p->acWidth));
    memcpy(p->acHeight, acTextHeight, sizeof(p->acHeight));
    memcpy(p->aiColor, aiTextColor, sizeof(p->aiColor));
    memcpy(p->awDelay, awTextDelay, sizeof(p->awDelay));
}

// Whether a variable's element is in the record.
static bool Saved(int v, int i) {
    static const int aiCount[51] = {128, 256, 32, 0,  1024, 1,  1,  0,  0,  16, 0, 0, 1, 1, 1, 1, 0,
                                    1,   1,   1,  16, 1,    16, 16, 16, 16, 16, 1, 1, 1, 1, 1, 1, 1,
                                    1,   1,   1,  1,  1,    1,  1,  0,  0,  0,  0, 1, 1, 1, 1, 1, 1};
    return i < aiCount[v - 1000];
}

TEST_F(SlotRoundTrip, EveryFieldSavedByteForByteAndLoadedBack) {
    Pic("cg\\black.bmp", 640, 480, 0);
    StartDeep();
    FillGame(1);
    THREADCOPY* pSaved = new THREADCOPY;
    Copy(pSaved);
    const std::vector<uint8_t> abThumb = Thumb(1);
    ASSERT_TRUE(SvSaveSlot(7, abThumb.data()));
    ASSERT_TRUE(dir.Exists("save/007.dat"));
    const std::vector<unsigned char> abFile = dir.Read("save/007.dat");
    const std::vector<uint8_t> abWant = ExpectedImage(abThumb);
    ASSERT_EQ(abFile.size(), abWant.size());
    for (size_t i = 0; i < abWant.size(); i++) ASSERT_EQ(abFile[i], abWant[i]) << "byte " << std::hex << i;

    // Another game stands where the load finds it: other values everywhere,
    // the thread at the start of script 1, a layer in a freed group.
    FillGame(2);
    ASSERT_EQ(ScriptAttach(0, 1), 0);
    aiPc[0] = 0;
    aiIfDepth[0] = 0;
    aiCallDepth[0] = 0;
    ASSERT_EQ(LayerLoad("cg\\black.bmp", GROUP_SCENE11, 3), 0);
    iGameMode = MODE_LOAD;

    ASSERT_EQ(SvLoadSlot(7), 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(bQuitRequest, 0);
    for (int v = 1000; v <= 1050; v++) {
        int32_t n = 0;
        const int32_t* p = VarInt32Block(v, &n);
        for (int i = 0; i < n; i++) {
            int32_t iWant = SavedValue(Saved(v, i) ? 1 : 2, v, i);
            if (v == VAR_SCREEN_RESULT && i == 0) iWant = 1;  // the load's result code
            if (v == VAR_CHOICE_ACTIVE) iWant = 0;            // no choice is open after a load
            ASSERT_EQ(p[i], iWant) << "#" << v << "(" << i << ")";
        }
    }
    EXPECT_EQ(iLoadSlot, 7);
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(iPrevMode, MODE_LOAD);
    EXPECT_EQ(iModeState, 0);
    EXPECT_TRUE(Empty(GROUP_SCENE11, 3));
    EXPECT_FALSE(Empty(GROUP_BLACK, 1));
    EXPECT_EQ(iBacklogPos, 0);
    // At return point 2: after the mark in script 1.
    EXPECT_EQ(aiScriptNo[0], 1);
    EXPECT_EQ(aiPc[0], 8);

    // The handler there runs the saved-state command.
    ScriptRunMain();
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(bQuitRequest, 0);
    THREADCOPY* pNow = new THREADCOPY;
    Copy(pNow);
    EXPECT_EQ(pNow->iPc, pSaved->iPc);
    EXPECT_EQ(pNow->iScript, 3);
    EXPECT_EQ(pNow->iIfDepth, pSaved->iIfDepth);
    EXPECT_EQ(pNow->iCallDepth, 2);
    EXPECT_EQ(memcmp(pNow, pSaved, sizeof(THREADCOPY)), 0) << "thread rows or text queue differ";
    EXPECT_EQ(aiRetPc[4], pSaved->iPc);
    EXPECT_EQ(aiRetScript[4], 3);
    EXPECT_EQ(aiRetIfDepth[4], pSaved->iIfDepth);
    EXPECT_EQ(aiRetCallDepth[4], 2);
    EXPECT_EQ(apbCode[0] != nullptr, true);

    // The story goes on inside the two subroutines and comes back out of them.
    for (int i = 0; i < 4 && aiScriptNo[0] != 1; i++) ScriptRunMain();
    EXPECT_EQ(aiScriptNo[0], 1);
    EXPECT_EQ(aiCallDepth[0], 0);
    EXPECT_EQ(*VarInt32At(1130, 0), 5);
    delete pSaved;
    delete pNow;
}

// The caption is the queue's first 1,024 entries, also when a double-byte
// character is cut at its end.
TEST_F(SlotRoundTrip, CaptionCutInsideACharacterStillReads) {
    StartDeep();
    FillGame(1);
    acTextKind[1023] = TEXT_KIND_DOUBLE;
    acTextKind[1024] = TEXT_KIND_END;
    ASSERT_TRUE(SvSaveSlot(3, Thumb(0).data()));
    static SAVESLOT s;
    EXPECT_EQ(SvReadSlot(3, &s), SLOT_READ_OK);
    EXPECT_EQ(s.abCaptionKind[1023], TEXT_KIND_DOUBLE);
}

// The load step clears what the screens and the scene left before the
// handler rebuilds it: the listed groups freed, black in (10, 1), the
// window's frame shown, the cover transparent, the page and the backlog
// empty; other groups stay.
TEST_F(SlotRoundTrip, LoadStepClearsTheScreensGroupsAndTheMessagePage) {
    Pic("cg\\black.bmp", 640, 480, 0);
    ASSERT_TRUE(Start({{1,
                        "    MARKRET2\n    TEXTLAYER GROUP=135, ACTIVE=1, X=20, WIDTH=600\n"
                        "    TEXT STR=\"abc\"\n    WAIT FRAMES=1\n    WAIT FRAMES=1\n"}}));
    ScriptRunMain();
    ASSERT_NE(TextActiveLayer(), nullptr);
    ASSERT_EQ(acTextKind[0], TEXT_KIND_SINGLE);
    ASSERT_TRUE(SvSaveSlot(2, Thumb(0).data()));
    struct Cell {
        int g, i;
        bool bFreed;
    };
    const Cell aCells[] = {{225, 5, true},  {220, 1, true},  {11, 2, true},   {10, 7, true},   {140, 10, true},
                           {160, 1, true},  {195, 1, true},  {196, 60, true}, {145, 20, true}, {1, 1, false},
                           {130, 1, false}, {170, 1, false}, {200, 1, false}, {255, 1, false}};
    for (const Cell& c : aCells) ASSERT_EQ(LayerLoad("cg\\black.bmp", c.g, c.i), 0) << c.g;
    LayerAt(170, 1)->bVisible = 0;
    ScrSetAlpha(GROUP_COVER, 1, 200);
    strcpy(aszBacklogText[3], "old");
    iBacklogPos = 3;
    iBacklogCount = 3;
    bPendingPageClear = 1;

    ASSERT_EQ(SvLoadSlot(2), 0);
    for (const Cell& c : aCells) EXPECT_EQ(Empty(c.g, c.i), c.bFreed) << c.g << "," << c.i;
    EXPECT_FALSE(Empty(GROUP_BLACK, 1));
    EXPECT_EQ(LayerAt(170, 1)->bVisible, 1);
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 0);
    EXPECT_EQ(aszBacklogText[3][0], 0);
    EXPECT_EQ(iBacklogPos, 0);
    EXPECT_EQ(iBacklogCount, 0);
    EXPECT_EQ(bPendingPageClear, 0);
    EXPECT_EQ(acTextKind[0], TEXT_KIND_END);
    EXPECT_EQ(TextActiveLayer()->sTextEnd, 0);
    EXPECT_EQ(*VarInt32At(VAR_SCREEN_RESULT, 0), 1);
    EXPECT_EQ(aiPc[0], 8);
}

}  // namespace
