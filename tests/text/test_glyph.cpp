// The glyph renderer on bitmaps the test supplies (exact bytes), and on the
// system faces (by structure).
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/config.h"
#include "base/sys.h"
#include "platform/headless/headless.h"
#include "text_fixture.h"

namespace {

const uint8_t kA[2] = {0x82, 0xA0};  // any character: the test rasteriser ignores it

// Lights the whole block of samples of output pixels (c0..c1, r0..r1) at
// factor f, offset as the renderer places the character.
void LightCells(int c0, int c1, int r0, int r1, int f) {
    for (int r = r0; r <= r1; r++) {
        for (int c = c0; c <= c1; c++) {
            for (int dy = 0; dy < f; dy++) {
                for (int dx = 0; dx < f; dx++) {
                    // four-fold samples 4c+2..4c+5 at offset 4; two-fold 2c+1..2c+2 at offset 4
                    int bx = f == 4 ? 4 * c + 2 + dx - 4 : (f == 2 ? 2 * c + 1 + dx - 4 : c);
                    int by = f == 4 ? 4 * r + 2 + dy - 4 : (f == 2 ? 2 * r + 1 + dy - 4 : r);
                    aTestLit.push_back({bx, by});
                }
            }
        }
    }
}

int QualityOf(int f) { return f == 4 ? 1 : (f == 2 ? 2 : 3); }

class Glyph : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        pfnGlyphRaster = TestRaster;
        TextFlushGlyphCache();
    }
    uint8_t Mask(const LAYER* pl, int x, int y) const { return pbTextMask[At(pl, x, y)]; }
    const uint8_t* Pix(const LAYER* pl, int x, int y) const { return Pixels(1, 1) + At(pl, x, y); }
};

TEST_F(Glyph, WithoutATextLayerNothingHappens) {
    LAYER* pl = MakeTextLayer(1, 1, 16, 16);
    pl->cKind = LAYER_PICTURE;  // the cell holds no text layer any more
    LightCells(0, 1, 0, 1, 4);
    EXPECT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, 4, 2, 2), 0);
    EXPECT_EQ(bTextVisible, 0);
    EXPECT_EQ(iTestRasterCalls, 0);
    sTextLayerGroup = 0;
    pl->cKind = LAYER_TEXT;
    EXPECT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, 4, 2, 2), 0);
    EXPECT_EQ(bTextVisible, 0);
}

// Full coverage gives the colour exactly and mask 0; half coverage moves
// each byte half-way (the shift floors), and the edge and colour passes
// lower the mask twice at the stroke, once around it.
TEST_F(Glyph, CoverageRimAndShadowAtEachQuality) {
    struct Case {
        int f;
        int iLit;       // lit samples of output pixel (0, 0)
        uint8_t cPix;   // its blue byte after a white glyph
        uint8_t cMask;  // its mask
        uint8_t cRim;   // mask of (−1, −1) and of the shadow (2, 2)
    };
    const Case aCases[] = {
        {4, 16, 255, 0, 0},   {4, 8, 127, 64, 128},  // 255 − 127 = 128, then 128 − 64
        {4, 1, 15, 225, 240},                        // t = 1: 255 − 15, then 240 − 15
        {2, 4, 255, 0, 0},    {2, 2, 127, 64, 128},
        {1, 1, 255, 0xFF, 0},  // without oversampling the colour pass leaves the mask
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.f * 100 + c.iLit);
        TearDown();
        SetUp();
        iGlyphQuality = QualityOf(c.f);
        LAYER* pl = MakeTextLayer(1, 1, 12, 12);
        LightCells(0, 0, 0, 0, c.f);
        aTestLit.resize((size_t)c.iLit);
        const int x = 4, y = 4;
        ASSERT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, 3, x, y), 0);
        EXPECT_EQ(bTextVisible, 1);
        EXPECT_EQ(Pix(pl, x, y)[0], c.cPix);
        EXPECT_EQ(Pix(pl, x, y)[2], c.cPix);
        EXPECT_EQ(Mask(pl, x, y), c.f == 1 ? 0 : c.cMask);  // the edge pass zeroes it at quality 3
        EXPECT_EQ(Mask(pl, x - 1, y - 1), c.cRim);
        EXPECT_EQ(Mask(pl, x + 2, y + 2), c.cRim);
        EXPECT_EQ(Mask(pl, x + 2, y + 1), c.cRim);
        // The rim keeps the layer's black.
        EXPECT_EQ(Pix(pl, x - 1, y - 1)[0], 0);
        // Nothing beyond the footprint.
        EXPECT_EQ(Mask(pl, x + 3, y + 3), 0xFF);
        EXPECT_EQ(Mask(pl, x - 2, y), 0xFF);
        EXPECT_EQ(Mask(pl, x - 1, y + 2), 0xFF);
        // The three mask bytes of a pixel stay equal.
        const uint8_t* m = pbTextMask + At(pl, x - 1, y - 1);
        EXPECT_TRUE(m[0] == m[1] && m[1] == m[2]);
    }
}

