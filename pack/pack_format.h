// The QPF pack file format, shared by the reader and the tools.
#pragma once
#include <cstddef>
#include <cstdint>

// PACKHEADER, 32 bytes at offset 0.
struct PACKHEADER {
    uint8_t abReserved0[8];
    int32_t iEntryCount;
    uint8_t abReserved1[20];
};
static_assert(sizeof(PACKHEADER) == 32);
static_assert(offsetof(PACKHEADER, iEntryCount) == 8);

// PACKENTRY, 288 bytes each, from offset 32.
struct PACKENTRY {
    char szName[268];
    int32_t iCompressed;
    uint32_t dwUnpackedSize;
    uint32_t dwStoredSize;
    uint32_t dwOffset;
    uint8_t abReserved[4];
};
static_assert(sizeof(PACKENTRY) == 288);
static_assert(offsetof(PACKENTRY, iCompressed) == 268);
static_assert(offsetof(PACKENTRY, dwUnpackedSize) == 272);
static_assert(offsetof(PACKENTRY, dwStoredSize) == 276);
static_assert(offsetof(PACKENTRY, dwOffset) == 280);

#define PACK_HEADER_SIZE 32
#define PACK_ENTRY_SIZE 288
#define PACK_NAME_SIZE 268
