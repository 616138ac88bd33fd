// The script assembler: a readable text form, one instruction a line, into
// the compiled scripts, the script table, the variable-declaration file,
// the command-name file and the engine configuration. The text form is
// described in tools/README.md. Texts come in UTF-8 and are stored as
// Shift-JIS.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "script/script_file.h"

// Game files by game name ("qsbin\qst00001.dat", ...).
typedef std::map<std::string, std::vector<uint8_t>> QSFILES;

// One script source: its number and its text; sName names it in messages.
struct QSSCRIPTSRC {
    int iScript;
    std::string sName;
    std::string sText;
};

// The engine configuration "qsbin\qscfg.dat"; the title in UTF-8.
struct QSCONFIGSRC {
    int iDirectX = 0;
    int iWidth = 640;
    int iHeight = 480;
    int iScreenMode = 0;
    std::string sTitle;
};

// A whole scenario. The command names are needed to assemble commands by
// name; an empty declarations text gives a file that declares nothing.
struct QSGAMESRC {
    std::vector<QSSCRIPTSRC> aScripts;
    std::string sCommandNames;
    std::string sDeclarations;
    int iStartScript = -1;  // -1: the lowest script number
    int iScriptCount = -1;  // -1: the highest script number + 1 (one read-flag block each)
    int iVersion = SCRIPT_VERSION;
    bool bConfig = true;  // also build qsbin\qscfg.dat
    QSCONFIGSRC stConfig;
};

// The command names as parsed: entry i names opcode i.
struct QSCMDDEF {
    std::string sName;                 // Shift-JIS
    std::vector<std::string> asParam;  // Shift-JIS, by parameter id
};
struct QSCMDNAMES {
    std::vector<QSCMDDEF> aCmd;
    int iCount = -1;  // the count field to write; -1: the number of records
};

// Assembles everything: qst%05d.dat per script, qst.dat, qsh.dat, qscom.dat
// and (with bConfig) qscfg.dat. On failure pErr holds "name:line: reason".
bool QsAssembleGame(const QSGAMESRC& src, QSFILES* pFiles, std::string* pErr);

// Reads a scenario folder: "commands.txt", "vars.txt" (optional) and every
// "NNNNN.qs" (the file name's digits are the script number). A test can read
// the sample's folder for its names and declarations and put its own
// scripts in aScripts.
bool QsLoadScenarioDir(const std::string& sDir, QSGAMESRC* pSrc, std::string* pErr);

// Writes the files as loose files under a game folder ('\' becomes '/'),
// so that the engine finds them without a pack.
bool QsWriteLooseFiles(const QSFILES& files, const std::string& sGameDir, std::string* pErr);
// Builds "pac\qsbin.qpf" from the files (compiled scripts stored compressed).
bool QsBuildPack(const QSFILES& files, std::vector<uint8_t>* pPack, std::string* pErr);

// The parts, for tests that want one file only.
bool QsParseCommandNames(const std::string& sText, const std::string& sName, QSCMDNAMES* pNames, std::string* pErr);
void QsBuildCommandNameFile(const QSCMDNAMES& names, std::vector<uint8_t>* pOut);
// Assembles the scripts together (labels may be referenced across them);
// the compiled files by script number.
bool QsAssembleScripts(const std::vector<QSSCRIPTSRC>& aScripts, const QSCMDNAMES& names,
                       std::map<int, std::vector<uint8_t>>* pOut, std::string* pErr);
bool QsBuildDeclFile(const std::string& sText, const std::string& sName, std::vector<uint8_t>* pOut, std::string* pErr);
std::vector<uint8_t> QsBuildScriptTable(int iCount, int iStart, int iVersion);
bool QsBuildEngineConfig(const QSCONFIGSRC& cfg, std::vector<uint8_t>* pOut, std::string* pErr);

// Reads a whole host file as text.
bool QsReadTextFile(const std::string& sPath, std::string* pText, std::string* pErr);
