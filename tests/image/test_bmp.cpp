// ImgLoadBmp on generated bitmaps: every depth, odd widths, short palettes,
// every refusal with its boxes, and the pack reader's roads.
#include <cstring>

#include "base/sys.h"
#include "image/image.h"
#include "image_fixture.h"
#include "layer/layer.h"
#include "tools/qpf/qpf_writer.h"

namespace {

// The message texts, compared exactly. Those with %s get the name that was passed to ImgLoadBmp;
// the others are used as they stand.
#define NOT_BMP "BMPファイルではないようです。\n\n%s"
#define ABNORMAL "異常なBMPファイルです。\n\n%s"
#define ABNORMAL_HINT "不明な場合は作者までご連絡ください。"
#define RLE8 "エラー\n\n[%s]\n\n圧縮(RLE)BMPには対応していません。"
#define RLE4 "圧縮(RLE)BMPには対応していません。"
#define MISSING "[エラー]\n\nファイル[%s]が\n存在しません。"

// Both name one file: the game's spelling goes to the loader and the message boxes, the host's
// spelling to the folder on disk. They must be changed together.
const char* const kName = "cg\\a.bmp";
const char* const kHostName = "cg/a.bmp";

class BmpTest : public ImageTest {
protected:
    // Replaces the file and loads it into kLayerId. Pixels and size from an earlier load are not
    // reset here; that is the caller's part.
    int Load(const BYTES& abFile) {
        WriteFile(kHostName, abFile);
        return ImgLoadBmp(kName, kLayerId);
    }
    // One refusal shows two boxes, in this order.
    std::vector<std::string> Abnormal() const { return {Fmt(ABNORMAL, kName), ABNORMAL_HINT}; }
};

// The expected pixels of indexed rows: the palette entry, black past it.
BYTES ExpectIndexed(const std::vector<uint32_t>& aIndexes, const BYTES& abPalette) {
    BYTES ab;
    for (uint32_t i : aIndexes) {
        // An entry counts only when its 4 bytes are all there: with 16 bytes index 3 is read (16
        // <= 16) and index 4 is black. The fourth byte is never expected in the output.
        for (int c = 0; c < 3; c++) ab.push_back(i * 4 + 4 <= abPalette.size() ? abPalette[i * 4 + c] : 0);
    }
    return ab;
}

TEST_F(BmpTest, EveryDepthAndOddWidths) {
    const int kHeight = 3;
    for (int iBits : {1, 4, 8, 24}) {
        // The widths lie on both sides of byte and 4-byte borders: at 1 bit, 8 pixels fill one
        // byte and 9 need two, while 33 take 5 bytes stored in 8.
        for (int iWidth : {1, 2, 3, 5, 7, 8, 9, 17, 33}) {
            SCOPED_TRACE(testing::Message() << iBits << " bits, width " << iWidth);
            // The framework runs SetUp once per test, not once per turn of the loop, so each
            // combination gets its own reset to start without old pixels, boxes or quit request.
            TearDown();
            SetUp();
            std::vector<uint32_t> aPixels;
            BYTES abExpected;
            BYTES abPalette = iBits == 24 ? BYTES{} : BmpPalette(1 << iBits);
            for (int y = 0; y < kHeight; y++) {
                for (int x = 0; x < iWidth; x++) {
                    // The 24-bit values differ in their three bytes, so swapped channels show: the
                    // first is 0x0A0B0C, and the largest, at x = 32 and y = 2, is 0xAA6BAC and
                    // still fits. The indexes wrap to the depth: at 4 bits x = 4 in row 0 gives 20
                    // % 16 = 4, and at 1 bit the rows form a checkerboard.
                    uint32_t v = iBits == 24 ? (uint32_t)(x * 0x010305 + y * 0x400000 + 0x0A0B0C)
                                             : (uint32_t)((x * 5 + y * 3) % (1 << iBits));
                    aPixels.push_back(v);
                    if (iBits == 24) {
                        // Lowest byte first, the order in which BmpRows stores them. Rows are not
                        // turned either, as the layer keeps the file's bottom row first.
                        abExpected.insert(abExpected.end(), {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16)});
                    }
                }
            }
            if (iBits != 24) abExpected = ExpectIndexed(aPixels, abPalette);
            BMPDESC desc;
            desc.iWidth = iWidth;
            desc.iHeight = kHeight;
            desc.wBits = (uint16_t)iBits;
            desc.abPalette = abPalette;
            desc.abData = BmpRows(iWidth, kHeight, iBits, aPixels);
            EXPECT_EQ(Load(Bmp(desc)), 0);
            ExpectLoaded(iWidth, kHeight, abExpected);
        }
    }
}

