// Plate captions: the date line by day, the caption's line-end rules (where
// each character lands), its four lines, its refusal of a bad kind, and the
// caption layers drawn through their own masks.
#include <cstring>
#include <string>
#include <vector>

#include "base/redraw.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "screen_fixture.h"
#include "screens/saveload.h"
#include "screens/screens.h"
#include "text/text.h"

namespace {

// Feeds text straight into the plates' caption queues, has it drawn, and works out where each
// character landed by reading the caption mask. Set fills a queue, Draw clears the plate's caption
// and draws it, and Xs turns a mask row back into glyph positions to compare with Columns. The
// queues, the masks and iCaptionPlate are globals, so a test fills a queue and selects its plate
// before drawing. The last test composes the screen as well, to see the masks at work in the
// picture.
class Caption : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(Start("    WAIT FRAMES=1\n"));
        pfnGlyphRaster = DotGlyph;
        // Flushed after the rasteriser is swapped, so that no glyph cached earlier stands in for a
        // dot.
        TextFlushGlyphCache();
        ASSERT_TRUE(SvBuildCaptionLayers(0));
    }
    void TearDown() override {
        // Goes before the base TearDown, the reverse of the order in SetUp.
        SvFreeCaptionMasks();
        ScreenTest::TearDown();
    }
    // Queues text: "|" a line break, ASCII single-byte, the rest double-byte.
    static void Set(int k, const std::string& s) {
        memset(abPlateCaption[k], 0, 1024);
        memset(abPlateCaptionKind[k], 0, 1024);
        size_t n = 0;
        // The limit leaves room for a two-byte character: one starting at 1021 fills 1021 and
        // 1022, and the last entry stays 0.
        for (size_t i = 0; i < s.size() && n < 1022;) {
            const uint8_t c = (uint8_t)s[i];
            if (c == '|') {
                // A break takes one queue entry, whose text byte stays 0.
                abPlateCaptionKind[k][n++] = TEXT_KIND_BREAK;
                i++;
            } else if (c < 0x80) {
                abPlateCaption[k][n] = c;
                abPlateCaptionKind[k][n++] = TEXT_KIND_SINGLE;
                i++;
            } else {
                abPlateCaption[k][n] = c;
                abPlateCaption[k][n + 1] = (uint8_t)s[i + 1];
                // Only the first byte gets a kind; the second keeps the 0 from the memset. Both
                // source bytes are consumed together, so a second byte equal to "|" is not taken
                // for a break.
                abPlateCaptionKind[k][n] = TEXT_KIND_DOUBLE;
                n += 2;
                i += 2;
            }
        }
    }
    static void Draw(int k, const std::string& s, int iDay = 0) {
        Set(k, s);
        // Without this, dots from the previous case would still be open in the mask and Xs would
        // report them.
        SvClearCaption(0, k);
        iCaptionPlate = k;
        SvDrawCaption(0, iDay);
    }
    // The glyph origins in row y of caption k, left to right.
    static std::vector<int> Xs(int k, int y) {
        const uint8_t* m = apbCaptionMask[k];
        // Mask rows are stored bottom up with three bytes a pixel, and 0 means open. The bounds
        // test also ends a run at the right edge.
        auto Open = [&](int x) { return x >= 0 && x < CAPTION_W && m[((CAPTION_H - 1 - y) * CAPTION_W + x) * 3] == 0; };
        std::vector<int> a;
        for (int x = 0; x < CAPTION_W;) {
            if (!Open(x)) {
                x++;
                continue;
            }
            int e = x;
            while (Open(e)) e++;
            // A dot opens one pixel on each side of its origin: origin 10 opens 9 to 11, so the
            // run's start plus 1 gives 10. At origin 0 the left pixel is cut off, leaving a run of
            // two. Origins fewer than 4 apart would merge into one run.
            a.push_back(x == 0 && e - x == 2 ? 0 : x + 1);
            x = e;
        }
        return a;
    }
    static std::vector<int> Columns(int n, int x0 = 0, int step = 10) {
        std::vector<int> a;
        for (int i = 0; i < n; i++) a.push_back(x0 + step * i);
        return a;
    }
    // Takes the list by value, so calls can be nested to add several odd places.
    static std::vector<int> Then(std::vector<int> a, int x) {
        a.push_back(x);
        return a;
    }
    static std::string Repeat(const char* sz, int n) {
        std::string s;
        for (int i = 0; i < n; i++) s += sz;
        return s;
    }
};

