/*
 * Builds pictures byte by byte in memory and writes a game folder around them. The two BMP makers
 * fill padded rows and share one header writer, while the PNG maker wraps zlib data in checksummed
 * chunks; pixels come from one formula of position, channel and seed, so equal arguments give
 * equal pixels. TinyGameWrite assembles the scenario first, then makes the folders, lets
 * TinyGameWriteMedia extend the picture list before packing it, and writes the settings last.
 */
#include "tools/testgame/tiny_game.h"

#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "base/config.h"
#include "tools/qpf/qpf_writer.h"
#include "tools/qsasm/qsasm.h"

namespace {

void Put16(std::vector<uint8_t>* p, uint32_t v) {
    p->push_back((uint8_t)v);
    p->push_back((uint8_t)(v >> 8));
}

void Put32(std::vector<uint8_t>* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

// PNG stores its numbers with the high byte first, unlike the BMP fields written by Put16 and
// Put32.
void PutBE32(std::vector<uint8_t>* p, uint32_t v) {
    for (int i = 3; i >= 0; i--) p->push_back((uint8_t)(v >> (8 * i)));
}

// File and info headers of a bottom-up BMP with rows padded to 4 bytes.
std::vector<uint8_t> BmpWithHead(int w, int h, int iBits, const std::vector<uint8_t>& abPalette,
                                 const std::vector<uint8_t>& abPixels) {
    std::vector<uint8_t> ab = {'B', 'M'};
    // Pixels start after both headers and the palette: at 54 for 24 bits, at 54 + 256 * 4 = 1078
    // for 8 bits.
    uint32_t cbOffset = 14 + 40 + (uint32_t)abPalette.size();
    Put32(&ab, cbOffset + (uint32_t)abPixels.size());
    Put32(&ab, 0);
    Put32(&ab, cbOffset);
    Put32(&ab, 40);
    Put32(&ab, (uint32_t)w);
    // A positive height marks the rows as bottom-up, so row 0 of abPixels is the lowest line of
    // the picture.
    Put32(&ab, (uint32_t)h);
    Put16(&ab, 1);
    Put16(&ab, (uint32_t)iBits);
    Put32(&ab, 0);
    Put32(&ab, (uint32_t)abPixels.size());
    Put32(&ab, 2835);
    Put32(&ab, 2835);
    Put32(&ab, iBits == 8 ? 256 : 0);
    Put32(&ab, 0);
    ab.insert(ab.end(), abPalette.begin(), abPalette.end());
    ab.insert(ab.end(), abPixels.begin(), abPixels.end());
    return ab;
}

// A sample value that varies over the picture.
uint8_t Sample(int x, int y, int c, uint8_t bSeed) { return (uint8_t)(bSeed + x * 37 + y * 71 + c * 101); }

// The length counts the data alone, but the checksum covers the type and the data, hence the + 4.
// The start of the type is kept as an index because the inserts may move the buffer.
void AppendChunk(std::vector<uint8_t>* p, const char* szType, const std::vector<uint8_t>& abData) {
    PutBE32(p, (uint32_t)abData.size());
    size_t iType = p->size();
    p->insert(p->end(), szType, szType + 4);
    p->insert(p->end(), abData.begin(), abData.end());
    PutBE32(p, (uint32_t)crc32(0, p->data() + iType, (uInt)(abData.size() + 4)));
}

}  // namespace

std::vector<uint8_t> TinyBmp24(int w, int h, uint8_t bSeed) {
    // Rounds the row up to a multiple of 4: a width of 5 gives 15 bytes, stored as 16. The padding
    // keeps the zero from the buffer's fill.
    size_t cbRow = ((size_t)w * 3 + 3) & ~(size_t)3;
    std::vector<uint8_t> abPixels(cbRow * (size_t)h, 0);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w * 3; x++) abPixels[(size_t)y * cbRow + (size_t)x] = Sample(x / 3, y, x % 3, bSeed);
    }
    return BmpWithHead(w, h, 24, {}, abPixels);
}

std::vector<uint8_t> TinyBmp8Grey(int w, int h, uint8_t bSeed) {
    std::vector<uint8_t> abPalette;
    // Entry i is the grey of brightness i, so a pixel's index is also its brightness.
    for (int i = 0; i < 256; i++) abPalette.insert(abPalette.end(), {(uint8_t)i, (uint8_t)i, (uint8_t)i, 0});
    size_t cbRow = ((size_t)w + 3) & ~(size_t)3;
    std::vector<uint8_t> abPixels(cbRow * (size_t)h, 0);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) abPixels[(size_t)y * cbRow + (size_t)x] = Sample(x, y, 0, bSeed);
    }
    return BmpWithHead(w, h, 8, abPalette, abPixels);
}

