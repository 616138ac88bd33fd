// Reading and keeping pack directories. A record's name is compared without
// regard to the case of ASCII letters (never of the trail byte of a
// double-byte character); the hash folds the same letters, so equal names
// always share a chain.
#include "pack/pack_dir.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pack/pack_format.h"
#include "platform/plat_text.h"

// Records read from the file at a time, so that a large directory never
// stands in memory twice.
#define PACK_DIR_CHUNK 1024

static PACKDIR s_aDirs[PACK_DIR_SLOTS];
static uint32_t s_dwUseClock;

static unsigned char LowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? (unsigned char)(c + 0x20) : c; }

bool PackNameEquals(const char* achRecord, const char* szName) {
    const unsigned char* a = (const unsigned char*)achRecord;
    const unsigned char* b = (const unsigned char*)szName;
    for (int i = 0; i < PACK_NAME_SIZE; i++) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
        if (a[i] == 0) return true;
        if (SjisIsLead(a[i]) && i + 1 < PACK_NAME_SIZE) {
            i++;
            if (a[i] != b[i]) return false;
            if (a[i] == 0) return true;
        }
    }
    return false;
}

// FNV-1a over the name as compared, up to its terminator within the
// record's 268 bytes. False when there is none: such a name matches nothing.
static bool NameHash(const char* sz, uint32_t* pdwHash, size_t* pcch) {
    const unsigned char* p = (const unsigned char*)sz;
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < PACK_NAME_SIZE; i++) {
        unsigned char c = p[i];
        if (c == 0) {
            *pdwHash = h;
            *pcch = i;
            return true;
        }
        if (SjisIsLead(c) && i + 1 < PACK_NAME_SIZE) {
            h = (h ^ c) * 16777619u;
            c = p[++i];
            if (c == 0) {
                *pdwHash = h;
                *pcch = i;
                return true;
            }
            h = (h ^ c) * 16777619u;
            continue;
        }
        h = (h ^ LowerAscii(c)) * 16777619u;
    }
    return false;
}

static void FreeDir(PACKDIR* pDir) {
    PlatCloseFd(pDir->fd);
    free(pDir->pEntries);
    free(pDir->pchNames);
    free(pDir->piBuckets);
    *pDir = PACKDIR{};
}

void PackForgetDirectories() {
    for (PACKDIR& d : s_aDirs) FreeDir(&d);
}

// Appends one record's name and fields; records without a terminated name
// are skipped. False when memory runs out.
static bool AddRecord(PACKDIR* pDir, const PACKENTRY* pRec, size_t* pcbNames, size_t* pcbNamesCap) {
    uint32_t dwHash = 0;
    size_t cch = 0;
    if (!NameHash(pRec->szName, &dwHash, &cch)) return true;
    // Names are found by 32-bit offsets.
    if (*pcbNames + cch + 1 > UINT32_MAX) return false;
    if (*pcbNames + cch + 1 > *pcbNamesCap) {
        size_t cbCap = *pcbNamesCap ? *pcbNamesCap * 2 : 4096;
        while (cbCap < *pcbNames + cch + 1) cbCap *= 2;
        char* p = (char*)realloc(pDir->pchNames, cbCap);
        if (!p) return false;
        pDir->pchNames = p;
        *pcbNamesCap = cbCap;
    }
    memcpy(pDir->pchNames + *pcbNames, pRec->szName, cch + 1);
    PACKDIRENTRY* pEntry = &pDir->pEntries[pDir->iEntries++];
    pEntry->dwNameOfs = (uint32_t)*pcbNames;
    pEntry->dwHash = dwHash;
    pEntry->iNext = -1;
    pEntry->iCompressed = pRec->iCompressed;
    pEntry->dwUnpackedSize = pRec->dwUnpackedSize;
    pEntry->dwStoredSize = pRec->dwStoredSize;
    pEntry->dwOffset = pRec->dwOffset;
    *pcbNames += cch + 1;
    return true;
}

// Chains every record under its hash; each chain runs in file order, so
// that the first record of a name is found first.
static bool BuildTable(PACKDIR* pDir) {
    uint32_t cBuckets = 16;
    while (cBuckets < (uint32_t)pDir->iEntries && cBuckets < (1u << 30)) cBuckets *= 2;
    pDir->piBuckets = (int32_t*)malloc(sizeof(int32_t) * cBuckets);
    if (!pDir->piBuckets) return false;
    memset(pDir->piBuckets, 0xFF, sizeof(int32_t) * cBuckets);
    pDir->dwBucketMask = cBuckets - 1;
    for (int i = pDir->iEntries - 1; i >= 0; i--) {
        int32_t* piHead = &pDir->piBuckets[pDir->pEntries[i].dwHash & pDir->dwBucketMask];
        pDir->pEntries[i].iNext = *piHead;
        *piHead = i;
    }
    return true;
}

