// The backlog screen frame by frame: its pictures and text layer, paging
// with the buttons and the wheel, which messages a page holds, the ends of
// the ring, closing, and the page's layout (line-end rules, the margins the
// mask hides, entries read only within their buffers). Glyphs are one dot
// at each character's top-left, so the layer's white pixels are the
// characters' places.
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/config.h"
#include "base/input.h"
#include "base/sys.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "text/text.h"

namespace {

typedef std::pair<int, int> XY;

// Shift-JIS bytes of one entry and their kinds.
struct ENTRY {
    std::string sText, sKind;
    ENTRY& Wide(const char* sz, int n = 1) {
        for (int i = 0; i < n; i++) {
            sText += sz;
            sKind += std::string("\x02\x00", 2);
        }
        return *this;
    }
    ENTRY& Narrow(char c) {
        sText += c;
        sKind += '\x01';
        return *this;
    }
    ENTRY& Break() {
        sText += '\0';
        sKind += '\x09';
        return *this;
    }
};

const char* const A = "\x82\xA0";  // あ

class Backlog : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(Start("    WAIT FRAMES=1"));
        pfnGlyphRaster = DotGlyph;
        iFontKind = 1;  // gothic: no second pixel to the right
        iGlyphQuality = 1;
        BacklogPictures();
        bAppActive = 1;
        bKeyPressed = 1;
        bKeyboardEnabled = 1;
        BacklogClear();
    }
    void TearDown() override {
        iWheel = 0;
        ScreenTest::TearDown();
    }
    // The dialog 638 x 480; buttons 48 x 36 reacting everywhere.
    void BacklogPictures() {
        Pic("cg\\tip\\backlog\\dialog.bmp", 638, 480, 0x202040);
        Pic("cg\\tip\\backlog\\dialog_m.bmp", 638, 480, 0);
        for (const char* w : {"prev", "next"}) {
            const std::string b = std::string("cg\\tip\\backlog\\") + w;
            Pic(b + "_off.bmp", 48, 36);
            Pic(b + "_on.bmp", 48, 36, 0xC0C0C0);
            Map(b + "_off_m.bmp", 48, 36);
            Map(b + "_on_m.bmp", 48, 36);
        }
    }
    static void Put(int e, const ENTRY& en) {
        memset(aszBacklogText[e], 0, BACKLOG_TEXT_SIZE);
        memset(aszBacklogKind[e], 0, BACKLOG_TEXT_SIZE);
        memcpy(aszBacklogText[e], en.sText.data(), en.sText.size());
        memcpy(aszBacklogKind[e], en.sKind.data(), en.sKind.size());
    }
    // n messages kept as the message end keeps them: message i has i % 20 + 1
    // narrow characters on one line, so that a line's length names it.
    static void Push(int n) {
        for (int i = 0; i < n; i++) {
            ENTRY en;
            for (int c = 0; c <= i % 20; c++) en.Narrow('a');
            Put(iBacklogPos, en);
            iBacklogPos = (iBacklogPos + 1) % BACKLOG_ENTRIES;
            if (iBacklogCount < BACKLOG_ENTRIES) iBacklogCount++;
        }
    }
    // n lines of one character each.
    static ENTRY Lines(int n) {
        ENTRY en;
        en.Wide(A);
        for (int i = 1; i < n; i++) en.Break().Wide(A);
        return en;
    }
    // The screen opened over one kept message.
    void OpenOver(const ENTRY& en) {
        BacklogClear();
        Put(0, en);
        iBacklogCount = 1;
        iBacklogPos = 1;
        Open();
    }
    // n entries of one character before the slot being typed at iPos.
    static void Fill(int n, int iPos) {
        for (int i = 0; i < n; i++) Put((iPos - 1 - i + 2 * BACKLOG_ENTRIES) % BACKLOG_ENTRIES, ENTRY().Wide(A));
        iBacklogCount = n;
        iBacklogPos = iPos;
    }
    // Opened as the message window opens it, faded in, taking input.
    void Open() {
        iGameMode = MODE_BACKLOG;
        iModeState = 0;
        iPrevMode = 0;
        Frame();
        ASSERT_EQ(iModeState, 1);
        Frames(4);
        ASSERT_EQ(iModeState, 3);
        Frame();
        ASSERT_EQ(iModeState, 4);
    }
    void Wheel(int v) {
        iWheel = v;
        Frame();
        iWheel = 0;
    }
    // The characters' places: the layer's white pixels (layer coordinates).
    static std::set<XY> Places() {
        std::set<XY> a;
        const LAYER* pl = LayerAt(GROUP_BACKLOG_TEXT, 1);
        const uint8_t* pb = LayerPixelsAt(GROUP_BACKLOG_TEXT, 1);
        if (!pl || !pb) return a;
        for (int y = 0; y < pl->iHeight; y++) {
            for (int x = 0; x < pl->iWidth; x++) {
                if (pb[((size_t)(pl->iHeight - 1 - y) * pl->iWidth + x) * 3] == 255) a.insert({x, y});
            }
        }
        return a;
    }
    static int MaskAt(int x, int y) { return pbBacklogMask[((size_t)(479 - y) * 520 + x) * 3]; }
    // Whether the mouse over the older button reacts.
    static constexpr int kOlderX = 584 + 10, kOlderY = 9 + 10, kNewerX = 584 + 10, kNewerY = 436 + 10;
};