// A step towards a darker colour floors too: 255 + ((0 − 255) × 8 >> 4)
// is 127, not 128. The colour's bytes go to red, green and blue.
TEST_F(Glyph, ColourStepsFloorAndSplitTheColour) {
    LAYER* pl = MakeTextLayer(1, 1, 12, 12);
    memset(Pixels(1, 1), 255, 12 * 12 * 3);
    LightCells(0, 0, 0, 0, 4);
    aTestLit.resize(8);
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0x00FF00, 3, 4, 4), 0);
    const uint8_t* p = Pix(pl, 4, 4);
    EXPECT_EQ(p[0], 127);  // blue 255 → 0
    EXPECT_EQ(p[1], 255);  // green stays
    EXPECT_EQ(p[2], 127);  // red 255 → 0
}

// The mincho font gives the right-hand neighbour the same colour step on
// its own bytes; at four-fold also its mask step, at two-fold not; without
// oversampling it takes the colour exactly.
TEST_F(Glyph, MinchoWidensStrokesToTheRight) {
    struct Case {
        int f;
        uint8_t cNeighbourMask;
    };
    const Case aCases[] = {{4, 0}, {2, 0}, {1, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.f);
        TearDown();
        SetUp();
        iGlyphQuality = QualityOf(c.f);
        LAYER* pl = MakeTextLayer(1, 1, 16, 16);
        LightCells(0, 0, 0, 0, c.f);
        ASSERT_EQ(TextDrawGlyph(kA, 2, 0x804020, 3, 4, 4), 0);
        const std::vector<uint8_t> abGothic(Pixels(1, 1), Pixels(1, 1) + 16 * 16 * 3);
        EXPECT_EQ(Pix(pl, 5, 4)[0], 0);
        TearDown();
        SetUp();
        iGlyphQuality = QualityOf(c.f);
        iFontKind = 2;
        pl = MakeTextLayer(1, 1, 16, 16);
        LightCells(0, 0, 0, 0, c.f);
        ASSERT_EQ(TextDrawGlyph(kA, 2, 0x804020, 3, 4, 4), 0);
        EXPECT_EQ(Pix(pl, 4, 4)[0], 0x20);
        EXPECT_EQ(Pix(pl, 5, 4)[0], 0x20);
        EXPECT_EQ(Pix(pl, 5, 4)[1], 0x40);
        EXPECT_EQ(Pix(pl, 5, 4)[2], 0x80);
        EXPECT_EQ(Pix(pl, 6, 4)[0], 0);
        EXPECT_EQ(Mask(pl, 5, 4), c.cNeighbourMask);
    }
}

// At two-fold the neighbour's mask is left to the edge pass: with half
// coverage it keeps that one lowering.
TEST_F(Glyph, TwoFoldMinchoNeighbourKeepsItsEdgeMask) {
    iGlyphQuality = 2;
    iFontKind = 2;
    LAYER* pl = MakeTextLayer(1, 1, 16, 16);
    LightCells(0, 0, 0, 0, 2);
    aTestLit.resize(2);
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, 3, 4, 4), 0);
    EXPECT_EQ(Mask(pl, 5, 4), 128);
    EXPECT_EQ(Pix(pl, 5, 4)[0], 127);
    iGlyphQuality = 1;
    TearDown();
    SetUp();
    iFontKind = 2;
    pl = MakeTextLayer(1, 1, 16, 16);
    LightCells(0, 0, 0, 0, 4);
    aTestLit.resize(8);
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, 3, 4, 4), 0);
    EXPECT_EQ(Mask(pl, 5, 4), 64);
}

