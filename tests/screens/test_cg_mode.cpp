// The CG gallery: its tables, the unlocking by flags that hold exactly 1,
// the share seen, the pages and their wrap, viewing a slot's seen pictures
// frame by frame, the clicks and cancels of one frame, the music and the
// way back to the extras menu.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/input.h"
#include "base/redraw.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "screen_fixture.h"
#include "screens/bonus_common.h"
#include "screens/cg_mode.h"
#include "screens/cg_tables.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "sample/make/sample_gallery_pictures.h"
#include "tools/media/wav_writer.h"

namespace {

const int G = GROUP_CGMODE;

// ---- the tables ----

TEST(CgTables, PagesHoldTheirPicturesAndStartWhereTheOnesBeforeEnd) {
    const int aiSum[CG_PAGES] = {33, 29, 23, 26, 27, 31, 28};
    int iStart = 0;
    for (int p = 0; p < CG_PAGES; p++) {
        int n = 0;
        for (int s = 0; s < CG_SLOTS; s++) {
            EXPECT_GE(acCgVariants[p][s], 1) << p << " " << s;
            EXPECT_LE(acCgVariants[p][s], CG_VARIANTS_MAX) << p << " " << s;
            n += acCgVariants[p][s];
        }
        EXPECT_EQ(n, aiSum[p]) << p;
        EXPECT_EQ(aiCgPageStart[p], iStart) << p;
        iStart += n;
    }
    EXPECT_EQ(iStart, CG_PICTURES);
    EXPECT_EQ(CgRunningIndex(6, 11, 1), CG_PICTURES - 1);
}

TEST(CgTables, TellingRows) {
    struct Row {
        int p, s, iFirst, n;
        std::vector<const char*> aszNames;
    } aRows[] = {
        {0, 0, 101, 1, {"torel_ev1"}},
        {0, 2, 103, 6, {"torel_ev3a", "torel_ev3b", "torel_ev3c", "torel_ev3d", "torel_ev3e", "torel_ev3f"}},
        {1, 2, 201, 1, {"pimu_ev1"}},
        {3, 9, 404, 5, {"dalvi_lh1", "dalvi_lh1a", "dalvi_lh1b", "dalvi_lh1c", "dalvi_lh1d"}},
        {5, 1, 514, 6, {"ubeth_sh2a1", "ubeth_sh2a2", "ubeth_sh2a3", "ubeth_sh2b1", "ubeth_sh2b2", "ubeth_sh2b3"}},
        {6, 9, 701, 2, {"cosmel_ev1a", "cosmel_ev1b"}},
        {6, 10, 703, 3, {"cosmel_sh1a", "cosmel_sh1b", "cosmel_sh1c"}},
        {6, 11, 706, 2, {"cosmel_sh2a", "cosmel_sh2b"}},
    };
    for (const Row& r : aRows) {
        EXPECT_EQ(aiCgFirstId[r.p][r.s], r.iFirst) << r.p << " " << r.s;
        ASSERT_EQ(acCgVariants[r.p][r.s], r.n) << r.p << " " << r.s;
        for (int v = 0; v < r.n; v++) {
            const int i = CgRunningIndex(r.p, r.s, v);
            EXPECT_EQ(std::string(szCgPath[i]), std::string("cg\\ev\\") + r.aszNames[v] + ".bmp");
            const std::string sThumb = v == 0 ? std::string("cg\\ev_s\\") + r.aszNames[0] + ".bmp" : "";
            EXPECT_EQ(std::string(szCgThumbPath[i]), sThumb) << r.aszNames[v];
        }
    }
    EXPECT_STREQ(szCgPath[0], "cg\\ev\\torel_ev1.bmp");
    EXPECT_STREQ(szCgPath[CG_PICTURES - 1], "cg\\ev\\cosmel_sh2b.bmp");
    for (int i = CG_PICTURES; i < CG_PATH_ROWS; i++) {
        EXPECT_EQ(szCgPath[i][0], 0) << i;
        EXPECT_EQ(szCgThumbPath[i][0], 0) << i;
    }
}

// Every picture's flag lies in one of the seven ranges, each flag of them
// belongs to exactly one picture, and a slot's flags run on from its first.
TEST(CgTables, FlagsFillTheSevenRangesOnce) {
    const CGFLAGRANGE aWant[CG_PREFIXES] = {{101, 135}, {201, 232}, {301, 330}, {401, 431},
                                            {501, 533}, {601, 629}, {701, 707}};
    std::vector<int> aiUses(800, 0);
    for (int p = 0; p < CG_PAGES; p++) {
        for (int s = 0; s < CG_SLOTS; s++) {
            for (int v = 0; v < acCgVariants[p][s]; v++) {
                const int f = aiCgFirstId[p][s] + v;
                ASSERT_TRUE(f > 0 && f < 800) << f;
                aiUses[f]++;
                // The name's prefix numbers its hundreds.
                const char* szName = szCgPath[CgRunningIndex(p, s, v)] + strlen("cg\\ev\\");
                EXPECT_EQ(strncmp(szName, kaszCgPrefix[f / 100 - 1], strlen(kaszCgPrefix[f / 100 - 1])), 0)
                    << szName << " " << f;
            }
        }
    }
    int n = 0;
    for (int k = 0; k < CG_PREFIXES; k++) {
        EXPECT_EQ(aCgFlagRange[k].iFirst, aWant[k].iFirst);
        EXPECT_EQ(aCgFlagRange[k].iLast, aWant[k].iLast);
        n += aWant[k].iLast - aWant[k].iFirst + 1;
    }
    EXPECT_EQ(n, CG_PICTURES);
    for (int f = 0; f < 800; f++) {
        bool bIn = false;
        for (const CGFLAGRANGE& r : aWant) bIn = bIn || (f >= r.iFirst && f <= r.iLast);
        EXPECT_EQ(aiUses[f], bIn ? 1 : 0) << f;
    }
}

// The sample draws every picture the gallery can load: a full picture of
// 640 x 480 per name, a thumbnail per slot (and the one the fantasy-scene
// menu adds), masks and click maps the size of their pictures.
TEST(CgSample, EveryPictureIsDrawnWithItsMaskOfTheSameSize) {
    std::map<std::string, std::pair<int, int>> aSize;
    for (const QPFINPUT& e : SampleGalleryPictureEntries()) {
        ASSERT_GE(e.abData.size(), 54u) << e.sName;
        ASSERT_EQ(e.abData[0], 'B') << e.sName;
        auto U32 = [&](size_t o) { return (int)(e.abData[o] | e.abData[o + 1] << 8 | e.abData[o + 2] << 16); };
        EXPECT_TRUE(aSize.emplace(e.sName, std::make_pair(U32(18), U32(22))).second) << "twice: " << e.sName;
    }
    for (int i = 0; i < CG_PICTURES; i++) {
        ASSERT_TRUE(aSize.count(szCgPath[i])) << szCgPath[i];
        EXPECT_EQ(aSize.at(szCgPath[i]), std::make_pair(640, 480)) << szCgPath[i];
        if (szCgThumbPath[i][0]) {
            EXPECT_EQ(aSize.at(szCgThumbPath[i]), aSize.at("cg\\ev_s\\ev_s_c.bmp")) << szCgThumbPath[i];
        }
    }
    EXPECT_EQ(aSize.at("cg\\ev_s\\dalvi_lh1a.bmp"), aSize.at("cg\\ev_s\\ev_s_c.bmp"));
    EXPECT_EQ(aSize.at("cg\\ev_s\\ev_s_light.bmp"), aSize.at("cg\\ev_s\\ev_s_c.bmp"));
    const std::string d = "cg\\tip\\cgmode\\";
    EXPECT_EQ(aSize.at(d + "bg.bmp"), std::make_pair(640, 480));
    EXPECT_EQ(aSize.at(d + "bg2.bmp"), std::make_pair(640, 480));
    std::vector<std::string> aszPairs = {"cg", "kaisou", "mousou", "arrow_right", "arrow_left"};
    for (int k = 0; k < 10; k++) aszPairs.push_back(std::to_string(k));
    for (const std::string& w : aszPairs) {
        ASSERT_TRUE(aSize.count(d + w + ".bmp")) << w;
        EXPECT_EQ(aSize.at(d + w + ".bmp"), aSize.at(d + w + "_m.bmp")) << w;
    }
    // The pictures and thumbnails, then the backgrounds, the titles, the
    // arrows and digits with their masks, the click map and the glow.
    EXPECT_EQ(aSize.size(), (size_t)(CG_PICTURES + 85 + 2 + 6 + 4 + 20 + 2));
}

// ---- the screen ----

// Pictures small except where the mouse must find them; each thumbnail and
// full picture a colour of its own: 0x20 and 0x10 in red, the running index
// in blue.
class Gallery : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const std::string d = "cg\\tip\\cgmode\\";
        Pic(d + "bg.bmp", 16, 16);
        Pic(d + "cg.bmp", 16, 16);
        Pic(d + "cg_m.bmp", 16, 16, 0);
        for (const char* w : {"arrow_right", "arrow_left"}) {
            Pic(d + w + ".bmp", 40, 200, 0x3060C0);
            Map(d + w + "_m.bmp", 40, 200);
        }
        Pic("cg\\tip\\option\\back_off.bmp", 90, 36);
        Pic("cg\\tip\\option\\back_on.bmp", 90, 36);
        Map("cg\\tip\\option\\back_m.bmp", 90, 36);
        for (int k = 0; k < 10; k++) {
            Pic(d + std::to_string(k) + ".bmp", 4, 4, 0x300000 + k);
            Map(d + std::to_string(k) + "_m.bmp", 4, 4);
        }
        Pic("cg\\black.bmp", 16, 16, 0);
        Map("cg\\ev_s\\ev_s_c.bmp", 120, 90);
        Pic("cg\\ev_s\\ev_s_light.bmp", 120, 90, 0xFFF0A0);
        for (int i = 0; i < CG_PICTURES; i++) {
            Pic(szCgPath[i], 4, 4, 0x100000 + i);
            if (szCgThumbPath[i][0]) Pic(szCgThumbPath[i], 4, 4, 0x200000 + i);
        }
        std::vector<int16_t> as(100, 1000);
        dir.Write("dat/select.wav", WavPcm16(1, 22050, as));
        as.resize(300);
        dir.Write("dat/cancel.wav", WavPcm16(1, 22050, as));
        ASSERT_TRUE(Start("    WAIT FRAMES=1"));
        ASSERT_EQ(DSInit(5), 1);
    }

    static void Flag(int i, int32_t v) { *VarInt32At(VAR_CG_FLAG, i) = v; }
    static void SeeAll() {
        for (const CGFLAGRANGE& r : aCgFlagRange) {
            for (int f = r.iFirst; f <= r.iLast; f++) Flag(f, 1);
        }
    }

    // As the extras menu hands over: black in the gallery's cover cell.
    void Enter() {
        LayerLoad("cg\\black.bmp", G, BONUS_COVER_INDEX);
        iGameMode = MODE_CGMODE;
        iModeState = 0;
        iModeFrame = 0;
    }
    // Entered and faded in, taking input.
    void Open() {
        Enter();
        Frames(33);
        ASSERT_EQ(iModeState, 3);
    }

    // The system sound heard since the last call: "select", "cancel" or "".
    static std::string Se() {
        if (!apSoundObj || !apSoundObj[SOUND_SLOT_SYSTEM]) return "";
        const uint32_t cb = apSoundObj[SOUND_SLOT_SYSTEM]->dwDataSize;
        DSFreeSlot(SOUND_SLOT_SYSTEM);
        return cb == 200 ? "select" : (cb == 600 ? "cancel" : "?");
    }
    static uint32_t Rgb(int g, int i) {
        const uint8_t* pb = LayerPixelsAt(g, i);
        return pb ? (uint32_t)pb[2] << 16 | pb[1] << 8 | pb[0] : 0xFFFFFFFF;
    }

    static void ClickSlot(int s) {
        const SCRPOINT pt = BonusGridPos(s);
        Click(pt.x + 60, pt.y + 45);
    }
    static void OverSlot(int s) {
        const SCRPOINT pt = BonusGridPos(s);
        MouseAt(pt.x + 60, pt.y + 45);
    }
    static constexpr int kNextX = 608, kNextY = 240, kPrevX = 29, kPrevY = 240, kBackX = 320, kBackY = 450;
    static constexpr int kNoWhereX = 320, kNoWhereY = 20;

    // The running-index colours of the thumbnails page p shows, -1 per locked slot.
    static std::vector<int> Shown() {
        std::vector<int> a;
        for (int s = 0; s < CG_SLOTS; s++) {
            a.push_back(Alpha(G, 60 + s) == 256 ? (int)(Rgb(G, 60 + s) - 0x200000) : -1);
        }
        return a;
    }
    static std::vector<int> Expect(int p, std::vector<int> aiUnlocked) {
        std::vector<int> a(CG_SLOTS, -1);
        for (int s : aiUnlocked) a[s] = CgRunningIndex(p, s, 0);
        return a;
    }
};

