// The save and load screens frame by frame: the build and fade-in, page
// turns by arrow and page row, the end pages, a click and a cancel in one
// frame, the load screen's empty plates and its way back to the title, the
// previews of broken slots, the write (thumbnail without the menus, caption)
// and a failed write.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/input.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "platform/headless/headless.h"
#include "save/slot.h"
#include "screen_fixture.h"
#include "screens/saveload.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "text/text.h"
#include "tools/media/wav_writer.h"

namespace {

// The two layer groups have matching picture numbers, so a check such as Alpha(S, 101) on the save
// screen has its twin Alpha(L, 101) on the load screen.
constexpr int S = GROUP_SAVE, L = GROUP_LOAD;

class SaveLoad : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The story waits with an instruction still to come, so that a save
        // holds a position the load can resume at.
        ASSERT_TRUE(Start("    MARKRET1\n    MARKRET2\n    DIM @01005 = 3\n    WAIT FRAMES=1\n    WAIT FRAMES=1\n"));
        ScriptRunMain();
        pfnGlyphRaster = DotGlyph;
        TextFlushGlyphCache();
        SaveLoadPictures();
        iSavePage = 1;
    }
    void TearDown() override {
        SvFreeCaptionMasks();
        ScreenTest::TearDown();
    }
    // Opens a screen and runs it to its input state.
    void Open(int iMode, int iFrom = MODE_SYSMENU) {
        iGameMode = iMode;
        iModeState = 0;
        iPrevMode = iFrom;
        Frame();
        ASSERT_EQ(iModeState, 1);
        Frames(8);
        ASSERT_EQ(iModeState, 3);
        Frame();
        ASSERT_EQ(iModeState, 4);
    }
    // A valid slot image of the running game with a day, a caption and a
    // thumbnail of one colour.
    static std::vector<unsigned char> SlotBytes(int iDay, uint8_t bThumb = 0x40) {
        static SAVESLOT s;
        memset(&s, 0, sizeof(s));
        SvFillSlot(&s);
        s.iDay = iDay;
        memset(s.abThumb, bThumb, sizeof(s.abThumb));
        memset(s.abCaption, 0, sizeof(s.abCaption));
        memset(s.abCaptionKind, 0, sizeof(s.abCaptionKind));
        s.abCaption[0] = 'a';
        s.abCaptionKind[0] = TEXT_KIND_SINGLE;
        const unsigned char* p = (const unsigned char*)&s;
        return std::vector<unsigned char>(p, p + sizeof(s));
    }
    void PutSlot(int n, const std::vector<unsigned char>& a) {
        char sz[32];
        snprintf(sz, sizeof(sz), "save/%03d.dat", n);
        dir.Write(sz, a);
    }
    // Every file under save/ with its bytes.
    std::map<std::string, std::vector<unsigned char>> SaveFiles() const {
        std::map<std::string, std::vector<unsigned char>> m;
        const std::filesystem::path p = dir.Path() + "/save";
        if (!std::filesystem::exists(p)) return m;
        for (const auto& e : std::filesystem::recursive_directory_iterator(p)) {
            const std::string r = std::filesystem::relative(e.path(), dir.Path()).string();
            m[r] = e.is_regular_file() ? dir.Read(r) : std::vector<unsigned char>{};
        }
        return m;
    }
    static bool PlateEmpty(int g, int k) {
        const LAYER* pt = LayerAt(g, 160 + k);
        const uint8_t* pb = LayerPixelsAt(g, 160 + k);
        if (!pt || !pb || pt->sAlpha != 0) return false;
        for (int i = 0; i < 80 * 60 * 3; i++) {
            if (pb[i] != 0) return false;
        }
        for (int i = 0; i < CAPTION_W * CAPTION_H * 3; i++) {
            if (apbCaptionMask[k][i] != 0xFF) return false;
        }
        return true;
    }
    static bool CaptionDrawn(int k) {
        for (int i = 0; i < CAPTION_W * CAPTION_H * 3; i++) {
            if (apbCaptionMask[k][i] != 0xFF) return true;
        }
        return false;
    }
    static int X(int g, int i) { return LayerAt(g, i)->iX; }
    static void PageRowAt(int p) { MouseAt(168 + 15 * (p - 1) + 5, 57); }
    static void PlateAt(int k) { MouseAt(300, 100 + 71 * k); }
    static constexpr int kNextX = 510, kPrevX = 110, kArrowY = 60;
    // Through the dialog to its input.
    void Ask(int k) {
        PlateAt(k);
        bLeftClick = 1;
        Frame();
        ASSERT_EQ(iModeState, 10);
        Frames(9);
        ASSERT_EQ(iModeState, 21);
    }
};

