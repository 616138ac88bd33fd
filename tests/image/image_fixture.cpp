/*
 * Builds BMP and PNG files byte by byte from small descriptions, and checks what a decoder left in
 * one layer record. Bmp() and Png() write header fields as asked even when they contradict the
 * data, which is how broken files are made. ImageTest sets up a zeroed record at kLayerId and a
 * temporary folder; a test writes a file there and loads it, then ExpectLoaded or ExpectRefused
 * compares the record, the message boxes and the quit flag. Those are globals, so the results of
 * an earlier load in the same test stay visible to the checks.
 */
#include "image_fixture.h"

#include <zlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "support/app_state.h"

// Overwrites in place, lowest byte first, so the vector must already hold iPos + 4 bytes.
void PutLE32(BYTES* p, size_t iPos, uint32_t dw) {
    for (int i = 0; i < 4; i++) (*p)[iPos + i] = (uint8_t)(dw >> (8 * i));
}

static void PutLE16(BYTES* p, size_t iPos, uint16_t w) {
    (*p)[iPos] = (uint8_t)w;
    (*p)[iPos + 1] = (uint8_t)(w >> 8);
}

// Appends instead of overwriting, highest byte first as PNG stores its numbers: 13 becomes 00 00
// 00 0D.
static void PutBE32(BYTES* p, uint32_t dw) {
    for (int i = 3; i >= 0; i--) p->push_back((uint8_t)(dw >> (8 * i)));
}

BYTES Bmp(const BMPDESC& desc) {
    BYTES ab(54, 0);
    ab[0] = 'B';
    ab[1] = 'M';
    ab.insert(ab.end(), desc.abPalette.begin(), desc.abPalette.end());
    // Taken before the pixel data are appended, so the size is still their start: 54 plus 256
    // palette entries of 4 bytes gives 1078. The field has 64 bits so that 0xFFFFFFF0 stays
    // positive and does not select this default.
    uint32_t dwDataOffset = desc.iDataOffsetField >= 0 ? (uint32_t)desc.iDataOffsetField : (uint32_t)ab.size();
    ab.insert(ab.end(), desc.abData.begin(), desc.abData.end());
    PutLE32(&ab, 2, (uint32_t)ab.size());
    PutLE32(&ab, 10, dwDataOffset);
    // Only the number changes: with 108 here the palette still follows at offset 54.
    PutLE32(&ab, 14, desc.cbInfoHeader);
    PutLE32(&ab, 18, (uint32_t)desc.iWidth);
    PutLE32(&ab, 22, (uint32_t)desc.iHeight);
    PutLE16(&ab, 26, 1);
    PutLE16(&ab, 28, desc.wBits);
    PutLE32(&ab, 30, desc.dwCompression);
    PutLE32(&ab, 34, (uint32_t)desc.abData.size());
    PutLE32(&ab, 46, desc.dwColorsUsed);
    return ab;
}

BYTES BmpRows(int iWidth, int iHeight, int iBits, const std::vector<uint32_t>& aPixels) {
    // Rounds the row's bits up to whole 32-bit units: width 5 at 4 bits is 20 bits, (20 + 31) / 32
    // = 1 unit, 4 bytes.
    size_t cbRow = (((size_t)iWidth * iBits + 31) / 32) * 4;
    // Fill bytes are not zero, so that a decoder that shows them is caught.
    BYTES ab((size_t)iHeight * cbRow, 0xEE);
    for (int y = 0; y < iHeight; y++) {
        uint8_t* pRow = ab.data() + (size_t)y * cbRow;
        // Pixels below 8 bits are ORed in, so the bytes that hold them must start at 0; the fill
        // bytes after them keep 0xEE.
        if (iBits < 8) memset(pRow, 0, ((size_t)iWidth * iBits + 7) / 8);
        for (int x = 0; x < iWidth; x++) {
            uint32_t v = aPixels[(size_t)y * iWidth + x];
            if (iBits == 24) {
                pRow[x * 3] = (uint8_t)v;
                pRow[x * 3 + 1] = (uint8_t)(v >> 8);
                pRow[x * 3 + 2] = (uint8_t)(v >> 16);
            } else if (iBits == 8) {
                pRow[x] = (uint8_t)v;
            } else {
                int iPerByte = 8 / iBits;
                // The leftmost pixel takes the highest bits: at 4 bits x = 0 shifts by 4 and x = 1
                // by 0. A value must fit in iBits, or it spills into its neighbour.
                int iShift = 8 - iBits * (x % iPerByte + 1);
                pRow[x / iPerByte] |= (uint8_t)(v << iShift);
            }
        }
    }
    return ab;
}

