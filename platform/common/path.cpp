// Game file names to host paths. Every look-up's answer, "not found" too, is
// kept by game name with what it rests on, and the look-up is made again as
// soon as that changed:
// - a component found under its exact name stays found while the path leads
//   to it, which the stat of the file found (or of the folder searched in
//   vain) shows;
// - a component found without regard to case rests on what its folder holds,
//   since an entry of the exact name added later wins;
// - a missing component rests on what the folder searched holds.
// A folder's contents are known unchanged while its stamp stays; a folder
// changed too recently for its times to show the next change is not kept.
#include "platform/plat_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/common/file_sys.h"
#include "platform/plat_text.h"

// Answers kept at most; the game asks for a bounded set of names, but
// scripts can make names up.
#define LOOKS_MAX 8192

// A folder an answer rests on, with its stamp taken before it was searched.
struct FOLDERSEEN {
    std::string sFolder;
    PLATFILESTAMP stamp;
};

struct GAMEFILELOOK {
    bool bFound;
    std::string sHost;  // the file found
    std::vector<FOLDERSEEN> aFolders;
};

struct NAMEHASH {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// By the game name exactly as asked.
static std::unordered_map<std::string, GAMEFILELOOK, NAMEHASH, std::equal_to<>> s_mapLooks;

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

// The components of a name that may be looked up inside the game folder:
// false for an absolute name, a drive prefix, an empty component ("a\\b", a
// trailing '\'), "." or "..".
static bool SplitGameName(const char* szGameName, std::vector<std::string>* pParts) {
    unsigned char c0 = (unsigned char)szGameName[0];
    if (c0 == '\\' || c0 == '/') return false;  // absolute
    if (szGameName[1] == ':') return false;     // drive prefix
    SplitSjis(szGameName, pParts);
    for (const std::string& part : *pParts) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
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

// Finds the entry of folder sDir (the game folder when empty) whose name
// equals sName without regard to ASCII case; an exact match wins. A search
// of the folder is noted in the answer; *pbKeep is cleared when the answer
// cannot be kept.
static bool FindEntry(const std::string& sDir, const std::string& sName, std::string* pFound, GAMEFILELOOK* pLook,
                      bool* pbKeep) {
    std::string sPath = sDir.empty() ? sName : sDir + "/" + sName;
    struct stat st;
    if (FsLstat(sPath.c_str(), &st) == 0) {
        *pFound = sName;
        return true;
    }
    FOLDERSEEN seen{sDir.empty() ? "." : sDir, {}};
    int64_t llNow = FsNowNs();
    if (FsStat(seen.sFolder.c_str(), &st) != 0) {
        *pbKeep = false;
        return false;
    }
    FsStampOf(st, llNow, &seen.stamp);
    if (!seen.stamp.bSettled) *pbKeep = false;
    DIR* d = FsOpenDir(seen.sFolder.c_str());
    if (!d) {
        *pbKeep = false;
        return false;
    }
    bool bFound = false;
    while (struct dirent* e = readdir(d)) {
        if (EqualNoCaseAscii(e->d_name, sName.c_str())) {
            *pFound = e->d_name;
            bFound = true;
            break;
        }
    }
    closedir(d);
    pLook->aFolders.push_back(seen);
    return bFound;
}

// Looks the components up afresh. Returns true with the file's stamp when
// they lead to a regular file.
static bool LookUp(const std::vector<std::string>& parts, GAMEFILELOOK* pLook, bool* pbKeep, PLATFILESTAMP* pStamp) {
    std::string sPath;
    for (size_t i = 0; i < parts.size(); i++) {
        std::string sUtf8 = PlatSjisToUtf8(parts[i].c_str());
        std::string sFound;
        if (!FindEntry(sPath, sUtf8, &sFound, pLook, pbKeep)) return false;
        sPath = sPath.empty() ? sFound : sPath + "/" + sFound;
        int64_t llNow = FsNowNs();
        struct stat st;
        bool bLast = (i + 1 == parts.size());
        if (FsStat(sPath.c_str(), &st) != 0 || (bLast ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode))) {
            // A link that leads nowhere or to the wrong kind can be changed
            // without its folder's times moving.
            *pbKeep = false;
            return false;
        }
        if (bLast) FsStampOf(st, llNow, pStamp);
    }
    pLook->bFound = true;
    pLook->sHost = sPath;
    return true;
}

// Whether a kept answer still holds; with a found file's stamp.
static bool StillHolds(const GAMEFILELOOK& look, PLATFILESTAMP* pStamp) {
    struct stat st;
    for (const FOLDERSEEN& seen : look.aFolders) {
        int64_t llNow = FsNowNs();
        PLATFILESTAMP stamp;
        if (FsStat(seen.sFolder.c_str(), &st) != 0) return false;
        FsStampOf(st, llNow, &stamp);
        if (!PlatSameStamp(seen.stamp, stamp)) return false;
    }
    if (!look.bFound) return true;
    int64_t llNow = FsNowNs();
    if (FsStat(look.sHost.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    FsStampOf(st, llNow, pStamp);
    return true;
}

// The answer for the name: the kept one while it holds, else one made now,
// kept when it can be and otherwise left in *pLook.
static const GAMEFILELOOK* FindLook(const char* szGameName, GAMEFILELOOK* pLook, PLATFILESTAMP* pStamp) {
    auto it = s_mapLooks.find(std::string_view(szGameName));
    if (it != s_mapLooks.end()) {
        if (StillHolds(it->second, pStamp)) return &it->second;
        s_mapLooks.erase(it);
    }
    *pLook = GAMEFILELOOK{};
    std::vector<std::string> parts;
    if (!SplitGameName(szGameName, &parts)) return pLook;
    bool bKeep = true;
    LookUp(parts, pLook, &bKeep, pStamp);
    if (!bKeep) return pLook;
    if (s_mapLooks.size() >= LOOKS_MAX) s_mapLooks.clear();
    return &s_mapLooks.emplace(szGameName, std::move(*pLook)).first->second;
}

bool PlatFindGameFileStamp(const char* szGameName, char* szOut, size_t cbOut, PLATFILESTAMP* pStamp) {
    if (!szGameName || !szGameName[0] || cbOut == 0) return false;
    GAMEFILELOOK look;
    const GAMEFILELOOK* pLook = FindLook(szGameName, &look, pStamp);
    if (!pLook->bFound || pLook->sHost.size() + 1 > cbOut) return false;
    memcpy(szOut, pLook->sHost.c_str(), pLook->sHost.size() + 1);
    return true;
}

bool PlatFindGameFile(const char* szGameName, char* szOut, size_t cbOut) {
    PLATFILESTAMP stamp;
    return PlatFindGameFileStamp(szGameName, szOut, cbOut, &stamp);
}

int PlatOpenGameFile(const char* szGameName, PLATFILESTAMP* pStamp) {
    if (!szGameName || !szGameName[0]) return -1;
    auto it = s_mapLooks.find(std::string_view(szGameName));
    if (it != s_mapLooks.end() && it->second.bFound && it->second.aFolders.empty()) {
        // Found under its exact names: that it opens as a regular file shows
        // that the answer holds, as its stat would.
        int fd = PlatOpenReadFd(it->second.sHost.c_str(), pStamp);
        if (fd >= 0) return fd;
    }
    GAMEFILELOOK look;
    const GAMEFILELOOK* pLook = FindLook(szGameName, &look, pStamp);
    if (!pLook->bFound) return -1;
    int fd = PlatOpenReadFd(pLook->sHost.c_str(), pStamp);
    return fd >= 0 ? fd : -2;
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