TEST_F(SaveLoad, BuildsFadesInAndTurnsPagesWithTheArrows) {
    iGameMode = MODE_SAVE;
    iPrevMode = MODE_SYSMENU;
    Frame();
    // 66 pictures and five captions, all unseen.
    EXPECT_EQ(aiGroupLayerCount[S], 71);
    EXPECT_EQ(Alpha(S, 10), 0);
    EXPECT_EQ(X(S, 20), 504);
    EXPECT_EQ(X(S, 30), 84);
    Frames(8);
    EXPECT_EQ(Alpha(S, 10), 256);
    EXPECT_EQ(X(S, 20), 496);
    EXPECT_EQ(X(S, 24), 496);
    EXPECT_EQ(X(S, 30), 92);
    EXPECT_EQ(Alpha(S, 24), 0);    // not the last page
    EXPECT_EQ(Alpha(S, 34), 256);  // the first page
    Frame();
    EXPECT_EQ(iModeState, 4);
    EXPECT_EQ(Alpha(S, 101), 256);
    EXPECT_EQ(Alpha(S, 131), 256);

    // Page 1: the previous arrow shows no hover and leads nowhere.
    MouseAt(kPrevX, kArrowY);
    Frame();
    EXPECT_EQ(aiSaveHover[1], 1);
    EXPECT_EQ(Alpha(S, 30), 0);
    EXPECT_EQ(Alpha(S, 32), 0);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iSavePage, 1);
    EXPECT_EQ(aiSaveHover[1], 0);

    // The next arrow: hover look, then page 2.
    MouseAt(kNextX, kArrowY);
    Frame();
    EXPECT_EQ(Alpha(S, 20), 0);
    EXPECT_EQ(Alpha(S, 22), 256);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iSavePage, 2);
    EXPECT_EQ(Alpha(S, 101), 0);
    EXPECT_EQ(Alpha(S, 131), 0);
    EXPECT_EQ(Alpha(S, 102), 256);
    EXPECT_EQ(Alpha(S, 132), 256);
    EXPECT_EQ(Alpha(S, 30), 256);
    EXPECT_EQ(Alpha(S, 34), 0);

    // Page row: grey 200 is page 20, where the next arrow is the end picture.
    PageRowAt(20);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iSavePage, 20);
    EXPECT_EQ(Alpha(S, 102), 0);
    EXPECT_EQ(Alpha(S, 120), 256);
    EXPECT_EQ(Alpha(S, 150), 256);
    EXPECT_EQ(Alpha(S, 20), 0);
    EXPECT_EQ(Alpha(S, 22), 0);
    EXPECT_EQ(Alpha(S, 24), 256);
    MouseAt(kNextX, kArrowY);
    Frame();
    EXPECT_EQ(Alpha(S, 20), 0);
    EXPECT_EQ(Alpha(S, 22), 0);
    EXPECT_EQ(Alpha(S, 24), 256);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iSavePage, 20);
    MouseAt(kPrevX, kArrowY);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iSavePage, 19);
    EXPECT_EQ(Alpha(S, 20), 256);
    EXPECT_EQ(Alpha(S, 24), 0);
    EXPECT_EQ(Alpha(S, 119), 256);

    // The arrows reach the end pages too, which show their end pictures.
    MouseAt(kNextX, kArrowY);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iSavePage, 20);
    EXPECT_EQ(Alpha(S, 20), 0);
    EXPECT_EQ(Alpha(S, 22), 0);
    EXPECT_EQ(Alpha(S, 24), 256);
    EXPECT_EQ(Alpha(S, 30), 256);
    PageRowAt(2);
    bLeftClick = 1;
    Frame();
    ASSERT_EQ(iSavePage, 2);
    MouseAt(kPrevX, kArrowY);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iSavePage, 1);
    EXPECT_EQ(Alpha(S, 30), 0);
    EXPECT_EQ(Alpha(S, 32), 0);
    EXPECT_EQ(Alpha(S, 34), 256);
    EXPECT_EQ(Alpha(S, 20), 256);
}

