// ImgLoadPng on generated PNG files: the accepted kinds, plain and
// interlaced, every refused kind with its message, and broken files.
#include <cstring>

#include "base/sys.h"
#include "image/image.h"
#include "image_fixture.h"
#include "layer/layer.h"
#include "tools/qpf/qpf_writer.h"

namespace {

// Each test builds a PNGDESC, has Png turn it into file bytes, lets Load put those on disk and
// decode them into layer kLayerId, then checks the outcome with ExpectLoaded or ExpectRefused.
// ImgLoadPng answers 0 for a picture taken and 1 for a failure. Tests that run several cases call
// TearDown and SetUp themselves before each one, so that pixels, message boxes and the quit
// request of one case cannot colour the next.
#define OPEN_FAILED "%s ファイルの読み込みに失敗しました。"
#define NOT_PNG "%s ファイルは PNG ファイルでは無いようです。"
// Carries no %s, unlike the other messages here, so it is compared as it stands and not passed
// through Fmt.
#define FAILED "失敗\n"
#define GREY "PNG 読込不可\n\n現段階ではグレースケール画像の読み込みは出来ません。\n\n%s"
#define RGB16 "PNG 読込不可\n\n現段階では各色16bitのＲＧＢカラー画像の読み込みは出来ません。\n\n%s"
#define INDEX "PNG 読込不可\n\n現段階では8bit以外のインデックスカラー画像の読み込みは出来ません。\n\n%s"
#define ALPHA "PNG 読込不可\n\n現段階ではアルファチャンネル付き画像の読み込みは出来ません。\n\n%s"

// The same file under two spellings: the loader gets the backslash and repeats it in its messages,
// while the test writes through the forward slash.
const char* const kName = "cg\\a.png";
const char* const kHostName = "cg/a.png";

class PngTest : public ImageTest {
protected:
    int Load(const BYTES& abFile) {
        WriteFile(kHostName, abFile);
        return ImgLoadPng(kName, kLayerId);
    }
};

// Byte i is i * iStep + 1 modulo 256. With step 7 that gives 1, 8, 15 and so on, wrapping from 253
// to 4; as 7 is odd, no value returns within 256 bytes, so swapped channels or rows show up.
BYTES Ramp(size_t cb, int iStep) {
    BYTES ab(cb);
    for (size_t i = 0; i < cb; i++) ab[i] = (uint8_t)(i * iStep + 1);
    return ab;
}

// Colour type and bit depth stay at the PNGDESC defaults; the samples are three bytes a pixel, top
// row first.
PNGDESC RgbDesc(uint32_t dwWidth, uint32_t dwHeight) {
    PNGDESC desc;
    desc.dwWidth = dwWidth;
    desc.dwHeight = dwHeight;
    desc.abSamples = Ramp((size_t)dwWidth * dwHeight * 3, 7);
    return desc;
}

// Four palette entries; indexes 4 and up lie beyond them.
PNGDESC PaletteDesc(uint32_t dwWidth, uint32_t dwHeight) {
    PNGDESC desc;
    desc.dwWidth = dwWidth;
    desc.dwHeight = dwHeight;
    desc.iColorType = 3;
    desc.abPalette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 200, 210, 220};
    desc.abSamples.resize((size_t)dwWidth * dwHeight);
    // The indexes cycle through 0, 1, 2, 3, 4, 255, which covers the four entries, the first index
    // past them and the highest one a byte can hold.
    for (size_t i = 0; i < desc.abSamples.size(); i++) desc.abSamples[i] = (uint8_t)(i % 6 == 5 ? 255 : i % 6);
    return desc;
}

BYTES PaletteRgb(const PNGDESC& desc) {
    BYTES ab;
    for (uint8_t i : desc.abSamples) {
        // An index counts only if its whole triple fits: index 3 needs 12 bytes and has them,
        // index 4 would need 15 and becomes black.
        for (int c = 0; c < 3; c++) ab.push_back(i * 3u + 3 <= desc.abPalette.size() ? desc.abPalette[i * 3 + c] : 0);
    }
    return ab;
}

