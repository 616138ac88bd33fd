// PackReadFile: a loose file wins, then the update pack, then the named pack.
// A loose file is opened, read and closed by each call; a pack's directory and
// open file are kept between calls while the file at the pack's path stays the
// same (pack_dir.cpp). Bytes are read at their place straight into the
// buffer.
#include "pack/pack.h"

#include <zlib.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "pack/pack_dir.h"
#include "pack/pack_format.h"
#include "pack/pack_prefetch.h"
#include "platform/plat_file.h"
#include "platform/plat_path.h"

uint8_t* pPackData;
int dwPackDataSize;

#define MSG_LOOSE_OPEN PACK_MSG_LOOSE_OPEN
#define MSG_UPDATE_OPEN "[内部エラー]\n\nファイル[%s]が\nオープンできませんでした。"
#define MSG_PACK_OPEN "[内部エラー]\n\nパックファイル[%s]が\nオープンできませんでした。"
#define MSG_MISSING "[エラー]\n\nファイル[%s]が\n存在しません。"
#define MSG_NO_MEMORY "メモリ不足エラー\n\n[%s]\n\nファイルを読み込む為のメモリが足りませんでした。"
#define MSG_DATA_ERROR \
    "[内部エラー]データが破損しています。\n\n申し訳ありませんがゲームをインストールし直してください。"
#define MSG_INFLATE_MEM "[内部エラー]パックデータを正しく展開出来ませんでした。\n\nメモリ不足です。"
#define MSG_INFLATE_BUF "[内部エラー]パックデータを正しく展開出来ませんでした。\n\nバッファが足りません。"
#define MSG_INFLATE "[内部エラー]パックデータを正しく展開出来ませんでした。"
#define MSG_SHORT_PLAIN "[2]メモリリーク発生.\n\nFILE = %s\n\noffset = %d\nsize = %d\n_msize(buf) = %d"
#define MSG_SHORT_OTHER "メモリリーク発生.\n\nFILE = %s\n\noffset = %d\nsize = %d\n_msize(buf) = %d"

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

// Bytes to deliver from iOffset on when iSize are asked of a whole of cbWhole:
// never past the end.
static int64_t DeliveredBytes(int64_t cbWhole, int iOffset, int iSize) {
    if (iOffset >= cbWhole) return 0;
    int64_t cbLeft = cbWhole - iOffset;
    return iSize < cbLeft ? iSize : cbLeft;
}