TEST_F(SaveLoad, PageRowGreysPickPagesOtherColoursOnlyClick) {
    Open(MODE_LOAD);
    struct {
        int x;
        int iPage;
    } const aCase[] = {
        {168 + 15 * 6 + 5, 7},     // grey 70
        {168 + 15 * 6 + 13, 7},    // white between numbers: stays
        {168 + 15 * 0 + 1, 1},     // grey 10
        {168 + 15 * 19 + 11, 20},  // grey 200
        {160, 20},                 // outside the map
        {168 + 15 * 1 + 3, 2},
    };
    for (const auto& c : aCase) {
        MouseAt(c.x, 57);
        bLeftClick = 1;
        Frame();
        EXPECT_EQ(iSavePage, c.iPage) << c.x;
        for (int p = 1; p <= 20; p++) {
            EXPECT_EQ(Alpha(L, 100 + p), p == c.iPage ? 256 : 0) << c.x << " " << p;
            EXPECT_EQ(Alpha(L, 130 + p), p == c.iPage ? 256 : 0) << c.x << " " << p;
        }
        EXPECT_EQ(Alpha(L, 34), c.iPage == 1 ? 256 : 0) << c.x;
        EXPECT_EQ(Alpha(L, 24), c.iPage == 20 ? 256 : 0) << c.x;
    }
}

TEST_F(SaveLoad, AClickAndACancelInOneFrameCloseTheSaveScreen) {
    ClickSounds();
    Open(MODE_SAVE);
    PlateAt(2);
    bLeftClick = 1;
    bRightClick = 1;
    Frame();
    EXPECT_EQ(iModeState, 5);
    EXPECT_EQ(LastSound(), "cancel");  // after the plate's select sound
    EXPECT_EQ(iSaveSlot, 3);           // the click was seen, the cancel wins
    Frames(7);
    EXPECT_EQ(iGameMode, MODE_SAVE);
    Frame();
    EXPECT_EQ(iGameMode, MODE_SYSMENU);
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(iPrevMode, MODE_OPTION);
    EXPECT_EQ(aiGroupLayerCount[S], 0);
    for (uint8_t* p : apbCaptionMask) EXPECT_EQ(p, nullptr);
}

TEST_F(SaveLoad, TheLoadScreenIgnoresEmptyPlatesAndKeepsItsMasks) {
    // Slot 2 belongs to plate 1, so the plates on either side of it are empty.
    PutSlot(2, SlotBytes(22));
    Open(MODE_LOAD);
    EXPECT_EQ(aiLoadPlateUsed[0], 0);
    EXPECT_EQ(aiLoadPlateUsed[1], 1);
    EXPECT_EQ(aiLoadPlateDay[1], 22);
    EXPECT_EQ(Alpha(L, 161), 256);
    EXPECT_TRUE(CaptionDrawn(1));
    EXPECT_TRUE(PlateEmpty(L, 0));
    PlateAt(0);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iModeState, 4);
    EXPECT_EQ(Alpha(L, 40), 256);  // the highlight still follows the mouse
    Frame();
    EXPECT_EQ(Alpha(L, 40), 256);
    PlateAt(1);
    Frame();
    EXPECT_EQ(Alpha(L, 40), 0);
    EXPECT_EQ(Alpha(L, 41), 256);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iModeState, 10);
    EXPECT_EQ(iLoadSelSlot, 2);
    Frames(9);
    EXPECT_EQ(iModeState, 21);
    bRightClick = 1;  // no
    Frame();
    EXPECT_EQ(iModeState, 22);
    // Answering no closes the dialog in four frames and returns to state 3, with the dialog's
    // layers gone and the plate's highlight off.
    Frames(4);
    EXPECT_EQ(iModeState, 3);
    EXPECT_TRUE(Empty(L, 200));
    EXPECT_TRUE(Empty(L, 214));
    EXPECT_EQ(Alpha(L, 41), 0);
    bRightClick = 1;
    // Two frames are needed: the first goes from state 3 to 4, and the second reads the cancel
    // there.
    Frames(2);
    EXPECT_EQ(iModeState, 5);
    Frames(8);
    EXPECT_EQ(iGameMode, MODE_SYSMENU);
    EXPECT_EQ(aiGroupLayerCount[L], 0);
    // Unlike the save screen, which frees its masks on closing, the load screen leaves them
    // allocated.
    for (uint8_t* p : apbCaptionMask) EXPECT_NE(p, nullptr);
}

