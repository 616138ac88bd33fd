// LayerCompose on small set-ups (a 16 x 8 game): the start-layer search, the
// dirty rectangle, the clipping and effect it hands to the blits, and the
// checks of mask and rule layers.
#include <climits>
#include <cstring>
#include <functional>

#include "base/config.h"
#include "base/sys.h"
#include "layer_fixture.h"

namespace {

// Reads back what LayerCompose left in the screen layer's buffer. The case tables hand a pointer
// to this class to their lambdas, which change layers through Put and L.
class ComposeTest : public LayerTest {
public:
    // Byte c of screen pixel (x, y), y from the top.
    uint8_t At(int x, int y, int c = 0) const {
        // The buffer is bottom-up. On the 16 x 8 screen, pixel (3, 2) is in buffer row 8 - 1 - 2 =
        // 5, so its first byte is at (5 * 16 + 3) * 3 = 249.
        return LayerPixelsAt(0, 0)[((size_t)(iScreenHeight - 1 - y) * iScreenWidth + x) * 3 + c];
    }
    // Whether every byte of the screen rectangle [x0, x1) x [y0, y1) is v.
    bool AreaIs(int x0, int x1, int y0, int y1, uint8_t v) const {
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                for (int c = 0; c < 3; c++)
                    if (At(x, y, c) != v) return false;
        // An empty rectangle also ends here, so a range with x0 == x1 would prove nothing.
        return true;
    }
};

// One layer in (4, 2), full-screen unless the case says otherwise, changed by
// the case: is it the start layer?
struct STARTCASE {
    const char* szName;
    int x, y, w, h;
    // Runs on the finished record after Put, so it can override the defaults but not the size of
    // the pixel buffer.
    std::function<void(LAYER*)> fnChange;
    bool bStart;
};

// A start layer must cover the whole screen and replace what is under it. Each case breaks or
// keeps one of those conditions, and the compositor's start cell and group count show the outcome.
TEST_F(ComposeTest, StartLayerConditions) {
    const std::vector<STARTCASE> aCases = {
        {"opaque full screen", 0, 0, 16, 8, [](LAYER*) {}, true},
        {"larger on every side", -3, -2, 30, 20, [](LAYER*) {}, true},
        {"one pixel right", 1, 0, 16, 8, [](LAYER*) {}, false},
        {"one pixel narrow", 0, 0, 15, 8, [](LAYER*) {}, false},
        {"one pixel low", 0, 1, 16, 8, [](LAYER*) {}, false},
        {"hidden", 0, 0, 16, 8, [](LAYER* p) { p->bVisible = 0; }, false},
        {"opacity 255", 0, 0, 16, 8, [](LAYER* p) { p->sAlpha = 255; }, false},
        {"opacity above range counts as 256", 0, 0, 16, 8, [](LAYER* p) { p->sAlpha = 300; }, true},
        {"multiply", 0, 0, 16, 8, [](LAYER* p) { p->cBlend = BLEND_MULTIPLY; }, false},
        {"screen", 0, 0, 16, 8, [](LAYER* p) { p->cBlend = BLEND_SCREEN; }, false},
        {"text", 0, 0, 16, 8, [](LAYER* p) { p->cKind = LAYER_TEXT; }, false},
        // With no stream open a movie layer has nothing to draw: the layers under it show.
        {"movie without a stream", 0, 0, 16, 8, [](LAYER* p) { p->cKind = LAYER_MOVIE; }, false},
        {"mask", 0, 0, 16, 8, [](LAYER* p) { p->sMaskGroup = 2, p->sMaskIndex = 1; }, false},
        {"rule in progress", 0, 0, 16, 8,
         [](LAYER* p) { p->sRuleGroup = 2, p->sRuleIndex = 1, p->sRuleProgress = 255; }, false},
        {"rule finished", 0, 0, 16, 8, [](LAYER* p) { p->sRuleGroup = 2, p->sRuleIndex = 1, p->sRuleProgress = 256; },
         true},
    };
    for (const STARTCASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        // The framework has already run SetUp once, so each case takes that state down first.
        // Without this, layers and group counts of earlier cases would stay and shift the counts
        // checked below.
        TearDown();
        SetUp();
        // A hidden full-size helper below: the mask or rule image.
        int32_t idAux = Put(2, 1, 0, 0, 16, 8, 0);
        // Hidden layers still count in their group. Group 2 therefore makes the group count 2 when
        // the search finds no start layer, and drops out when drawing starts in group 4.
        apLayer[idAux]->bVisible = 0;
        int32_t id = Put(4, 2, c.x, c.y, c.w, c.h, 0x11);
        c.fnChange(apLayer[id]);
        FillScreen(0x55);
        LayerCompose();
        EXPECT_EQ(bQuitRequest, 0);
        if (c.bStart) {
            EXPECT_EQ(iComposeStartGroup, 4);
            EXPECT_EQ(iComposeStartIndex, 2);
            EXPECT_EQ(iComposeGroupCount, 1);
        } else {
            // With no start layer the pass begins at (1, 1), even though that cell is empty here.
            EXPECT_EQ(iComposeStartGroup, 1);
            EXPECT_EQ(iComposeStartIndex, 1);
            EXPECT_EQ(iComposeGroupCount, 2);
        }
    }
}

TEST_F(ComposeTest, NothingToDrawGivesBlack) {
    // A grey that no layer holds, so the black found afterwards must come from the pass clearing
    // the screen.
    FillScreen(0x55);
    LayerCompose();
    EXPECT_EQ(Screen(), Bytes(16 * 8 * 3, 0));
    EXPECT_EQ(rcDirty.left, 0);
    EXPECT_EQ(rcDirty.right, 0);
    EXPECT_EQ(rcDirty.top, 0);
    EXPECT_EQ(rcDirty.bottom, 0);
    EXPECT_EQ(iDirtyCount, 0);
}

TEST_F(ComposeTest, BackgroundStartsTheDrawing) {
    // A layer under the background: not drawn, so not in the dirty rectangle.
    Put(1, 1, -5, 0, 8, 8, 0x22);
    // Covers the screen exactly and is opaque, so drawing can begin here at index 2 and (1, 1) is
    // passed over.
    Put(1, 2, 0, 0, 16, 8, 0x11);
    Put(2, 5, 3, 2, 4, 4, 0x33);
    FillScreen(0x55);
    LayerCompose();
    EXPECT_EQ(iComposeStartGroup, 1);
    EXPECT_EQ(iComposeStartIndex, 2);
    EXPECT_EQ(iComposeGroupCount, 2);
    // The count is what proves that (1, 1) was passed over. Its left edge of -5 would not show in
    // rcDirty, because merging a further layer clamps the rectangle to the screen.
    EXPECT_EQ(iDirtyCount, 2);
    EXPECT_EQ(rcDirty.left, 0);
    EXPECT_TRUE(AreaIs(0, 16, 0, 2, 0x11));
    EXPECT_TRUE(AreaIs(3, 7, 2, 6, 0x33));
    EXPECT_EQ(At(2, 3), 0x11);

    // The same background one pixel right is no start layer: the screen is
    // cleared and everything drawn.
    L(1, 2)->iX = 1;
    FillScreen(0x55);
    LayerCompose();
    EXPECT_EQ(iComposeStartGroup, 1);
    EXPECT_EQ(iComposeStartIndex, 1);
    EXPECT_EQ(iDirtyCount, 3);
    EXPECT_EQ(rcDirty.left, 0);
    // The layer at x = -5 is 8 wide and reaches column 2, but the background now starts at column
    // 1, so only column 0 still shows 0x22.
    EXPECT_TRUE(AreaIs(0, 1, 0, 8, 0x22));
    EXPECT_TRUE(AreaIs(1, 16, 0, 2, 0x11));
    EXPECT_TRUE(AreaIs(3, 7, 2, 6, 0x33));
}

// Two layers could start the drawing, (1, 1) and (3, 7). The search must settle on the one drawn
// last, since it hides the other and everything between them.
TEST_F(ComposeTest, HighestStartLayerHidesTheGroupsBelow) {
    Put(1, 1, 0, 0, 16, 8, 0x11);
    Put(2, 1, 0, 0, 2, 2, 0x22);
    Put(3, 7, 0, 0, 16, 8, 0x33);
    Put(3, 9, 0, 0, 2, 2, 0x44);
    Put(3, 3, 8, 0, 2, 2, 0x66);  // below the start layer in its own group
    Put(5, 1, 14, 6, 2, 2, 0x77);
    LayerCompose();
    EXPECT_EQ(iComposeStartGroup, 3);
    EXPECT_EQ(iComposeStartIndex, 7);
    EXPECT_EQ(iComposeGroupCount, 2);
    EXPECT_EQ(aiComposeLayerCount[5], 1);
    // Index 7 itself and index 9; index 3 lies below the start and is not counted.
    EXPECT_EQ(aiComposeLayerCount[3], 2);
    EXPECT_EQ(iDirtyCount, 3);
    EXPECT_TRUE(AreaIs(0, 2, 0, 2, 0x44));
    // 0x33 where (3, 3) would have put 0x66: that layer was not drawn.
    EXPECT_TRUE(AreaIs(8, 10, 0, 2, 0x33));
    EXPECT_TRUE(AreaIs(14, 16, 6, 8, 0x77));
    EXPECT_TRUE(AreaIs(2, 14, 2, 6, 0x33));
}

struct DIRTYCASE {
    const char* szName;
    bool bBase;  // starts from a 2 x 2 layer of 0x66 at (3, 2) in (1, 1)
    // Runs after the base layer is in place, so it may change L(1, 1) when bBase is set.
    std::function<void(ComposeTest*)> fnSetUp;
    // The number of layers merged into the rectangle, including those that are merged but write no
    // pixel.
    int32_t iCount;
    DISPRECT rc;  // left, right, top, bottom
};

// Pins which layers are merged into rcDirty and which are skipped. A skipped layer leaves the
// count at 0 and the rectangle all zero.
TEST_F(ComposeTest, DirtyRectangleAndSkips) {
    // Huge layers are text layers without a mask: merged, then drawn as
    // nothing, so that no buffer of their size is needed.
    auto Huge = [](ComposeTest* t, int x, int y, int w, int h) {
        // The buffer holds a single pixel, so the record may claim a huge size only because a text
        // layer without a mask never reads it.
        int32_t id = t->Put(1, 1, x, y, 1, 1);
        apLayer[id]->iWidth = w;
        apLayer[id]->iHeight = h;
        apLayer[id]->cKind = LAYER_TEXT;
        // SetUp clears this flag, and a text layer is skipped before the merge while it is 0.
        bTextVisible = 1;
    };
    // The edge tests use x + w and y + h before any clamping. x = -20 with width 20 ends at 0 and
    // is still merged, although no column shows; x = -21 ends at -1 and is skipped. The sums must
    // not wrap: 10 + INT_MAX stays at INT_MAX, while INT_MIN + 5 + INT_MAX is simply 4.
    const std::vector<DIRTYCASE> aCases = {
        {"right edge at 0 is visited", false, [](ComposeTest* t) { t->Put(1, 1, -20, 1, 20, 2); }, 1, {-20, 0, 1, 3}},
        {"right edge at -1 is skipped", false, [](ComposeTest* t) { t->Put(1, 1, -21, 1, 20, 2); }, 0, {0, 0, 0, 0}},
        {"bottom edge at 0 is visited", false, [](ComposeTest* t) { t->Put(1, 1, 2, -5, 3, 5); }, 1, {2, 5, -5, 0}},
        {"bottom edge at -1 is skipped", false, [](ComposeTest* t) { t->Put(1, 1, 2, -6, 3, 5); }, 0, {0, 0, 0, 0}},
        {"left edge at the width is skipped",
         false,
         [](ComposeTest* t) { t->Put(1, 1, 16, 0, 3, 3); },
         0,
         {0, 0, 0, 0}},
        {"top edge at the height is skipped", false, [](ComposeTest* t) { t->Put(1, 1, 0, 8, 3, 3); }, 0, {0, 0, 0, 0}},
        {"first layer stands unclamped", false, [](ComposeTest* t) { t->Put(1, 1, 15, 6, 4, 4); }, 1, {15, 19, 6, 10}},
        {"a second layer clamps the union",
         false,
         [](ComposeTest* t) {
             // The layers span -20..2 by -3..1 and 5..25 by 5..6. Their union is -20..25 by -3..6,
             // which the second merge cuts to 0..16 by 0..6.
             t->Put(1, 1, -20, -3, 22, 4);
             t->Put(1, 2, 5, 5, 20, 1);
         },
         2,
         {0, 16, 0, 6}},
        {"plain", true, [](ComposeTest*) {}, 1, {3, 5, 2, 4}},
        {"hidden", true, [](ComposeTest* t) { t->L(1, 1)->bVisible = 0; }, 0, {0, 0, 0, 0}},
        {"opacity 0", true, [](ComposeTest* t) { t->L(1, 1)->sAlpha = 0; }, 0, {0, 0, 0, 0}},
        {"opacity below range", true, [](ComposeTest* t) { t->L(1, 1)->sAlpha = -3; }, 0, {0, 0, 0, 0}},
        {"rule at progress 0",
         true,
         [](ComposeTest* t) {
             // No layer is put in group 9, yet no error is expected: progress 0 skips the layer
             // before its rule image is looked up.
             t->L(1, 1)->sRuleGroup = 9;
             t->L(1, 1)->sRuleProgress = 0;
         },
         0,
         {0, 0, 0, 0}},
        {"group counted empty", true, [](ComposeTest*) { aiGroupLayerCount[1] = 0; }, 0, {0, 0, 0, 0}},
        {"text while no text shows", true, [](ComposeTest* t) { t->L(1, 1)->cKind = LAYER_TEXT; }, 0, {0, 0, 0, 0}},
        {"text while text shows",
         true,
         [](ComposeTest* t) {
             t->L(1, 1)->cKind = LAYER_TEXT;
             bTextVisible = 1;
         },
         1,
         {3, 5, 2, 4}},
        {"movie merges the whole screen",
         true,
         [](ComposeTest* t) { t->L(1, 1)->cKind = LAYER_MOVIE; },
         1,
         {0, 16, 0, 8}},
        {"translucent multiply with a mask draws nothing but counts",
         true,
         [](ComposeTest* t) {
             // The mask has the layer's own 2 x 2 size, so the size check passes, and it is hidden
             // so that it does not add to the count.
             t->Put(9, 1, 0, 0, 2, 2, 0);
             t->L(9, 1)->bVisible = 0;
             t->L(1, 1)->cBlend = BLEND_MULTIPLY;
             t->L(1, 1)->sAlpha = 128;
             t->L(1, 1)->sMaskGroup = 9;
             t->L(1, 1)->sMaskIndex = 1;
         },
         1,
         {3, 5, 2, 4}},
        {"sums past 32 bits saturate",
         false,
         [&](ComposeTest* t) { Huge(t, 10, 4, INT_MAX, INT_MAX); },
         1,
         {10, INT_MAX, 4, INT_MAX}},
        {"a far left edge with a long width reaches the screen",
         false,
         [&](ComposeTest* t) { Huge(t, INT_MIN + 5, 0, INT_MAX, 1); },
         1,
         {INT_MIN + 5, 4, 0, 1}},
        {"a far right edge never wraps onto the screen",
         false,
         [&](ComposeTest* t) { Huge(t, INT_MAX - 1, 0, INT_MAX, 1); },
         0,
         {0, 0, 0, 0}},
    };
    for (const DIRTYCASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        TearDown();
        SetUp();
        // Comes before fnSetUp, whose lambdas dereference L(1, 1) in the cases that ask for a
        // base.
        if (c.bBase) Put(1, 1, 3, 2, 2, 2, 0x66);
        c.fnSetUp(this);
        FillScreen(0x55);
        LayerCompose();
        EXPECT_EQ(bQuitRequest, 0);
        EXPECT_EQ(iDirtyCount, c.iCount);
        EXPECT_EQ(rcDirty.left, c.rc.left);
        EXPECT_EQ(rcDirty.right, c.rc.right);
        EXPECT_EQ(rcDirty.top, c.rc.top);
        EXPECT_EQ(rcDirty.bottom, c.rc.bottom);
    }
}

// A w x h layer whose pixel (x, y), top row first, has the bytes
// (x, y, 0x90): a copy shows where each pixel landed.
Bytes Coords(int w, int h) {
    Bytes ab;
    // r is a buffer row from the bottom, so h - 1 - r stores the row from the top. The constant
    // 0x90 tells source pixel (0, 0) apart from cleared black.
    for (int r = 0; r < h; r++)
        for (int x = 0; x < w; x++) ab.insert(ab.end(), {(uint8_t)x, (uint8_t)(h - 1 - r), 0x90});
    return ab;
}

// Layers hang over one edge, over a corner, or over opposite sides at once. Every screen pixel is
// compared, so a wrong source offset shows as well as a write outside the layer.
TEST_F(ComposeTest, ClippingOnEveryEdge) {
    struct {
        int x, y, w, h;
    } aCases[] =
        {
            {0, 0, 4, 3},     {5, 2, 4, 3},   {-2, 1, 4, 3}, {14, 1, 4, 3},  {3, -1, 4, 3},
            {3, 6, 4, 3},     {-2, -1, 4, 3}, {14, 6, 4, 3}, {-3, 2, 22, 2}, {4, -2, 2, 12},
            {-2, -1, 20, 10}, {-4, 0, 4, 3},  {0, -3, 4, 3},  // edge at 0: nothing written
        };
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << " x " << c.h);
        TearDown();
        SetUp();
        PutPixels(1, 1, c.x, c.y, c.w, c.h, Coords(c.w, c.h));
        LayerCompose();
        for (int y = 0; y < 8; y++) {
            for (int x = 0; x < 16; x++) {
                bool bIn = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                // Expected bytes are source coordinates. For a layer at (-2, -1), screen pixel (0,
                // 0) must hold source pixel (2, 1).
                Bytes abWant = bIn ? Bytes{(uint8_t)(x - c.x), (uint8_t)(y - c.y), 0x90} : Bytes{0, 0, 0};
                Bytes abGot{At(x, y, 0), At(x, y, 1), At(x, y, 2)};
                ASSERT_EQ(abGot, abWant) << "pixel " << x << ", " << y;
            }
        }
    }
}

