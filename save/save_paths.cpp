#include "save/save_paths.h"

#include <cstring>
#include <string>

#include "platform/plat_path.h"
#include "platform/plat_process.h"

// The folder rule works on the host's own path, which is never converted:
// UTF-8 has no '/' byte inside a character, and names with characters that
// Shift-JIS lacks (é) or maps elsewhere (¥, 〜) stay exactly as they are.
bool SvGetProgramFolder(char* szOut, size_t cbOut) {
    char szHost[SV_PATH_MAX];
    if (!PlatGetProgramPath(szHost, sizeof(szHost))) return false;
    const char* pSlash = strrchr(szHost, '/');
    // The folder up to its last separator, which is dropped with the file name.
    size_t cch = pSlash ? (size_t)(pSlash - szHost) : 0;
    if (cch + 1 > cbOut) return false;
    memcpy(szOut, szHost, cch);
    szOut[cch] = 0;
    return true;
}

bool SvProgramRelativePath(const char* szTail, char* szOut, size_t cbOut) {
    char szFolder[SV_PATH_MAX];
    if (!SvGetProgramFolder(szFolder, sizeof(szFolder))) return false;
    // Only the engine's own tail is in the engine's form.
    char szTailHost[SV_PATH_MAX];
    if (!PlatNativePath(szTail, szTailHost, sizeof(szTailHost))) return false;
    size_t cchFolder = strlen(szFolder), cchTail = strlen(szTailHost);
    if (cchFolder + cchTail + 1 > cbOut) return false;
    memcpy(szOut, szFolder, cchFolder);
    memcpy(szOut + cchFolder, szTailHost, cchTail + 1);
    return true;
}

void SvMakeSaveFolder() {
    char szPath[SV_PATH_MAX];
    if (SvProgramRelativePath("\\..\\save", szPath, sizeof(szPath))) PlatMakeDirectory(szPath);
}
