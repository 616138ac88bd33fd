// PackReadFile: a loose file wins, then the update pack, then the named pack.
// Every call opens, reads and closes the file it needs; a pack's directory is
// kept between calls while the pack's file stays the same (pack_dir.cpp).
#include "pack/pack.h"

#include <sys/types.h>
#include <zlib.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/sys.h"
#include "pack/pack_dir.h"
#include "pack/pack_format.h"
#include "platform/plat_path.h"
#include "platform/plat_file.h"

uint8_t* pPackData;
int dwPackDataSize;

#define MSG_LOOSE_OPEN PACK_MSG_LOOSE_OPEN
#define MSG_UPDATE_OPEN "[内部エラー]\n\nファイル[%s]が\nオープンできませんでした。"
#define MSG_PACK_OPEN "[内部エラー]\n\nパックファイル[%s]が\nオープンできませんでした。"
#define MSG_MISSING "[エラー]\n\nファイル[%s]が\n存在しません。"
#define MSG_NO_MEMORY "メモリ不足エラー\n\n[%s]\n\nファイルを読み込む為のメモリが足りませんでした。"
#define MSG_DATA_ERROR "[内部エラー]データが破損しています。\n\n申し訳ありませんがゲームをインストールし直してください。"
#define MSG_INFLATE_MEM "[内部エラー]パックデータを正しく展開出来ませんでした。\n\nメモリ不足です。"
#define MSG_INFLATE_BUF "[内部エラー]パックデータを正しく展開出来ませんでした。\n\nバッファが足りません。"
#define MSG_INFLATE "[内部エラー]パックデータを正しく展開出来ませんでした。"
#define MSG_SHORT_PLAIN "[2]メモリリーク発生.\n\nFILE = %s\n\noffset = %d\nsize = %d\n_msize(buf) = %d"
#define MSG_SHORT_OTHER "メモリリーク発生.\n\nFILE = %s\n\noffset = %d\nsize = %d\n_msize(buf) = %d"

// The reader hands out buffers of size + 128 bytes.
#define PACK_SPARE 128
// Deflate cannot expand a stream by more than about 1032:1; a larger claim is
// a broken directory, refused before the allocation it would ask for.
#define PACK_MAX_INFLATE_RATIO 1032
#define PACK_INFLATE_SLACK 4096

// What one request asks for, with the caller's buffer.
struct PACKREQUEST {
    const char* szName;
    int iOffset;
    int iSize;      // 0: the whole file or entry
    void* pBuffer;  // null: the reader allocates
    int cbBuffer;
};

// One open pack with its directory.
struct PACKFILE {
    FILE* fp;
    int64_t cbFile;
    const PACKDIR* pDir;
};

static int64_t HostFileSize(FILE* fp) {
    if (fseeko(fp, 0, SEEK_END) != 0) return -1;
    off_t cb = ftello(fp);
    if (cb < 0 || fseeko(fp, 0, SEEK_SET) != 0) return -1;
    return (int64_t)cb;
}

// Bytes to deliver from iOffset on when iSize are asked of a whole of cbWhole:
// never past the end.
static int64_t DeliveredBytes(int64_t cbWhole, int iOffset, int iSize) {
    if (iOffset >= cbWhole) return 0;
    int64_t cbLeft = cbWhole - iOffset;
    return iSize < cbLeft ? iSize : cbLeft;
}

// Takes the caller's buffer, after checking its capacity, or allocates
// iSize + 128 bytes. Returns 0, or the negative result after its message.
static int TakeBuffer(const PACKREQUEST* pReq, int iSize, const char* szShortFormat,
                      uint8_t** ppBuffer, bool* pbOwned) {
    if (pReq->pBuffer) {
        if (iSize > pReq->cbBuffer) {
            // A fault of the caller, not of the game's data: told, not fatal.
            SysFormatMessage(szShortFormat, pReq->szName, pReq->iOffset, iSize, pReq->cbBuffer);
            SysMessage(szMessage);
            return -3;
        }
        *ppBuffer = (uint8_t*)pReq->pBuffer;
        *pbOwned = false;
        return 0;
    }
    uint8_t* p = (uint8_t*)malloc((size_t)iSize + PACK_SPARE);
    if (!p) {
        SysFail(MSG_NO_MEMORY, pReq->szName);
        return -3;
    }
    *ppBuffer = p;
    *pbOwned = true;
    return 0;
}

static void Succeed(uint8_t* pBuffer, int64_t cbWhole) {
    pPackData = pBuffer;
    dwPackDataSize = (int)cbWhole;
}

// ---- loose files ----

