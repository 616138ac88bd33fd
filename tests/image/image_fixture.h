// Decoder tests: each runs in a fresh game folder with one layer record at
// kLayerId, and builds its BMP and PNG files in memory.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/game_dir.h"

typedef std::vector<uint8_t> BYTES;

const int kLayerId = 7;

// ---- BMP ----

// The fields a BMP carries; Bmp() lays out the 54 bytes of headers, the
// palette at offset 54 (4 bytes an entry) and the pixel data right after it.
struct BMPDESC {
    int32_t iWidth = 1;
    int32_t iHeight = 1;
    uint16_t wBits = 24;
    uint32_t dwCompression = 0;
    uint32_t dwColorsUsed = 0;
    uint32_t cbInfoHeader = 40;
    BYTES abPalette;                // blue, green, red, reserved per entry
    BYTES abData;                   // stored rows, fill bytes included
    int64_t iDataOffsetField = -1;  // the header's data offset; -1: where the data start
};
BYTES Bmp(const BMPDESC& desc);

// Packs pixel values (palette indexes, or 0xRRGGBB for 24 bits) given in
// stored order, bottom row first, into rows of a multiple of 4 bytes.
BYTES BmpRows(int iWidth, int iHeight, int iBits, const std::vector<uint32_t>& aPixels);

// A palette of n distinct entries.
BYTES BmpPalette(int iCount);

void PutLE32(BYTES* p, size_t iPos, uint32_t dw);

// ---- PNG ----

struct PNGCHUNK {
    std::string sType;
    BYTES abData;
    bool bBadCrc = false;
};

// Samples of a PNG as they are stored: rows top-down, packed to the bit
// depth, without filter bytes; Png() filters (type 0), interlaces when asked
// and compresses them.
struct PNGDESC {
    uint32_t dwWidth = 1;
    uint32_t dwHeight = 1;
    int iBitDepth = 8;
    int iColorType = 2;
    bool bInterlace = false;
    BYTES abSamples;
    BYTES abPalette;                // red, green, blue per entry (PLTE)
    std::vector<PNGCHUNK> aBefore;  // extra chunks before IDAT
    bool bBadIhdrCrc = false;
    int64_t cbCutIdat = 0;  // bytes cut from the end of the zlib stream
};
BYTES Png(const PNGDESC& desc);

// A PNG chunk with its length and CRC.
BYTES PngChunk(const std::string& sType, const BYTES& abData, bool bBadCrc = false);

// ---- expected pixels ----

// The expected buffer from pixels in red-green-blue, top row first, as a
// PNG stores them and the PngSuite's expected files give them.
BYTES BottomUpBgr(const BYTES& abRgbTopDown, int iWidth, int iHeight);

// printf into a std::string.
std::string Fmt(const char* szFormat, const char* szArg);

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteFile(const std::string& sHostPath, const BYTES& ab);
    // The layer's pixels as a vector (empty when there are none).
    BYTES Pixels() const;
    std::vector<std::string> Boxes() const;
    // A refusal: no pixels, no size, the quit request and exactly these boxes.
    void ExpectRefused(const std::vector<std::string>& aBoxes) const;
    // A success: the pixels and size, no box, no quit request.
    void ExpectLoaded(int iWidth, int iHeight, const BYTES& abPixels) const;

    std::unique_ptr<TempGameDir> pDir;
};
