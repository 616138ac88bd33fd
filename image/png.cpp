// ImgLoadPng: 8-bit RGB and 8-bit palette PNG files through libpng 1.6.
//
// libpng reports errors by longjmp through the read structure's jump buffer,
// so everything that runs while a jump can happen is plain C: records and
// pointers, nothing with a destructor. The jump buffer is set in a frame that
// stays alive while libpng runs (ImgPngInit for the header, DecodeGuarded for
// the rest), and everything to release lives in a PNGLOAD outside that frame.
//
// No gamma is applied: the game's pictures are shown with their stored
// samples, the colours they were drawn in and that the BMP pictures beside
// them have too.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "image/image.h"
#include "layer/layer.h"
#include "platform/plat_file.h"
#include "platform/plat_path.h"

#define MSG_OPEN "%s ファイルの読み込みに失敗しました。"
#define MSG_NOT_PNG "%s ファイルは PNG ファイルでは無いようです。"
#define MSG_FAILED "失敗\n"
#define MSG_GREY "PNG 読込不可\n\n現段階ではグレースケール画像の読み込みは出来ません。\n\n%s"
#define MSG_RGB16 "PNG 読込不可\n\n現段階では各色16bitのＲＧＢカラー画像の読み込みは出来ません。\n\n%s"
#define MSG_INDEX "PNG 読込不可\n\n現段階では8bit以外のインデックスカラー画像の読み込みは出来ません。\n\n%s"
#define MSG_ALPHA "PNG 読込不可\n\n現段階ではアルファチャンネル付き画像の読み込みは出来ません。\n\n%s"
#define MSG_NO_MEMORY "メモリ不足により %s ファイルをロードできませんでした。"

#define PNG_SIG_BYTES 8
// Room for the host form of a game path (UTF-8 can be longer than Shift-JIS).
#define IMG_HOST_PATH_MAX 4096

// One load: what it reads with and what it must release.
struct PNGLOAD {
    const char* szName;
    int iLayerId;
    png_structp png;
    png_infop info;
    uint8_t* pbPixels;  // ours until it is handed to the layer
};

static void PNGCBAPI ImgPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Warnings (a bad ancillary chunk, say) do not stop the load and are not shown.
static void PNGCBAPI ImgPngWarning(png_structp, png_const_charp) {}

int ImgPngOpen(const char* szName, FILE** ppFile) {
    *ppFile = nullptr;
    char szHost[IMG_HOST_PATH_MAX];
    FILE* fp = PlatFindGameFile(szName, szHost, sizeof szHost) ? PlatOpenRead(szHost) : nullptr;
    if (!fp) {
        SysFail(MSG_OPEN, szName);
        return -1;
    }
    png_byte abSig[PNG_SIG_BYTES];
    if (fread(abSig, 1, PNG_SIG_BYTES, fp) != PNG_SIG_BYTES || png_sig_cmp(abSig, 0, PNG_SIG_BYTES) != 0) {
        fclose(fp);
        SysFail(MSG_NOT_PNG, szName);
        return -1;
    }
    *ppFile = fp;
    return 0;
}

// Creates the structures and reads up to the image data. On failure the
// structures are already destroyed; the caller closes the file.
static int ImgPngInit(FILE* fp, png_structp* ppPng, png_infop* ppInfo) {
    *ppPng = nullptr;
    *ppInfo = nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ImgPngError, ImgPngWarning);
    if (!png) {
        SysFail(MSG_FAILED);
        return -1;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SysFail(MSG_FAILED);
        return -1;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        SysFail(MSG_FAILED);
        return -1;
    }
    png_set_user_limits(png, IMG_MAX_SIDE, IMG_MAX_SIDE);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Mutated inputs keep their chunks' old checksums: the fuzz build lets
    // them through, so that the fuzzer gets past the chunk layer.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
    png_init_io(png, fp);
    png_set_sig_bytes(png, PNG_SIG_BYTES);
    png_read_info(png, info);
    *ppPng = png;
    *ppInfo = info;
    return 0;
}

// Gray and alpha pictures, 16-bit samples and small palettes each have their
// own message. Returns false after it.
static bool CheckKind(const PNGLOAD* pLoad, int iColor, int iDepth) {
    const char* szFormat = nullptr;
    if (iColor == PNG_COLOR_TYPE_GRAY || iColor == PNG_COLOR_TYPE_GRAY_ALPHA) {
        szFormat = MSG_GREY;
    } else if (iColor == PNG_COLOR_TYPE_RGB && iDepth == 16) {
        szFormat = MSG_RGB16;
    } else if (iColor == PNG_COLOR_TYPE_PALETTE && iDepth != 8) {
        szFormat = MSG_INDEX;
    } else if (iColor == PNG_COLOR_TYPE_RGB_ALPHA) {
        szFormat = MSG_ALPHA;
    }
    if (szFormat) {
        SysFail(szFormat, pLoad->szName);
        return false;
    }
    // libpng knows no other kind; a guard all the same.
    if (iDepth != 8 || (iColor != PNG_COLOR_TYPE_RGB && iColor != PNG_COLOR_TYPE_PALETTE)) {
        SysFail(MSG_FAILED);
        return false;
    }
    return true;
}

