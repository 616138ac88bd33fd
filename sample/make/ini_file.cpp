/*
 * Reads a text file line by line into a map of sections, each mapping keys to trimmed strings,
 * which the lookups then search. Numbers are converted at lookup, so a malformed one does not fail
 * the load. Entries stored before a bad line stay in the map.
 */
#include "sample/make/ini_file.h"

#include <cstdlib>
#include <fstream>

static std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool IniLoad(const char* szPath, IniFile* pIni, std::string* pError) {
    std::ifstream f(szPath);
    if (!f) {
        *pError = std::string("cannot read ") + szPath;
        return false;
    }
    std::string sLine, sSection;
    int iLine = 0;
    while (std::getline(f, sLine)) {
        iLine++;
        std::string s = Trim(sLine);
        if (s.empty() || s[0] == '#') continue;
        if (s[0] == '[') {
            if (s.back() != ']') {
                *pError = std::string(szPath) + ":" + std::to_string(iLine) + ": bad section";
                return false;
            }
            // A lone "[" has failed the check above, so s has at least two characters here; "[ a
            // ]" gives "a".
            sSection = Trim(s.substr(1, s.size() - 2));
            continue;
        }
        // The first '=' splits: "a = b=c" stores "b=c" under "a". A repeated key keeps its last
        // value.
        size_t eq = s.find('=');
        if (eq == std::string::npos) {
            *pError = std::string(szPath) + ":" + std::to_string(iLine) + ": expected key = value";
            return false;
        }
        (*pIni)[sSection][Trim(s.substr(0, eq))] = Trim(s.substr(eq + 1));
    }
    return true;
}

std::string IniString(const IniFile& ini, const char* szSection, const char* szKey, const char* szDefault) {
    auto sec = ini.find(szSection);
    if (sec == ini.end()) return szDefault;
    auto it = sec->second.find(szKey);
    return it == sec->second.end() ? szDefault : it->second;
}

int IniInt(const IniFile& ini, const char* szSection, const char* szKey, int iDefault) {
    std::string s = IniString(ini, szSection, szKey, "");
    if (s.empty()) return iDefault;
    // Base 0 reads "0x10" as 16 and "010" as 8; text without a leading number gives 0, not
    // iDefault.
    return (int)strtol(s.c_str(), nullptr, 0);
}