// Written out by hand, so that the layout does not rest on the test's own
// row packing: 24 bits of width 3 are 9 bytes a row stored in 12; 4 bits of
// width 5 are 3 bytes a row stored in 4.
TEST_F(BmpTest, FillBytesAreDropped) {
    BMPDESC desc;
    desc.iWidth = 3;
    desc.iHeight = 2;
    desc.abData = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(Load(Bmp(desc)), 0);
    ExpectLoaded(3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19});

    TearDown();
    SetUp();
    desc.iWidth = 5;
    desc.iHeight = 1;
    desc.wBits = 4;
    desc.abPalette = BmpPalette(16);
    // The bytes hold the indexes 1 to 5 and then F, half a byte past the width, which must not
    // become a sixth pixel.
    desc.abData = {0x12, 0x34, 0x5F, 0xEE};
    EXPECT_EQ(Load(Bmp(desc)), 0);
    ExpectLoaded(5, 1, ExpectIndexed({1, 2, 3, 4, 5}, desc.abPalette));
}

// Colours used 0 means all 256, read from offset 54 whatever the header size.
TEST_F(BmpTest, PaletteAt54WithLongInfoHeader) {
    BMPDESC desc;
    desc.iWidth = 4;
    desc.wBits = 8;
    // A decoder that looked for the palette after the header, at 14 + 108 = 122, would start 68
    // bytes late and show entry 17 for index 0.
    desc.cbInfoHeader = 108;
    desc.abPalette = BmpPalette(256);
    desc.abData = {0, 100, 200, 255};
    EXPECT_EQ(Load(Bmp(desc)), 0);
    ExpectLoaded(4, 1, ExpectIndexed({0, 100, 200, 255}, desc.abPalette));
}

TEST_F(BmpTest, IndexesBeyondThePaletteAreBlack) {
    struct {
        int iBits;
        uint32_t dwColorsUsed;
        // Fewer entries than the depth allows leave indexes without a colour; the last two cases
        // claim more than the depth can address and must still load, with the palette limited to
        // what is stored.
        int iEntries;  // stored in the file
    } const aCases[] = {{8, 4, 4}, {4, 3, 3}, {1, 1, 1}, {8, 300, 256}, {4, 0xFFFFFFFF, 16}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.iBits << " bits, colours used " << c.dwColorsUsed);
        TearDown();
        SetUp();
        int iRange = 1 << c.iBits;
        // One bit has only two indexes, so that row is 2 pixels wide; the others are 8.
        int iWidth = iRange < 8 ? iRange : 8;
        std::vector<uint32_t> aIndexes;
        for (int x = 0; x < iWidth; x++) aIndexes.push_back((uint32_t)((x * 37) % iRange));
        // The highest index is always tried, the one furthest past a short palette: at 8 bits the
        // row is 0, 37, 74, 111, 148, 185, 222, 255.
        aIndexes.back() = (uint32_t)iRange - 1;
        BMPDESC desc;
        desc.iWidth = iWidth;
        desc.wBits = (uint16_t)c.iBits;
        desc.dwColorsUsed = c.dwColorsUsed;
        desc.abPalette = BmpPalette(c.iEntries);
        desc.abData = BmpRows(iWidth, 1, c.iBits, aIndexes);
        EXPECT_EQ(Load(Bmp(desc)), 0);
        // Compared as 64-bit numbers, since 0xFFFFFFFF as an int would be -1 and win over 16. A
        // case with 0 colours used would need its own rule, because 0 means the full palette.
        BYTES abUsed(desc.abPalette.begin(),
                     desc.abPalette.begin() + 4 * std::min<int64_t>(c.iEntries, c.dwColorsUsed));
        ExpectLoaded(iWidth, 1, ExpectIndexed(aIndexes, abUsed));
    }
}

// A palette that claims more entries than the file holds is read up to the
// end of the file: here entry 2 is the pixel row itself and entry 3 would lie
// past the end.
TEST_F(BmpTest, PaletteStopsAtTheEndOfTheFile) {
    BMPDESC desc;
    desc.iWidth = 2;
    desc.wBits = 8;
    desc.abPalette = BmpPalette(2);
    // The row serves twice: 2 and 3 are the pixels' indexes, and the same four bytes, at offset 54
    // + 2 * 4 = 62, are read as entry 2, blue 2, green 3, red 0x22.
    desc.abData = {2, 3, 0x22, 0x33};
    BYTES abFile = Bmp(desc);
    // Entry 3 would start at 66, so the black second pixel is right only while the file is exactly
    // this long.
    ASSERT_EQ(abFile.size(), 54u + 8 + 4);
    EXPECT_EQ(Load(abFile), 0);
    ExpectLoaded(2, 1, {2, 3, 0x22, 0, 0, 0});
}