TEST_F(Backlog, OpensWithItsPicturesAndTextLayerAndLeavesNothingBehind) {
    Fill(1, 1);
    iGameMode = MODE_BACKLOG;
    iModeState = 0;
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(bLeftClick, 0);
    const LAYER* pl = LayerAt(GROUP_BACKLOG_TEXT, 1);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->cKind, LAYER_TEXT);
    EXPECT_EQ(pl->iX, 50);
    EXPECT_EQ(pl->iY, 0);
    EXPECT_EQ(pl->iWidth, 520);
    EXPECT_EQ(pl->iHeight, 480);
    EXPECT_EQ(pl->sAlpha, 256);
    EXPECT_EQ(pl->sMaskGroup, 0);
    ASSERT_NE(pbBacklogMask, nullptr);
    EXPECT_EQ(pl->pbLayerMask, pbBacklogMask);
    EXPECT_NE(pbBacklogMask, pbTextMask);
    EXPECT_EQ(pl->iMaskWidth, 520);
    EXPECT_EQ(pl->iMaskHeight, 480);
    EXPECT_EQ(aiGroupLayerCount[GROUP_BACKLOG_TEXT], 1);
    EXPECT_EQ(Places(), (std::set<XY>{{0, 50}}));  // the page is drawn at once, from the band's top
    EXPECT_EQ(bTextVisible, 1);
    EXPECT_EQ(LayerAt(GROUP_BACKLOG, 10)->iX, 1);
    EXPECT_EQ(LayerAt(GROUP_BACKLOG, 10)->sMaskIndex, 11);
    EXPECT_EQ(LayerAt(GROUP_BACKLOG, 20)->iX, 584);
    EXPECT_EQ(LayerAt(GROUP_BACKLOG, 20)->iY, 9);
    EXPECT_EQ(LayerAt(GROUP_BACKLOG, 20)->sMaskIndex, 22);
    EXPECT_EQ(LayerAt(GROUP_BACKLOG, 31)->iY, 436);
    EXPECT_EQ(LayerAt(GROUP_BACKLOG, 31)->sMaskIndex, 33);
    for (int i : {10, 11, 20, 21, 22, 23, 30, 31, 32, 33}) EXPECT_EQ(Alpha(GROUP_BACKLOG, i), 0) << i;
    for (int f = 1; f <= 4; f++) {
        Frame();
        for (int i : {10, 20, 30}) EXPECT_EQ(Alpha(GROUP_BACKLOG, i), 64 * f) << i;
        EXPECT_EQ(Alpha(GROUP_BACKLOG, 21), 0);
    }
    Frame();
    EXPECT_EQ(iModeState, 4);
    bRightClick = 1;
    Frame();
    EXPECT_EQ(iModeState, 5);
    for (int f = 1; f <= 4; f++) {
        EXPECT_EQ(iGameMode, MODE_BACKLOG);
        Frame();
    }
    EXPECT_EQ(iGameMode, MODE_SCENARIO);
    EXPECT_EQ(iModeState, 0);
    EXPECT_EQ(iPrevMode, MODE_BACKLOG);
    EXPECT_TRUE(Empty(GROUP_BACKLOG_TEXT, 1));
    EXPECT_EQ(aiGroupLayerCount[GROUP_BACKLOG_TEXT], 0);
    EXPECT_EQ(aiGroupLayerCount[GROUP_BACKLOG], 0);
    EXPECT_EQ(pbBacklogMask, nullptr);
}