// PNG rows run top-down in red, green, blue; the buffer's bottom-up in blue,
// green, red. Each row is decoded into its own place in the buffer and
// turned around there: an RGB row has the buffer row's size, a palette row
// (one byte a pixel) fills its first third and is widened from the right,
// so that no pixel is overwritten before it is read.
static void ConvertRows(PNGLOAD* pLoad, uint32_t dwWidth, uint32_t dwHeight, int iColor) {
    uint8_t abTable[256][3];
    memset(abTable, 0, sizeof abTable);  // indexes beyond the palette stay black
    if (iColor == PNG_COLOR_TYPE_PALETTE) {
        png_colorp pPalette = nullptr;
        int iCount = 0;
        if (png_get_PLTE(pLoad->png, pLoad->info, &pPalette, &iCount) & PNG_INFO_PLTE) {
            if (iCount > 256) iCount = 256;
            for (int i = 0; i < iCount; i++) {
                abTable[i][0] = pPalette[i].blue;
                abTable[i][1] = pPalette[i].green;
                abTable[i][2] = pPalette[i].red;
            }
        }
    }
    const size_t cbOutRow = (size_t)dwWidth * 3;
    for (uint32_t r = 0; r < dwHeight; r++) {
        uint8_t* pbRow = pLoad->pbPixels + (size_t)r * cbOutRow;
        if (iColor == PNG_COLOR_TYPE_RGB) {
            for (uint8_t* p = pbRow; p < pbRow + cbOutRow; p += 3) {
                uint8_t bRed = p[0];
                p[0] = p[2];
                p[2] = bRed;
            }
        } else {
            for (uint32_t x = dwWidth; x-- > 0;) memcpy(pbRow + (size_t)x * 3, abTable[pbRow[x]], 3);
        }
    }
}

// Everything after the header. Returns 0, or -1 after its message; libpng's
// own errors jump back to DecodeGuarded.
static int Decode(PNGLOAD* pLoad) {
    png_uint_32 dwWidth = 0, dwHeight = 0;
    int iDepth = 0, iColor = 0;
    png_get_IHDR(pLoad->png, pLoad->info, &dwWidth, &dwHeight, &iDepth, &iColor, nullptr, nullptr, nullptr);
    if (!CheckKind(pLoad, iColor, iDepth)) return -1;
    // The user limits keep libpng within these; checked again before sizing.
    if (dwWidth == 0 || dwWidth > IMG_MAX_SIDE || dwHeight == 0 || dwHeight > IMG_MAX_SIDE) {
        SysFail(MSG_FAILED);
        return -1;
    }
    pLoad->pbPixels = (uint8_t*)malloc((size_t)dwWidth * 3 * dwHeight);
    if (!pLoad->pbPixels) {
        SysFail(MSG_NO_MEMORY, pLoad->szName);
        return -1;
    }

    int iPasses = png_set_interlace_handling(pLoad->png);
    png_read_update_info(pLoad->png, pLoad->info);

    size_t cbRow = png_get_rowbytes(pLoad->png, pLoad->info);
    size_t cbExpected = iColor == PNG_COLOR_TYPE_RGB ? (size_t)dwWidth * 3 : (size_t)dwWidth;
    if (png_get_image_width(pLoad->png, pLoad->info) != dwWidth ||
        png_get_image_height(pLoad->png, pLoad->info) != dwHeight || cbRow != cbExpected) {
        SysFail(MSG_FAILED);
        return -1;
    }
    // Straight into the buffer, bottom-up, so that the picture is never
    // held twice; an interlaced picture is read pass by pass into the same
    // rows.
    const size_t cbOutRow = (size_t)dwWidth * 3;
    for (int iPass = 0; iPass < iPasses; iPass++) {
        for (png_uint_32 r = 0; r < dwHeight; r++) {
            png_read_row(pLoad->png, pLoad->pbPixels + (size_t)(dwHeight - 1 - r) * cbOutRow, nullptr);
        }
    }

    ConvertRows(pLoad, dwWidth, dwHeight, iColor);
    apbLayerPixels[pLoad->iLayerId] = pLoad->pbPixels;
    pLoad->pbPixels = nullptr;
    apLayer[pLoad->iLayerId]->iWidth = (int32_t)dwWidth;
    apLayer[pLoad->iLayerId]->iHeight = (int32_t)dwHeight;
    return 0;
}

// The frame that holds the jump buffer while Decode runs. pLoad itself is
// never changed here, so it is intact after a jump.
static int DecodeGuarded(PNGLOAD* pLoad) {
    if (setjmp(png_jmpbuf(pLoad->png))) {
        SysFail(MSG_FAILED);
        return -1;
    }
    return Decode(pLoad);
}

int ImgLoadPng(const char* szName, int iLayerId) {
    // The layer store makes the record first; without one there is nowhere to load.
    if (iLayerId < 0 || iLayerId >= LAYER_IDS || !apLayer[iLayerId]) {
        bQuitRequest = 1;
        return 1;
    }
    FILE* fp = nullptr;
    if (ImgPngOpen(szName, &fp) != 0) return 1;
    PNGLOAD load = {szName, iLayerId, nullptr, nullptr, nullptr};
    if (ImgPngInit(fp, &load.png, &load.info) != 0) {
        fclose(fp);
        return 1;
    }
    // A failure after the buffer was taken leaves the id without pixels, so
    // the layer store sees it free.
    DecodeGuarded(&load);
    free(load.pbPixels);
    png_destroy_read_struct(&load.png, &load.info, nullptr);
    fclose(fp);
    return bQuitRequest ? 1 : 0;
}