// Reads the header and directory of the open pack, checked against its size.
static int ReadDir(PACKDIR* pDir) {
    int64_t cbFile = pDir->stamp.llSize;
    PACKHEADER header;
    if (cbFile < PACK_HEADER_SIZE || PlatReadAt(pDir->fd, 0, &header, sizeof header) != (int64_t)sizeof header) {
        return PACKDIR_BROKEN;
    }
    int64_t iCount = header.iEntryCount;
    if (iCount < 0 || PACK_HEADER_SIZE + iCount * PACK_ENTRY_SIZE > cbFile) return PACKDIR_BROKEN;
    pDir->iCount = (int)iCount;
    // One spare record so that an empty directory is still a block.
    pDir->pEntries = (PACKDIRENTRY*)malloc(sizeof(PACKDIRENTRY) * ((size_t)iCount + 1));
    PACKENTRY* pChunk = (PACKENTRY*)malloc(sizeof(PACKENTRY) * PACK_DIR_CHUNK);
    if (!pDir->pEntries || !pChunk) {
        free(pChunk);
        return PACKDIR_NO_MEMORY;
    }
    size_t cbNames = 0, cbNamesCap = 0;
    int iResult = PACKDIR_OK;
    for (int64_t iDone = 0; iDone < iCount && iResult == PACKDIR_OK;) {
        size_t n = (size_t)(iCount - iDone < PACK_DIR_CHUNK ? iCount - iDone : PACK_DIR_CHUNK);
        int64_t cbChunk = (int64_t)n * PACK_ENTRY_SIZE;
        if (PlatReadAt(pDir->fd, PACK_HEADER_SIZE + iDone * PACK_ENTRY_SIZE, pChunk, (size_t)cbChunk) != cbChunk) {
            iResult = PACKDIR_BROKEN;
            break;
        }
        for (size_t i = 0; i < n; i++) {
            if (!AddRecord(pDir, &pChunk[i], &cbNames, &cbNamesCap)) {
                iResult = PACKDIR_NO_MEMORY;
                break;
            }
        }
        iDone += (int64_t)n;
    }
    free(pChunk);
    if (iResult == PACKDIR_OK && !BuildTable(pDir)) iResult = PACKDIR_NO_MEMORY;
    return iResult;
}

int PackGetDir(const char* szHost, const PLATFILESTAMP* pSeen, const PACKDIR** ppDir) {
    *ppDir = nullptr;
    size_t cchHost = strlen(szHost);
    PACKDIR* pSlot = nullptr;
    for (PACKDIR& d : s_aDirs) {
        if (d.szHost[0] && strcmp(d.szHost, szHost) == 0) pSlot = &d;
    }
    if (pSlot && PlatSameStamp(pSlot->stamp, *pSeen)) {
        pSlot->dwLastUse = ++s_dwUseClock;
        *ppDir = pSlot;
        return PACKDIR_OK;
    }
    if (!pSlot) {
        pSlot = &s_aDirs[0];
        for (PACKDIR& d : s_aDirs) {
            if (!d.szHost[0]) {
                pSlot = &d;
                break;
            }
            if (d.dwLastUse < pSlot->dwLastUse) pSlot = &d;
        }
    }
    FreeDir(pSlot);
    PACKDIR dir{};
    dir.fd = PlatOpenReadFd(szHost, &dir.stamp);
    if (dir.fd < 0) return PACKDIR_CANNOT_OPEN;
    int iResult = ReadDir(&dir);
    if (iResult != PACKDIR_OK) {
        FreeDir(&dir);
        return iResult;
    }
    *pSlot = dir;
    // With a path too long to keep, the pack serves this request only: its
    // slot counts as free and is the first to be taken again. A stamp taken
    // too soon after a change never matches, so the pack is read again.
    if (cchHost < sizeof pSlot->szHost) memcpy(pSlot->szHost, szHost, cchHost + 1);
    pSlot->dwLastUse = ++s_dwUseClock;
    *ppDir = pSlot;
    return PACKDIR_OK;
}

const PACKDIRENTRY* PackDirFind(const PACKDIR* pDir, const char* szName) {
    uint32_t dwHash = 0;
    size_t cch = 0;
    if (!pDir->piBuckets || !NameHash(szName, &dwHash, &cch)) return nullptr;
    for (int32_t i = pDir->piBuckets[dwHash & pDir->dwBucketMask]; i >= 0; i = pDir->pEntries[i].iNext) {
        const PACKDIRENTRY* pEntry = &pDir->pEntries[i];
        if (pEntry->dwHash == dwHash && PackNameEquals(pDir->pchNames + pEntry->dwNameOfs, szName)) return pEntry;
    }
    return nullptr;
}