// A second glyph blends over the first; masks only ever decrease.
TEST_F(Glyph, OverdrawBlendsAndMasksOnlyDecrease) {
    LAYER* pl = MakeTextLayer(1, 1, 16, 16);
    LightCells(0, 2, 0, 2, 4);
    aTestLit.resize(aTestLit.size() / 2);
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0xFF0000, 3, 5, 5), 0);
    std::vector<uint8_t> abMask1(pbTextMask, pbTextMask + 16 * 16 * 3);
    const uint8_t cRed1 = Pix(pl, 5, 5)[2];
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0x0000FF, 3, 5, 5), 0);
    for (size_t k = 0; k < abMask1.size(); k++) ASSERT_LE(pbTextMask[k], abMask1[k]) << k;
    // Blue moves towards 255 from 0, red away from its first value.
    EXPECT_GT(Pix(pl, 5, 5)[0], 0);
    EXPECT_LT(Pix(pl, 5, 5)[2], cRed1);
}

// The footprint of a glyph of size s at (x, y) is (x − 1, y − 1) to
// (x + s + 1, y + s + 1), at every quality.
TEST_F(Glyph, FootprintIsTheCellWidenedByTheRim) {
    for (int f : {4, 2, 1}) {
        SCOPED_TRACE(f);
        TearDown();
        SetUp();
        iGlyphQuality = QualityOf(f);
        LAYER* pl = MakeTextLayer(1, 1, 20, 20);
        const int s = 5, x = 6, y = 7;
        LightCells(0, s - 1, 0, s - 1, f);
        ASSERT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, s, x, y), 0);
        for (int py = 0; py < 20; py++) {
            for (int px = 0; px < 20; px++) {
                bool bInside = px >= x - 1 && px <= x + s + 1 && py >= y - 1 && py <= y + s + 1;
                if (!bInside) {
                    EXPECT_EQ(Mask(pl, px, py), 0xFF) << px << "," << py;
                    EXPECT_EQ(Pix(pl, px, py)[0], 0) << px << "," << py;
                }
            }
        }
        EXPECT_EQ(Mask(pl, x - 1, y - 1), 0);
        EXPECT_EQ(Mask(pl, x + s + 1, y + s + 1), 0);
    }
}

// The character is rasterised at the oversampled size less the factor: 4s - 4,
// 2s - 2 or s - 1 pixels high.
TEST_F(Glyph, TheRasterHeightFollowsTheQuality) {
    for (int f : {4, 2, 1}) {
        SCOPED_TRACE(f);
        TearDown();
        SetUp();
        iGlyphQuality = QualityOf(f);
        MakeTextLayer(1, 1, 40, 40);
        ASSERT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, 9, 2, 2), 0);
        EXPECT_EQ(iTestRasterHeight, f * 9 - f);
    }
}

// A footprint whose right or bottom end lies on the layer's last column or
// row is drawn whole; one further and that column or row is cut, so that
// nothing lands in the next row's first pixels.
TEST_F(Glyph, AFootprintEndingOnTheLastColumnOrRow) {
    const int w = 12, h = 12, s = 4;
    struct Pos {
        int x, y;
        bool bCut;
    };
    const Pos aPos[] = {{w - s - 2, 3, false}, {3, h - s - 2, false}, {w - s - 1, 3, true}, {3, h - s - 1, true}};
    for (const Pos& p : aPos) {
        SCOPED_TRACE(p.x * 100 + p.y);
        TearDown();
        SetUp();
        LAYER* pl = MakeTextLayer(1, 1, w, h);
        LightCells(0, s - 1, 0, s - 1, 4);
        ASSERT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, s, p.x, p.y), 0);
        // The footprint's last pixel: on the layer it is shadowed.
        const int xEnd = p.x + s + 1, yEnd = p.y + s + 1;
        if (xEnd < w && yEnd < h) {
            EXPECT_EQ(Mask(pl, xEnd, yEnd), 0);
        }
        EXPECT_EQ(xEnd >= w || yEnd >= h, p.bCut);
        // Nothing outside the footprint, in particular not the first
        // columns of the rows, which a cut footprint would wrap into.
        for (int py = 0; py < h; py++) {
            for (int px = 0; px < w; px++) {
                if (px >= p.x - 1 && px <= xEnd && py >= p.y - 1 && py <= yEnd) continue;
                EXPECT_EQ(Mask(pl, px, py), 0xFF) << px << "," << py;
                EXPECT_EQ(Pix(pl, px, py)[0], 0) << px << "," << py;
            }
        }
    }
}

