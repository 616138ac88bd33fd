// File stamps, from fstat or stat, and when they can be trusted.
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "platform/common/file_sys.h"
#include "platform/plat_file.h"

uint64_t g_cPlatFileCalls;

// A change is stamped with the file system's clock truncated to its
// granularity: a tick of the kernel's coarse clock (at most 10 ms), down to
// 10 ms on exFAT. Once this long has passed since the last change, the next
// change is sure to get other times.
#define SETTLE_NS 50000000LL
// Times in whole seconds may come from a file system that keeps seconds
// only, or two of them (FAT).
#define SETTLE_WHOLE_SECONDS_NS 3000000000LL

int64_t FsNowNs() {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

static int64_t Ns(const struct timespec& ts) { return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec; }

void FsStampOf(const struct stat& st, int64_t llNowNs, PLATFILESTAMP* pStamp) {
    pStamp->qwDevice = (uint64_t)st.st_dev;
    pStamp->qwInode = (uint64_t)st.st_ino;
    pStamp->llSize = (int64_t)st.st_size;
    pStamp->llModifiedNs = Ns(st.st_mtim);
    pStamp->llChangedNs = Ns(st.st_ctim);
    // The inode's change time moves with every change and cannot be set back.
    bool bWholeSeconds = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
    int64_t llSettle = bWholeSeconds ? SETTLE_WHOLE_SECONDS_NS : SETTLE_NS;
    pStamp->bSettled = llNowNs - pStamp->llChangedNs > llSettle;
}

bool PlatFileStamp(FILE* fp, PLATFILESTAMP* pStamp) {
    int64_t llNow = FsNowNs();
    struct stat st;
    if (!fp || FsFstat(fileno(fp), &st) != 0) return false;
    FsStampOf(st, llNow, pStamp);
    return true;
}

bool PlatSameStamp(const PLATFILESTAMP& a, const PLATFILESTAMP& b) {
    return a.bSettled && b.bSettled && a.qwDevice == b.qwDevice && a.qwInode == b.qwInode && a.llSize == b.llSize &&
           a.llModifiedNs == b.llModifiedNs && a.llChangedNs == b.llChangedNs;
}