TEST_F(BmpTest, LargestSidesAreAccepted) {
    for (auto [iWidth, iHeight] : {std::pair{IMG_MAX_SIDE, 1}, std::pair{1, IMG_MAX_SIDE}}) {
        SCOPED_TRACE(testing::Message() << iWidth << " x " << iHeight);
        TearDown();
        SetUp();
        BMPDESC desc;
        desc.iWidth = iWidth;
        desc.iHeight = iHeight;
        // One bit a pixel keeps these files small. Index 1 is the colour 4, 254, 12, so pixels
        // left at zero would be noticed.
        desc.wBits = 1;
        desc.abPalette = BmpPalette(2);
        desc.abData = BmpRows(iWidth, iHeight, 1, std::vector<uint32_t>((size_t)iWidth * iHeight, 1));
        EXPECT_EQ(Load(Bmp(desc)), 0);
        ExpectLoaded(iWidth, iHeight,
                     ExpectIndexed(std::vector<uint32_t>((size_t)iWidth * iHeight, 1), desc.abPalette));
    }
}

// Names the expected boxes in the table; the switch in RefusedWithTheirMessages turns them into
// texts.
enum BOXES { BOX_NOT_BMP, BOX_ABNORMAL, BOX_RLE8, BOX_RLE4 };

// A change to the file's fields, or to the built bytes.
struct REFUSAL {
    const char* szLabel;
    // Runs before Bmp(), so lengths and offsets are worked out from the changed description. May
    // be null.
    void (*pfnDesc)(BMPDESC* pDesc);
    // Runs on the finished bytes, for damage that a description cannot express, such as a wrong
    // signature or a cut file. May be null.
    void (*pfnFile)(BYTES* pFile);
    BOXES eBoxes;
};

// An 8-bit 3 x 2 picture, the base of every refusal.
BMPDESC BaseDesc() {
    BMPDESC desc;
    desc.iWidth = 3;
    desc.iHeight = 2;
    desc.wBits = 8;
    desc.abPalette = BmpPalette(256);
    // Three pixels are stored in 4 bytes, so the file ends with a fill byte. Cutting one byte
    // therefore takes no pixel, yet the picture must be refused.
    desc.abData = BmpRows(3, 2, 8, {1, 2, 3, 4, 5, 6});
    return desc;
}

// Replaces the palette and data along with the size, so the file is complete for its new sides.
void SetOneBit(BMPDESC* pDesc, int iWidth, int iHeight) {
    pDesc->iWidth = iWidth;
    pDesc->iHeight = iHeight;
    pDesc->wBits = 1;
    pDesc->abPalette = BmpPalette(2);
    pDesc->abData = BmpRows(iWidth, iHeight, 1, std::vector<uint32_t>((size_t)iWidth * iHeight, 0));
}

// Each row changes the loadable base in one respect. Files of 0 and 1 bytes cannot hold the
// signature and count as no BMP; 53 bytes have it but lack one header byte, so they are abnormal.
// The RLE messages need a matching pair, compression 1 with 8 bits or 2 with 4 bits; crossed pairs
// are abnormal too.
const REFUSAL kRefusals[] = {
    {"BA in place of BM", nullptr, [](BYTES* p) { (*p)[1] = 'A'; }, BOX_NOT_BMP},
    {"empty file", nullptr, [](BYTES* p) { p->clear(); }, BOX_NOT_BMP},
    {"one byte", nullptr, [](BYTES* p) { p->resize(1); }, BOX_NOT_BMP},
    {"53 bytes", nullptr, [](BYTES* p) { p->resize(53); }, BOX_ABNORMAL},
    {"data offset 10", [](BMPDESC* s) { s->iDataOffsetField = 10; }, nullptr, BOX_ABNORMAL},
    {"data offset 0", [](BMPDESC* s) { s->iDataOffsetField = 0; }, nullptr, BOX_ABNORMAL},
    {"data offset past the end", [](BMPDESC* s) { s->iDataOffsetField = 0xFFFFFFF0; }, nullptr, BOX_ABNORMAL},
    {"last row cut by a byte", nullptr, [](BYTES* p) { p->pop_back(); }, BOX_ABNORMAL},
    {"no pixel data", [](BMPDESC* s) { s->abData.clear(); }, nullptr, BOX_ABNORMAL},
    {"8-bit RLE", [](BMPDESC* s) { s->dwCompression = 1; }, nullptr, BOX_RLE8},
    {"4-bit RLE", [](BMPDESC* s) { s->wBits = 4, s->dwCompression = 2; }, nullptr, BOX_RLE4},
    {"8 bits with compression 2", [](BMPDESC* s) { s->dwCompression = 2; }, nullptr, BOX_ABNORMAL},
    {"8 bits with bit fields", [](BMPDESC* s) { s->dwCompression = 3; }, nullptr, BOX_ABNORMAL},
    {"4 bits with compression 1", [](BMPDESC* s) { s->wBits = 4, s->dwCompression = 1; }, nullptr, BOX_ABNORMAL},
    {"16 bits", [](BMPDESC* s) { s->wBits = 16; }, nullptr, BOX_ABNORMAL},
    {"32 bits", [](BMPDESC* s) { s->wBits = 32; }, nullptr, BOX_ABNORMAL},
    {"0 bits", [](BMPDESC* s) { s->wBits = 0; }, nullptr, BOX_ABNORMAL},
    {"width 0", [](BMPDESC* s) { s->iWidth = 0; }, nullptr, BOX_ABNORMAL},
    {"negative width", [](BMPDESC* s) { s->iWidth = -3; }, nullptr, BOX_ABNORMAL},
    {"height 0", [](BMPDESC* s) { s->iHeight = 0; }, nullptr, BOX_ABNORMAL},
    {"top-down (negative height)", [](BMPDESC* s) { s->iHeight = -2; }, nullptr, BOX_ABNORMAL},
    // Whole pixel data, so that only the limit refuses them.
    {"width past the limit", [](BMPDESC* s) { SetOneBit(s, IMG_MAX_SIDE + 1, 1); }, nullptr, BOX_ABNORMAL},
    {"height past the limit", [](BMPDESC* s) { SetOneBit(s, 1, IMG_MAX_SIDE + 1); }, nullptr, BOX_ABNORMAL},
    {"largest sides, data missing", [](BMPDESC* s) { s->wBits = 24, s->iWidth = s->iHeight = IMG_MAX_SIDE; }, nullptr,
     BOX_ABNORMAL},
};

