// The slot targets' input: a slot file made from the tiny game's own record
// (its main thread at the start, an empty queue) by patches, or raw bytes.
// Input: one mode byte; 0xFF: the rest is the file as it stands; any other
// value: patches, each a 3-byte little-endian offset (taken modulo the
// record's size), a length byte and that many bytes, cut at the record's end.
#pragma once
#include <vector>

#include "fuzz/fuzz_game.h"
#include "save/slot.h"

// A cheap rasteriser for the slot targets' text: the typewriter's and the
// captions' own paths are the point, not the glyphs.
inline bool FuzzDotRaster(const uint8_t*, int, int, int x, int y, uint8_t* pb, int iSide) {
    if (x >= 0 && y >= 0 && x < iSide && y < iSide) pb[y * iSide + x] = 255;
    return true;
}

// The tiny game started afresh and its record filled.
inline void FuzzSlotBase(SAVESLOT* ps) {
    if (FuzzRunStartup() != 0) abort();  // the rest of the game is sound
    memset(ps, 0, sizeof(*ps));
    SvFillSlot(ps);
}

// The file image the input makes from the base record.
inline std::vector<uint8_t> FuzzSlotImage(const SAVESLOT& base, const uint8_t* pData, size_t cb) {
    if (cb > 0 && pData[0] == 0xFF) return std::vector<uint8_t>(pData + 1, pData + cb);
    std::vector<uint8_t> ab((const uint8_t*)&base, (const uint8_t*)&base + sizeof(base));
    size_t i = cb > 0 ? 1 : 0;
    while (i + 4 <= cb) {
        size_t ofs = ((size_t)pData[i] | (size_t)pData[i + 1] << 8 | (size_t)pData[i + 2] << 16) % sizeof(base);
        size_t n = pData[i + 3];
        i += 4;
        for (size_t k = 0; k < n && i < cb && ofs + k < ab.size(); k++, i++) ab[ofs + k] = pData[i];
    }
    return ab;
}
