// The one reader of game files: loose file, update pack, named pack.
#pragma once
#include <cstdint>

// Game pack names.
#define PACK_CG "pac\\cg.qpf"
#define PACK_WSD "pac\\wsd.qpf"
#define PACK_QSBIN "pac\\qsbin.qpf"
#define PACK_FONT "pac\\font.qpf"
#define PACK_UPDATE_FMT "pac\\update%d.qpf"

// The message for a loose file that is there but does not open (%s: its
// game name); the start-up step gives it to the global save too.
#define PACK_MSG_LOOSE_OPEN "[内部エラー]\n\nファイル[%s]を\nオープンできませんでした。"

// Left behind by every successful call.
extern uint8_t* pPackData;
extern int dwPackDataSize;

// Reads iSize bytes (0: all, from iOffset on) of the file szName.
// pBuffer is the caller's buffer of cbBuffer bytes, or null: the reader then
// allocates size + 128 bytes (malloc) that the caller frees with free().
// bReport: report failures to the player and raise the quit request.
// Returns 0, -1 (named pack missing, reporting on), -2 (not found or cannot
// be opened or read), -3 (no memory).
int PackReadFile(const char* szName, const char* szPack, int iOffset, int iSize, void* pBuffer, int cbBuffer,
                 int bReport);

// Inflates the compressed pack entries that PackReadFile would read for the
// names (szPack: their named pack) side by side, and keeps them for the next
// whole read of each into a buffer of the reader's. Nothing is reported: a
// name that cannot be prefetched is read as ever. PackPrefetchDrop frees what
// no read took.
void PackPrefetch(const char* const* aszNames, int cNames, const char* szPack);
void PackPrefetchDrop();
// Entries the last prefetch keeps that no read has taken yet.
int PackPrefetchKept();