TEST_F(BmpTest, RefusedWithTheirMessages) {
    for (const REFUSAL& r : kRefusals) {
        SCOPED_TRACE(r.szLabel);
        TearDown();
        SetUp();
        BMPDESC desc = BaseDesc();
        // The order matters: the description first, then the build, then the bytes.
        if (r.pfnDesc) r.pfnDesc(&desc);
        BYTES abFile = Bmp(desc);
        if (r.pfnFile) r.pfnFile(&abFile);
        EXPECT_EQ(Load(abFile), -1);
        std::vector<std::string> aBoxes;
        switch (r.eBoxes) {
        case BOX_NOT_BMP:
            aBoxes = {Fmt(NOT_BMP, kName)};
            break;
        case BOX_ABNORMAL:
            aBoxes = Abnormal();
            break;
        case BOX_RLE8:
            aBoxes = {Fmt(RLE8, kName)};
            break;
        case BOX_RLE4:
            aBoxes = {RLE4};
            break;
        }
        ExpectRefused(aBoxes);
    }
}

// The decoder reads through the pack reader: an entry of "pac\cg.qpf" (here
// compressed) and a loose file both load; a missing one gets the reader's
// message.
TEST_F(BmpTest, ReadsThroughThePackReader) {
    BMPDESC desc = BaseDesc();
    BYTES abExpected = ExpectIndexed({1, 2, 3, 4, 5, 6}, desc.abPalette);
    BYTES abPack;
    std::string sError;
    ASSERT_TRUE(QpfBuild({{"cg\\p.bmp", Bmp(desc), true}}, &abPack, &sError)) << sError;
    WriteFile("pac/cg.qpf", abPack);
    // Asked for in capitals while the entry is stored in small letters: names are matched without
    // regard to case.
    EXPECT_EQ(ImgLoadBmp("CG\\P.BMP", kLayerId), 0);
    ExpectLoaded(3, 2, abExpected);

    // Only the pixels are dropped here. TearDown would also remove the folder, and the pack has to
    // stay beside the loose file for the steps below.
    free(apbLayerPixels[kLayerId]);
    apbLayerPixels[kLayerId] = nullptr;
    EXPECT_EQ(Load(Bmp(desc)), 0);
    ExpectLoaded(3, 2, abExpected);

    free(apbLayerPixels[kLayerId]);
    // The record still says 3 x 2 from the loads above, and ExpectRefused wants 0 x 0, so it is
    // zeroed as well.
    apbLayerPixels[kLayerId] = nullptr;
    *apLayer[kLayerId] = LAYER{};
    // The pack for this folder exists but has no such entry, and no loose file has the name; the
    // box repeats the name as it was asked for.
    EXPECT_EQ(ImgLoadBmp("cg\\none.bmp", kLayerId), -1);
    ExpectRefused({Fmt(MISSING, "cg\\none.bmp")});
}

}  // namespace
