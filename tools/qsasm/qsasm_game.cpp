// A whole scenario: the folder it is read from, the game files it becomes,
// and where they are written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tools/qpf/qpf_writer.h"
#include "tools/qsasm/qsasm.h"

namespace fs = std::filesystem;

// Parses the command names first, since assembling the scripts needs them, then fills pFiles step
// by step. A step that fails leaves the entries made so far in pFiles, so the map is complete only
// when the result is true.
bool QsAssembleGame(const QSGAMESRC& src, QSFILES* pFiles, std::string* pErr) {
    pFiles->clear();
    QSCMDNAMES names;
    if (!QsParseCommandNames(src.sCommandNames, "commands.txt", &names, pErr)) return false;
    std::map<int, std::vector<uint8_t>> mCompiled;
    if (!QsAssembleScripts(src.aScripts, names, &mCompiled, pErr)) return false;
    // With no compiled script there is no lowest number to start from, so an explicit start script
    // is required. This check also keeps begin() below from being read on an empty map.
    if (mCompiled.empty() && src.iStartScript < 0) {
        *pErr = "no scripts and no start script";
        return false;
    }
    for (auto& [iScript, ab] : mCompiled) {
        char szName[64];
        snprintf(szName, sizeof szName, SCRIPT_FILE_FMT, iScript);
        (*pFiles)[szName] = std::move(ab);
    }
    // The loop above moved the byte vectors out, but the keys are still there to give the
    // defaults. Scripts 1 and 7 alone give start 1 and count 8; an explicit start with no scripts
    // gives count 0.
    int iStart = src.iStartScript >= 0 ? src.iStartScript : mCompiled.begin()->first;
    int iCount = src.iScriptCount >= 0 ? src.iScriptCount : (mCompiled.empty() ? 0 : mCompiled.rbegin()->first + 1);
    (*pFiles)[SCRIPT_TABLE_FILE] = QsBuildScriptTable(iCount, iStart, src.iVersion);
    if (!QsBuildDeclFile(src.sDeclarations, "vars.txt", &(*pFiles)[VARDECL_FILE], pErr)) return false;
    QsBuildCommandNameFile(names, &(*pFiles)[CMDNAME_FILE]);
    if (src.bConfig && !QsBuildEngineConfig(src.stConfig, &(*pFiles)["qsbin\\qscfg.dat"], pErr)) return false;
    return true;
}

bool QsReadTextFile(const std::string& sPath, std::string* pText, std::string* pErr) {
    std::vector<uint8_t> ab;
    if (!QpfReadHostFile(sPath.c_str(), &ab, pErr)) return false;
    pText->assign(ab.begin(), ab.end());
    return true;
}

// Replaces the scripts, command names and declarations; start script, count, version and
// configuration keep what the caller set.
bool QsLoadScenarioDir(const std::string& sDir, QSGAMESRC* pSrc, std::string* pErr) {
    fs::path dir = sDir;
    pSrc->aScripts.clear();
    if (!QsReadTextFile((dir / "commands.txt").string(), &pSrc->sCommandNames, pErr)) return false;
    // Cleared first, so that a folder without vars.txt does not keep declarations from an earlier
    // load.
    pSrc->sDeclarations.clear();
    if (fs::exists(dir / "vars.txt") && !QsReadTextFile((dir / "vars.txt").string(), &pSrc->sDeclarations, pErr))
        return false;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".qs") continue;
        std::string sStem = e.path().stem().string();
        bool bDigits = std::all_of(sStem.begin(), sStem.end(), [](char c) { return c >= '0' && c <= '9'; });
        // At most five digits keeps the number at 99999 or below, well inside what atoi can
        // return.
        if (sStem.empty() || sStem.size() > 5 || !bDigits) {
            *pErr = e.path().string() + ": a script file is named by its number, as 00001.qs";
            return false;
        }
        QSSCRIPTSRC s;
        s.iScript = atoi(sStem.c_str());
        s.sName = e.path().filename().string();
        if (!QsReadTextFile(e.path().string(), &s.sText, pErr)) return false;
        pSrc->aScripts.push_back(s);
    }
    // If the folder cannot be opened, the iterator equals the end and the loop body never runs;
    // the error shows up here.
    if (ec) {
        *pErr = "cannot list " + sDir + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified, so sorting by number gives the assembler the same order on
    // every host.
    std::sort(pSrc->aScripts.begin(), pSrc->aScripts.end(),
              [](const QSSCRIPTSRC& a, const QSSCRIPTSRC& b) { return a.iScript < b.iScript; });
    return true;
}

static std::string HostName(const std::string& sGameName) {
    std::string s = sGameName;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool QsWriteLooseFiles(const QSFILES& files, const std::string& sGameDir, std::string* pErr) {
    for (const auto& [sName, ab] : files) {
        fs::path p = fs::path(sGameDir) / HostName(sName);
        std::error_code ec;
        // A folder that already exists is not an error here. Files written before a failure stay
        // on disk.
        fs::create_directories(p.parent_path(), ec);
        if (ec) {
            *pErr = "cannot create " + p.parent_path().string() + ": " + ec.message();
            return false;
        }
        if (!QpfWriteHostFile(p.string().c_str(), ab, pErr)) return false;
    }
    return true;
}

// Entries follow the map's name order. The nine characters compared below are the prefix of the
// compiled scripts; the script table is excluded by name and stored uncompressed.
bool QsBuildPack(const QSFILES& files, std::vector<uint8_t>* pPack, std::string* pErr) {
    std::vector<QPFINPUT> aEntries;
    for (const auto& [sName, ab] : files) {
        QPFINPUT in;
        in.sName = sName;
        in.abData = ab;
        // The compiled scripts go through the reader's zlib road.
        in.bCompress = sName.compare(0, 9, "qsbin\\qst") == 0 && sName != SCRIPT_TABLE_FILE;
        aEntries.push_back(in);
    }
    return QpfBuild(aEntries, pPack, pErr);
}
