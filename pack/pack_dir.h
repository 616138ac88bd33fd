// The directories of the packs read so far. Each is kept after its first
// read, by host path, with a hash table over the names and the pack's file
// open, and read again when the file at the path is another one or its size
// or times changed.
#pragma once
#include <cstdint>

#include "platform/plat_file.h"

// Room for the host form of a game path (UTF-8 can be longer than Shift-JIS).
#define PACK_HOST_PATH_MAX 4096
// How many packs keep their directory and file; the least recently used
// gives way.
#define PACK_DIR_SLOTS 8

// One directory record as kept: the name lives in the directory's name block.
struct PACKDIRENTRY {
    uint32_t dwNameOfs;
    uint32_t dwHash;
    int32_t iNext;  // the next record in the same hash chain, or -1
    int32_t iCompressed;
    uint32_t dwUnpackedSize;
    uint32_t dwStoredSize;
    uint32_t dwOffset;
};

struct PACKDIR {
    char szHost[PACK_HOST_PATH_MAX];  // empty: the slot is free
    int fd = -1;                      // the pack's file, open while the slot holds it
    PLATFILESTAMP stamp;              // of the open file
    uint32_t dwLastUse;
    int iCount;              // records in the file, named or not
    PACKDIRENTRY* pEntries;  // the records whose name is terminated, in file order
    int iEntries;
    char* pchNames;
    int32_t* piBuckets;  // first record of each chain, or -1
    uint32_t dwBucketMask;
};

enum {
    PACKDIR_OK = 0,
    PACKDIR_CANNOT_OPEN = -1,
    PACKDIR_BROKEN = -2,  // the header or directory does not fit the file
    PACKDIR_NO_MEMORY = -3,
};

// The directory and open file of the pack found at szHost, whose stamp the
// look-up saw: the kept ones while that is the kept file's stamp, else the
// pack opened and its directory read now. Returns PACKDIR_OK with *ppDir, or
// a failure (nothing is kept of a pack that failed).
int PackGetDir(const char* szHost, const PLATFILESTAMP* pSeen, const PACKDIR** ppDir);
// The first record of the name (ASCII case ignored), or null.
const PACKDIRENTRY* PackDirFind(const PACKDIR* pDir, const char* szName);
// Whether a record's name equals szName as the reader compares them.
bool PackNameEquals(const char* achRecord, const char* szName);
// Drops every kept directory and closes its pack.
void PackForgetDirectories();