TEST_F(SaveLoad, CancellingALoadFromTheTitleBringsTheTitleBack) {
    TitlePictures();
    for (int i : {60, 61, 62}) ASSERT_EQ(LayerLoad("cg\\tip\\title\\continue_off.bmp", GROUP_TITLE, i), 0);
    // These alphas imitate a title entry left in its hover look. The cancel must put it back to
    // normal, with 60 shown and 61 and 62 hidden.
    ScrSetAlpha(GROUP_TITLE, 60, 0);  // hovered when it was clicked
    ScrSetAlpha(GROUP_TITLE, 61, 256);
    ScrSetAlpha(GROUP_TITLE, 62, 90);
    ASSERT_EQ(LayerLoad("cg\\black.bmp", GROUP_COVER, 1), 0);
    ScrSetAlpha(GROUP_COVER, 1, 128);
    Open(MODE_LOAD, MODE_TITLE);
    bInputCancel = 1;
    Frame();
    EXPECT_EQ(iModeState, 5);
    EXPECT_EQ(bHeldCancel, 1);
    EXPECT_EQ(Alpha(GROUP_TITLE, 60), 256);
    EXPECT_EQ(Alpha(GROUP_TITLE, 61), 0);
    EXPECT_EQ(Alpha(GROUP_TITLE, 62), 0);
    bInputCancel = 0;
    Frames(8);
    EXPECT_EQ(iModeState, 6);
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 128);
    // The cover stays at 128 while the load screen fades out, and then loses 16 a frame, reaching
    // 0 in the eighth as the title takes over.
    for (int f = 1; f <= 8; f++) {
        Frame();
        EXPECT_EQ(Alpha(GROUP_COVER, 1), 128 - 16 * f) << f;
    }
    EXPECT_EQ(iGameMode, MODE_TITLE);
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(iPrevMode, MODE_OPTION);
}

