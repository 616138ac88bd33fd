// Inflating a few pack entries side by side before they are read. A slot of
// the CG gallery loads up to six full pictures in one frame, and detailed
// ones inflated one after another take longer than that; so the gallery has
// them inflated on worker threads first. Only the inflation runs there: the
// look-ups and reads stay on the calling thread, since the reader keeps its
// state in globals. What is kept is tied to the entry (the pack's stamp, the
// offset and sizes), so that a read takes it only for the very bytes it would
// inflate itself; any failure here is silent and leaves the read to report it
// as it always has.
#include "pack/pack_prefetch.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "pack/pack.h"
#include "platform/plat_path.h"

// More than a gallery slot's pictures; further names are read as ever.
#define PREFETCH_MAX 8
// What may stand in memory at once, stored and inflated bytes together.
#define PREFETCH_MAX_BYTES ((int64_t)64 << 20)

struct PREFETCHED {
    PLATFILESTAMP stamp;  // of the pack the bytes were read from
    PACKDIRENTRY entry;
    uint8_t* pStream;    // the stored bytes, until inflated
    uint8_t* pInflated;  // size + PACK_SPARE bytes once inflated whole, else null
};

static PREFETCHED s_aKept[PREFETCH_MAX];
static int s_cKept;

// The pack and entry that PackReadFile would read for the name, found the
// same way without a message: null for a loose file, a pack that is missing
// or does not open, or a name not found.
static const PACKDIRENTRY* FindEntry(const char* szName, const char* szPack, const PACKDIR** ppDir) {
    char szHost[PACK_HOST_PATH_MAX];
    PLATFILESTAMP stamp;
    if (PlatFindGameFile(szName, szHost, sizeof szHost)) return nullptr;
    char szUpdate[64];
    snprintf(szUpdate, sizeof szUpdate, PACK_UPDATE_FMT, 1);
    if (PlatFindGameFileStamp(szUpdate, szHost, sizeof szHost, &stamp)) {
        if (PackGetDir(szHost, &stamp, ppDir) != PACKDIR_OK) return nullptr;
        if (const PACKDIRENTRY* pEntry = PackDirFind(*ppDir, szName)) return pEntry;
    }
    if (!szPack || !szPack[0] || !PlatFindGameFileStamp(szPack, szHost, sizeof szHost, &stamp)) return nullptr;
    if (PackGetDir(szHost, &stamp, ppDir) != PACKDIR_OK) return nullptr;
    return PackDirFind(*ppDir, szName);
}

// Reads the stored bytes of the name's entry into the next free record.
// Only a compressed entry of a pack whose stamp is settled is worth it: a
// stamp that is not never matches the read's.
static void ReadStored(const char* szName, const char* szPack, int64_t* pcbTotal) {
    const PACKDIR* pDir = nullptr;
    const PACKDIRENTRY* pEntry = FindEntry(szName, szPack, &pDir);
    if (!pEntry || !pEntry->iCompressed || !pDir->stamp.bSettled || !PackEntryFits(pEntry, pDir->stamp.llSize)) {
        return;
    }
    int64_t cb = (int64_t)pEntry->dwStoredSize + pEntry->dwUnpackedSize;
    if (*pcbTotal + cb > PREFETCH_MAX_BYTES) return;
    uint8_t* pStream = (uint8_t*)malloc((size_t)pEntry->dwStoredSize + PACK_SPARE);
    if (!pStream || PlatReadAt(pDir->fd, pEntry->dwOffset, pStream, pEntry->dwStoredSize) != pEntry->dwStoredSize) {
        free(pStream);
        return;
    }
    *pcbTotal += cb;
    s_aKept[s_cKept++] = PREFETCHED{pDir->stamp, *pEntry, pStream, nullptr};
}

// Inflates records iFirst, iFirst + iStep, ... as the reader would: whole,
// to exactly the entry's size.
static void InflateShare(int iFirst, int iStep) {
    for (int i = iFirst; i < s_cKept; i += iStep) {
        PREFETCHED* p = &s_aKept[i];
        uint8_t* pOut = (uint8_t*)malloc((size_t)p->entry.dwUnpackedSize + PACK_SPARE);
        uLongf cbOut = p->entry.dwUnpackedSize;
        if (pOut &&
            (uncompress(pOut, &cbOut, p->pStream, p->entry.dwStoredSize) != Z_OK || cbOut != p->entry.dwUnpackedSize)) {
            free(pOut);
            pOut = nullptr;
        }
        free(p->pStream);
        p->pStream = nullptr;
        p->pInflated = pOut;
    }
}

// One worker per record, at most one per core; the calling thread is one of
// them. Each touches its own records only, and all are joined before the
// records are looked at again.
static void InflateSideBySide() {
    int cCores = (int)std::thread::hardware_concurrency();
    int cWorkers = s_cKept < cCores ? s_cKept : (cCores > 0 ? cCores : 1);
    std::thread aThreads[PREFETCH_MAX];
    for (int w = 1; w < cWorkers; w++) {
        try {
            aThreads[w] = std::thread(InflateShare, w, cWorkers);
        } catch (...) {
            // Without a thread the calling one does that share.
            InflateShare(w, cWorkers);
        }
    }
    InflateShare(0, cWorkers);
    for (std::thread& t : aThreads) {
        if (t.joinable()) t.join();
    }
}

void PackPrefetch(const char* const* aszNames, int cNames, const char* szPack) {
    PackPrefetchDrop();
    int64_t cbTotal = 0;
    for (int i = 0; i < cNames && s_cKept < PREFETCH_MAX; i++) {
        if (aszNames[i]) ReadStored(aszNames[i], szPack, &cbTotal);
    }
    InflateSideBySide();
    // What did not inflate is left for the read to report.
    int n = 0;
    for (int i = 0; i < s_cKept; i++) {
        if (s_aKept[i].pInflated) s_aKept[n++] = s_aKept[i];
    }
    s_cKept = n;
}

uint8_t* PackPrefetchTake(const PLATFILESTAMP& stamp, const PACKDIRENTRY* pEntry) {
    for (int i = 0; i < s_cKept; i++) {
        const PREFETCHED* p = &s_aKept[i];
        if (PlatSameStamp(p->stamp, stamp) && p->entry.dwOffset == pEntry->dwOffset &&
            p->entry.dwStoredSize == pEntry->dwStoredSize && p->entry.dwUnpackedSize == pEntry->dwUnpackedSize) {
            uint8_t* pInflated = p->pInflated;
            s_aKept[i] = s_aKept[--s_cKept];
            return pInflated;
        }
    }
    return nullptr;
}

void PackPrefetchDrop() {
    for (int i = 0; i < s_cKept; i++) free(s_aKept[i].pInflated);
    s_cKept = 0;
}

int PackPrefetchKept() { return s_cKept; }
