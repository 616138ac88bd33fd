// ImgLoadBmp: uncompressed Windows bitmaps of 1, 4, 8 and 24 bits. Only the
// fields the game's pictures need are read; every one is checked against
// the file before use.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "image/image.h"
#include "layer/layer.h"
#include "pack/pack.h"

#define MSG_NOT_BMP "BMPファイルではないようです。\n\n%s"
#define MSG_ABNORMAL "異常なBMPファイルです。\n\n%s"
#define MSG_ABNORMAL_HINT "不明な場合は作者までご連絡ください。"
#define MSG_RLE8 "エラー\n\n[%s]\n\n圧縮(RLE)BMPには対応していません。"
#define MSG_RLE4 "圧縮(RLE)BMPには対応していません。"
#define MSG_NO_MEMORY "[メモリ不足エラー]\n\nＣＧ[%s]が\nロードできませんでした。"

// File header (14 bytes) and the start of the info header (40 bytes).
#define BMP_HEADERS_SIZE 54
#define BMP_OFF_DATA 10
#define BMP_OFF_WIDTH 18
#define BMP_OFF_HEIGHT 22
#define BMP_OFF_BITS 28
#define BMP_OFF_COMPRESSION 30
#define BMP_OFF_COLORS_USED 46
// The palette is read from here whatever size the info header declares.
#define BMP_OFF_PALETTE 54

#define BMP_RGB 0
#define BMP_RLE8 1
#define BMP_RLE4 2

// What the checks found, for the decoding step.
struct BMPINFO {
    const uint8_t* pbFile;
    int64_t cbFile;
    int64_t iDataOffset;
    int iWidth;
    int iHeight;
    int iBits;
    int64_t cbRow;              // stored row, fill bytes included
    uint8_t abPalette[256][3];  // blue, green, red; entries not read stay black
};

static uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static uint16_t ReadU16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

// The first box names the file; the second asks the player to tell the
// game's author when the cause is not clear.
static void FailAbnormal(const char* szName) {
    SysFail(MSG_ABNORMAL, szName);
    SysMessage(MSG_ABNORMAL_HINT);
}

// Colours used (0: the full 2^bits), at most 2^bits, and never past the end
// of the file.
static void LoadPalette(BMPINFO* pInfo) {
    int64_t iMax = (int64_t)1 << pInfo->iBits;
    int64_t iCount = ReadU32(pInfo->pbFile + BMP_OFF_COLORS_USED);
    if (iCount == 0 || iCount > iMax) iCount = iMax;
    int64_t iInFile = (pInfo->cbFile - BMP_OFF_PALETTE) / 4;
    if (iCount > iInFile) iCount = iInFile;
    memset(pInfo->abPalette, 0, sizeof pInfo->abPalette);
    for (int64_t i = 0; i < iCount; i++) {
        const uint8_t* p = pInfo->pbFile + BMP_OFF_PALETTE + i * 4;
        pInfo->abPalette[i][0] = p[0];
        pInfo->abPalette[i][1] = p[1];
        pInfo->abPalette[i][2] = p[2];
    }
}

static void PutIndex(const BMPINFO* pInfo, uint8_t* pbOut, int iIndex) { memcpy(pbOut, pInfo->abPalette[iIndex], 3); }

// Stored rows are bottom-up already, as the pixel buffer wants them.
static void DecodeRows(const BMPINFO* pInfo, uint8_t* pbPixels) {
    const int64_t cbOutRow = (int64_t)pInfo->iWidth * 3;
    for (int y = 0; y < pInfo->iHeight; y++) {
        const uint8_t* pbIn = pInfo->pbFile + pInfo->iDataOffset + y * pInfo->cbRow;
        uint8_t* pbOut = pbPixels + y * cbOutRow;
        switch (pInfo->iBits) {
        case 24:
            memcpy(pbOut, pbIn, (size_t)cbOutRow);
            break;
        case 8:
            for (int x = 0; x < pInfo->iWidth; x++) PutIndex(pInfo, pbOut + x * 3, pbIn[x]);
            break;
        case 4:
            // High half first; an odd width ends on a high half.
            for (int x = 0; x < pInfo->iWidth; x++) {
                uint8_t b = pbIn[x >> 1];
                PutIndex(pInfo, pbOut + x * 3, (x & 1) ? (b & 0x0F) : (b >> 4));
            }
            break;
        case 1:
            for (int x = 0; x < pInfo->iWidth; x++) {
                PutIndex(pInfo, pbOut + x * 3, (pbIn[x >> 3] >> (7 - (x & 7))) & 1);
            }
            break;
        }
    }
}

