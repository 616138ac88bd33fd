// Whole-file writes through a temporary file and a rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/plat_file.h"

// Fault injection for tests: the headless backend sets them to make the next
// writes fail as a full disk would, or the next syncs of a folder.
int g_iPlatWriteFailures;
int g_iPlatFolderSyncFailures;
// Set by the headless backend: an existing file's write permission is
// judged as its owner without root rights would see it, by its owner write
// bit, so that tests run as root see a read-only file refused too.
bool g_bPlatWriteAsOwner;

static bool WriteAll(int fd, const void* pData, size_t cb) {
    if (g_iPlatWriteFailures > 0) {
        g_iPlatWriteFailures--;
        return false;
    }
    const char* p = (const char*)pData;
    while (cb > 0) {
        ssize_t n = write(fd, p, cb);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        cb -= (size_t)n;
    }
    return true;
}

// Makes the rename itself durable: the folder's entry goes to the disk too.
static bool SyncFolderOf(const std::string& sPath) {
    if (g_iPlatFolderSyncFailures > 0) {
        g_iPlatFolderSyncFailures--;
        return false;
    }
    size_t iSlash = sPath.rfind('/');
    std::string sFolder = iSlash == std::string::npos ? "." : iSlash == 0 ? "/" : sPath.substr(0, iSlash);
    int fd = open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // A file system that cannot sync folders says EINVAL; there is nothing more to do.
    bool bOk = fsync(fd) == 0 || errno == EINVAL;
    close(fd);
    return bOk;
}

// Whether the file standing at the path may be replaced: only when it could
// be opened for writing. A player makes a slot read-only to keep it, and the
// rename needs only the folder's permission. Nothing there is fine; anything
// but a regular file (a folder, a pipe, a device) is refused unopened.
static bool MayReplace(const char* szNativePath) {
    struct stat st;
    if (stat(szNativePath, &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return false;
    if (g_bPlatWriteAsOwner && !(st.st_mode & S_IWUSR)) return false;
    int fd = open(szNativePath, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// The temporary file of a target: beside it, its name with ".tmp" added.
static std::string TempPathOf(const char* szNativePath) { return std::string(szNativePath) + ".tmp"; }

void PlatRemoveStaleTemp(const char* szNativePath) {
    const std::string sTmp = TempPathOf(szNativePath);
    struct stat st;
    if (lstat(sTmp.c_str(), &st) != 0) return;
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) unlink(sTmp.c_str());
}

bool PlatWriteFileWhole(const char* szNativePath, const void* pData, size_t cb) {
    if (!MayReplace(szNativePath)) return false;
    std::string sTmp = TempPathOf(szNativePath);
    // What a failed or killed write left behind goes first, whatever it is
    // (a file without write permission, a link), so that one bad leftover
    // cannot make every later write fail; a folder there cannot go, and the
    // exclusive create then fails.
    unlink(sTmp.c_str());
    int fd = open(sTmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool bOk = WriteAll(fd, pData, cb) && fsync(fd) == 0;
    if (close(fd) != 0) bOk = false;
    if (bOk && rename(sTmp.c_str(), szNativePath) != 0) bOk = false;
    if (!bOk) {
        unlink(sTmp.c_str());
        return false;
    }
    // The new contents are in place; a folder that cannot be synced leaves
    // them there but reports the write as not made safe.
    return SyncFolderOf(szNativePath);
}
