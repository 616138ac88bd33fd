// Directory creation and the program path, shared by both backends.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/plat_process.h"

bool PlatMakeDirectory(const char* szNativePath) {
    if (mkdir(szNativePath, 0755) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st;
    return stat(szNativePath, &st) == 0 && S_ISDIR(st.st_mode);
}