// Takes the caller's buffer, after checking its capacity, or allocates
// iSize + 128 bytes. Returns 0, or the negative result after its message.
static int TakeBuffer(const PACKREQUEST* pReq, int iSize, const char* szShortFormat, uint8_t** ppBuffer,
                      bool* pbOwned) {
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

// Reads from the open loose file fd of the stamp, and closes it.
static int ReadLooseFile(int fd, const PLATFILESTAMP* pStamp, const PACKREQUEST* pReq) {
    int64_t cbFile = pStamp->llSize;
    // The size must fit dwPackDataSize and the allocation of size + 128.
    if (cbFile > INT_MAX - PACK_SPARE) {
        PlatCloseFd(fd);
        SysFail(MSG_NO_MEMORY, pReq->szName);
        return -3;
    }
    int iSize = pReq->iSize ? pReq->iSize : (int)cbFile;
    uint8_t* pBuffer = nullptr;
    bool bOwned = false;
    int iResult = TakeBuffer(pReq, iSize, MSG_SHORT_OTHER, &pBuffer, &bOwned);
    if (iResult < 0) {
        PlatCloseFd(fd);
        return iResult;
    }
    int64_t cbRead = DeliveredBytes(cbFile, pReq->iOffset, iSize);
    // A file that shrank since its size was taken just gives fewer bytes.
    if (cbRead > 0) PlatReadAt(fd, pReq->iOffset, pBuffer, (size_t)cbRead);
    PlatCloseFd(fd);
    Succeed(pBuffer, cbFile);
    return 0;
}

// ---- packs ----

// Takes the directory and open file of the pack found at szHost with the
// stamp seen. Returns 0, or the negative result after its message
// (szOpenFormat takes the pack path).
static int OpenPack(const char* szHost, const PLATFILESTAMP* pSeen, const char* szPackName, const char* szOpenFormat,
                    const char* szName, const PACKDIR** ppDir) {
    int iResult = PackGetDir(szHost, pSeen, ppDir);
    if (iResult == PACKDIR_CANNOT_OPEN) {
        SysFail(szOpenFormat, szPackName);
        return -2;
    }
    if (iResult == PACKDIR_NO_MEMORY) {
        SysFail(MSG_NO_MEMORY, szName);
        return -3;
    }
    if (iResult != PACKDIR_OK) {
        SysFail(MSG_DATA_ERROR);
        return -2;
    }
    return 0;
}

bool PackEntryFits(const PACKDIRENTRY* pEntry, int64_t cbFile) {
    int64_t cbStored = pEntry->iCompressed ? pEntry->dwStoredSize : pEntry->dwUnpackedSize;
    if ((int64_t)pEntry->dwOffset + cbStored > cbFile) return false;
    if (pEntry->dwUnpackedSize > (uint32_t)(INT_MAX - PACK_SPARE)) return false;
    if (pEntry->iCompressed &&
        pEntry->dwUnpackedSize > (int64_t)pEntry->dwStoredSize * PACK_MAX_INFLATE_RATIO + PACK_INFLATE_SLACK) {
        return false;
    }
    return true;
}

static bool ReadAt(int fd, int64_t iPos, void* pOut, int64_t cb) {
    return cb == 0 || PlatReadAt(fd, iPos, pOut, (size_t)cb) == cb;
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
// The whole entry into a buffer of the reader's is inflated straight into
// it; a caller's buffer only ever gets the bytes asked, and none from a
// broken stream. Returns 0, or the negative result after its message.
static int ReadCompressed(int fd, const PACKDIRENTRY* pEntry, bool bUpdate, const PACKREQUEST* pReq, uint8_t* pBuffer,
                          bool bOwned, int64_t cbCopy) {
    const bool bInPlace = bOwned && pReq->iOffset == 0 && cbCopy == pEntry->dwUnpackedSize;
    uint8_t* pStream = (uint8_t*)malloc((size_t)pEntry->dwStoredSize + PACK_SPARE);
    uint8_t* pInflated = bInPlace ? pBuffer : (uint8_t*)malloc((size_t)pEntry->dwUnpackedSize + PACK_SPARE);
    int iResult = 0;
    if (!pStream || !pInflated) {
        SysFail(MSG_NO_MEMORY, pReq->szName);
        iResult = -3;
    } else if (!ReadAt(fd, pEntry->dwOffset, pStream, pEntry->dwStoredSize)) {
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
        } else if (cbCopy > 0 && !bInPlace) {
            memcpy(pBuffer, pInflated + pReq->iOffset, (size_t)cbCopy);
        }
    }
    free(pStream);
    if (!bInPlace) free(pInflated);
    return iResult;
}

// The whole entry asked into a buffer of the reader's: the bytes a prefetch
// inflated for this very entry, when there are any, become that buffer.
static bool TakePrefetched(const PACKDIR* pDir, const PACKDIRENTRY* pEntry, const PACKREQUEST* pReq, int iSize) {
    if (!pEntry->iCompressed || pReq->pBuffer || pReq->iOffset != 0 || iSize != (int)pEntry->dwUnpackedSize) {
        return false;
    }
    uint8_t* pInflated = PackPrefetchTake(pDir->stamp, pEntry);
    if (!pInflated) return false;
    Succeed(pInflated, pEntry->dwUnpackedSize);
    return true;
}

// Reads the found entry into the caller's or a new buffer.
static int ReadEntry(const PACKDIR* pDir, const PACKDIRENTRY* pFound, bool bUpdate, const PACKREQUEST* pReq) {
    PACKDIRENTRY entry = *pFound;
    if (!PackEntryFits(&entry, pDir->stamp.llSize)) {
        SysFail(MSG_DATA_ERROR);
        return -2;
    }
    int iSize = pReq->iSize ? pReq->iSize : (int)entry.dwUnpackedSize;
    if (TakePrefetched(pDir, &entry, pReq, iSize)) return 0;
    bool bPlainNamed = !entry.iCompressed && !bUpdate;
    uint8_t* pBuffer = nullptr;
    bool bOwned = false;
    int iResult = TakeBuffer(pReq, iSize, bPlainNamed ? MSG_SHORT_PLAIN : MSG_SHORT_OTHER, &pBuffer, &bOwned);
    if (iResult < 0) return iResult;

    int64_t cbCopy = DeliveredBytes(entry.dwUnpackedSize, pReq->iOffset, iSize);
    if (!entry.iCompressed) {
        if (!ReadAt(pDir->fd, (int64_t)entry.dwOffset + pReq->iOffset, pBuffer, cbCopy)) {
            SysFail(MSG_DATA_ERROR);
            iResult = -2;
        }
    } else {
        iResult = ReadCompressed(pDir->fd, &entry, bUpdate, pReq, pBuffer, bOwned, cbCopy);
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

int PackReadFile(const char* szName, const char* szPack, int iOffset, int iSize, void* pBuffer, int cbBuffer,
                 int bReport) {
    if (!szName || iOffset < 0 || iSize < 0) return -2;
    PACKREQUEST req{szName, iOffset, iSize, pBuffer, cbBuffer};
    char szHost[PACK_HOST_PATH_MAX];
    PLATFILESTAMP stamp;

    int fdLoose = PlatOpenGameFile(szName, &stamp);
    if (fdLoose == -2) {
        SysFail(MSG_LOOSE_OPEN, szName);
        return -2;
    }
    if (fdLoose >= 0) return ReadLooseFile(fdLoose, &stamp, &req);

    char szUpdate[64];
    snprintf(szUpdate, sizeof szUpdate, PACK_UPDATE_FMT, 1);
    if (PlatFindGameFileStamp(szUpdate, szHost, sizeof szHost, &stamp)) {
        const PACKDIR* pDir = nullptr;
        int iResult = OpenPack(szHost, &stamp, szUpdate, MSG_UPDATE_OPEN, szName, &pDir);
        if (iResult < 0) return iResult;
        const PACKDIRENTRY* pEntry = PackDirFind(pDir, szName);
        if (pEntry) return ReadEntry(pDir, pEntry, true, &req);
    }

    if (!szPack || !szPack[0] || !PlatFindGameFileStamp(szPack, szHost, sizeof szHost, &stamp)) {
        if (PackPathTaken(szPack)) {
            SysFail(MSG_PACK_OPEN, szPack);
            return -2;
        }
        if (!bReport) return -2;
        SysFail(MSG_MISSING, szName);
        return -1;
    }
    const PACKDIR* pDir = nullptr;
    int iResult = OpenPack(szHost, &stamp, szPack, MSG_PACK_OPEN, szName, &pDir);
    if (iResult < 0) return iResult;
    const PACKDIRENTRY* pEntry = PackDirFind(pDir, szName);
    if (!pEntry) {
        if (bReport) SysFail(MSG_MISSING, szName);
        return -2;
    }
    return ReadEntry(pDir, pEntry, false, &req);
}