// An empty ring: older does nothing, newer closes at once.
TEST_F(Backlog, AnEmptyRing) {
    struct CASE {
        const char* szWhat;
        int iWheel;
        int x, y;
        bool bCloses;
    } aCases[] = {
        {"wheel away", 1, 0, 0, false},
        {"older button", 0, kOlderX, kOlderY, false},
        {"wheel towards", -1, 0, 0, true},
        {"newer button", 0, kNewerX, kNewerY, true},
    };
    for (const CASE& c : aCases) {
        Open();
        EXPECT_TRUE(Places().empty()) << c.szWhat;
        if (c.iWheel) {
            Wheel(c.iWheel);
        } else {
            Click(c.x, c.y);
            Frame();
        }
        EXPECT_EQ(iBacklogView, 0) << c.szWhat;
        EXPECT_EQ(iModeState, c.bCloses ? 5 : 4) << c.szWhat;
        Frames(4);
        EXPECT_EQ(iGameMode, c.bCloses ? MODE_SCENARIO : MODE_BACKLOG) << c.szWhat;
        if (iGameMode == MODE_BACKLOG) {
            bRightClick = 1;
            Frames(5);
        }
        ASSERT_EQ(iGameMode, MODE_SCENARIO);
    }
}

// Each page from the band's top: as many whole messages as fit (eleven
// one-line ones), the newest last; each older page one message further back,
// offered only while an older message exists. On the oldest page a ring not
// yet full drops a close request beside the older one, a full ring's does not.
TEST_F(Backlog, PagesFromTheBandsTopEachOlderOneWithNewText) {
    const int kFit = 11;
    for (int n : {1, 2, 5, 127, 128, 200}) {
        BacklogClear();
        Push(n);
        const int nKept = n < BACKLOG_ENTRIES ? n : BACKLOG_ENTRIES;
        Open();
        int iOlderPages = 0;
        for (int v = 0;; v++) {
            ASSERT_EQ(iBacklogView, v) << n;
            const int k = nKept - v < kFit ? nKept - v : kFit;
            std::set<XY> aWant;
            for (int j = 0; j < k; j++) {
                const int iMessage = n - 1 - (v + k - 1 - j);  // the oldest first
                for (int c = 0; c <= iMessage % 20; c++) aWant.insert({9 * c, 50 + 36 * j});
            }
            const std::set<XY> aPage = Places();
            ASSERT_EQ(aPage, aWant) << n << " messages, view " << v;
            for (const XY& xy : aPage) ASSERT_TRUE(xy.second >= 50 && xy.second + 21 <= 440) << n;
            Wheel(1);
            if (iBacklogView == v) {
                EXPECT_EQ(Places(), aPage) << n;
                break;
            }
            iOlderPages++;
        }
        EXPECT_EQ(iOlderPages, nKept > kFit ? nKept - kFit : 0) << n;
        bRightClick = 1;
        Wheel(1);
        EXPECT_EQ(iModeState, n >= BACKLOG_ENTRIES ? 5 : 4) << n;
        bRightClick = 1;
        Frames(5);
        ASSERT_EQ(iGameMode, MODE_SCENARIO);
    }
}

// A message too tall to share a page with the one after it: the older page
// skips the view that would show only text already seen.
TEST_F(Backlog, ATallOlderMessageIsAPageOfItsOwn) {
    Put(0, Lines(17));  // 336 rows below its first line
    Put(1, ENTRY().Wide(A));
    Put(2, ENTRY().Wide(A));
    iBacklogCount = 3;
    iBacklogPos = 3;
    Open();
    EXPECT_EQ(Places(), (std::set<XY>{{0, 50}, {0, 86}}));
    Wheel(1);
    EXPECT_EQ(iBacklogView, 2);
    std::set<XY> aTall;
    for (int i = 0; i < 17; i++) aTall.insert({0, 50 + 21 * i});
    EXPECT_EQ(Places(), aTall);
    Wheel(1);
    EXPECT_EQ(iBacklogView, 2);
    Wheel(-1);
    EXPECT_EQ(iBacklogView, 1);
    EXPECT_EQ(Places(), (std::set<XY>{{0, 50}}));
}