static int ReadLooseFile(const char* szHost, const PACKREQUEST* pReq) {
    FILE* fp = PlatOpenRead(szHost);
    if (!fp) {
        SysFail(MSG_LOOSE_OPEN, pReq->szName);
        return -2;
    }
    int64_t cbFile = HostFileSize(fp);
    if (cbFile < 0) {
        fclose(fp);
        SysFail(MSG_LOOSE_OPEN, pReq->szName);
        return -2;
    }
    // The size must fit dwPackDataSize and the allocation of size + 128.
    if (cbFile > INT_MAX - PACK_SPARE) {
        fclose(fp);
        SysFail(MSG_NO_MEMORY, pReq->szName);
        return -3;
    }
    int iSize = pReq->iSize ? pReq->iSize : (int)cbFile;
    uint8_t* pBuffer = nullptr;
    bool bOwned = false;
    int iResult = TakeBuffer(pReq, iSize, MSG_SHORT_OTHER, &pBuffer, &bOwned);
    if (iResult < 0) {
        fclose(fp);
        return iResult;
    }
    int64_t cbRead = DeliveredBytes(cbFile, pReq->iOffset, iSize);
    if (cbRead > 0 && fseeko(fp, (off_t)pReq->iOffset, SEEK_SET) == 0) {
        // A file that shrank since its size was taken just gives fewer bytes.
        size_t cbGot = fread(pBuffer, 1, (size_t)cbRead, fp);
        (void)cbGot;
    }
    fclose(fp);
    Succeed(pBuffer, cbFile);
    return 0;
}

// ---- packs ----

static void ClosePack(PACKFILE* pPack) {
    pPack->pDir = nullptr;
    if (pPack->fp) fclose(pPack->fp);
    pPack->fp = nullptr;
}

// Opens a pack and takes its directory, checked against the file's size.
// Returns 0, or the negative result after its message (szOpenFormat takes the
// pack path).
static int OpenPack(const char* szHost, const char* szPackName, const char* szOpenFormat,
                    const char* szName, PACKFILE* pPack) {
    *pPack = PACKFILE{};
    pPack->fp = PlatOpenRead(szHost);
    if (!pPack->fp) {
        SysFail(szOpenFormat, szPackName);
        return -2;
    }
    pPack->cbFile = HostFileSize(pPack->fp);
    if (pPack->cbFile < 0) {
        ClosePack(pPack);
        SysFail(szOpenFormat, szPackName);
        return -2;
    }
    int iResult = PackGetDir(pPack->fp, pPack->cbFile, szHost, &pPack->pDir);
    if (iResult == PACKDIR_NO_MEMORY) {
        ClosePack(pPack);
        SysFail(MSG_NO_MEMORY, szName);
        return -3;
    }
    if (iResult != PACKDIR_OK) {
        ClosePack(pPack);
        SysFail(MSG_DATA_ERROR);
        return -2;
    }
    return 0;
}

// Whether the entry's bytes lie inside the pack and its size fits the results.
static bool EntryFits(const PACKDIRENTRY* pEntry, int64_t cbFile) {
    int64_t cbStored = pEntry->iCompressed ? pEntry->dwStoredSize : pEntry->dwUnpackedSize;
    if ((int64_t)pEntry->dwOffset + cbStored > cbFile) return false;
    if (pEntry->dwUnpackedSize > (uint32_t)(INT_MAX - PACK_SPARE)) return false;
    if (pEntry->iCompressed &&
        pEntry->dwUnpackedSize > (int64_t)pEntry->dwStoredSize * PACK_MAX_INFLATE_RATIO + PACK_INFLATE_SLACK) {
        return false;
    }
    return true;
}

static bool ReadAt(FILE* fp, int64_t iPos, void* pOut, int64_t cb) {
    if (cb == 0) return true;
    if (fseeko(fp, (off_t)iPos, SEEK_SET) != 0) return false;
    return fread(pOut, 1, (size_t)cb, fp) == (size_t)cb;
}

static void ReportInflateFailure(int iZlib, bool bUpdate) {
    if (bUpdate) {
        SysFail(MSG_INFLATE);
    } else if (iZlib == Z_DATA_ERROR) {
        SysFail(MSG_DATA_ERROR);
    } else if (iZlib == Z_MEM_ERROR) {
        SysFail(MSG_INFLATE_MEM);
    } else if (iZlib == Z_BUF_ERROR) {
        SysFail(MSG_INFLATE_BUF);
    } else {
        SysFail(MSG_INFLATE);
    }
}

// Inflates the entry whole and copies cbCopy bytes from the request's offset.
// Returns 0, or the negative result after its message.
static int ReadCompressed(FILE* fp, const PACKDIRENTRY* pEntry, bool bUpdate, const PACKREQUEST* pReq,
                          uint8_t* pBuffer, int64_t cbCopy) {
    uint8_t* pStream = (uint8_t*)malloc((size_t)pEntry->dwStoredSize + PACK_SPARE);
    uint8_t* pInflated = (uint8_t*)malloc((size_t)pEntry->dwUnpackedSize + PACK_SPARE);
    int iResult = 0;
    if (!pStream || !pInflated) {
        SysFail(MSG_NO_MEMORY, pReq->szName);
        iResult = -3;
    } else if (!ReadAt(fp, pEntry->dwOffset, pStream, pEntry->dwStoredSize)) {
        SysFail(MSG_DATA_ERROR);
        iResult = -2;
    } else {
        uLongf cbOut = pEntry->dwUnpackedSize;
        int iZlib = uncompress(pInflated, &cbOut, pStream, pEntry->dwStoredSize);
        // A stream that ends early is as broken as one zlib refuses.
        if (iZlib == Z_OK && cbOut != pEntry->dwUnpackedSize) iZlib = Z_DATA_ERROR;
        if (iZlib != Z_OK) {
            ReportInflateFailure(iZlib, bUpdate);
            iResult = -2;
        } else if (cbCopy > 0) {
            memcpy(pBuffer, pInflated + pReq->iOffset, (size_t)cbCopy);
        }
    }
    free(pStream);
    free(pInflated);
    return iResult;
}

