// Opening files for reading: regular files only, never blocking.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/common/file_sys.h"
#include "platform/plat_file.h"

// Opens the path if it is a regular file, with its fstat.
static int OpenRegular(const char* szNativePath, struct stat* pst) {
    // O_NONBLOCK so that a FIFO or a device cannot hang the open; the check
    // after it refuses everything that is not a regular file.
    int fd = FsOpen(szNativePath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (FsFstat(fd, pst) != 0 || !S_ISREG(pst->st_mode)) {
        FsClose(fd);
        return -1;
    }
    return fd;
}

FILE* PlatOpenRead(const char* szNativePath) {
    struct stat st;
    int fd = OpenRegular(szNativePath, &st);
    if (fd < 0) return nullptr;
    // Back to blocking reads for the stream.
    int iFlags = fcntl(fd, F_GETFL);
    if (iFlags >= 0) fcntl(fd, F_SETFL, iFlags & ~O_NONBLOCK);
    FILE* fp = fdopen(fd, "rb");
    if (!fp) close(fd);
    return fp;
}

// A regular file's reads never wait, so O_NONBLOCK can stay.
int PlatOpenReadFd(const char* szNativePath, PLATFILESTAMP* pStamp) {
    int64_t llNow = FsNowNs();
    struct stat st;
    int fd = OpenRegular(szNativePath, &st);
    if (fd >= 0) FsStampOf(st, llNow, pStamp);
    return fd;
}

int64_t PlatReadAt(int fd, int64_t iPos, void* pData, size_t cb) {
    char* p = (char*)pData;
    size_t cbDone = 0;
    while (cbDone < cb) {
        ssize_t n = FsPread(fd, p + cbDone, cb - cbDone, (off_t)(iPos + (int64_t)cbDone));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        cbDone += (size_t)n;
    }
    return (int64_t)cbDone;
}

void PlatCloseFd(int fd) {
    if (fd >= 0) FsClose(fd);
}

// Fault injection for tests: the headless backend sets it to make the next
// exact reads fail as a bad sector would.
int g_iPlatReadFailures;

bool PlatReadExact(FILE* fp, void* pData, size_t cb) {
    if (g_iPlatReadFailures > 0) {
        g_iPlatReadFailures--;
        return false;
    }
    return fp && fread(pData, 1, cb, fp) == cb;
}