TEST_F(SaveLoad, BrokenSlotsAreEmptyPlates) {
    const std::vector<unsigned char> good = SlotBytes(5);
    std::vector<unsigned char> v2 = good, kind7 = good, longer = good, shorter = good;
    // Byte 0 is the low byte of the format number, which is 3 in a valid slot.
    v2[0] = 2;
    // The caption kinds start at 0x3C48, so this changes the second character's kind from 0 to 7
    // and leaves the first character valid.
    kind7[0x3C48 + 1] = 7;
    longer.push_back(0);
    shorter.pop_back();
    PutSlot(7, good);  // a neighbour that must stay as it is
    struct {
        const char* szWhat;
        std::vector<unsigned char> a;
        bool bFolder;
        bool bMessage;
        int iReadFailures = 0;
    } const aCase[] = {
        {"missing", {}, false, false},
        {"empty", std::vector<unsigned char>{}, false, false},
        {"a byte short", shorter, false, false},
        {"a byte long", longer, false, false},
        {"format 2", v2, false, false},
        {"caption kind 7", kind7, false, false},
        {"a folder", {}, true, true},
        {"a failed read", good, false, false, 1},
    };
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.szWhat);
        // The case before may have left a folder under this name, which has to go before a file
        // can be written there.
        std::filesystem::remove_all(dir.Path() + "/save/001.dat");
        PutSlot(1, good);
        g_hl.aBoxes.clear();
        // The plate is first filled from a good slot, so that the later read has to clear a
        // thumbnail, a day and a caption instead of finding them blank already.
        Open(MODE_LOAD);
        ASSERT_EQ(aiLoadPlateUsed[0], 1);
        ASSERT_TRUE(CaptionDrawn(0));
        std::filesystem::remove_all(dir.Path() + "/save/001.dat");
        if (c.bFolder) {
            std::filesystem::create_directories(dir.Path() + "/save/001.dat");
        } else if (std::string(c.szWhat) != "missing") {
            PutSlot(1, c.a);
        }
        // Taken after the slot is broken, so the comparison below covers what the read itself does
        // to the files, the neighbour in slot 7 included.
        const auto before = SaveFiles();
        // The failure count is set just around this one read and put back to 0, so that it cannot
        // spoil the frames and cases that follow.
        g_iPlatReadFailures = c.iReadFailures;
        // The first argument is 1 for the load screen and 0 for the save screen; the second is the
        // plate. The slot follows from the current page.
        SvReadPlate(1, 0);
        g_iPlatReadFailures = 0;
        EXPECT_EQ(aiLoadPlateUsed[0], 0);
        EXPECT_TRUE(PlateEmpty(L, 0));
        EXPECT_EQ(aiLoadPlateDay[0], 0);
        EXPECT_EQ(bQuitRequest, 0);
        EXPECT_EQ(Boxes().size(), c.bMessage ? 1u : 0u);
        if (c.bMessage && !Boxes().empty()) {
            EXPECT_NE(Boxes()[0].find("save\\001.dat"), std::string::npos);
        }
        EXPECT_EQ(SaveFiles(), before);
        // Chosen, it is ignored.
        PlateAt(0);
        bLeftClick = 1;
        Frame();
        EXPECT_EQ(iModeState, 4);
        // The loop opens the screen anew for each case, so its layers are dropped first.
        LayerFreeGroup(L);
    }
}