// One layer goes through mask, rule and plain copy without being rebuilt, so each step has to undo
// the fields of the one before. The background of 100 shows wherever the layer does not.
TEST_F(ComposeTest, EffectFollowsMaskAndRule) {
    // An opaque background of 100 under a full-size layer of 200.
    Put(1, 1, 0, 0, 16, 8, 100);
    int32_t id = Put(2, 1, 0, 0, 16, 8, 200);
    int32_t idMask = Put(9, 1, 0, 0, 16, 8, 255);
    // Hidden keeps the image itself off the screen; it still serves as mask and as rule.
    apLayer[idMask]->bVisible = 0;
    LAYER* pl = apLayer[id];

    // Mask bytes 255 keep the screen, 0 show the layer.
    pl->sMaskGroup = 9;
    pl->sMaskIndex = 1;
    LayerCompose();
    EXPECT_TRUE(AreaIs(0, 16, 0, 8, 100));
    memset(apbLayerPixels[idMask], 0, 16 * 8 * 3);
    LayerCompose();
    EXPECT_TRUE(AreaIs(0, 16, 0, 8, 200));

    // A rule with softness 0 cross-fades by progress; at 256 the plain copy.
    pl->sMaskGroup = 0;
    pl->sRuleGroup = 9;
    pl->sRuleIndex = 1;
    pl->sRuleProgress = 128;
    LayerCompose();
    // 100 + (200 - 100) * 128 / 256 = 150.
    EXPECT_TRUE(AreaIs(0, 16, 0, 8, 150));
    pl->sRuleProgress = 256;
    LayerCompose();
    EXPECT_TRUE(AreaIs(0, 16, 0, 8, 200));
    // Finished, it is the plain copy whatever the softness: through the rule
    // formula an odd one would leave rule pixels of 0 half-way. The layer
    // covers the screen, so what the screen held stays under it.
    pl->sRuleSoft = 7;
    FillScreen(0);
    LayerCompose();
    EXPECT_TRUE(AreaIs(0, 16, 0, 8, 200));
    pl->sRuleSoft = 0;
    // At progress 0 the layer is skipped, so the background alone remains.
    pl->sRuleProgress = 0;
    LayerCompose();
    EXPECT_TRUE(AreaIs(0, 16, 0, 8, 100));
    EXPECT_EQ(bQuitRequest, 0);
}

