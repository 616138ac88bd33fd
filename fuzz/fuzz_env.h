// What every fuzz target needs around its body: command-line paths that
// still mean the same after the target enters its own game folder, flags of
// its own by default, a temporary game folder removed at the end, and
// whole-file writes.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

inline std::string& FuzzTempDir() {
    static std::string s_sDir;
    return s_sDir;
}

inline std::string FuzzAbsolute(const std::string& sPath, const std::string& sCwd) {
    if (sPath.empty() || sPath[0] == '/') return sPath;
    return sCwd + "/" + sPath;
}

// libFuzzer reads its arguments after LLVMFuzzerInitialize: the corpus
// folders and the flags that name files are made absolute here, and each
// default flag (as "-name=value") is added unless the command line has it.
inline void FuzzFixArguments(int* pArgc, char*** pArgv, const std::vector<std::string>& asDefaults) {
    static std::vector<std::string> s_asArgs;
    static std::vector<char*> s_apArgs;
    char szCwd[PATH_MAX];
    if (!getcwd(szCwd, sizeof szCwd)) abort();
    static const char* const aszPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                               "-features_dir=",    "-merge_control_file=",  "-seed_inputs="};
    s_asArgs.clear();
    for (int i = 0; i < *pArgc; i++) {
        std::string s = (*pArgv)[i];
        if (i > 0 && s[0] != '-') s = FuzzAbsolute(s, szCwd);
        for (const char* szFlag : aszPathFlags) {
            size_t cch = strlen(szFlag);
            if (s.compare(0, cch, szFlag) != 0) continue;
            std::string sValue = s.substr(cch), sOut;
            if (strcmp(szFlag, "-seed_inputs=") == 0 && !sValue.empty() && sValue[0] == '@') {
                sOut = "@" + FuzzAbsolute(sValue.substr(1), szCwd);
            } else if (strcmp(szFlag, "-seed_inputs=") == 0) {
                size_t iStart = 0;
                while (iStart <= sValue.size()) {
                    size_t iComma = sValue.find(',', iStart);
                    if (iComma == std::string::npos) iComma = sValue.size();
                    if (!sOut.empty()) sOut += ",";
                    sOut += FuzzAbsolute(sValue.substr(iStart, iComma - iStart), szCwd);
                    iStart = iComma + 1;
                }
            } else {
                sOut = FuzzAbsolute(sValue, szCwd);
            }
            s = szFlag + sOut;
        }
        s_asArgs.push_back(s);
    }
    for (const std::string& sDefault : asDefaults) {
        std::string sName = sDefault.substr(0, sDefault.find('=') + 1);
        bool bGiven = false;
        for (const std::string& s : s_asArgs) bGiven = bGiven || s.compare(0, sName.size(), sName) == 0;
        if (!bGiven) s_asArgs.insert(s_asArgs.begin() + 1, sDefault);
    }
    s_apArgs.clear();
    for (std::string& s : s_asArgs) s_apArgs.push_back(s.data());
    s_apArgs.push_back(nullptr);
    *pArgc = (int)s_asArgs.size();
    *pArgv = s_apArgs.data();
}

inline void FuzzRemoveTempDir() {
    if (FuzzTempDir().empty()) return;
    if (chdir("/") != 0) return;
    std::error_code ec;
    std::filesystem::remove_all(FuzzTempDir(), ec);
    FuzzTempDir().clear();
}

// Makes a new folder under the temporary folder the current directory,
// removed when the target finishes.
inline void FuzzEnterTempDir(const char* szTag) {
    std::string sTemplate =
        (std::filesystem::temp_directory_path() / (std::string("qorim-fuzz-") + szTag + "-XXXXXX")).string();
    if (!mkdtemp(sTemplate.data()) || chdir(sTemplate.c_str()) != 0) abort();
    FuzzTempDir() = sTemplate;
    atexit(FuzzRemoveTempDir);
}

// The start of a target's LLVMFuzzerInitialize.
inline void FuzzSetUp(int* pArgc, char*** pArgv, const char* szTag, const std::vector<std::string>& asDefaults = {}) {
    FuzzFixArguments(pArgc, pArgv, asDefaults);
    FuzzEnterTempDir(szTag);
}

inline void FuzzWriteFile(const char* szPath, const uint8_t* pData, size_t cb) {
    FILE* fp = fopen(szPath, "wb");
    if (!fp) abort();
    if (cb && fwrite(pData, 1, cb, fp) != cb) abort();
    if (fclose(fp) != 0) abort();
}
