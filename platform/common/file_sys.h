// The file system calls of the platform's file code, each counted in
// g_cPlatFileCalls, and the stamp made of what a stat returns.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform/plat_file.h"

inline int FsStat(const char* szPath, struct stat* pst) {
    g_cPlatFileCalls++;
    return stat(szPath, pst);
}

inline int FsLstat(const char* szPath, struct stat* pst) {
    g_cPlatFileCalls++;
    return lstat(szPath, pst);
}

inline int FsFstat(int fd, struct stat* pst) {
    g_cPlatFileCalls++;
    return fstat(fd, pst);
}

inline int FsOpen(const char* szPath, int iFlags) {
    g_cPlatFileCalls++;
    return open(szPath, iFlags);
}

inline ssize_t FsPread(int fd, void* pData, size_t cb, off_t iPos) {
    g_cPlatFileCalls++;
    return pread(fd, pData, cb, iPos);
}

inline int FsClose(int fd) {
    g_cPlatFileCalls++;
    return close(fd);
}

// A folder scan counts its open, one read of entries and its close.
inline DIR* FsOpenDir(const char* szPath) {
    g_cPlatFileCalls += 3;
    return opendir(szPath);
}

// The wall clock, read before the stat whose stamp it settles.
int64_t FsNowNs();
// The stamp of a stat's result taken at llNowNs or later.
void FsStampOf(const struct stat& st, int64_t llNowNs, PLATFILESTAMP* pStamp);