// A text layer takes its mask from its own record, not from another cell. The mask must have
// exactly the layer's size, and its bytes work as in a mask layer: 0 shows the layer.
TEST_F(ComposeTest, TextLayerDrawsThroughItsOwnMask) {
    Put(1, 1, 0, 0, 16, 8, 100);
    int32_t id = Put(2, 1, 2, 2, 4, 2, 200);
    apLayer[id]->cKind = LAYER_TEXT;
    bTextVisible = 1;
    // No mask: nothing drawn, but the area still counts as changed.
    LayerCompose();
    EXPECT_TRUE(AreaIs(0, 16, 0, 8, 100));
    // The background and the text layer, although the second wrote nothing.
    EXPECT_EQ(iDirtyCount, 2);
    Bytes abMask(4 * 2 * 3, 0);
    apLayer[id]->pbLayerMask = abMask.data();
    apLayer[id]->iMaskWidth = 4;
    apLayer[id]->iMaskHeight = 2;
    LayerCompose();
    EXPECT_TRUE(AreaIs(2, 6, 2, 4, 200));
    EXPECT_TRUE(AreaIs(0, 2, 0, 8, 100));
    // A mask of another size draws nothing.
    apLayer[id]->iMaskWidth = 3;
    LayerCompose();
    EXPECT_TRUE(AreaIs(0, 16, 0, 8, 100));
    // The vector owns these bytes and is destroyed before TearDown runs, so the record must not
    // keep pointing at them.
    apLayer[id]->pbLayerMask = nullptr;
}

