// LayerLoad's roads: BMP, PNG, blank, movie and unsupported names, the
// record it leaves, the cell and count after failures, the text-layer cell.
#include <cstdlib>
#include <cstring>

#include "app/startup.h"
#include "base/config.h"
#include "base/sys.h"
#include "blit/blit.h"
#include "image/image_fixture.h"
#include "layer_fixture.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "text/text.h"
#include "tools/qsasm/qsasm.h"

namespace {

#define UNSUPPORTED "LAYER\n\n[%s]\n対応していないファイルです。"
#define MISSING "[エラー]\n\nファイル[%s]が\n存在しません。"
#define MOVIE_MISSING "Velorandi\n\n[データエラー]\nムービーファイルが存在しません。"
#define NO_ID "[レイヤーロードエラー]\n\nIDの空きが足りません。"

class LayerLoadTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        pDir->Write("cg/a.bmp", Bmp24(3, 2, 0x102030));
        PNGDESC png;
        png.dwWidth = 2;
        png.dwHeight = 2;
        png.abSamples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        pDir->Write("b.png", Png(png));
        png.dwWidth = 64;
        png.dwHeight = 64;
        png.abSamples.assign(64 * 64 * 3, 0x5A);
        png.cbCutIdat = 40;
        pDir->Write("broken.png", Png(png));
    }
};

struct LOADCASE {
    const char* szName;
    int iResult;
    int iKind;
    int iWidth;
    int iHeight;
    std::vector<std::string> aBoxes;
};

TEST_F(LayerLoadTest, RoadsByName) {
    const std::vector<LOADCASE> aCases = {
        {"cg\\a.bmp", 0, LAYER_PICTURE, 3, 2, {}},
        {"b.png", 0, LAYER_PICTURE, 2, 2, {}},
        {"", 0, LAYER_PICTURE, 16, 8, {}},
        // The ending is compared as it stands: upper case is not a picture.
        {"cg\\a.BMP", -1, 0, 0, 0, {Fmt(UNSUPPORTED, "cg\\a.BMP")}},
        {"cg\\a.bmp.txt", -1, 0, 0, 0, {Fmt(UNSUPPORTED, "cg\\a.bmp.txt")}},
        {"ab", -1, 0, 0, 0, {Fmt(UNSUPPORTED, "ab")}},
        {"a", -1, 0, 0, 0, {Fmt(UNSUPPORTED, "a")}},
        // Three bytes are enough for the ending: the BMP road, which finds no file.
        {"bmp", -1, 0, 0, 0, {Fmt(MISSING, "bmp")}},
        {"cg\\none.bmp", -1, 0, 0, 0, {Fmt(MISSING, "cg\\none.bmp")}},
        {"m.avi", -1, 0, 0, 0, {MOVIE_MISSING}},
    };
    for (const LOADCASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        TearDown();
        SetUp();
        int32_t idBefore = aaiLayerCell[0][0];
        EXPECT_EQ(LayerLoad(c.szName, 5, 9), c.iResult);
        EXPECT_EQ(Boxes(), c.aBoxes);
        EXPECT_EQ(bQuitRequest, c.iResult == 0 ? 0 : 1);
        EXPECT_EQ(aaiLayerCell[0][0], idBefore);
        if (c.iResult != 0) {
            // A failed load leaves the cell empty and the id free.
            EXPECT_EQ(aaiLayerCell[5][9], -1);
            EXPECT_EQ(aiGroupLayerCount[5], 0);
            EXPECT_EQ(apbLayerPixels[1], nullptr);
            EXPECT_EQ(LayerFindFreeId(), 1);
            continue;
        }
        // The lowest free id: 0 is the screen layer.
        ASSERT_EQ(aaiLayerCell[5][9], 1);
        EXPECT_EQ(aiGroupLayerCount[5], 1);
        const LAYER* pl = L(5, 9);
        ASSERT_NE(pl, nullptr);
        EXPECT_EQ(pl->cKind, c.iKind);
        EXPECT_EQ(pl->iWidth, c.iWidth);
        EXPECT_EQ(pl->iHeight, c.iHeight);
        EXPECT_EQ(pl->iX, 0);
        EXPECT_EQ(pl->iY, 0);
        ASSERT_NE(apbLayerPixels[1], nullptr);
    }
}

