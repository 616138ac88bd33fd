// Whole-file writes through a temporary file and a rename.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/plat_file.h"

// Fault injection for tests: the headless backend sets it to make the next
// writes fail as a full disk would.
int g_iPlatWriteFailures;

bool PlatWriteFileWhole(const char* szNativePath, const void* pData, size_t cb) {
    std::string sTmp = std::string(szNativePath) + ".tmp";
    int fd = open(sTmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    const char* p = (const char*)pData;
    size_t cbLeft = cb;
    bool bOk = true;
    if (g_iPlatWriteFailures > 0) {
        g_iPlatWriteFailures--;
        bOk = false;
    }
    while (bOk && cbLeft > 0) {
        ssize_t n = write(fd, p, cbLeft);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            bOk = false;
            break;
        }
        p += n;
        cbLeft -= (size_t)n;
    }
    if (bOk && fsync(fd) != 0) bOk = false;
    if (close(fd) != 0) bOk = false;
    if (bOk && rename(sTmp.c_str(), szNativePath) != 0) bOk = false;
    if (!bOk) unlink(sTmp.c_str());
    return bOk;
}
