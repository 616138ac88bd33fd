// The start-up step as a whole over a game folder image: the settings file,
// the engine configuration and the start-up step's tables, declarations,
// first script and global files. The input holds the files in the order of
// aszFiles, separated by FILE_SEPARATOR; a file the input does not reach
// keeps the tiny game's copy, an empty one is removed.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_game.h"

#define FILE_SEPARATOR "QOFS"

static const char* const aszFiles[] = {
    "qo-rim.dat",    "qsbin/qscfg.dat",    "qsbin/qscom.dat", "qsbin/qst.dat",
    "qsbin/qsh.dat", "qsbin/qst00001.dat", "save/ml.dat",     "save/save000.dat",
};
static const size_t cFiles = sizeof aszFiles / sizeof aszFiles[0];
static std::vector<uint8_t> s_aabBase[cFiles];

static std::vector<uint8_t> ReadWhole(const char* szPath) {
    std::vector<uint8_t> ab;
    FILE* fp = fopen(szPath, "rb");
    if (!fp) return ab;
    uint8_t abBuf[4096];
    size_t n;
    while ((n = fread(abBuf, 1, sizeof abBuf, fp)) > 0) ab.insert(ab.end(), abBuf, abBuf + n);
    fclose(fp);
    return ab;
}

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "startup", {"-max_len=65536"});
    for (size_t i = 0; i < cFiles; i++) s_aabBase[i] = ReadWhole(aszFiles[i]);
    // QO_FUZZ_WRITE_SEED=FILE writes the tiny game's image in the input's
    // form, the seed of the corpus, and stops.
    if (const char* szSeed = getenv("QO_FUZZ_WRITE_SEED")) {
        std::string s;
        for (size_t i = 0; i < cFiles; i++) {
            if (i) s += FILE_SEPARATOR;
            s.append(s_aabBase[i].begin(), s_aabBase[i].end());
        }
        FuzzWriteFile(szSeed, (const uint8_t*)s.data(), s.size());
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    const std::string sInput((const char*)pData, cb);
    size_t iPos = 0;
    for (size_t i = 0; i < cFiles; i++) {
        if (iPos > sInput.size()) {
            FuzzWriteFile(aszFiles[i], s_aabBase[i].data(), s_aabBase[i].size());
            continue;
        }
        size_t iEnd = sInput.find(FILE_SEPARATOR, iPos);
        if (iEnd == std::string::npos) iEnd = sInput.size();
        if (iEnd == iPos) {
            remove(aszFiles[i]);
        } else {
            FuzzWriteFile(aszFiles[i], pData + iPos, iEnd - iPos);
        }
        iPos = iEnd + sizeof(FILE_SEPARATOR) - 1;
    }
    FuzzGameNewRun();
    CfgLoadSettings();
    if (!bQuitRequest) CfgLoadEngineConfig();
    if (!bQuitRequest) FuzzRunStartup();
    return 0;
}