std::vector<uint8_t> TinyPng(int w, int h, bool bPalette, uint8_t bSeed) {
    std::vector<uint8_t> ab = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> abHead;
    PutBE32(&abHead, (uint32_t)w);
    PutBE32(&abHead, (uint32_t)h);
    // Eight bits per sample, then colour type 3 (palette) or 2 (RGB); the zeros are compression,
    // filter and interlace method.
    abHead.insert(abHead.end(), {8, (uint8_t)(bPalette ? 3 : 2), 0, 0, 0});
    AppendChunk(&ab, "IHDR", abHead);
    if (bPalette) {
        std::vector<uint8_t> abPalette;
        // The palette has 16 entries although an index takes a whole byte, so the pixels below are
        // reduced modulo 16 to stay inside it.
        for (int i = 0; i < 16; i++)
            abPalette.insert(abPalette.end(), {Sample(i, 0, 0, bSeed), Sample(i, 1, 1, bSeed), Sample(i, 2, 2, bSeed)});
        AppendChunk(&ab, "PLTE", abPalette);
    }
    std::vector<uint8_t> abRows;
    for (int y = 0; y < h; y++) {
        abRows.push_back(0);  // no filter
        for (int x = 0; x < (bPalette ? w : w * 3); x++) {
            abRows.push_back(bPalette ? (uint8_t)(Sample(x, y, 0, bSeed) % 16) : Sample(x / 3, y, x % 3, bSeed));
        }
    }
    // cbOut goes into compress as the room available and comes back as the length used, to which
    // the buffer is then cut.
    uLongf cbOut = compressBound((uLong)abRows.size());
    std::vector<uint8_t> abZ(cbOut);
    compress(abZ.data(), &cbOut, abRows.data(), (uLong)abRows.size());
    abZ.resize(cbOut);
    AppendChunk(&ab, "IDAT", abZ);
    AppendChunk(&ab, "IEND", {});
    return ab;
}

bool TinyGameWrite(const std::string& sScenarioDir, const std::string& sGameDir, std::string* pErr) {
    namespace fs = std::filesystem;
    QSGAMESRC src;
    if (!QsLoadScenarioDir(sScenarioDir, &src, pErr)) return false;
    // The size and title have to be replaced before QsAssembleGame turns src into files.
    src.stConfig.iWidth = TINY_GAME_WIDTH;
    src.stConfig.iHeight = TINY_GAME_HEIGHT;
    src.stConfig.sTitle = "fuzz";
    QSFILES files;
    if (!QsAssembleGame(src, &files, pErr) || !QsWriteLooseFiles(files, sGameDir, pErr)) return false;

    const int w = TINY_GAME_WIDTH, h = TINY_GAME_HEIGHT;
    // Masks share the size of their characters (w / 2 by h) and rules that of the backgrounds.
    // Each picture has its own seed, so no two are filled from the same start value.
    std::vector<QPFINPUT> aPictures = {
        {"cg\\bg01.bmp", TinyBmp24(w, h, 1), false},         {"cg\\bg02.bmp", TinyBmp24(w, h, 2), true},
        {"cg\\ch01.bmp", TinyBmp24(w / 2, h, 3), false},     {"cg\\ch02.bmp", TinyBmp24(w / 2, h, 4), true},
        {"cg\\ch01m.bmp", TinyBmp8Grey(w / 2, h, 5), false}, {"cg\\ch02m.bmp", TinyBmp8Grey(w / 2, h, 6), true},
        {"cg\\rule01.bmp", TinyBmp8Grey(w, h, 7), false},    {"cg\\rule02.bmp", TinyBmp8Grey(w, h, 8), true},
        {"cg\\tint.bmp", TinyBmp24(w, h, 9), false},         {"cg\\glow.bmp", TinyBmp24(w, h, 10), true},
    };
    std::vector<uint8_t> abPack;
    std::error_code ec;
    fs::create_directories(fs::path(sGameDir) / "pac", ec);
    fs::create_directories(fs::path(sGameDir) / "cg", ec);
    fs::create_directories(fs::path(sGameDir) / "save", ec);
    fs::create_directories(fs::path(sGameDir) / "bin", ec);
    if (ec) {
        *pErr = "cannot make the game folder: " + ec.message();
        return false;
    }
    // The order matters: TinyGameWriteMedia adds its pictures to aPictures, so it must run before
    // QpfBuild packs the list. The || chain stops at the first failure, whose reason is in *pErr.
    if (!TinyGameWriteMedia(sGameDir, &aPictures, pErr) || !QpfBuild(aPictures, &abPack, pErr) ||
        !QpfWriteHostFile((fs::path(sGameDir) / "pac" / "cg.qpf").c_str(), abPack, pErr) ||
        !QpfWriteHostFile((fs::path(sGameDir) / "cg" / "pic.png").c_str(), TinyPng(w, h, false, 11), pErr) ||
        !QpfWriteHostFile((fs::path(sGameDir) / "cg" / "pal.png").c_str(), TinyPng(w, h, true, 12), pErr)) {
        return false;
    }
    SETTINGS st;
    // The struct is written as raw bytes, so whatever isn't set below goes out as zero.
    memset(&st, 0, sizeof st);
    st.iSetupMode = 1;
    for (int& i : st.aiOption) i = 2;
    const uint8_t* p = (const uint8_t*)&st;
    return QpfWriteHostFile((fs::path(sGameDir) / "qo-rim.dat").c_str(), std::vector<uint8_t>(p, p + sizeof st), pErr);
}