TEST_F(LayerLoadTest, PixelsOfEachRoad) {
    ASSERT_EQ(LayerLoad("cg\\a.bmp", 1, 1), 0);
    const uint8_t* pb = LayerPixelsAt(1, 1);
    EXPECT_EQ(Bytes(pb, pb + 18), Bmp24Pixels(3, 2, 0x102030));

    ASSERT_EQ(LayerLoad("b.png", 1, 2), 0);
    pb = LayerPixelsAt(1, 2);
    // Rows bottom-up, blue first.
    EXPECT_EQ(Bytes(pb, pb + 12), (Bytes{9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}));

    ASSERT_EQ(LayerLoad("", 1, 3), 0);
    pb = LayerPixelsAt(1, 3);
    EXPECT_EQ(Bytes(pb, pb + 16 * 8 * 3), Bytes(16 * 8 * 3, 0));
    EXPECT_EQ(aiGroupLayerCount[1], 3);
}

TEST_F(LayerLoadTest, RecordDefaultsOverAnEarlierOwner) {
    // A failed load leaves its record behind for the next owner of the id.
    ASSERT_EQ(LayerLoad("broken.png", 2, 1), -1);
    ASSERT_NE(apLayer[1], nullptr);
    EXPECT_EQ(apbLayerPixels[1], nullptr);
    EXPECT_EQ(aaiLayerCell[2][1], -1);
    EXPECT_EQ(aiGroupLayerCount[2], 0);
    LAYER* pOld = apLayer[1];
    memset(pOld, 0x5C, sizeof(LAYER));
    bQuitRequest = 0;
    g_hl.aBoxes.clear();

    ASSERT_EQ(LayerLoad("cg\\a.bmp", 2, 1), 0);
    ASSERT_EQ(aaiLayerCell[2][1], 1);
    const LAYER* pl = apLayer[1];
    EXPECT_EQ(pl, pOld);
    EXPECT_EQ(pl->iX, 0);
    EXPECT_EQ(pl->iY, 0);
    EXPECT_EQ(pl->iWidth, 3);
    EXPECT_EQ(pl->iHeight, 2);
    EXPECT_EQ(pl->sMaskGroup, 0);
    EXPECT_EQ(pl->sMaskIndex, 0);
    EXPECT_EQ(pl->sAlpha, 256);
    EXPECT_EQ(pl->sRuleProgress, 256);
    EXPECT_EQ(pl->sRuleGroup, 0);
    EXPECT_EQ(pl->sRuleIndex, 0);
    EXPECT_EQ(pl->sRuleSoft, 0);
    EXPECT_EQ(pl->cBlend, BLEND_NORMAL);
    EXPECT_EQ(pl->cKind, LAYER_PICTURE);
    EXPECT_EQ(pl->bVisible, 1);
    EXPECT_EQ(pl->bVertical, 0);
    EXPECT_EQ(pl->cCharWidth, 20);
    EXPECT_EQ(pl->cCharHeight, 20);
    EXPECT_EQ(pl->dwTextColor, 0xFFFFFFu);
    EXPECT_EQ(pl->sCursorX, 0);
    EXPECT_EQ(pl->sCursorY, 2);
    EXPECT_EQ(pl->sTextPos, 0);
    EXPECT_EQ(pl->sTextEnd, 0);
    EXPECT_EQ(pl->bNewLineAfterMsg, 0);
    EXPECT_EQ(pl->bClearAfterMsg, 0);
    EXPECT_EQ(pl->bTickEndAfterMsg, 0);
    EXPECT_EQ(pl->pbLayerMask, nullptr);
}