// The expected bytes are written out by hand instead of through BottomUpBgr, so this test also
// holds the row and channel order that the other tests take from that helper.
TEST_F(PngTest, RgbRowsBecomeBottomUpBgr) {
    PNGDESC desc = RgbDesc(3, 2);
    EXPECT_EQ(Load(Png(desc)), 0);
    // Top row r g b: 1 8 15 | 22 29 36 | 43 50 57; bottom row: 64 71 78 | ...
    ExpectLoaded(3, 2, {78, 71, 64, 99, 92, 85, 120, 113, 106, 15, 8, 1, 36, 29, 22, 57, 50, 43});
}

TEST_F(PngTest, PaletteIndexesTakeTheirEntriesAndBlackBeyond) {
    PNGDESC desc = PaletteDesc(5, 3);
    // Transparency is not applied.
    desc.aBefore.push_back({"tRNS", {0, 0, 0, 0}});
    EXPECT_EQ(Load(Png(desc)), 0);
    ExpectLoaded(5, 3, BottomUpBgr(PaletteRgb(desc), 5, 3));
}

TEST_F(PngTest, InterlacedGivesTheSameSamples) {
    for (bool bPalette : {false, true}) {
        // Adam7 works on 8 x 8 blocks: 9 x 9 and 17 x 10 spill just over a block edge, 1 x 1
        // leaves all passes but the first empty, and 7 x 3 has no row for the third pass.
        for (auto [w, h] : {std::pair{9u, 9u}, std::pair{1u, 1u}, std::pair{7u, 3u}, std::pair{17u, 10u}}) {
            SCOPED_TRACE(testing::Message() << (bPalette ? "palette " : "RGB ") << w << " x " << h);
            // The framework has already run SetUp once and will run TearDown once at the end, so
            // this order keeps the pairs balanced.
            TearDown();
            SetUp();
            PNGDESC desc = bPalette ? PaletteDesc(w, h) : RgbDesc(w, h);
            desc.bInterlace = true;
            EXPECT_EQ(Load(Png(desc)), 0);
            BYTES abRgb = bPalette ? PaletteRgb(desc) : desc.abSamples;
            ExpectLoaded((int)w, (int)h, BottomUpBgr(abRgb, (int)w, (int)h));
        }
    }
}

// The stored samples, whatever gamma the file declares.
TEST_F(PngTest, GammaDoesNotChangeSamples) {
    for (uint32_t dwGamma : {0u, 100000u, 45455u, 220000u}) {
        SCOPED_TRACE(dwGamma);
        TearDown();
        SetUp();
        PNGDESC desc = RgbDesc(4, 4);
        // Zero stands for a file with no gAMA chunk. Otherwise the value is stored as four bytes,
        // highest first: 45455 becomes 0, 0, 177, 143.
        if (dwGamma) {
            desc.aBefore.push_back(
                {"gAMA",
                 {(uint8_t)(dwGamma >> 24), (uint8_t)(dwGamma >> 16), (uint8_t)(dwGamma >> 8), (uint8_t)dwGamma}});
        }
        EXPECT_EQ(Load(Png(desc)), 0);
        ExpectLoaded(4, 4, BottomUpBgr(desc.abSamples, 4, 4));
    }
}

// libpng only warns about a broken ancillary chunk; the load goes on quietly.
TEST_F(PngTest, WarningsDoNotStopTheLoad) {
    PNGDESC desc = RgbDesc(2, 2);
    // The body is a well-formed keyword, zero byte and text; the trailing true is what asks for
    // the damage.
    desc.aBefore.push_back({"tEXt", {'a', 0, 'b'}, true});
    EXPECT_EQ(Load(Png(desc)), 0);
    ExpectLoaded(2, 2, BottomUpBgr(desc.abSamples, 2, 2));
}