// No bitmap to draw into: the message, the quit request, nothing drawn.
TEST_F(Glyph, NoBitmapStopsTheRun) {
    LAYER* pl = MakeTextLayer(1, 1, 16, 16);
    LightCells(0, 1, 0, 1, 4);
    g_iPlatGlyphBitmapFailures = 1;
    EXPECT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, 4, 2, 2), 1);
    g_iPlatGlyphBitmapFailures = 0;
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[CreateDIBSection]\nメモリ不足により文字表示に失敗しました。"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(bTextVisible, 0);
    for (int py = 0; py < 16; py++) {
        for (int px = 0; px < 16; px++) EXPECT_EQ(Mask(pl, px, py), 0xFF) << px << "," << py;
    }
}

// Drawn across each edge of the layer, a glyph writes nothing outside its
// pixels or its mask: both sit between guard bytes here.
TEST_F(Glyph, ClippedAtEveryEdge) {
    const int w = 10, h = 8, G = 64;
    struct Pos {
        int x, y;
    };
    const Pos aPos[] = {{0, 3}, {3, 0}, {-3, 2}, {2, -4}, {w - 3, 2}, {2, h - 2}, {w - 1, h - 1}, {-100, 500}};
    for (const Pos& p : aPos) {
        SCOPED_TRACE(p.x * 1000 + p.y);
        TearDown();
        SetUp();
        LAYER* pl = MakeTextLayer(1, 1, w, h);
        // Guarded buffers in place of the layer's own.
        std::vector<uint8_t> abPix((size_t)w * h * 3 + 2 * G, 0xAB), abMask((size_t)w * h * 3 + 2 * G, 0xCD);
        memset(abPix.data() + G, 0, (size_t)w * h * 3);
        memset(abMask.data() + G, 0xFF, (size_t)w * h * 3);
        int32_t id = aaiLayerCell[1][1];
        uint8_t* pbOwnPix = apbLayerPixels[id];
        uint8_t* pbOwnMask = pbTextMask;
        apbLayerPixels[id] = abPix.data() + G;
        pbTextMask = abMask.data() + G;
        LightCells(0, 3, 0, 3, 4);
        EXPECT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, 4, p.x, p.y), 0);
        apbLayerPixels[id] = pbOwnPix;
        pbTextMask = pbOwnMask;
        for (int k = 0; k < G; k++) {
            ASSERT_EQ(abPix[k], 0xAB);
            ASSERT_EQ(abPix[abPix.size() - 1 - k], 0xAB);
            ASSERT_EQ(abMask[k], 0xCD);
            ASSERT_EQ(abMask[abMask.size() - 1 - k], 0xCD);
        }
        (void)pl;
    }
}

// A layer the text mask was not sized for is not drawn into.
TEST_F(Glyph, ALayerOfAnotherMaskSizeIsNotDrawn) {
    LAYER* pl = MakeTextLayer(1, 1, 12, 12);
    iTextMaskWidth = 11;
    LightCells(0, 1, 0, 1, 4);
    EXPECT_EQ(TextDrawGlyph(kA, 2, 0xFFFFFF, 3, 2, 2), 0);
    iTextMaskWidth = 12;
    for (size_t k = 0; k < 12 * 12 * 3; k++) ASSERT_EQ(Pixels(1, 1)[k], 0);
    (void)pl;
}