TEST_F(LayerLoadTest, TextLayerDefaults) {
    LAYER l;
    memset(&l, 0x5C, sizeof(l));
    LayerInitTextRecord(&l, 640, 480, 0, 352);
    EXPECT_EQ(l.iWidth, 640);
    EXPECT_EQ(l.iHeight, 480);
    EXPECT_EQ(l.cKind, LAYER_TEXT);
    EXPECT_EQ(l.sAlpha, 256);
    EXPECT_EQ(l.sRuleProgress, 256);
    EXPECT_EQ(l.cCharWidth, 24);
    EXPECT_EQ(l.cCharHeight, 24);
    EXPECT_EQ(l.sCursorX, 0);
    EXPECT_EQ(l.sCursorY, 352);
    EXPECT_EQ(l.dwTextColor, 0xFFFFFFu);
    EXPECT_EQ(l.bVisible, 1);
    EXPECT_EQ(l.sRuleSoft, 0x5C5C);
}

// A record made for a free id starts zero-filled, so the field the text
// constructor leaves alone reads 0 rather than stray heap bytes (a block
// just freed with other bytes in it is the likely one to come back); a
// record left by an earlier owner is taken again as it is.
TEST_F(LayerLoadTest, NewRecordsStartZeroFilled) {
    const int32_t id = LayerFindFreeId();
    ASSERT_EQ(apLayer[id], nullptr);
    void* pStale = malloc(sizeof(LAYER));
    memset(pStale, 0x5C, sizeof(LAYER));
    free(pStale);
    LAYER* pl = LayerTakeRecord(id);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(apLayer[id], pl);
    LAYER zero;
    memset(&zero, 0, sizeof(zero));
    EXPECT_EQ(memcmp(pl, &zero, sizeof(LAYER)), 0);
    LayerInitTextRecord(pl, 640, 480, 0, 352);
    EXPECT_EQ(pl->sRuleSoft, 0);
    pl->sRuleSoft = 77;
    EXPECT_EQ(LayerTakeRecord(id), pl) << "an id's record is kept";
    EXPECT_EQ(pl->sRuleSoft, 77);
    EXPECT_EQ(LayerTakeRecord(-1), nullptr);
    EXPECT_EQ(LayerTakeRecord(LAYER_IDS), nullptr);
}

TEST_F(LayerLoadTest, ReloadFreesTheOldLayerAndTakesItsId) {
    ASSERT_EQ(LayerLoad("cg\\a.bmp", 3, 3), 0);
    ASSERT_EQ(LayerLoad("b.png", 3, 4), 0);
    EXPECT_EQ(aaiLayerCell[3][3], 1);
    EXPECT_EQ(aaiLayerCell[3][4], 2);
    ASSERT_EQ(LayerLoad("b.png", 3, 3), 0);
    EXPECT_EQ(aaiLayerCell[3][3], 1);
    EXPECT_EQ(L(3, 3)->iWidth, 2);
    EXPECT_EQ(aiGroupLayerCount[3], 2);
    // A failed reload empties the cell and counts the old layer out.
    ASSERT_EQ(LayerLoad("broken.png", 3, 3), -1);
    EXPECT_EQ(aaiLayerCell[3][3], -1);
    EXPECT_EQ(aiGroupLayerCount[3], 1);
    EXPECT_EQ(LayerFindFreeId(), 1);
}

TEST_F(LayerLoadTest, PngAfterAnEarlierQuitRequestIsCounted) {
    // The PNG road answers failure whenever the quit request stands, yet the
    // layer is there: it is counted, so the compositor finds it.
    bQuitRequest = 1;
    EXPECT_EQ(LayerLoad("b.png", 4, 1), -1);
    EXPECT_EQ(aaiLayerCell[4][1], 1);
    EXPECT_NE(apbLayerPixels[1], nullptr);
    EXPECT_EQ(aiGroupLayerCount[4], 1);
}