TEST_F(SaveLoad, SavingWritesTheSceneWithoutTheMenusAndItsCaption) {
    // A single flat colour survives the reduction from 640x480 to 80x60 unchanged, so the
    // thumbnail can be compared exactly. Its bytes are stored blue first: 0xC02010 becomes 10, 20,
    // C0.
    Pic("cg\\red.bmp", 640, 480, 0xC02010);
    ASSERT_EQ(LayerLoad("cg\\red.bmp", 1, 1), 0);
    ASSERT_EQ(LayerLoad("cg\\black.bmp", GROUP_COVER, 1), 0);
    // A half-visible cover would darken the thumbnail if it were not hidden while the picture is
    // taken.
    ScrSetAlpha(GROUP_COVER, 1, 96);
    Pic("cg\\menu.bmp", 216, 220, 0x00FF00);
    ASSERT_EQ(LayerLoad("cg\\menu.bmp", GROUP_SYSMENU, 10), 0);
    // The caption is taken from the text on the screen, here "hi", with kind 0 after it as the
    // end.
    acTextChar[0] = 'h';
    acTextKind[0] = TEXT_KIND_SINGLE;
    acTextChar[1] = 'i';
    acTextKind[1] = TEXT_KIND_SINGLE;
    acTextKind[2] = 0;
    *VarInt32Cell(VAR_GAME_DAY) = 22;
    // Plate 1 on page 2 is slot 7, the file read back below.
    iSavePage = 2;
    Open(MODE_SAVE);
    Ask(1);
    PlateAt(0);  // away from the buttons: yes is at (216, 220)
    Click(250, 235);
    Frame();
    EXPECT_EQ(iModeState, 23);
    Frame();
    EXPECT_EQ(iModeState, 30);
    const std::vector<unsigned char> a = dir.Read("save/007.dat");
    ASSERT_EQ(a.size(), 109840u);
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(a[1] | a[2] | a[3], 0);
    // The thumbnail is the red scene: no cover, no menu, no save screen.
    for (int i = 0; i < 80 * 60; i++) {
        ASSERT_EQ(a[4 + 3 * i], 0x10) << i;
        ASSERT_EQ(a[4 + 3 * i + 1], 0x20) << i;
        ASSERT_EQ(a[4 + 3 * i + 2], 0xC0) << i;
    }
    // The plate on the screen must show the same 80 * 60 * 3 = 14400 bytes that went into the
    // file.
    EXPECT_EQ(memcmp(&a[4], LayerPixelsAt(S, 161), 14400), 0);
    EXPECT_EQ(Alpha(S, 161), 256);
    EXPECT_EQ(aiPlateDay[1], 22);
    // The day follows the 4 format bytes and the 14400 thumbnail bytes: 14404 is 0x3844. The
    // caption starts 4 bytes later.
    EXPECT_EQ(a[0x3844], 22);
    EXPECT_EQ(a[0x3848], 'h');
    EXPECT_TRUE(CaptionDrawn(1));
    // Everything hidden for the picture is shown again.
    EXPECT_EQ(LayerAt(GROUP_COVER, 1)->bVisible, 1);
    EXPECT_EQ(LayerAt(GROUP_SYSMENU, 10)->bVisible, 1);
    EXPECT_EQ(LayerAt(S, 10)->bVisible, 1);
    EXPECT_TRUE(Boxes().empty());
    Frames(4);
    EXPECT_EQ(iModeState, 3);
    // A format-2 slot is an empty plate and is written over as format 3.
    std::vector<unsigned char> old = SlotBytes(9);
    old[0] = 2;
    PutSlot(6, old);
    SvReadPlate(0, 0);
    EXPECT_TRUE(PlateEmpty(S, 0));
    // Brings the screen from state 3 to state 4, which Ask needs for its click.
    Frame();
    Ask(0);
    Click(250, 235);
    Frames(2);
    EXPECT_EQ(dir.Read("save/006.dat")[0], 3);
}

// A thumbnail picture of another size than 80 x 60 is left as it is: the
// slot's thumbnail is written to the file only.
TEST_F(SaveLoad, ASmallerThumbnailPictureIsNotWrittenInto) {
    Pic("cg\\tip\\save\\thumb.bmp", 40, 30, 0x303030);
    Pic("cg\\red.bmp", 640, 480, 0xC02010);
    ASSERT_EQ(LayerLoad("cg\\red.bmp", 1, 1), 0);
    Open(MODE_SAVE);
    const LAYER* pt = LayerAt(S, 160);
    ASSERT_NE(pt, nullptr);
    ASSERT_EQ(pt->iWidth, 40);
    const uint8_t* pb = LayerPixelsAt(S, 160);
    const std::vector<uint8_t> before(pb, pb + 40 * 30 * 3);
    Ask(0);
    Click(250, 235);
    Frames(2);
    EXPECT_EQ(iModeState, 30);
    ASSERT_EQ(LayerPixelsAt(S, 160), pb);
    EXPECT_EQ(std::vector<uint8_t>(pb, pb + 40 * 30 * 3), before);
    const std::vector<unsigned char> a = dir.Read("save/001.dat");
    ASSERT_EQ(a.size(), 109840u);
    EXPECT_EQ(a[4], 0x10);
    EXPECT_EQ(a[4 + 80 * 60 * 3 - 1], 0xC0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SaveLoad, AFailedWriteKeepsTheOldSlotAndShowsItAgain) {
    const std::vector<unsigned char> old = SlotBytes(4, 0x55);
    PutSlot(1, old);
    *VarInt32Cell(VAR_GAME_DAY) = 9;
    Open(MODE_SAVE);
    EXPECT_EQ(aiPlateDay[0], 4);
    Ask(0);
    // Set once the dialog is open, so that the failure meets the save started by yes and not the
    // slot written above.
    g_iPlatWriteFailures = 1;
    Click(250, 235);
    Frames(2);
    EXPECT_EQ(iModeState, 30);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "[エラー]\n\nセーブファイルを\n作成できませんでした。");
    EXPECT_EQ(bQuitRequest, 0);
    EXPECT_EQ(dir.Read("save/001.dat"), old);
    // The plate shows the old slot again, not the picture that failed.
    EXPECT_EQ(aiPlateDay[0], 4);
    EXPECT_EQ(LayerPixelsAt(S, 160)[0], 0x55);
    // One entry means that the failed write left no partial or temporary file beside the old slot.
    EXPECT_EQ(SaveFiles().size(), 1u);
}

}  // namespace