// The coverage cache gives the bytes a fresh rasterisation gives, and asks
// the rasteriser once per character, size and quality.
TEST_F(Glyph, CachedEqualsUncached) {
    LAYER* pl = MakeTextLayer(1, 1, 40, 20);
    LightCells(0, 2, 1, 3, 4);
    aTestLit.resize(aTestLit.size() - 5);
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0x336699, 6, 2, 2), 0);
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0x336699, 6, 20, 2), 0);
    EXPECT_EQ(iTestRasterCalls, 1);
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0x336699, 7, 2, 12), 0);
    EXPECT_EQ(iTestRasterCalls, 2);
    for (int y = 0; y < 10; y++) {
        for (int x = 0; x < 18; x++) {
            ASSERT_EQ(Pix(pl, x, y)[0], Pix(pl, x + 18, y)[0]) << x << "," << y;
            ASSERT_EQ(Mask(pl, x, y), Mask(pl, x + 18, y)) << x << "," << y;
        }
    }
    const std::vector<uint8_t> abCached(Pixels(1, 1), Pixels(1, 1) + 40 * 20 * 3);
    TextFlushGlyphCache();
    memset(Pixels(1, 1), 0, 40 * 20 * 3);
    memset(pbTextMask, 0xFF, 40 * 20 * 3);
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0x336699, 6, 2, 2), 0);
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0x336699, 6, 20, 2), 0);
    ASSERT_EQ(TextDrawGlyph(kA, 2, 0x336699, 7, 2, 12), 0);
    EXPECT_EQ(iTestRasterCalls, 4);
    EXPECT_EQ(std::vector<uint8_t>(Pixels(1, 1), Pixels(1, 1) + 40 * 20 * 3), abCached);
}

// ---- the system faces ----

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, n = 0;
};

// The bounding box of the well covered pixels of a glyph drawn with the
// system font at (0, 0) of a fresh 64 x 64 layer.
Box DrawSystem(const uint8_t* pch, int cb, int s) {
    pfnGlyphRaster = TextRasterSystem;
    TextFlushGlyphCache();
    memset(pbTextMask, 0xFF, 64 * 64 * 3);
    memset(LayerPixelsAt(1, 1), 0, 64 * 64 * 3);
    EXPECT_EQ(TextDrawGlyph(pch, cb, 0xFFFFFF, s, 4, 4), 0);
    Box b;
    const LAYER* pl = LayerAt(1, 1);
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            if (LayerPixelsAt(1, 1)[((size_t)(pl->iHeight - 1 - y) * 64 + x) * 3] < 96) continue;
            b.n++;
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
        }
    }
    return b;
}

TEST_F(Glyph, SystemFacesDrawJapaneseByStructure) {
    MakeTextLayer(1, 1, 64, 64);
    for (int q : {1, 2, 3}) {
        for (int k : {1, 2}) {
            SCOPED_TRACE(q * 10 + k);
            iGlyphQuality = q;
            iFontKind = k;
            if (!plfTextFont) plfTextFont = (PLATFONTDESC*)calloc(1, sizeof(PLATFONTDESC));
            CfgSetFontKind(plfTextFont, k);
            const uint8_t kIchi[2] = {0x88, 0xEA};  // 一: one wide, flat stroke
            Box b = DrawSystem(kIchi, 2, 24);
            ASSERT_GT(b.n, 0);
            EXPECT_GE(b.x1 - b.x0, 14);
            EXPECT_LE(b.y1 - b.y0, 5);
            // Its stroke lies near the middle of the cell.
            EXPECT_GT(b.y0, 4 + 6);
            EXPECT_LT(b.y1, 4 + 20);
            const uint8_t kBar[2] = {0x81, 0x62};  // ｜: one tall, narrow stroke
            b = DrawSystem(kBar, 2, 24);
            ASSERT_GT(b.n, 0);
            EXPECT_LE(b.x1 - b.x0, 5);
            EXPECT_GE(b.y1 - b.y0, 14);
            // Everything inside the cell's footprint.
            const uint8_t kKan[2] = {0x8A, 0xBF};  // 漢
            b = DrawSystem(kKan, 2, 24);
            EXPECT_GT(b.n, 40);
            EXPECT_GE(b.x0, 3);
            EXPECT_LE(b.x1, 4 + 25);
            EXPECT_GE(b.y0, 3);
            EXPECT_LE(b.y1, 4 + 25);
            const uint8_t kA1[1] = {'A'};
            EXPECT_GT(DrawSystem(kA1, 1, 24).n, 10);
        }
    }
}

// A character without a CP932 form, or one the font lacks, draws nothing.
TEST_F(Glyph, CharactersWithoutAFormDrawNothing) {
    MakeTextLayer(1, 1, 64, 64);
    const uint8_t kUnassigned[2] = {0x85, 0x40};
    EXPECT_EQ(DrawSystem(kUnassigned, 2, 24).n, 0);
    EXPECT_EQ(pbTextMask[0], 0xFF);
    const uint8_t kControl[1] = {0x01};
    EXPECT_EQ(DrawSystem(kControl, 1, 24).n, 0);
}

}  // namespace