TEST_F(LayerLoadTest, NoFreeIdLeavesTheCellEmpty) {
    ASSERT_EQ(LayerLoad("cg\\a.bmp", 6, 6), 0);
    static uint8_t bTaken;
    for (int id = 0; id < LAYER_IDS; id++) {
        if (!apbLayerPixels[id]) apbLayerPixels[id] = &bTaken;
    }
    EXPECT_EQ(LayerFindFreeId(), LAYER_NO_ID);
    EXPECT_EQ(LayerLoad("b.png", 7, 7), -1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{NO_ID});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(aaiLayerCell[7][7], -1);
    EXPECT_EQ(aiGroupLayerCount[7], 0);
    // Loading over an occupied cell frees its layer first, so that id serves.
    bQuitRequest = 0;
    g_hl.aBoxes.clear();
    EXPECT_EQ(LayerLoad("b.png", 6, 6), 0);
    EXPECT_EQ(aaiLayerCell[6][6], 1);
    for (int id = 0; id < LAYER_IDS; id++) {
        if (apbLayerPixels[id] == &bTaken) apbLayerPixels[id] = nullptr;
    }
}

TEST_F(LayerLoadTest, LoadOverTheActiveTextLayerEndsIt) {
    int32_t id = Put(8, 2, 0, 0, 16, 8);
    apLayer[id]->cKind = LAYER_TEXT;
    sTextLayerGroup = 8;
    sTextLayerIndex = 3;
    ASSERT_EQ(LayerLoad("cg\\a.bmp", 8, 2), 0);
    EXPECT_EQ(sTextLayerGroup, 8) << "another cell's load keeps the text layer";
    sTextLayerIndex = 2;
    ASSERT_EQ(LayerLoad("cg\\a.bmp", 8, 2), 0);
    EXPECT_EQ(sTextLayerGroup, 0);
    EXPECT_EQ(sTextLayerIndex, 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(L(8, 2)->cKind, LAYER_PICTURE);
}

}  // namespace

namespace {

TEST(GameReset, ScreenLayerIsABlackGameSizeLayerAtCellZero) {
    AppResetState();
    TempGameDir dir;
    QSFILES files;
    AddOptionControlPictures(&files);
    std::string sErr;
    ASSERT_TRUE(QsWriteLooseFiles(files, ".", &sErr)) << sErr;
    LayerInitStore();
    iScreenWidth = 32;
    iScreenHeight = 24;
    SysInitEngine();
    SysResetGame();
    EXPECT_EQ(bQuitRequest, 0);
    ASSERT_EQ(aaiLayerCell[0][0], 0);
    EXPECT_EQ(aiGroupLayerCount[0], 1);
    const LAYER* pl = LayerAt(0, 0);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->iWidth, 32);
    EXPECT_EQ(pl->iHeight, 24);
    const uint8_t* pb = LayerPixelsAt(0, 0);
    EXPECT_EQ(Bytes(pb, pb + 32 * 24 * 3), Bytes(32 * 24 * 3, 0));
    // Besides the screen layer only the option screen's 75 control pictures.
    int iOccupied = 0, iOption = 0;
    for (int g = 0; g < LAYER_GROUPS; g++)
        for (int i = 0; i < LAYER_INDEXES; i++) (g == GROUP_OPTION ? iOption : iOccupied) += aaiLayerCell[g][i] != -1;
    EXPECT_EQ(iOccupied, 1);
    EXPECT_EQ(iOption, 75);
    EXPECT_EQ(aiGroupLayerCount[GROUP_OPTION], 75);
    // The blit table is filled: the plain opaque copy of an unclipped layer.
    EXPECT_NE(BltRoutineAt(-16), BltNone);
    LayerFreeAll();
    VarFreeAll();
}

}  // namespace
