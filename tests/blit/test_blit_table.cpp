// The routine table's layout, its bounds-checked accessor and the routine
// selection with its clamps.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "base/config.h"
#include "blit/blit.h"
#include "blit_world.h"

// First base offsets of the blocks that hold real routines, and of the
// translucent multiply and screen blocks that hold BltNone.
static const int aiFamilyBlocks[] = {-16, 0,   48,  64,  112, 128,  240,  256,  304,
                                     368, 496, 512, 560, 624, 1008, 1024, 1264, 1520};
// Each of these blocks is a translucent blend with an effect or text: 320 is 256 for multiply plus
// 64 for the first effect, 1536 is 1024 for text plus 512 for screen. The opaque twin 16 below,
// such as 304 for 320, does have routines.
static const int aiNoneBlocks[] = {320, 384, 576, 640, 1280, 1536};

// The table is checked from both sides: the 18 family blocks must hold real routines, and a final
// sweep proves that BltNone fills every other element, so a routine put in a wrong block fails
// here.
TEST(BlitTable, FamiliesSitInTheirBlocksAndEverythingElseDrawsNothing) {
    BlitWorld w;
    std::set<BLTFN> real;
    std::set<int> inFamily;
    for (int iFirst : aiFamilyBlocks) {
        for (int k = 0; k < 16; k++) {
            BLTFN pfn = apfnLayerBlt[BLT_BASE + iFirst + k];
            ASSERT_NE(pfn, nullptr);
            EXPECT_NE(pfn, BltNone) << "offset " << iFirst + k;
            EXPECT_EQ(BltRoutineAt(iFirst + k), pfn);
            real.insert(pfn);
            inFamily.insert(iFirst + k);
        }
    }
    // The set drops duplicates, so two offsets sharing one routine would leave fewer than 288
    // entries.
    EXPECT_EQ(real.size(), 18u * 16u) << "every member is its own routine";
    for (int iFirst : aiNoneBlocks)
        for (int k = 0; k < 16; k++) EXPECT_EQ(apfnLayerBlt[BLT_BASE + iFirst + k], BltNone);
    // Offsets start below zero because the opaque picture block sits at -16; adding BLT_BASE turns
    // an offset into an array index.
    for (int e = -BLT_BASE; e < BLT_TABLE_SIZE - BLT_BASE; e++) {
        if (!inFamily.count(e)) {
            EXPECT_EQ(apfnLayerBlt[BLT_BASE + e], BltNone) << "offset " << e;
        }
    }
}

// Valid offsets run from -16 to 1551. Both ends are probed from inside and outside, so an
// off-by-one in either bound shows.
TEST(BlitTable, OffsetsOutsideTheTableGiveBltNone) {
    BlitWorld w;
    // INT_MIN and INT_MAX catch a bounds check that adds the base before comparing, since that sum
    // could overflow.
    for (int e : {-17, -1000, 1552, 1568, INT_MIN, INT_MAX, BLT_NO_ENTRY}) EXPECT_EQ(BltRoutineAt(e), BltNone) << e;
    EXPECT_NE(BltRoutineAt(-16), BltNone);
    EXPECT_EQ(BltRoutineAt(1551), BltNone);  // last element: translucent screen text, TBLR
}

// The rule is computed here independently of the engine. A picture with blend 1, effect 2, alpha
// 128 and clip 5 gives 256 + 128 + 5 = 389; opaque text with blend 2 and clip 3 gives 1024 + 512 -
// 16 + 3 = 1523.
TEST(BlitTable, SelectionFollowsTheOffsetRule) {
    BlitWorld w;
    LAYER l{};
    for (int iText = 0; iText <= 1; iText++)
        for (int iBlend = 0; iBlend <= 2; iBlend++)
            for (int iEffect = 0; iEffect <= 2; iEffect++)
                for (int iAlpha : {1, 128, 255, 256})
                    for (int iClip = 0; iClip < 16; iClip++) {
                        l.cKind = iText ? LAYER_TEXT : LAYER_PICTURE;
                        l.cBlend = (uint8_t)iBlend;
                        l.sAlpha = (int16_t)iAlpha;
                        int iExpect =
                            1024 * iText + 256 * iBlend + 64 * (iText ? 0 : iEffect) - 16 * (iAlpha == 256) + iClip;
                        ASSERT_EQ(BltEntryFor(&l, iEffect, iClip), iExpect);
                        // Some of these offsets fall in BltNone blocks, 389 for one, so the
                        // selection must agree with the accessor there too.
                        ASSERT_EQ(BltSelect(&l, iEffect, iClip), BltRoutineAt(iExpect));
                    }
}