// The selector depends on the cell of the text layer being composed. In groups 224 and 225 the
// tested indices 170 to 174 give index - 168, so 172 gives 4, and the neighbours 169 and 175 give
// 0. Both tested cells of group 227 give 1, and in group 145 index 80 gives 7 while 81 gives 0.
TEST_F(ComposeTest, TextMaskSelectorByCell) {
    struct {
        int g, i;
        int8_t cSel;
    } aCases[] = {
        {227, 1, 1},   {227, 200, 1}, {224, 170, 2}, {225, 171, 3}, {224, 172, 4}, {225, 173, 5},
        {224, 174, 6}, {224, 169, 0}, {225, 175, 0}, {145, 80, 7},  {145, 81, 0},  {3, 1, 0},
    };
    bTextVisible = 1;
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.g << "-" << c.i);
        int32_t id = Put(c.g, c.i, 0, 0, 2, 2);
        apLayer[id]->cKind = LAYER_TEXT;
        // No case expects -1, so the pass has to write the selector even where the result is 0.
        cTextMaskSel = -1;
        LayerCompose();
        EXPECT_EQ(cTextMaskSel, c.cSel);
        // Leaves only the next case's text layer in the store, so an earlier cell cannot decide
        // the selector.
        LayerFree(c.g, c.i);
    }
}

