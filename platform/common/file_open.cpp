// Opening files for reading: regular files only, never blocking.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/plat_file.h"

FILE* PlatOpenRead(const char* szNativePath) {
    // O_NONBLOCK so that a FIFO or a device cannot hang the open; the check
    // after it refuses everything that is not a regular file.
    int fd = open(szNativePath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    // Back to blocking reads for the stream.
    int iFlags = fcntl(fd, F_GETFL);
    if (iFlags >= 0) fcntl(fd, F_SETFL, iFlags & ~O_NONBLOCK);
    FILE* fp = fdopen(fd, "rb");
    if (!fp) close(fd);
    return fp;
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