TEST_F(Gallery, NothingSeenShowsOneZeroAndOnlyTheArrowsAndBackReact) {
    Open();
    EXPECT_EQ(iCgPercent, 0);
    for (int i = 150; i <= 200; i++) EXPECT_EQ(Empty(G, i), i != 150 && i != 160) << i;
    EXPECT_EQ(LayerAt(G, 150)->iX, 495);
    EXPECT_EQ(Rgb(G, 150), 0x300000u);
    for (int i = 60; i < 112; i++) EXPECT_TRUE(Empty(G, i)) << i;
    EXPECT_EQ(Shown(), Expect(0, {}));
    // A click on a slot's place does nothing.
    ClickSlot(0);
    Frame();
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Se(), "");
    // The arrows and back light under the mouse and go dark after it.
    struct Case {
        int x, y, iHover, b;
    } aCases[] = {{kNextX, kNextY, 30, 12}, {kPrevX, kPrevY, 40, 13}, {kBackX, kBackY, 51, 14}};
    for (const Case& c : aCases) {
        MouseAt(c.x, c.y);
        bRedraw = 0;
        Frame();
        EXPECT_EQ(Alpha(G, c.iHover), 256);
        EXPECT_EQ(aiCgHover[c.b], 1);
        EXPECT_EQ(bRedraw, 1);
        MouseAt(kNoWhereX, kNoWhereY);
        Frame();
        EXPECT_EQ(Alpha(G, c.iHover), 0);
        EXPECT_EQ(aiCgHover[c.b], 0);
    }
    // The normal back picture stays through its hover.
    EXPECT_EQ(Alpha(G, 50), 256);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Gallery, TheBuildPlacesItsPicturesAndTheGrid) {
    Flag(101, 1);  // page 0 slot 0
    Flag(133, 1);  // page 0 slot 11: torel_k1
    Open();
    struct Cell {
        int i, x, y, a, iMask;
    } aCells[] = {
        {20, 52, 16, 256, 21},  {21, 0, 0, 0, 0},      {30, 588, 141, 0, 31},   {31, 588, 141, 0, 0},
        {40, 9, 141, 0, 41},    {41, 9, 141, 0, 0},    {50, 275, 432, 256, 52}, {51, 275, 432, 0, 52},
        {52, 275, 432, 0, 0},   {60, 65, 121, 256, 0}, {80, 65, 121, 0, 0},     {100, 65, 121, 0, 0},
        {71, 454, 319, 256, 0}, {91, 454, 319, 0, 0},  {111, 454, 319, 0, 0},   {256, 0, 0, 0, 0},
    };
    for (const Cell& c : aCells) {
        const LAYER* pl = LayerAt(G, c.i);
        ASSERT_TRUE(pl) << c.i;
        EXPECT_EQ(pl->iX, c.x) << c.i;
        EXPECT_EQ(pl->iY, c.y) << c.i;
        EXPECT_EQ(pl->sAlpha, c.a) << c.i;
        EXPECT_EQ(pl->sMaskIndex, c.iMask) << c.i;
        if (c.iMask) {
            EXPECT_EQ(pl->sMaskGroup, G) << c.i;
        }
    }
    EXPECT_EQ(Alpha(G, 10), 256);
    EXPECT_EQ(Shown(), Expect(0, {0, 11}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Gallery, EverythingSeenShowsAHundredAndEverySlot) {
    SeeAll();
    Open();
    EXPECT_EQ(iCgPercent, 100);
    const int aiCell[3] = {150, 170, 190}, aiX[3] = {465, 493, 527};
    const uint32_t adwDigit[3] = {0x300001, 0x300000, 0x300000};
    for (int k = 0; k < 3; k++) {
        ASSERT_FALSE(Empty(G, aiCell[k]));
        EXPECT_EQ(LayerAt(G, aiCell[k])->iX, aiX[k]);
        EXPECT_EQ(Rgb(G, aiCell[k]), adwDigit[k]);
    }
    for (int p = 0; p < CG_PAGES; p++) {
        EXPECT_EQ(Shown(), Expect(p, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << p;
        MouseAt(kNextX, kNextY);
        Click(kNextX, kNextY);
        Frame();
    }
    EXPECT_EQ(iCgPage, 0);
}

// Only the value 1 counts, and only inside the seven ranges.
TEST_F(Gallery, FlagValuesAndPlacesThatUnlockNothing) {
    struct Case {
        std::vector<std::pair<int, int32_t>> aFlags;
        int iPercent;
        std::vector<int> aiUnlocked;  // page 0
    } aCases[] = {
        {{{101, 2}, {102, -1}, {103, 0x7FFFFFFF}, {104, (int32_t)0x80000000}, {135, 0}}, 0, {}},
        {{{0, 1}, {100, 1}, {136, 1}, {200, 1}, {233, 1}, {331, 1}, {432, 1}, {534, 1}, {630, 1}, {708, 1}, {1023, 1}},
         0,
         {}},
        {{{101, 1}, {102, 2}}, 0, {0}},
        {{{101, 1}, {108, 1}}, 1, {0, 2}},  // 100 x 2 / 197
        {{{707, 1}, {103, 1}, {104, 1}, {105, 1}, {106, 1}}, 2, {2}},
    };
    for (const Case& c : aCases) {
        for (int i = 0; i < 1024; i++) Flag(i, 0);
        for (const auto& [i, v] : c.aFlags) Flag(i, v);
        iCgPage = 0;
        Open();
        EXPECT_EQ(iCgPercent, c.iPercent) << c.aFlags[0].first;
        EXPECT_EQ(Shown(), Expect(0, c.aiUnlocked)) << c.aFlags[0].first;
        LayerFreeGroup(G);
    }
    // All 35 of the first range: 17 in tens and units.
    for (int i = 0; i < 1024; i++) Flag(i, 0);
    for (int f = 101; f <= 135; f++) Flag(f, 1);
    Open();
    EXPECT_EQ(iCgPercent, 17);
    EXPECT_EQ(LayerAt(G, 151)->iX, 480);
    EXPECT_EQ(LayerAt(G, 177)->iX, 514);
}

TEST_F(Gallery, TheCoverFadesOutInThirtyTwoFramesAfterTheBuild) {
    Enter();
    Frame();  // the build
    EXPECT_EQ(iModeState, 1);
    EXPECT_EQ(Alpha(G, 256), 256);
    for (int k = 1; k <= 32; k++) {
        Frame();
        EXPECT_EQ(Alpha(G, 256), 256 - 8 * k) << k;
        EXPECT_EQ(iModeState, k < 32 ? 2 : 3) << k;
    }
    // A right click during the fade does nothing.
    Enter();
    Frame();
    bRightClick = 1;
    Frame();
    EXPECT_EQ(iModeState, 2);
}

// A slot of which some pictures are seen shows only those, in table order,
// each fading in over 16 frames and waiting for a left click.
TEST_F(Gallery, ASlotShowsItsSeenPicturesInOrder) {
    const int f = aiCgFirstId[0][2];  // torel_ev3a..f
    Flag(f + 1, 1);
    Flag(f + 2, 2);
    Flag(f + 3, 1);
    Flag(f + 5, 1);
    Open();
    OverSlot(2);
    Frames(5);
    ClickSlot(2);
    Frame();
    const int iGlow = Alpha(G, 102);
    EXPECT_EQ(iGlow, iCgPulse);
    EXPECT_EQ(Se(), "select");
    EXPECT_EQ(iCgSlot, 2);
    EXPECT_EQ(iModeState, 5);
    EXPECT_TRUE(Empty(G, 230));
    // The next frame loads the seen ones and takes the first fade step.
    Frame();
    EXPECT_EQ(iCgViewCount, 3);
    const int iFirst = CgRunningIndex(0, 2, 0);
    EXPECT_EQ(Rgb(G, 230), 0x100000u + iFirst + 1);
    EXPECT_EQ(Rgb(G, 231), 0x100000u + iFirst + 3);
    EXPECT_EQ(Rgb(G, 232), 0x100000u + iFirst + 5);
    EXPECT_TRUE(Empty(G, 233));
    EXPECT_EQ(Alpha(G, 230), 16);
    EXPECT_EQ(Alpha(G, 231), 0);
    for (int v = 0; v < 3; v++) {
        for (int k = (v == 0 ? 2 : 1); k <= 16; k++) {
            Frame();
            EXPECT_EQ(Alpha(G, 230 + v), 16 * k) << v << " " << k;
            EXPECT_EQ(iModeState, k < 16 ? 6 : 7);
        }
        // The one before goes once this one is in.
        if (v > 0) {
            EXPECT_TRUE(Empty(G, 229 + v));
        }
        // Frames, a right click and the cancel key do not go on.
        Frames(3);
        bRightClick = 1;
        Frame();
        bInputCancel = 1;
        Frame();
        bInputCancel = 0;
        EXPECT_EQ(iModeState, 7);
        Click(kNoWhereX, kNoWhereY);
        Frame();
        EXPECT_EQ(iCgView, v + 1);
        EXPECT_EQ(iModeState, v < 2 ? 6 : 8);
    }
    for (int k = 1; k <= 16; k++) {
        Frame();
        if (k < 16) {
            EXPECT_EQ(Alpha(G, 232), 256 - 16 * k) << k;
        }
    }
    EXPECT_TRUE(Empty(G, 232));
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(iCgView, 0);
    // The clicked slot's glow kept its opacity.
    EXPECT_EQ(Alpha(G, 102), iGlow);
    EXPECT_EQ(aiCgHover[2], 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Gallery, ASlotWithOnePictureFadesInWaitsOnceAndFadesOut) {
    Flag(101, 1);
    Open();
    ClickSlot(0);
    Frame();
    Frames(16);
    EXPECT_EQ(Alpha(G, 230), 256);
    EXPECT_EQ(iModeState, 7);
    ClickSlot(0);
    Frame();
    EXPECT_EQ(iModeState, 8);
    Frames(15);
    EXPECT_EQ(Alpha(G, 230), 16);
    Frame();
    EXPECT_TRUE(Empty(G, 230));
    EXPECT_EQ(iModeState, 3);
}

TEST_F(Gallery, PagesWrapBothWaysAndTheOldSlotsAreHidden) {
    Flag(aiCgFirstId[0][0], 1);
    Flag(aiCgFirstId[6][1] + 1, 1);
    Flag(aiCgFirstId[1][0], 1);
    Open();
    EXPECT_EQ(iCgPage, 0);
    Click(kPrevX, kPrevY);
    Frame();
    EXPECT_EQ(Se(), "select");
    EXPECT_EQ(iCgPage, 6);
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Shown(), Expect(6, {1}));
    // Page 0's slot 0 is still in its cells, hidden, and not tested.
    EXPECT_EQ(Rgb(G, 60), 0x200000u + CgRunningIndex(0, 0, 0));
    EXPECT_EQ(Alpha(G, 80), 0);
    ClickSlot(0);
    Frame();
    EXPECT_EQ(iModeState, 3);
    Click(kNextX, kNextY);
    Frame();
    EXPECT_EQ(Se(), "select");
    EXPECT_EQ(iCgPage, 0);
    EXPECT_EQ(Shown(), Expect(0, {0}));
    Click(kNextX, kNextY);
    Frame();
    EXPECT_EQ(iCgPage, 1);
    EXPECT_EQ(Shown(), Expect(1, {0}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Gallery, BackLeavesThroughBlackAndTheNextVisitKeepsThePage) {
    ASSERT_EQ(VoxInit(), 0);
    *VarInt32At(1011, 3) = 128;
    iBgmVolumeLevel = 3;
    bBgmOpen = 1;
    Flag(aiCgFirstId[6][1], 1);
    g_hlsnd.aVoxCalls.clear();
    Enter();
    Frame();
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
    Frame();
    // Silent while open; the flag stays as it was.
    EXPECT_EQ(g_hlsnd.aVoxCalls, std::vector<std::string>{"Close"});
    EXPECT_EQ(bBgmOpen, 1);
    Frames(31);
    Click(kPrevX, kPrevY);
    Frame();
    ASSERT_EQ(iCgPage, 6);
    Se();
    Click(kBackX, kBackY);
    Frame();
    EXPECT_EQ(Se(), "cancel");
    EXPECT_EQ(iModeState, 4);
    for (int k = 1; k <= 32; k++) {
        if (k < 32) {
            EXPECT_EQ(g_hlsnd.aVoxCalls.size(), 1u) << k;
        }
        Frame();
        if (k < 32) {
            EXPECT_EQ(Alpha(G, 256), 8 * k) << k;
        }
    }
    const std::vector<std::string> aWant = {"Close",         "Close", "Open bgm\\OP2.ogg",
                                            "SetLoop 65536", "Play",  "SetVolume 0.5"};
    EXPECT_EQ(g_hlsnd.aVoxCalls, aWant);
    EXPECT_EQ(iGameMode, MODE_EXTRA);
    EXPECT_EQ(iModeState, 0);
    EXPECT_EQ(iModeFrame, 0);
    EXPECT_EQ(iPrevMode, MODE_CGMODE);
    EXPECT_EQ(aiGroupLayerCount[G], 0);
    for (int i = 1; i <= 256; i++) EXPECT_TRUE(Empty(G, i)) << i;
    // Opened again: page 6 as left.
    Open();
    EXPECT_EQ(iCgPage, 6);
    EXPECT_EQ(Shown(), Expect(6, {1}));
}

// In the mix: the track heard before the gallery opens, silence once its
// first fade frame has closed the player.
TEST_F(Gallery, TheMixIsSilentWhileTheGalleryIsOpen) {
    ASSERT_EQ(VoxInit(), 0);
    std::vector<uint8_t> ab;
    std::string sErr;
    ASSERT_TRUE(OggEncode(2, 44100, ToneSine(2, 44100, 44100 * 3, 441, 8000), 0.4f, &ab, &sErr)) << sErr;
    dir.Write("bgm/OP2.ogg", ab);
    *VarInt32At(1011, 3) = 256;
    iBgmVolumeLevel = 3;
    BonusMenuMusicRestart();
    auto Peak = [](uint32_t dwMs) {
        HlSoundCatchUp();
        const size_t f0 = g_hlsnd.asCapture.size() / 2;
        HlAdvance(dwMs);
        HlSoundCatchUp();
        int p = 0;
        for (size_t i = f0; i < g_hlsnd.asCapture.size() / 2; i++)
            p = std::max(p, std::abs((int)g_hlsnd.asCapture[2 * i]));
        return p;
    };
    EXPECT_GT(Peak(200), 4000);
    Enter();
    Frames(2);
    Peak(20);  // what the device held
    EXPECT_EQ(Peak(300), 0);
    Frames(40);
    EXPECT_EQ(Peak(300), 0);
}

// A left and a right click in one frame: the click is taken, then the
// cancel leaves, whatever the click chose.
TEST_F(Gallery, AClickAndACancelInOneFrameBothCount) {
    Flag(101, 1);
    struct Case {
        const char* szWhat;
        int x, y;
        int iPage, iSlot;
        std::vector<std::string> aSe;
    } aCases[] = {
        {"slot", BonusGridPos(0).x + 60, BonusGridPos(0).y + 45, 0, 0, {"select", "cancel"}},
        {"next", kNextX, kNextY, 1, -1, {"select", "cancel"}},
        {"previous", kPrevX, kPrevY, 6, -1, {"select", "cancel"}},
        {"back", kBackX, kBackY, 0, -1, {"cancel"}},
        {"nothing", kNoWhereX, kNoWhereY, 0, -1, {"cancel"}},
    };
    for (const Case& c : aCases) {
        iCgPage = 0;
        iCgSlot = -1;
        Open();
        Se();
        // Both sounds land on one slot: the later one is what it holds.
        Click(c.x, c.y);
        bRightClick = 1;
        Frame();
        EXPECT_EQ(iModeState, 4) << c.szWhat;
        EXPECT_EQ(iCgPage, c.iPage) << c.szWhat;
        EXPECT_EQ(iCgSlot, c.iSlot) << c.szWhat;
        EXPECT_EQ(Se(), c.aSe.back()) << c.szWhat;
        LayerFreeGroup(G);
    }
}

TEST_F(Gallery, TheCancelKeyLeavesOncePerPress) {
    Open();
    bInputCancel = 1;
    bHeldCancel = 1;
    Frame();
    EXPECT_EQ(iModeState, 3);
    bHeldCancel = 0;
    Frame();
    EXPECT_EQ(iModeState, 4);
    EXPECT_EQ(bHeldCancel, 1);
    EXPECT_EQ(Se(), "cancel");
}

TEST_F(Gallery, TheGlowFollowsThePulseWhileTheSlotIsHovered) {
    Flag(101, 1);
    Open();
    OverSlot(0);
    for (int k = 0; k < 30; k++) {
        Frame();
        EXPECT_EQ(Alpha(G, 100), iCgPulse) << k;
        EXPECT_EQ(aiCgHover[0], 1);
    }
    MouseAt(kNoWhereX, kNoWhereY);
    Frame();
    EXPECT_EQ(Alpha(G, 100), 0);
    EXPECT_EQ(aiCgHover[0], 0);
}

// A picture that cannot be read is reported; the gallery goes on without
// it, with its cell left empty, and every other write skips that cell.
TEST_F(Gallery, AMissingPictureIsReportedAndLeftOut) {
    const int f = aiCgFirstId[0][2];
    Flag(f, 1);
    Flag(f + 1, 1);
    Flag(101, 1);
    std::filesystem::remove(dir.Path() + "/cg/ev/torel_ev3a.bmp");
    std::filesystem::remove(dir.Path() + "/cg/ev_s/torel_ev1.bmp");
    Open();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("torel_ev1"), std::string::npos);
    EXPECT_TRUE(Empty(G, 60));
    EXPECT_EQ(Alpha(G, 80), 0);  // its click map is there: the slot still opens
    ClickSlot(2);
    Frames(2);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Boxes()[1].find("torel_ev3a"), std::string::npos);
    EXPECT_EQ(iCgViewCount, 2);
    EXPECT_TRUE(Empty(G, 230));
    EXPECT_EQ(Alpha(G, 231), 0);
    Frames(15);
    Click(kNoWhereX, kNoWhereY);
    Frame();
    Frames(16);
    EXPECT_EQ(Alpha(G, 231), 256);
    Click(kNoWhereX, kNoWhereY);
    Frame();
    Frames(16);
    EXPECT_EQ(iModeState, 3);
    EXPECT_TRUE(Empty(G, 231));
}

// States past the last do nothing but the pulse and the clicks' end.
TEST_F(Gallery, AStatePastTheLastDoesNothing) {
    Open();
    iModeState = 9;
    bLeftClick = bRightClick = 1;
    const int iPulse = iCgPulse;
    ScrDispatch();
    EXPECT_EQ(iModeState, 9);
    EXPECT_NE(iCgPulse, iPulse);
    EXPECT_EQ(bLeftClick, 0);
    EXPECT_EQ(bRightClick, 0);
}

}  // namespace
