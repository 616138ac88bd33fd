// Opening, stamping and writing files whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Writes the bytes to a temporary file beside the target, checks the write
// and renames it over the target, so that a crash or a full disk never
// leaves half a file. The target keeps its old contents on failure, and a
// target that could not be opened for writing (read-only) is not replaced.
// The path is in the host's own form. Returns false on failure.
bool PlatWriteFileWhole(const char* szNativePath, const void* pData, size_t cb);
// Removes the temporary file that a write of the target killed midway left
// beside it: a regular file or a link of that name (the link itself, never
// what it points to); anything else of that name stays.
void PlatRemoveStaleTemp(const char* szNativePath);

// Opens a file for reading in the host's own path form. Anything but a
// regular file (a directory, a FIFO, a device) is refused without blocking,
// as a missing file is: the result is null.
FILE* PlatOpenRead(const char* szNativePath);
// Whether anything stands at the path: a file of any kind or a folder, also
// one that cannot be opened. Absent only when the path names nothing (a link
// to nothing, a file where a folder should be).
bool PlatPathExists(const char* szNativePath);
// Reads exactly cb bytes from fp. False on a short or failed read.
bool PlatReadExact(FILE* fp, void* pData, size_t cb);

// What tells one version of a file from another: which file it is, its size
// and when it and its inode were last changed (nanoseconds). A file system
// stamps a change with its clock's tick, so a second change within the tick
// can leave the times as they were: a stamp taken that soon after the last
// change is not settled, and a stamp that is not settled never matches.
struct PLATFILESTAMP {
    uint64_t qwDevice;
    uint64_t qwInode;
    int64_t llSize;
    int64_t llModifiedNs;
    int64_t llChangedNs;
    bool bSettled;
};
// The stamp of an open file. False when it cannot be taken.
bool PlatFileStamp(FILE* fp, PLATFILESTAMP* pStamp);
// Whether two stamps are of the same version of one file: both settled and
// equal in every field.
bool PlatSameStamp(const PLATFILESTAMP& a, const PLATFILESTAMP& b);

// Readers that take bytes at given places open the file by descriptor: no
// stream buffer stands between the file and the caller's memory.
// Opens a regular file for reading as PlatOpenRead does, with its stamp.
// Returns the descriptor, or -1.
int PlatOpenReadFd(const char* szNativePath, PLATFILESTAMP* pStamp);
// Reads up to cb bytes at iPos straight into pData. Returns the bytes read
// (fewer only at the end of the file), or -1 on a failed read.
int64_t PlatReadAt(int fd, int64_t iPos, void* pData, size_t cb);
void PlatCloseFd(int fd);

// System calls made by the game-file look-up and by the descriptor calls and
// stamps above, counted for the benchmarks.
extern uint64_t g_cPlatFileCalls;
