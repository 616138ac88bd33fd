// The stamp of an open file, from fstat.
#include <sys/stat.h>

#include <cstdio>

#include "platform/plat_file.h"

bool PlatFileStamp(FILE* fp, PLATFILESTAMP* pStamp) {
    struct stat st;
    // A null or failing handle returns before pStamp is touched.
    if (!fp || fstat(fileno(fp), &st) != 0) return false;
    pStamp->qwDevice = (uint64_t)st.st_dev;
    pStamp->qwInode = (uint64_t)st.st_ino;
    pStamp->llSize = (int64_t)st.st_size;
    // Widened before multiplying: 2 s and 5 ns give 2,000,000,005.
    pStamp->llModifiedNs = (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}