TEST_F(Backlog, NewerPagesOneAtATimeAndTheNewestCloses) {
    Fill(BACKLOG_ENTRIES, 5);
    Open();
    Wheel(1);
    Wheel(1);
    Click(kNewerX, kNewerY);
    Frame();
    EXPECT_EQ(iBacklogView, 1);
    Wheel(-1);
    EXPECT_EQ(iBacklogView, 0);
    EXPECT_EQ(iModeState, 4);
    Wheel(-1);
    EXPECT_EQ(iModeState, 5);
}

// A right click in the frame of an older request: dropped on the oldest page only.
TEST_F(Backlog, TheRightClickBesideAnOlderRequest) {
    struct CASE {
        int iCount;
        int iState;
        int iView;
    } aCases[] = {{0, 4, 0}, {1, 4, 0}, {11, 4, 0}, {12, 5, 1}};
    for (const CASE& c : aCases) {
        BacklogClear();
        Fill(c.iCount, 10);
        Open();
        bRightClick = 1;
        Wheel(1);
        EXPECT_EQ(iModeState, c.iState) << c.iCount;
        EXPECT_EQ(iBacklogView, c.iView) << c.iCount;
        if (iModeState == 4) {
            bRightClick = 1;  // alone it closes
            Frame();
            EXPECT_EQ(iModeState, 5);
        }
        Frames(4);
        ASSERT_EQ(iGameMode, MODE_SCENARIO);
    }
}

TEST_F(Backlog, ButtonsHoverAndAreLeftAloneOnlyInAWheelFrame) {
    Fill(13, 13);
    Open();
    MouseAt(kOlderX, kOlderY);
    Frame();  // the keys are accepted, no wheel: the buttons react
    EXPECT_EQ(aiBacklogHover[0], 1);
    EXPECT_EQ(Alpha(GROUP_BACKLOG, 20), 0);
    EXPECT_EQ(Alpha(GROUP_BACKLOG, 21), 256);
    MouseAt(kNewerX, kNewerY);
    Wheel(1);  // the wheel's frame: no hover change, the wheel's page
    EXPECT_EQ(aiBacklogHover[0], 1);
    EXPECT_EQ(aiBacklogHover[1], 0);
    EXPECT_EQ(iBacklogView, 1);
    Frame();
    EXPECT_EQ(aiBacklogHover[0], 0);
    EXPECT_EQ(Alpha(GROUP_BACKLOG, 20), 256);
    EXPECT_EQ(Alpha(GROUP_BACKLOG, 21), 0);
    EXPECT_EQ(aiBacklogHover[1], 1);
    bLeftClick = 1;  // a click on newer in the wheel's frame is not seen
    Wheel(1);
    EXPECT_EQ(iBacklogView, 2);
    EXPECT_EQ(iModeState, 4);
    bLeftClick = 1;
    Frame();
    EXPECT_EQ(iBacklogView, 1);
    EXPECT_EQ(aiBacklogHover[1], 0);  // the click clears the flags
    // Keys not accepted: the wheel is not read, the buttons are.
    bAppActive = 0;
    iWheel = -1;
    Frame();
    EXPECT_EQ(iBacklogView, 1);
    EXPECT_EQ(aiBacklogHover[1], 1);
    iWheel = 0;
}

TEST_F(Backlog, LeavesToTheChoicesWhenAChoiceIsUp) {
    for (int v : {1, 0, 2}) {
        *VarInt32Cell(VAR_CHOICE_ACTIVE) = v;
        Open();
        bInputCancel = 1;
        Frames(5);
        EXPECT_EQ(bHeldCancel, 1);
        bInputCancel = 0;
        bHeldCancel = 0;
        EXPECT_EQ(iGameMode, v == 1 ? MODE_CHOICE : MODE_SCENARIO) << v;
        EXPECT_EQ(iModeState, v == 1 ? 3 : 0) << v;
        EXPECT_EQ(iPrevMode, MODE_BACKLOG);
    }
}

