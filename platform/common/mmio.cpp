// RIFF chunks over a file image in memory. All offsets are 64-bit and every
// chunk is checked against the image and its parent before it is entered.
#include <cstring>

#include "platform/plat_mmio.h"

static uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }

void PlatMmioOpenMemory(PLATMMIO* pm, const uint8_t* pb, uint64_t cb) {
    pm->pb = pb;
    pm->cb = pb ? cb : 0;
    pm->qwPos = 0;
}

// The end of the region chunks may occupy: the parent's data, cut to the image.
static uint64_t RegionEnd(const PLATMMIO* pm, const PLATMMCKINFO* pParent) {
    if (!pParent) return pm->cb;
    uint64_t e = pParent->qwDataOffset + pParent->cksize;
    return e < pm->cb ? e : pm->cb;
}

int PlatMmioDescend(PLATMMIO* pm, PLATMMCKINFO* pck, const PLATMMCKINFO* pParent, uint32_t dwFlags) {
    const uint64_t qwEnd = RegionEnd(pm, pParent);
    const uint32_t ckidWant = pck->ckid, fccWant = pck->fccType;
    uint64_t q = pm->qwPos;
    if (pParent) {
        bool bParentForm =
            pParent->ckid == MMIO_FOURCC('R', 'I', 'F', 'F') || pParent->ckid == MMIO_FOURCC('L', 'I', 'S', 'T');
        uint64_t qFirst = pParent->qwDataOffset + (bParentForm ? 4 : 0);
        if (q < qFirst) q = qFirst;
    }
    for (;;) {
        if (q + 8 > qwEnd) return MMIO_CANNOTREAD;
        PLATMMCKINFO ck;
        ck.ckid = Le32(pm->pb + q);
        ck.cksize = Le32(pm->pb + q + 4);
        ck.qwDataOffset = q + 8;
        ck.fccType = 0;
        bool bForm = ck.ckid == MMIO_FOURCC('R', 'I', 'F', 'F') || ck.ckid == MMIO_FOURCC('L', 'I', 'S', 'T');
        if (bForm) {
            if (ck.qwDataOffset + 4 > qwEnd) return MMIO_CHUNKNOTFOUND;
            ck.fccType = Le32(pm->pb + ck.qwDataOffset);
        }
        // A top-level form whose size runs past the image is read as far as
        // the image goes; any other chunk must fit (its pad byte need not).
        bool bFits = ck.qwDataOffset + ck.cksize <= qwEnd || (!pParent && bForm);
        bool bMatch = dwFlags & MMIO_FINDCHUNK  ? ck.ckid == ckidWant
                      : dwFlags & MMIO_FINDRIFF ? ck.ckid == MMIO_FOURCC('R', 'I', 'F', 'F') && ck.fccType == fccWant
                                                : true;
        if (!bFits) return MMIO_CHUNKNOTFOUND;
        if (bMatch) {
            *pck = ck;
            pm->qwPos = ck.qwDataOffset + (bForm ? 4 : 0);
            return MMIO_OK;
        }
        q = ck.qwDataOffset + ck.cksize + (ck.cksize & 1);
    }
}

int PlatMmioAscend(PLATMMIO* pm, const PLATMMCKINFO* pck) {
    pm->qwPos = pck->qwDataOffset + pck->cksize + (pck->cksize & 1);
    return MMIO_OK;
}

uint32_t PlatMmioRead(PLATMMIO* pm, void* pv, uint32_t cb) {
    if (pm->qwPos >= pm->cb) return 0;
    uint64_t n = pm->cb - pm->qwPos;
    if (n > cb) n = cb;
    memcpy(pv, pm->pb + pm->qwPos, (size_t)n);
    pm->qwPos += n;
    return (uint32_t)n;
}