struct ERRCASE {
    const char* szName;
    // Gets the fixture, for adding the image layer in (9, 4), and the record of the layer under
    // test in (2, 1).
    std::function<void(ComposeTest*, LAYER*)> fnChange;
    // The complete text of the one box expected, cell numbers and sizes included.
    std::string sBox;
};

// Each case gives layer (2, 1) a mask or rule that cannot be used. The pass must report it once,
// ask to quit and draw nothing further.
TEST_F(ComposeTest, MaskAndRuleChecksStopThePass) {
    const std::vector<ERRCASE> aCases = {
        {"mask cell empty", [](ComposeTest*, LAYER* p) { p->sMaskGroup = 9, p->sMaskIndex = 4; },
         "レイヤー[2-1] のマスク先であるはずのレイヤー[9-4] が存在していません。\n\n"},
        {"mask index outside the table", [](ComposeTest*, LAYER* p) { p->sMaskGroup = 9, p->sMaskIndex = 300; },
         "レイヤー[2-1] のマスク先であるはずのレイヤー[9-300] が存在していません。\n\n"},
        {"mask cell without pixels",
         [](ComposeTest*, LAYER* p) {
             // The cell names an id but there are no pixels behind it. The lookup has to check for
             // pixels too, and reports the cell just as if it were empty.
             aaiLayerCell[9][4] = 500;  // an id that is free
             p->sMaskGroup = 9, p->sMaskIndex = 4;
         },
         "レイヤー[2-1] のマスク先であるはずのレイヤー[9-4] が存在していません。\n\n"},
        {"mask of another size",
         [](ComposeTest* t, LAYER* p) {
             // Only the width differs, 3 against 4; the next case changes only the height, so both
             // comparisons are covered.
             t->Put(9, 4, 0, 0, 3, 4, 0);
             p->sMaskGroup = 9, p->sMaskIndex = 4;
         },
         "マスク元とマスク先のサイズが異なります。\n\n■レイヤー[2-1] X_Size:   4, Y_Size:   4\n"
         "■マスクレイヤー[9-4] X_Size:   3, Y_Size:   4"},
        {"mask of another height",
         [](ComposeTest* t, LAYER* p) {
             t->Put(9, 4, 0, 0, 4, 3, 0);
             p->sMaskGroup = 9, p->sMaskIndex = 4;
         },
         "マスク元とマスク先のサイズが異なります。\n\n■レイヤー[2-1] X_Size:   4, Y_Size:   4\n"
         "■マスクレイヤー[9-4] X_Size:   4, Y_Size:   3"},
        {"mask and rule",
         [](ComposeTest* t, LAYER* p) {
             // Same size as the layer, so the size check has nothing to report and the clash of
             // mask and rule is what remains.
             t->Put(9, 4, 0, 0, 4, 4, 0);
             p->sMaskGroup = 9, p->sMaskIndex = 4, p->sRuleGroup = 9, p->sRuleIndex = 4;
         },
         "現段階ではトランジションとマスクを同時に有効にすることはできません。"},
        {"text with mask and rule",
         [](ComposeTest* t, LAYER* p) {
             t->Put(9, 4, 0, 0, 4, 4, 0);
             // A text layer with both reports the clash in a different wording from a picture
             // layer.
             p->cKind = LAYER_TEXT;
             p->sMaskGroup = 9, p->sMaskIndex = 4, p->sRuleGroup = 9, p->sRuleIndex = 4;
         },
         "現段階では、トランジション機能とマスク機能を同時に使用することはできません。"},
        {"rule cell empty", [](ComposeTest*, LAYER* p) { p->sRuleGroup = 9, p->sRuleIndex = 4, p->sRuleProgress = 9; },
         "レイヤー[2-1] のルール画像であるはずのレイヤー[9-4] が存在していません。\n\n"},
        {"finished rule still needs its image",
         [](ComposeTest*, LAYER* p) { p->sRuleGroup = 9, p->sRuleIndex = 4, p->sRuleProgress = 256; },
         "レイヤー[2-1] のルール画像であるはずのレイヤー[9-4] が存在していません。\n\n"},
        {"rule of another size",
         [](ComposeTest* t, LAYER* p) {
             t->Put(9, 4, 0, 0, 4, 5, 0);
             // Progress 9 keeps the layer in the pass; at 0 it would be skipped and the rule never
             // checked.
             p->sRuleGroup = 9, p->sRuleIndex = 4, p->sRuleProgress = 9;
         },
         "レイヤー画像とルール画像のサイズが異なります。\n\n■レイヤー[2-1] X_Size:   4, Y_Size:   4\n"
         "■ルール画像[9-4] X_Size:   4, Y_Size:   5"},
        {"rule of another width",
         [](ComposeTest* t, LAYER* p) {
             t->Put(9, 4, 0, 0, 5, 4, 0);
             p->sRuleGroup = 9, p->sRuleIndex = 4, p->sRuleProgress = 9;
         },
         "レイヤー画像とルール画像のサイズが異なります。\n\n■レイヤー[2-1] X_Size:   4, Y_Size:   4\n"
         "■ルール画像[9-4] X_Size:   5, Y_Size:   4"},
        {"text with a missing mask",
         [](ComposeTest*, LAYER* p) { p->cKind = LAYER_TEXT, p->sMaskGroup = 9, p->sMaskIndex = 4; },
         "レイヤー[2-1] のマスク先であるはずのレイヤー[9-4] が存在していません。\n\n"},
    };
    for (const ERRCASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        TearDown();
        SetUp();
        // Needed for the text cases, which would otherwise be skipped without any check. It has to
        // follow SetUp, which clears it.
        bTextVisible = 1;
        // Covers the screen and lies below the faulty layer, so it is already drawn when the pass
        // stops.
        Put(1, 1, 0, 0, 16, 8, 0x11);
        int32_t id = Put(2, 1, 0, 0, 4, 4, 0x22);
        // Lies above the faulty layer and beside it, so its 0x33 would show at columns 8 to 11 if
        // the pass went on.
        Put(3, 1, 8, 0, 4, 4, 0x33);
        c.fnChange(this, apLayer[id]);
        // Cases that put no layer there can leave L(9, 4) null. A hidden image is still found, as
        // the size messages show.
        if (L(9, 4)) L(9, 4)->bVisible = 0;
        LayerCompose();
        // Comparing the whole list also fails when a second box appears, for instance from a check
        // that is run twice.
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.sBox});
        EXPECT_EQ(bQuitRequest, 1);
        // Neither the faulty layer nor any above it is drawn.
        EXPECT_TRUE(AreaIs(0, 16, 0, 8, 0x11));
    }
}

}  // namespace