// The header checks, in the order the messages take precedence. Returns
// false after the message and the quit request.
static bool CheckHeaders(const char* szName, BMPINFO* pInfo) {
    const uint8_t* pb = pInfo->pbFile;
    if (pInfo->cbFile < 2 || pb[0] != 'B' || pb[1] != 'M') {
        SysFail(MSG_NOT_BMP, szName);
        return false;
    }
    if (pInfo->cbFile < BMP_HEADERS_SIZE) {
        FailAbnormal(szName);
        return false;
    }
    pInfo->iDataOffset = ReadU32(pb + BMP_OFF_DATA);
    if (pInfo->iDataOffset <= 10) {
        FailAbnormal(szName);
        return false;
    }
    pInfo->iBits = ReadU16(pb + BMP_OFF_BITS);
    uint32_t dwCompression = ReadU32(pb + BMP_OFF_COMPRESSION);
    // Compression is looked at for 4 and 8 bits only: 24-bit rows are read
    // as stored whatever the field holds, so such a picture with a stray
    // value there still loads.
    if (pInfo->iBits == 8 && dwCompression == BMP_RLE8) {
        SysFail(MSG_RLE8, szName);
        return false;
    }
    if (pInfo->iBits == 4 && dwCompression == BMP_RLE4) {
        SysFail(MSG_RLE4);
        return false;
    }
    bool bKnownBits = pInfo->iBits == 1 || pInfo->iBits == 4 || pInfo->iBits == 8 || pInfo->iBits == 24;
    bool bPlain = dwCompression == BMP_RGB || pInfo->iBits == 1 || pInfo->iBits == 24;
    if (!bKnownBits || !bPlain) {
        FailAbnormal(szName);
        return false;
    }
    // A negative height (rows stored top-down) is refused with the rest.
    int32_t iWidth = (int32_t)ReadU32(pb + BMP_OFF_WIDTH);
    int32_t iHeight = (int32_t)ReadU32(pb + BMP_OFF_HEIGHT);
    if (iWidth <= 0 || iWidth > IMG_MAX_SIDE || iHeight <= 0 || iHeight > IMG_MAX_SIDE) {
        FailAbnormal(szName);
        return false;
    }
    pInfo->iWidth = iWidth;
    pInfo->iHeight = iHeight;
    int64_t cbBits = (int64_t)iWidth * pInfo->iBits;
    pInfo->cbRow = ((cbBits + 31) / 32) * 4;
    if (pInfo->iDataOffset + pInfo->cbRow * iHeight > pInfo->cbFile) {
        FailAbnormal(szName);
        return false;
    }
    return true;
}

int ImgLoadBmp(const char* szName, int iLayerId) {
    // The layer store makes the record first; without one there is nowhere to load.
    if (iLayerId < 0 || iLayerId >= LAYER_IDS || !apLayer[iLayerId]) {
        bQuitRequest = 1;
        return -1;
    }
    if (PackReadFile(szName, PACK_CG, 0, 0, nullptr, 0, 1) != 0) return -1;
    uint8_t* pbFile = pPackData;
    BMPINFO info;
    BMPINFO* pInfo = &info;
    pInfo->pbFile = pbFile;
    pInfo->cbFile = dwPackDataSize;

    if (!CheckHeaders(szName, pInfo)) {
        free(pbFile);
        return -1;
    }
    if (pInfo->iBits != 24) LoadPalette(pInfo);
    uint8_t* pbPixels = (uint8_t*)malloc((size_t)pInfo->iWidth * 3 * (size_t)pInfo->iHeight);
    if (!pbPixels) {
        SysFail(MSG_NO_MEMORY, szName);
        free(pbFile);
        return -1;
    }
    DecodeRows(pInfo, pbPixels);
    apbLayerPixels[iLayerId] = pbPixels;
    apLayer[iLayerId]->iWidth = pInfo->iWidth;
    apLayer[iLayerId]->iHeight = pInfo->iHeight;
    free(pbFile);
    return 0;
}