TEST_F(Caption, DateLineByDay) {
    const struct {
        int iDay;
        const char* sz;
    } aLine[] = {
        {1, "８月１日（日）　晴れ"},    {2, "８月２日（月）　晴れ"},
        {3, "８月３日（火）　晴れ"},    {4, "８月４日（水）　晴れ"},
        {5, "８月５日（木）　晴れ"},    {6, "８月６日（金）　晴れ"},
        {7, "８月７日（土）　雨"},      {8, "８月８日（日）　晴れ"},
        {9, "８月９日（月）　晴れ"},    {10, "８月１０日（火）　晴れ"},
        {11, "８月１１日（水）　晴れ"}, {12, "８月１２日（木）　晴れ"},
        {13, "８月１３日（金）　晴れ"}, {14, "８月１４日（土）　晴れ"},
        {15, "８月１５日（日）　晴れ"}, {16, "８月１６日（月）　晴れ"},
        {17, "８月１７日（火）　雨"},   {18, "８月１８日（水）　雨"},
        {19, "８月１９日（木）　雨"},   {20, "８月２０日（金）　雨"},
        {21, "８月２１日（土）　晴れ"}, {22, "エピローグ"},
        {29, "７月２９日（木）　晴れ"}, {30, "７月３０日（金）　晴れ"},
        {31, "７月３１日（土）　晴れ"},
    };
    for (const auto& c : aLine) EXPECT_STREQ(SvDateLine(c.iDay), c.sz) << c.iDay;
    // The gaps around the valid days: 0, 23 to 28, and whatever lies past 31 or below zero.
    for (int iDay : {0, 23, 24, 25, 26, 27, 28, 32, -1}) EXPECT_EQ(SvDateLine(iDay), nullptr) << iDay;
    // Counts are in characters, and the wide space is one of them: day 1 has ten, placed 12 apart
    // from x 4 to x 112. The last entry is the smallest int, written as a subtraction because its
    // positive counterpart does not fit an int.
    struct {
        int iDay;
        size_t nGlyphs;
    } const aCase[] = {{1, 10},
                       {10, 11},
                       {22, 5},
                       {29, 11},
                       {25, 0},
                       {0, 0},
                       {23, 0},
                       {28, 0},
                       {-1, 0},
                       {32, 0},
                       {-2147483647 - 1, 0}};
    for (const auto& c : aCase) {
        Draw(1, "あ", c.iDay);
        // For a day without a line Columns is empty, so the whole row must be closed.
        EXPECT_EQ(Xs(1, 0), Columns((int)c.nGlyphs, 4, 12)) << c.iDay;
        // The message shows whatever the day.
        EXPECT_EQ(Xs(1, 16), std::vector<int>{0}) << c.iDay;
    }
}

TEST_F(Caption, LineEndRules) {
    // Double-byte characters are 10 apart: 19 of them fill 0 to 180 and the next is due at 190,
    // while after 18 it is due at 180.
    const std::string s19 = Repeat("あ", 19), s18 = Repeat("あ", 18);
    // Positions decide, not character counts. From 185 on, only a line-end character stays. An
    // opening bracket, or a ！ without its ？, already moves from 175 on, so that it does not end
    // the line. Thus ！ at 180 moves when alone, but with ？ the pair takes 180 and 190.
    struct {
        const char* szWhat;
        std::string sText;
        std::vector<int> aLine1, aLine2;
    } const aCase[] = {
        {"19 plain, the 20th on the next line", s19 + "い", Columns(19), {0}},
        {"a line-end character takes the 20th place", s19 + "。い", Columns(20), {0}},
        {"small kana too", s19 + "ょ", Columns(20), {}},
        {"ド counts as a small kana", s19 + "ド", Columns(20), {}},
        {"！？ stays together before the last place", s18 + "！？い", Columns(20), {0}},
        {"「 moves to the next line", s18 + "「い", Columns(18), {0, 10}},
        {"『 and （ too", s18 + "（", Columns(18), {0}},
        {"a lone ！ counts as （", s18 + "！い", Columns(18), {0, 10}},
        {"a lone ？ stays", s18 + "？い", Columns(19), {0}},
        {"！ then a single-byte ? is no pair", s18 + "！?", Columns(18), {0, 10}},
        {"single-byte text, 5 apart", "abc", Columns(3, 0, 5), {}},
        {"a break", "ab|c", Columns(2, 0, 5), {0}},
        {"single-byte in the last place moves", s19 + "a", Columns(19), {0}},
        // Single-byte text reaches the places between the double-byte columns.
        {"single-byte at 180 stays", Repeat("a", 37), Columns(37, 0, 5), {}},
        {"single-byte at 185 is in the last place and moves", Repeat("a", 38), Columns(37, 0, 5), {0}},
        {"line ends at 185 and at 195 both take the last place",
         Repeat("a", 37) + "。。",
         Then(Then(Columns(37, 0, 5), 185), 195),
         {}},
        {"after a line end at 185 any other moves", Repeat("a", 37) + "。い", Then(Columns(37, 0, 5), 185), {0}},
        {"「 at 170 stays", Repeat("a", 34) + "「", Then(Columns(34, 0, 5), 170), {}},
        {"「 at 175 is before the last place and moves", Repeat("a", 35) + "「", Columns(35, 0, 5), {0}},
    };
    for (const auto& c : aCase) {
        Draw(2, c.sText);
        EXPECT_EQ(Xs(2, 16), c.aLine1) << c.szWhat;
        // Row 30 is the second line; an empty list means nothing wrapped.
        EXPECT_EQ(Xs(2, 30), c.aLine2) << c.szWhat;
    }
}