// Reads the found entry into the caller's or a new buffer. The pack stays
// open; the caller closes it.
static int ReadEntry(PACKFILE* pPack, const PACKDIRENTRY* pFound, bool bUpdate, const PACKREQUEST* pReq) {
    PACKDIRENTRY entry = *pFound;
    if (!EntryFits(&entry, pPack->cbFile)) {
        SysFail(MSG_DATA_ERROR);
        return -2;
    }
    int iSize = pReq->iSize ? pReq->iSize : (int)entry.dwUnpackedSize;
    bool bPlainNamed = !entry.iCompressed && !bUpdate;
    uint8_t* pBuffer = nullptr;
    bool bOwned = false;
    int iResult = TakeBuffer(pReq, iSize, bPlainNamed ? MSG_SHORT_PLAIN : MSG_SHORT_OTHER, &pBuffer, &bOwned);
    if (iResult < 0) return iResult;

    int64_t cbCopy = DeliveredBytes(entry.dwUnpackedSize, pReq->iOffset, iSize);
    if (!entry.iCompressed) {
        if (!ReadAt(pPack->fp, (int64_t)entry.dwOffset + pReq->iOffset, pBuffer, cbCopy)) {
            SysFail(MSG_DATA_ERROR);
            iResult = -2;
        }
    } else {
        iResult = ReadCompressed(pPack->fp, &entry, bUpdate, pReq, pBuffer, cbCopy);
    }
    if (iResult < 0) {
        if (bOwned) free(pBuffer);
        return iResult;
    }
    Succeed(pBuffer, entry.dwUnpackedSize);
    return 0;
}

// ---- the reader ----

// Whether something that is no regular file (a folder, a pipe, a device)
// stands at the named pack's path: a pack that cannot be opened rather than
// a missing one. Only looked at, never opened, so a pipe cannot block; asked
// only once the pack was not found, so a found pack costs nothing more.
static bool PackPathTaken(const char* szPack) {
    char szNative[PACK_HOST_PATH_MAX];
    return szPack && szPack[0] && PlatNativePath(szPack, szNative, sizeof szNative) && PlatPathExists(szNative);
}

int PackReadFile(const char* szName, const char* szPack, int iOffset, int iSize, void* pBuffer,
                 int cbBuffer, int bReport) {
    if (!szName || iOffset < 0 || iSize < 0) return -2;
    PACKREQUEST req{szName, iOffset, iSize, pBuffer, cbBuffer};
    char szHost[PACK_HOST_PATH_MAX];

    if (PlatFindGameFile(szName, szHost, sizeof szHost)) return ReadLooseFile(szHost, &req);

    char szUpdate[64];
    snprintf(szUpdate, sizeof szUpdate, PACK_UPDATE_FMT, 1);
    if (PlatFindGameFile(szUpdate, szHost, sizeof szHost)) {
        PACKFILE pack;
        int iResult = OpenPack(szHost, szUpdate, MSG_UPDATE_OPEN, szName, &pack);
        if (iResult < 0) return iResult;
        const PACKDIRENTRY* pEntry = PackDirFind(pack.pDir, szName);
        if (pEntry) {
            iResult = ReadEntry(&pack, pEntry, true, &req);
            ClosePack(&pack);
            return iResult;
        }
        ClosePack(&pack);
    }

    if (!szPack || !szPack[0] || !PlatFindGameFile(szPack, szHost, sizeof szHost)) {
        if (PackPathTaken(szPack)) {
            SysFail(MSG_PACK_OPEN, szPack);
            return -2;
        }
        if (!bReport) return -2;
        SysFail(MSG_MISSING, szName);
        return -1;
    }
    PACKFILE pack;
    int iResult = OpenPack(szHost, szPack, MSG_PACK_OPEN, szName, &pack);
    if (iResult < 0) return iResult;
    const PACKDIRENTRY* pEntry = PackDirFind(pack.pDir, szName);
    if (!pEntry) {
        ClosePack(&pack);
        if (bReport) SysFail(MSG_MISSING, szName);
        return -2;
    }
    iResult = ReadEntry(&pack, pEntry, false, &req);
    ClosePack(&pack);
    return iResult;
}
