// What the reader (pack.cpp) and the prefetch (pack_prefetch.cpp) share.
#pragma once
#include <cstdint>

#include "pack/pack_dir.h"
#include "platform/plat_file.h"

// The reader hands out buffers of size + 128 bytes.
#define PACK_SPARE 128

// Whether the entry's bytes lie inside a pack of cbFile bytes and its size
// fits the results.
bool PackEntryFits(const PACKDIRENTRY* pEntry, int64_t cbFile);

// The bytes the last prefetch inflated for exactly this entry of the pack of
// this stamp, handed over as a reader's buffer (size + 128 bytes, freed with
// free()) and kept no longer; null when there are none.
uint8_t* PackPrefetchTake(const PLATFILESTAMP& stamp, const PACKDIRENTRY* pEntry);