TEST_F(Caption, FourLinesAtMost) {
    // Six lines by explicit breaks: the last two are dropped.
    Draw(0, "あ|い|う|え|お|か");
    for (int y : {16, 30, 44, 58}) EXPECT_EQ(Xs(0, y), std::vector<int>{0}) << y;
    // Nothing below the fourth line, and the mask below it stays closed.
    for (int y = 62; y < CAPTION_H; y++) EXPECT_TRUE(Xs(0, y).empty()) << y;
    // The same limit reached by wrapping: 95 characters make five lines of 19, and the fifth is
    // dropped.
    Draw(0, Repeat("あ", 19 * 5));
    for (int y : {16, 30, 44, 58}) EXPECT_EQ(Xs(0, y), Columns(19)) << y;
    for (int y = 62; y < CAPTION_H; y++) EXPECT_TRUE(Xs(0, y).empty()) << y;
    // Dropping the surplus is not an error, so no message appears.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Caption, AKindOutsideTheQueuesKindsStopsWithTheMessage) {
    Set(3, "ab");
    // Changed after Set, which would overwrite it; hence the steps of Draw are written out here.
    abPlateCaptionKind[3][1] = 7;
    SvClearCaption(0, 3);
    iCaptionPlate = 3;
    SvDrawCaption(0, 0);
    // The "a" before the bad entry has already been drawn and stays.
    EXPECT_EQ(Xs(3, 16), std::vector<int>{0});
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("テキストを正しく処理できませんでした。"), std::string::npos);
    EXPECT_EQ(bQuitRequest, 1);
}

TEST_F(Caption, LayersAreDrawnThroughTheirOwnMasks) {
    for (int k = 0; k < PLATES; k++) {
        const LAYER* pl = LayerAt(GROUP_SAVE, 170 + k);
        ASSERT_NE(pl, nullptr);
        EXPECT_EQ(pl->cKind, LAYER_TEXT);
        EXPECT_EQ(pl->iX, 256);
        // Plates are 71 apart: plate 1 starts at y 151.
        EXPECT_EQ(pl->iY, 80 + 71 * k);
        EXPECT_EQ(pl->iWidth, CAPTION_W);
        EXPECT_EQ(pl->iHeight, CAPTION_H);
        EXPECT_EQ(pl->pbLayerMask, apbCaptionMask[k]);
        // With the shared text mask, drawing one caption would change what the others show.
        EXPECT_NE(pl->pbLayerMask, pbTextMask);
    }
    EXPECT_EQ(aiGroupLayerCount[GROUP_SAVE], PLATES);
    // A white screen; plate 1's caption shows one black glyph block.
    Pic("cg\\white.bmp", 640, 480, 0xFFFFFF);
    ASSERT_EQ(LayerLoad("cg\\white.bmp", 1, 1), 0);
    Draw(1, "あ");
    // Drawing a caption changes only its mask; the screen pixels follow when the layers are
    // composed.
    LayerCompose();
    const uint8_t* pb = LayerPixelsAt(iScreenGroup, 0);
    // The screen is bottom up as well. One channel is enough, since only black and white occur.
    auto Screen = [&](int x, int y) { return pb[((480 - 1 - y) * 640 + x) * 3]; };
    // Message row 16 of plate 1 is screen row 167. The dot at 256 lets the black text through, and
    // 20 pixels to the right the closed mask leaves the white background.
    EXPECT_EQ(Screen(256, 80 + 71 + 16), 0);
    EXPECT_EQ(Screen(256 + 20, 80 + 71 + 16), 255);
    EXPECT_EQ(Screen(256, 80 + 16), 255);  // plate 0's caption is empty
    // Built again (the other screen's visit): the masks are reused, sized alike.
    ASSERT_TRUE(SvBuildCaptionLayers(1));
    // Masks go with the plate, not the group: the load screen's layer points at the same array
    // entry as the save screen's.
    EXPECT_EQ(LayerAt(GROUP_LOAD, 170)->pbLayerMask, apbCaptionMask[0]);
}

}  // namespace
