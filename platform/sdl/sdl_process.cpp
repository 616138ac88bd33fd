// Single-instance lock and the program path.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/plat_process.h"

static int s_fdLock = -1;

// The lock name as a file name: anything but letters, digits, '-', '_' and
// '.' becomes '_'.
static std::string LockFileName(const char* szName) {
    std::string s;
    for (const char* p = szName; *p; p++) {
        char c = *p;
        bool bPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.';
        s.push_back(bPlain ? c : '_');
    }
    return s;
}

// Opens the lock file without following a link planted in its place. In a
// shared folder the file must be ours, or anyone could keep the game from
// starting.
static int OpenLockFile(const std::string& sPath) {
    int fd = open(sPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
        close(fd);
        return -1;
    }
    return fd;
}

int PlatLockSingleInstance(const char* szName) {
    PlatUnlockSingleInstance();
    std::string sFile = LockFileName(szName ? szName : "");
    int fd = -1;
    const char* szRuntime = getenv("XDG_RUNTIME_DIR");
    if (szRuntime && szRuntime[0] == '/') {
        fd = OpenLockFile(std::string(szRuntime) + "/" + sFile + ".lock");
    }
    if (fd < 0) {
        fd = OpenLockFile("/tmp/" + sFile + "-" + std::to_string((unsigned long)getuid()) + ".lock");
    }
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int iErr = errno;
        close(fd);
        return iErr == EWOULDBLOCK ? 0 : -1;
    }
    s_fdLock = fd;
    return 1;
}

void PlatUnlockSingleInstance() {
    if (s_fdLock < 0) return;
    // The file stays: removing it would let a third copy lock a new file
    // while the second still holds the old one.
    flock(s_fdLock, LOCK_UN);
    close(s_fdLock);
    s_fdLock = -1;
}

bool PlatGetProgramPath(char* szOut, size_t cbOut) {
    if (cbOut == 0) return false;
    ssize_t n = readlink("/proc/self/exe", szOut, cbOut);
    if (n <= 0 || (size_t)n >= cbOut) return false;
    szOut[n] = 0;
    return true;
}
