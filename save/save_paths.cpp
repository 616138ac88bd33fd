#include "save/save_paths.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/startup.h"
#include "platform/plat_path.h"
#include "platform/plat_process.h"
#include "platform/plat_text.h"

bool SvGetProgramFolder(char* szOut, size_t cbOut) {
    char szHost[SV_PATH_MAX];
    if (!PlatGetProgramPath(szHost, sizeof(szHost))) return false;
    std::string sPath;
    if (!PlatUtf8ToSjis(szHost, &sPath) || sPath.size() >= SV_PATH_MAX) return false;
    char szPath[SV_PATH_MAX];
    memcpy(szPath, sPath.c_str(), sPath.size() + 1);
    // Drive and directory: everything up to the last separator, which is
    // never the trail byte of a double-byte character.
    SjisReplaceChar(szPath, '/', '\\');
    size_t cchDir = 0;
    for (size_t i = 0; szPath[i]; i++) {
        unsigned char c = (unsigned char)szPath[i];
        if (SjisIsLead(c) && szPath[i + 1]) {
            i++;
            continue;
        }
        if (c == '\\') cchDir = i + 1;
    }
    szPath[cchDir] = 0;
    size_t cch = strlen(szPath);
    if (cch > 0 && szPath[cch - 1] == '\\') szPath[--cch] = 0;
    if (cch + 1 > cbOut) return false;
    memcpy(szOut, szPath, cch + 1);
    return true;
}

bool SvProgramRelativePath(const char* szTail, char* szOut, size_t cbOut) {
    char szFolder[SV_PATH_MAX];
    if (!SvGetProgramFolder(szFolder, sizeof(szFolder))) return false;
    char szJoined[SV_PATH_MAX + 64];
    int n = snprintf(szJoined, sizeof(szJoined), "%s%s", szFolder, szTail);
    if (n < 0 || (size_t)n >= sizeof(szJoined)) return false;
    return PlatNativePath(szJoined, szOut, cbOut);
}

void SvMakeSaveFolder() {
    char szPath[SV_PATH_MAX];
    if (SvProgramRelativePath("\\..\\save", szPath, sizeof(szPath))) PlatMakeDirectory(szPath);
}
