// Telling a missing file from one that is there but cannot be read.
#include <sys/stat.h>

#include <cerrno>

#include "platform/plat_file.h"

bool PlatPathExists(const char* szNativePath) {
    struct stat st;
    if (stat(szNativePath, &st) == 0) return true;
    // A link to nothing is absent; anything but "no such name" (a folder that
    // cannot be searched, a loop of links, an I/O error) may hide a file and
    // counts as there.
    return errno != ENOENT && errno != ENOTDIR;
}