TEST_F(PngTest, LargestSidesAreAccepted) {
    // The other side stays at 1 to keep the picture small. BrokenFilesFailCleanly tries one pixel
    // more on each side.
    for (auto [w, h] : {std::pair{(uint32_t)IMG_MAX_SIDE, 1u}, std::pair{1u, (uint32_t)IMG_MAX_SIDE}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        TearDown();
        SetUp();
        PNGDESC desc = RgbDesc(w, h);
        EXPECT_EQ(Load(Png(desc)), 0);
        ExpectLoaded((int)w, (int)h, BottomUpBgr(desc.abSamples, (int)w, (int)h));
    }
}

// A quit request raised earlier in the tick makes even a good load answer 1.
TEST_F(PngTest, EarlierQuitRequestAnswersOne) {
    PNGDESC desc = RgbDesc(2, 1);
    bQuitRequest = 1;
    EXPECT_EQ(Load(Png(desc)), 1);
    // The pixels are in place and no message was shown, so an answer of 1 alone does not prove
    // that the layer is empty.
    EXPECT_NE(apbLayerPixels[kLayerId], nullptr);
    EXPECT_EQ(apLayer[kLayerId]->iWidth, 2);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PngTest, RefusedKindsWithTheirMessages) {
    struct {
        int iColorType, iBitDepth;
        const char* szFormat;
    } const aCases[] = {
        {0, 1, GREY},  {0, 8, GREY},  {0, 16, GREY}, {4, 8, GREY},  {4, 16, GREY},  {2, 16, RGB16},
        {3, 1, INDEX}, {3, 2, INDEX}, {3, 4, INDEX}, {6, 8, ALPHA}, {6, 16, ALPHA},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << "colour type " << c.iColorType << ", depth " << c.iBitDepth);
        TearDown();
        SetUp();
        PNGDESC desc;
        desc.dwWidth = 5;
        desc.dwHeight = 2;
        desc.iColorType = c.iColorType;
        desc.iBitDepth = c.iBitDepth;
        int iChannels = c.iColorType == 2 ? 3 : c.iColorType == 4 ? 2 : c.iColorType == 6 ? 4 : 1;
        // Bits per row are rounded up to whole bytes, then doubled for two rows. Type 3 at depth 1
        // needs 1 byte a row, 2 in all; type 6 at depth 16 needs 40 a row, 80 in all.
        desc.abSamples.assign(((5 * iChannels * c.iBitDepth + 7) / 8) * 2, 0);
        if (c.iColorType == 3) desc.abPalette = {1, 2, 3, 4, 5, 6};
        EXPECT_EQ(Load(Png(desc)), 1);
        ExpectRefused({Fmt(c.szFormat, kName)});
    }
}

TEST_F(PngTest, UnreadableOrNotPng) {
    BYTES abPng = Png(RgbDesc(1, 1));
    BYTES abWrongSig = abPng;
    // Byte 1 is the 'P' of the signature, so the rest of the file stays a valid PNG.
    abWrongSig[1] = 'Q';
    struct {
        const char* szLabel;
        bool bLoose;
        BYTES abFile;
        const char* szFormat;
    } const aCases[] = {
        {"no file", false, {}, OPEN_FAILED},
        {"empty file", true, {}, NOT_PNG},
        {"seven bytes of the signature", true, BYTES(abPng.begin(), abPng.begin() + 7), NOT_PNG},
        {"wrong signature", true, abWrongSig, NOT_PNG},
        {"a BMP", true, {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54}, NOT_PNG},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.szLabel);
        TearDown();
        SetUp();
        // The "no file" case must skip the write, which is why this test calls ImgLoadPng directly
        // and not through Load.
        if (c.bLoose) WriteFile(kHostName, c.abFile);
        EXPECT_EQ(ImgLoadPng(kName, kLayerId), 1);
        ExpectRefused({Fmt(c.szFormat, kName)});
    }
}