// One entry, drawn from (0, 50): where each character of a line goes.
TEST_F(Backlog, LineEndRules) {
    struct CASE {
        const char* szWhat;
        ENTRY e;
        std::set<XY> aExtra;  // beside the 26 plain characters at x 0..450
    } aCases[] = {
        {"27 plain, the 28th on the next line", ENTRY().Wide(A, 28), {{468, 50}, {0, 71}}},
        {"a last-place character at 486",
         ENTRY().Wide(A, 27).Wide("\x81\x42").Wide(A),
         {{468, 50}, {486, 50}, {0, 71}}},
        {"ド counts as one", ENTRY().Wide(A, 27).Wide("\x83\x68"), {{468, 50}, {486, 50}}},
        {"an opening bracket at 468 moves", ENTRY().Wide(A, 26).Wide("\x81\x75").Wide(A), {{0, 71}, {18, 71}}},
        {"！？ stays at 468 and 486",
         ENTRY().Wide(A, 26).Wide("\x81\x49").Wide("\x81\x48").Wide(A),
         {{468, 50}, {486, 50}, {0, 71}}},
        {"a lone ！ moves (it counts as （)", ENTRY().Wide(A, 26).Wide("\x81\x49").Wide(A), {{0, 71}, {18, 71}}},
        {"single bytes before the last place, none in it",
         ENTRY().Wide(A, 26).Narrow('a').Narrow('b').Narrow('c'),
         {{468, 50}, {477, 50}, {0, 71}}},
        {"single bytes spelling 。 do not take the last place",
         ENTRY().Wide(A, 26).Narrow('a').Narrow('b').Narrow('\x81').Narrow('\x42'),
         {{468, 50}, {477, 50}, {0, 71}, {9, 71}}},
        {"a line break", ENTRY().Wide(A, 26).Break().Narrow('a').Narrow('b'), {{0, 71}, {9, 71}}},
        {"a break in the last place breaks twice", ENTRY().Wide(A, 27).Break().Wide(A), {{468, 50}, {0, 92}}},
    };
    for (const CASE& c : aCases) {
        OpenOver(c.e);
        std::set<XY> aWant = c.aExtra;
        for (int i = 0; i < 26; i++) aWant.insert({18 * i, 50});
        EXPECT_EQ(Places(), aWant) << c.szWhat;
        bRightClick = 1;
        Frames(5);
        ASSERT_EQ(iGameMode, MODE_SCENARIO);
    }
}

// A message taller than the band, alone on its page from the band's top:
// lines at y 50 + 21k are drawn down to the layer's last whole line (449), the
// break to 470 ends the page. Glyphs fill their cells here, so that the rows
// either side of each margin are drawn on: only those in the band show.
TEST_F(Backlog, TheMaskHidesTheMargins) {
    pfnGlyphRaster = [](const uint8_t*, int, int, int, int, uint8_t* pb, int iSide) {
        memset(pb, 255, (size_t)iSide * iSide);
        return true;
    };
    OpenOver(Lines(22));
    const uint8_t* pb = LayerPixelsAt(GROUP_BACKLOG_TEXT, 1);
    auto Pixel = [&](int x, int y) { return pb[((size_t)(479 - y) * 520 + x) * 3]; };
    EXPECT_EQ(Pixel(5, 50), 255);
    EXPECT_EQ(Pixel(5, 468), 255);  // the line at 449, drawn, hidden
    EXPECT_EQ(Pixel(5, 470), 0);    // the page ended at the break
    for (int x = 0; x <= 18; x++) {
        ASSERT_EQ(MaskAt(x, 50), 0) << x;
        ASSERT_EQ(MaskAt(x, 439), 0) << x;
    }
    for (int x = 0; x < 520; x++) {
        for (int y = 0; y < 50; y++) ASSERT_EQ(MaskAt(x, y), 0xFF) << x << " " << y;
        for (int y = 440; y < 480; y++) ASSERT_EQ(MaskAt(x, y), 0xFF) << x << " " << y;
    }
}

// A line break that brings the cursor to the layer's last rows ends the page:
// the character after it is not drawn.
TEST_F(Backlog, ALineBreakAtTheLayersEndEndsThePage) {
    OpenOver(Lines(21));
    std::set<XY> aWant;
    for (int i = 0; i < 20; i++) aWant.insert({0, 50 + 21 * i});
    EXPECT_EQ(Places(), aWant);
}