BYTES BmpPalette(int iCount) {
    BYTES ab;
    for (int i = 0; i < iCount; i++) {
        // Entry 2 is 7, 253, 19. Up to 256 entries the second byte alone tells them apart, and
        // none is black, so a real entry cannot pass for the black of a missing one.
        ab.push_back((uint8_t)(i * 3 + 1));
        ab.push_back((uint8_t)(255 - i));
        ab.push_back((uint8_t)(i * 7 + 5));
        ab.push_back(0x99);
    }
    return ab;
}

BYTES PngChunk(const std::string& sType, const BYTES& abData, bool bBadCrc) {
    BYTES ab;
    PutBE32(&ab, (uint32_t)abData.size());
    BYTES abTyped(sType.begin(), sType.end());
    abTyped.insert(abTyped.end(), abData.begin(), abData.end());
    ab.insert(ab.end(), abTyped.begin(), abTyped.end());
    // The CRC covers the type and the data but not the length before them.
    uint32_t dwCrc = (uint32_t)crc32(0, abTyped.data(), (uInt)abTyped.size());
    PutBE32(&ab, bBadCrc ? dwCrc ^ 1 : dwCrc);
    return ab;
}

static int Channels(int iColorType) {
    switch (iColorType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// The filtered image data: each row (or each pass's row) after a 0 byte.
static BYTES FilteredRows(const PNGDESC& desc) {
    // A count of bits, not bytes, so that depths below 8 work; the row size then rounds up to a
    // whole byte.
    size_t cbPixelBits = (size_t)Channels(desc.iColorType) * desc.iBitDepth;
    size_t cbRow = ((size_t)desc.dwWidth * cbPixelBits + 7) / 8;
    BYTES ab;
    if (!desc.bInterlace) {
        for (uint32_t y = 0; y < desc.dwHeight; y++) {
            ab.push_back(0);
            ab.insert(ab.end(), desc.abSamples.begin() + (ptrdiff_t)(y * cbRow),
                      desc.abSamples.begin() + (ptrdiff_t)((y + 1) * cbRow));
        }
        return ab;
    }
    // Adam7, whole bytes per pixel only.
    static const int aPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    size_t cbPixel = cbPixelBits / 8;
    for (const auto& p : aPass) {
        // A pass without columns must add nothing, not even filter bytes: a picture 4 wide has no
        // second pass, which starts at x = 4.
        if ((uint32_t)p[0] >= desc.dwWidth || (uint32_t)p[1] >= desc.dwHeight) continue;
        for (uint32_t y = p[1]; y < desc.dwHeight; y += p[3]) {
            ab.push_back(0);
            for (uint32_t x = p[0]; x < desc.dwWidth; x += p[2]) {
                const uint8_t* pPixel = desc.abSamples.data() + y * cbRow + x * cbPixel;
                ab.insert(ab.end(), pPixel, pPixel + cbPixel);
            }
        }
    }
    return ab;
}

BYTES Png(const PNGDESC& desc) {
    BYTES ab = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    BYTES abIhdr;
    PutBE32(&abIhdr, desc.dwWidth);
    PutBE32(&abIhdr, desc.dwHeight);
    abIhdr.push_back((uint8_t)desc.iBitDepth);
    abIhdr.push_back((uint8_t)desc.iColorType);
    abIhdr.push_back(0);
    abIhdr.push_back(0);
    abIhdr.push_back(desc.bInterlace ? 1 : 0);
    BYTES abChunk = PngChunk("IHDR", abIhdr, desc.bBadIhdrCrc);
    ab.insert(ab.end(), abChunk.begin(), abChunk.end());
    if (!desc.abPalette.empty()) {
        abChunk = PngChunk("PLTE", desc.abPalette);
        ab.insert(ab.end(), abChunk.begin(), abChunk.end());
    }
    for (const PNGCHUNK& c : desc.aBefore) {
        abChunk = PngChunk(c.sType, c.abData, c.bBadCrc);
        ab.insert(ab.end(), abChunk.begin(), abChunk.end());
    }
    BYTES abRaw = FilteredRows(desc);
    uLongf cbZ = compressBound((uLong)abRaw.size());
    BYTES abZ(cbZ);
    if (compress2(abZ.data(), &cbZ, abRaw.data(), (uLong)abRaw.size(), 9) != Z_OK) abort();
    // Cut before the chunk is made, so its length and CRC fit the shortened data and only the zlib
    // stream is broken. A cut as long as the stream or longer leaves an empty IDAT.
    abZ.resize(cbZ > (uLongf)desc.cbCutIdat ? cbZ - (uLongf)desc.cbCutIdat : 0);
    abChunk = PngChunk("IDAT", abZ);
    ab.insert(ab.end(), abChunk.begin(), abChunk.end());
    abChunk = PngChunk("IEND", {});
    ab.insert(ab.end(), abChunk.begin(), abChunk.end());
    return ab;
}

BYTES BottomUpBgr(const BYTES& abRgb, int iWidth, int iHeight) {
    BYTES ab((size_t)iWidth * iHeight * 3);
    for (int r = 0; r < iHeight; r++) {
        const uint8_t* pIn = abRgb.data() + (size_t)r * iWidth * 3;
        // The first row goes last, and red and blue change places: 1, 2, 3 becomes 3, 2, 1.
        uint8_t* pOut = ab.data() + (size_t)(iHeight - 1 - r) * iWidth * 3;
        for (int x = 0; x < iWidth; x++) {
            pOut[x * 3] = pIn[x * 3 + 2];
            pOut[x * 3 + 1] = pIn[x * 3 + 1];
            pOut[x * 3 + 2] = pIn[x * 3];
        }
    }
    return ab;
}

std::string Fmt(const char* szFormat, const char* szArg) {
    char sz[1024];
    snprintf(sz, sizeof sz, szFormat, szArg);
    return sz;
}

// Fills the slot without freeing what it held, so a test that wants a fresh state in a loop calls
// TearDown first. The zeroed record is what lets ExpectRefused demand a size of 0.
void ImageTest::SetUp() {
    AppResetState();
    pDir = std::make_unique<TempGameDir>();
    apLayer[kLayerId] = (LAYER*)calloc(1, sizeof(LAYER));
    apbLayerPixels[kLayerId] = nullptr;
}

// The pointers are cleared after freeing, so the framework's own call at the end of a test is
// harmless after earlier ones.
void ImageTest::TearDown() {
    free(apbLayerPixels[kLayerId]);
    free(apLayer[kLayerId]);
    apbLayerPixels[kLayerId] = nullptr;
    apLayer[kLayerId] = nullptr;
    pDir.reset();
}

void ImageTest::WriteFile(const std::string& sHostPath, const BYTES& ab) { pDir->Write(sHostPath, ab); }

BYTES ImageTest::Pixels() const {
    const uint8_t* p = apbLayerPixels[kLayerId];
    if (!p) return {};
    const LAYER* pLayer = apLayer[kLayerId];
    // Sized by the record, 3 bytes a pixel and no fill between rows.
    return BYTES(p, p + (size_t)pLayer->iWidth * pLayer->iHeight * 3);
}

std::vector<std::string> ImageTest::Boxes() const { return BoxTexts(); }

void ImageTest::ExpectRefused(const std::vector<std::string>& aBoxes) const {
    EXPECT_EQ(apbLayerPixels[kLayerId], nullptr);
    EXPECT_EQ(apLayer[kLayerId]->iWidth, 0);
    EXPECT_EQ(apLayer[kLayerId]->iHeight, 0);
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(Boxes(), aBoxes);
}

void ImageTest::ExpectLoaded(int iWidth, int iHeight, const BYTES& abPixels) const {
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(bQuitRequest, 0);
    // Leaves only this helper, not the calling test, but keeps the size and pixel checks from
    // running without a buffer.
    ASSERT_NE(apbLayerPixels[kLayerId], nullptr);
    EXPECT_EQ(apLayer[kLayerId]->iWidth, iWidth);
    EXPECT_EQ(apLayer[kLayerId]->iHeight, iHeight);
    EXPECT_EQ(Pixels(), abPixels);
}
