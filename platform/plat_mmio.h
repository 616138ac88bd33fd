// RIFF chunks of a file image in memory: descend, ascend, read, bounded by
// the image and by each parent chunk.
#pragma once
#include <cstdint>

#define MMIO_FOURCC(a, b, c, d)                                                                \
    ((uint32_t)(uint8_t)(a) | ((uint32_t)(uint8_t)(b) << 8) | ((uint32_t)(uint8_t)(c) << 16) | \
     ((uint32_t)(uint8_t)(d) << 24))

struct PLATMMIO {
    const uint8_t* pb;
    uint64_t cb;
    uint64_t qwPos;
};

struct PLATMMCKINFO {
    uint32_t ckid;
    uint32_t cksize;
    uint32_t fccType;       // RIFF and LIST chunks: their form type
    uint64_t qwDataOffset;  // where the chunk's data starts
};

#define MMIO_FINDCHUNK 0x10
#define MMIO_FINDRIFF 0x20

#define MMIO_OK 0
#define MMIO_CHUNKNOTFOUND 265
#define MMIO_CANNOTREAD 259

void PlatMmioOpenMemory(PLATMMIO* pm, const uint8_t* pb, uint64_t cb);
// Enters the chunk at the position (flags 0), or the first chunk named
// pck->ckid (MMIO_FINDCHUNK) or the first RIFF chunk of form pck->fccType
// (MMIO_FINDRIFF), within pParent (null: the whole image). A chunk whose
// data reaches past the image or the parent is not found.
int PlatMmioDescend(PLATMMIO* pm, PLATMMCKINFO* pck, const PLATMMCKINFO* pParent, uint32_t dwFlags);
// Moves past the chunk and its pad byte.
int PlatMmioAscend(PLATMMIO* pm, const PLATMMCKINFO* pck);
// Reads up to cb bytes from the position; returns the count read.
uint32_t PlatMmioRead(PLATMMIO* pm, void* pv, uint32_t cb);