// Out-of-range layer fields are either clamped or answered with BLT_NO_ENTRY. Opacity 300 counts
// as 256, so clip 5 gives -16 + 5 = -11; blend 7 counts as 2, so an opaque picture gives 512 - 16
// = 496. A bad effect or clip code is refused instead of clamped.
TEST(BlitTable, SelectionClampsWhatScreensMayWriteDirectly) {
    BlitWorld w;
    struct Case {
        int iKind, iBlend, iAlpha, iEffect, iClip, iExpect;
    } const cases[] = {
        {LAYER_PICTURE, 0, 256, BLT_PLAIN, 0, -16},         // opaque
        {LAYER_PICTURE, 0, 255, BLT_PLAIN, 0, 0},           // translucent twin
        {LAYER_PICTURE, 0, 300, BLT_PLAIN, 5, -11},         // opacity above 256 is opaque
        {LAYER_PICTURE, 0, 0, BLT_PLAIN, 0, BLT_NO_ENTRY},  // not drawn
        {LAYER_PICTURE, 0, -5, BLT_MASK, 0, BLT_NO_ENTRY},
        {LAYER_PICTURE, 7, 256, BLT_PLAIN, 0, 496},  // blend beyond screen is screen
        {LAYER_PICTURE, 255, 128, BLT_RULE, 3, 512 + 64 + 3},
        {LAYER_TEXT, 0, 256, BLT_MASK, 0, 1008},  // text never takes mask or rule
        {LAYER_TEXT, 2, 100, BLT_RULE, 15, 1551},
        {LAYER_PICTURE, 0, 256, 3, 0, BLT_NO_ENTRY},  // no such effect
        {LAYER_PICTURE, 0, 256, BLT_PLAIN, 16, BLT_NO_ENTRY},
        {LAYER_PICTURE, 0, 256, BLT_PLAIN, -1, BLT_NO_ENTRY},
    };
    for (const Case& c : cases) {
        LAYER l{};
        l.cKind = (uint8_t)c.iKind;
        l.cBlend = (uint8_t)c.iBlend;
        l.sAlpha = (int16_t)c.iAlpha;
        EXPECT_EQ(BltEntryFor(&l, c.iEffect, c.iClip), c.iExpect)
            << "blend " << c.iBlend << " alpha " << c.iAlpha << " effect " << c.iEffect << " clip " << c.iClip;
    }
    EXPECT_EQ(BltEntryFor(nullptr, 0, 0), BLT_NO_ENTRY);
    LAYER l{};
    l.sAlpha = 0;
    // With nothing to draw the selection still returns a routine, BltNone, and not a null pointer.
    EXPECT_EQ(BltSelect(&l, BLT_PLAIN, 0), BltNone);
}

// Each flag means that the layer crosses that screen edge: at x 1 a width of 640 ends at 641, past
// 640, so CLIP_RIGHT is set. INT32_MAX - 5 + 100 does not fit in 32 bits and would wrap to a
// negative edge, losing the right and bottom flags.
TEST(BlitTable, ClipCodeUsesWideSums) {
    iScreenWidth = 640;
    iScreenHeight = 480;
    struct Case {
        int32_t iX, iY, iW, iH;
        int iExpect;
    } const cases[] = {
        {0, 0, 640, 480, 0},
        {-1, 0, 640, 480, CLIP_LEFT},
        {1, 0, 640, 480, CLIP_RIGHT},
        {0, -1, 640, 480, CLIP_TOP},
        {0, 1, 640, 480, CLIP_BOTTOM},
        {-20, -20, 700, 600, 15},
        {-20, 0, 20, 10, CLIP_LEFT},  // right edge at 0: still the left member
        {INT32_MAX - 5, INT32_MAX - 5, 100, 100, CLIP_RIGHT | CLIP_BOTTOM},
        {INT32_MIN, 0, INT32_MAX, 10, CLIP_LEFT},
    };
    for (const Case& c : cases) {
        LAYER l{};
        l.iX = c.iX;
        l.iY = c.iY;
        l.iWidth = c.iW;
        l.iHeight = c.iH;
        EXPECT_EQ(BltClipCode(&l), c.iExpect) << c.iX << "," << c.iY << " " << c.iW << "x" << c.iH;
    }
}