namespace {

// A slot that changed after its preview: yes shows the load's message after
// the black, closes the dialog as no does and changes nothing else.
TEST_F(SaveLoad, ALoadRefusedAfterTheBlackClosesTheDialog) {
    PutSlot(3, SlotBytes(2));
    Open(MODE_LOAD);
    ASSERT_EQ(aiLoadPlateUsed[2], 1);
    Ask(2);
    // The slot is replaced after its plate was read, so the plate still counts as used and the
    // dialog opens, but the load itself meets format 2.
    std::vector<unsigned char> v2 = SlotBytes(2);
    v2[0] = 2;
    PutSlot(3, v2);
    *VarInt32Cell(VAR_GAME_DAY) = 17;
    Click(250, 235);
    Frame();
    EXPECT_EQ(iModeState, 23);
    EXPECT_EQ(Alpha(GROUP_FADE, 1), 0);
    // The black grows by 16 a frame and stands at 240 after fifteen steps; the message must wait
    // for the frame after that.
    for (int f = 1; f < 16; f++) {
        Frame();
        EXPECT_EQ(Alpha(GROUP_FADE, 1), 16 * f) << f;
    }
    EXPECT_TRUE(Boxes().empty());
    Frame();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("ロード出来ませんでした。"), std::string::npos);
    EXPECT_EQ(bQuitRequest, 0);
    EXPECT_EQ(iGameMode, MODE_LOAD);
    EXPECT_EQ(iModeState, 22);
    EXPECT_TRUE(Empty(GROUP_FADE, 1));
    // The 17 set before the click is still there, so the refused load wrote nothing into the
    // running game's variables.
    EXPECT_EQ(*VarInt32Cell(VAR_GAME_DAY), 17);
    EXPECT_EQ(iLoadSlot, 0);
    Frames(4);
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Alpha(L, 10), 256);
}

// A good slot: after the black the game is loaded and handed to the script.
TEST_F(SaveLoad, ALoadAfterTheBlackHandsBackToTheScript) {
    ClickSounds();
    dir.Write("dat/loop.wav", WavPcm16(1, 44100, std::vector<int16_t>(44100, 1000)));
    for (int iSlot : {SOUND_SLOT_VOICE, SOUND_SLOT_SE}) {
        ASSERT_EQ(DSLoadWave(iSlot, "dat\\loop.wav", 1), 0);
        DSPlay(iSlot, 1);
    }
    PutSlot(3, SlotBytes(2));
    Open(MODE_LOAD);
    Ask(2);
    *VarInt32Cell(VAR_GAME_DAY) = 17;
    Click(250, 235);
    Frames(17);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(iPrevMode, MODE_LOAD);
    EXPECT_EQ(iLoadSlot, 3);
    EXPECT_EQ(*VarInt32Cell(VAR_GAME_DAY), 3);  // the running game's, as saved
    EXPECT_EQ(*VarInt32At(VAR_SCREEN_RESULT, 0), 1);
    EXPECT_EQ(Alpha(GROUP_FADE, 1), 256);
    EXPECT_EQ(aiGroupLayerCount[L], 0);
    for (int iSlot : {SOUND_SLOT_VOICE, SOUND_SLOT_SYSTEM, SOUND_SLOT_SE}) EXPECT_FALSE(SlotPlaying(iSlot)) << iSlot;
}

}  // namespace