// PNGs are loose files only: one inside "pac\cg.qpf" is not found.
TEST_F(PngTest, NotReadFromThePack) {
    BYTES abPack;
    std::string sError;
    ASSERT_TRUE(QpfBuild({{kName, Png(RgbDesc(1, 1)), false}}, &abPack, &sError)) << sError;
    WriteFile("pac/cg.qpf", abPack);
    EXPECT_EQ(ImgLoadPng(kName, kLayerId), 1);
    ExpectRefused({Fmt(OPEN_FAILED, kName)});
}

// The position of a chunk's length field, or npos.
size_t FindChunk(const BYTES& ab, const char* szType) {
    // Starts behind the 8-byte signature. A chunk is length, type, data and CRC, so the step is 12
    // plus the data length: a 13-byte IHDR at 8 leads to 33.
    for (size_t i = 8; i + 8 <= ab.size();) {
        uint32_t cb = (uint32_t)ab[i] << 24 | (uint32_t)ab[i + 1] << 16 | (uint32_t)ab[i + 2] << 8 | ab[i + 3];
        if (memcmp(&ab[i + 4], szType, 4) == 0) return i;
        i += 12 + (size_t)cb;
    }
    return std::string::npos;
}

// Broken files fail through libpng's error road with "失敗\n". Several fail
// only after the pixel buffer was taken: they must leave no pixels behind.
TEST_F(PngTest, BrokenFilesFailCleanly) {
    // pfnDesc alters the description before encoding, pfnFile the finished bytes; null skips that
    // stage. The byte offsets count back from the end: IEND takes the last 12 bytes, so size - 13
    // is the last CRC byte of the image data.
    struct {
        const char* szLabel;
        void (*pfnDesc)(PNGDESC*);
        void (*pfnFile)(BYTES*);
    } const aCases[] = {
        {"header CRC broken", [](PNGDESC* s) { s->bBadIhdrCrc = true; }, nullptr},
        {"width past the limit", [](PNGDESC* s) { *s = RgbDesc(IMG_MAX_SIDE + 1, 1); }, nullptr},
        {"height past the limit", [](PNGDESC* s) { *s = RgbDesc(1, IMG_MAX_SIDE + 1); }, nullptr},
        {"palette picture without a palette", [](PNGDESC* s) { s->abPalette.clear(); }, nullptr},
        {"image data cut short", [](PNGDESC* s) { s->cbCutIdat = 40; }, nullptr},
        {"interlaced image data cut short", [](PNGDESC* s) { s->bInterlace = true, s->cbCutIdat = 40; }, nullptr},
        {"file cut inside the image data", nullptr, [](BYTES* p) { p->resize(p->size() - 30); }},
        {"image data CRC broken", nullptr, [](BYTES* p) { (*p)[p->size() - 13] ^= 0x55; }},
        {"no image data", nullptr,
         [](BYTES* p) {
             size_t i = FindChunk(*p, "IDAT");
             // The low two bytes of the length are enough, as 40 x 30 one-byte samples stay far
             // below 65536.
             size_t cb = (size_t)(*p)[i + 2] << 8 | (*p)[i + 3];
             p->erase(p->begin() + (ptrdiff_t)i, p->begin() + (ptrdiff_t)(i + 12 + cb));
         }},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.szLabel);
        TearDown();
        SetUp();
        // Each case starts from this palette picture; the two size cases replace it whole with an
        // RGB one.
        PNGDESC desc = PaletteDesc(40, 30);
        if (c.pfnDesc) c.pfnDesc(&desc);
        BYTES abFile = Png(desc);
        if (c.pfnFile) c.pfnFile(&abFile);
        EXPECT_EQ(Load(abFile), 1);
        ExpectRefused({FAILED});
    }
}

}  // namespace
