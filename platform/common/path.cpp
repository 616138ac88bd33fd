// Game file names to host paths.
#include "platform/plat_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/plat_text.h"

// Splits a Shift-JIS name at single-byte '\' and '/' into components.
static void SplitSjis(const char* sz, std::vector<std::string>* pParts) {
    std::string cur;
    for (const unsigned char* p = (const unsigned char*)sz; *p; p++) {
        // A double-byte character is copied whole because its second byte may be 0x5C, the code of
        // '\': 表 is 0x95 0x5C and would otherwise be split in the middle. A lead byte right before
        // the terminator is taken as a single byte, so p does not step past the end.
        if (SjisIsLead(*p) && p[1] != 0) {
            cur.push_back((char)p[0]);
            cur.push_back((char)p[1]);
            p++;
            continue;
        }
        if (*p == '\\' || *p == '/') {
            pParts->push_back(cur);
            cur.clear();
            continue;
        }
        cur.push_back((char)*p);
    }
    // Pushed even when empty, so "a\" yields "a" and "", and PlatFindGameFile refuses the empty
    // part.
    pParts->push_back(cur);
}

static bool EqualNoCaseAscii(const char* a, const char* b) {
    for (;; a++, b++) {
        unsigned char ca = (unsigned char)*a;
        unsigned char cb = (unsigned char)*b;
        if (ca >= 'A' && ca <= 'Z') ca = (unsigned char)(ca + 0x20);
        if (cb >= 'A' && cb <= 'Z') cb = (unsigned char)(cb + 0x20);
        if (ca != cb) return false;
        if (ca == 0) return true;
    }
}

// Finds the entry of folder szDir whose name equals szName without regard to
// ASCII case; an exact match wins.
static bool FindEntry(const std::string& sDir, const std::string& sName, std::string* pFound) {
    std::string sPath = sDir.empty() ? sName : sDir + "/" + sName;
    struct stat st;
    // lstat does not follow links, so a dangling link counts as found here; the stat in
    // PlatFindGameFile then refuses it.
    if (lstat(sPath.c_str(), &st) == 0) {
        *pFound = sName;
        return true;
    }
    DIR* d = opendir(sDir.empty() ? "." : sDir.c_str());
    if (!d) return false;
    bool bFound = false;
    while (struct dirent* e = readdir(d)) {
        // If several entries differ only in ASCII case, the first one readdir returns wins, and
        // that order is not sorted.
        if (EqualNoCaseAscii(e->d_name, sName.c_str())) {
            *pFound = e->d_name;
            bFound = true;
            break;
        }
    }
    closedir(d);
    return bFound;
}

bool PlatFindGameFile(const char* szGameName, char* szOut, size_t cbOut) {
    if (!szGameName || !szGameName[0] || cbOut == 0) return false;
    unsigned char c0 = (unsigned char)szGameName[0];
    if (c0 == '\\' || c0 == '/') return false;  // absolute
    if (szGameName[1] == ':') return false;     // drive prefix
    std::vector<std::string> parts;
    SplitSjis(szGameName, &parts);
    std::string sPath;
    for (size_t i = 0; i < parts.size(); i++) {
        const std::string& part = parts[i];
        if (part.empty() || part == "." ) {
            // "a\\b" or a trailing '\': no such file
            return false;
        }
        if (part == "..") return false;
        // Conversion comes after the split, since SplitSjis works on Shift-JIS bytes while
        // FindEntry compares UTF-8 names.
        std::string sUtf8 = PlatSjisToUtf8(part.c_str());
        std::string sFound;
        if (!FindEntry(sPath, sUtf8, &sFound)) return false;
        // The path is built from the names found on disk: "DATA\A.DAT" becomes "data/a.dat" if the
        // entries are spelled that way.
        sPath = sPath.empty() ? sFound : sPath + "/" + sFound;
        struct stat st;
        if (stat(sPath.c_str(), &st) != 0) return false;
        bool bLast = (i + 1 == parts.size());
        // Parts before the last must be folders and the last a regular file. stat follows links,
        // so a link to the right kind passes.
        if (bLast ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode)) return false;
    }
    if (sPath.size() + 1 > cbOut) return false;
    memcpy(szOut, sPath.c_str(), sPath.size() + 1);
    return true;
}

// Works on the text alone, so the result need not exist. Separators are changed while the bytes
// are still Shift-JIS, where a 0x5C second byte can be told from a real '\'.
bool PlatNativePath(const char* szPath, char* szOut, size_t cbOut) {
    std::string s;
    for (const unsigned char* p = (const unsigned char*)szPath; *p; p++) {
        if (SjisIsLead(*p) && p[1] != 0) {
            s.push_back((char)p[0]);
            s.push_back((char)p[1]);
            p++;
            continue;
        }
        s.push_back(*p == '\\' ? '/' : (char)*p);
    }
    std::string sUtf8 = PlatSjisToUtf8(s.c_str());
    if (sUtf8.size() + 1 > cbOut) return false;
    memcpy(szOut, sUtf8.c_str(), sUtf8.size() + 1);
    return true;
}