// The entry just before the ring's end: its bytes are read up to the
// buffer's end and never past it.
TEST_F(Backlog, AnEntryIsReadOnlyWithinItsBuffer) {
    struct CASE {
        const char* szWhat;
        bool bTrailingDouble;
        size_t nPlaces;
    } aCases[] = {{"no terminator", false, 512}, {"a double-byte lead in the last byte", true, 511}};
    for (const CASE& c : aCases) {
        BacklogClear();
        memset(aszBacklogText[127], 'a', BACKLOG_TEXT_SIZE);
        memset(aszBacklogKind[127], TEXT_KIND_SINGLE, BACKLOG_TEXT_SIZE);
        if (c.bTrailingDouble) aszBacklogKind[127][511] = TEXT_KIND_DOUBLE;
        iBacklogCount = 1;
        iBacklogPos = 0;
        Open();
        EXPECT_EQ(Places().size(), c.nPlaces) << c.szWhat;
        EXPECT_TRUE(Boxes().empty());
        bRightClick = 1;
        Frames(5);
    }
}

TEST_F(Backlog, AnUnknownKindStopsThePage) {
    Put(0, ENTRY().Wide(A));
    ENTRY bad = ENTRY().Wide(A);
    bad.sText += 'x';
    bad.sKind += '\x05';
    Put(1, bad.Wide(A));
    Put(2, ENTRY().Wide(A));
    iBacklogCount = 3;
    iBacklogPos = 3;
    iGameMode = MODE_BACKLOG;
    iModeState = 0;
    Frame();
    EXPECT_EQ(Places(), (std::set<XY>{{0, 50}, {0, 86}}));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("Message"), std::string::npos);
    EXPECT_EQ(bQuitRequest, 1);
}

// The fixed style: two-fold at quality 2, four-fold otherwise, no shadow,
// the mincho pixel to the right with its mask step at both factors.
TEST_F(Backlog, GlyphStyleByQualityAndFace) {
    Open();
    pfnGlyphRaster = [](const uint8_t*, int, int, int, int, uint8_t* pb, int iSide) {
        for (int y = 0; y < iSide; y++) {
            for (int x = 0; x < iSide; x++) pb[y * iSide + x] = (x + 2 * y) % 7 < 3 ? 255 : 0;
        }
        return true;
    };
    const LAYER* pl = LayerAt(GROUP_BACKLOG_TEXT, 1);
    uint8_t* pb = LayerPixelsAt(GROUP_BACKLOG_TEXT, 1);
    const size_t cb = (size_t)520 * 480 * 3;
    for (int q : {1, 2, 3}) {
        for (int f : {1, 2}) {
            iGlyphQuality = q;
            iFontKind = f;
            memset(pb, 0, cb);
            memset(pbBacklogMask, 0xFF, cb);
            ASSERT_EQ(BlDrawGlyph((const uint8_t*)A, 2, 0xFFFFFF, 20, 100, 100), 0);
            std::vector<uint8_t> aPix(pb, pb + cb), aMask(pbBacklogMask, pbBacklogMask + cb);
            std::vector<uint8_t> aWantPix(cb, 0), aWantMask(cb, 0xFF);
            const GLYPHSTYLE st{q == 2 ? 2 : 4, false, f == 2, true};
            const GLYPHCANVAS cv{aWantPix.data(), aWantMask.data(), pl->iWidth, pl->iHeight};
            ASSERT_EQ(TextDrawGlyphOn(st, cv, (const uint8_t*)A, 2, 0xFFFFFF, 20, 100, 100), 0);
            EXPECT_TRUE(aPix == aWantPix) << q << " " << f;
            EXPECT_TRUE(aMask == aWantMask) << q << " " << f;
        }
    }
}

TEST_F(Backlog, NoFreeLayerIdBuildsNothingMore) {
    // Every id taken: stand-in buffers for the free ones, taken back after.
    static uint8_t bTaken;
    std::vector<int32_t> aFree;
    for (int32_t id = 0; id < LAYER_IDS; id++) {
        if (!apbLayerPixels[id]) {
            apbLayerPixels[id] = &bTaken;
            aFree.push_back(id);
        }
    }
    Fill(2, 2);
    iGameMode = MODE_BACKLOG;
    iModeState = 0;
    Frame();
    for (int32_t id : aFree) apbLayerPixels[id] = nullptr;
    EXPECT_EQ(bQuitRequest, 1);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), "[レイヤーロードエラー]\n\nIDの空きが足りません。");
    EXPECT_TRUE(Empty(GROUP_BACKLOG_TEXT, 1));
    EXPECT_EQ(aiGroupLayerCount[GROUP_BACKLOG_TEXT], 0);
    EXPECT_EQ(pbBacklogMask, nullptr);
    EXPECT_EQ(iModeState, 0);
}

}  // namespace
