// A small builder of compiled scripts for the tests: instructions with
// their records and texts into SCRIPTHEADER + code + argument text, plus the
// script table and the command-name file. A raw form writes any field as
// given, for malformed instructions.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "script/script_file.h"

// One argument record. With bRaw the text fields are written as given and
// nothing enters the argument area.
struct SbRec {
    uint32_t dwParam = 0;
    uint8_t cKind = 0;
    uint8_t cOp = 0;
    std::string sText;
    bool bRaw = false;
    uint32_t dwTextLen = 0;
    uint32_t dwTextOfs = 0;
};

// A record carrying a text.
SbRec SbArg(uint32_t dwParam, const std::string& sText, uint8_t cKind = 0, uint8_t cOp = 0);
// A fixed-layout record whose length field holds a number.
SbRec SbNum(uint32_t dwNumber, uint32_t dwParam = 0, uint8_t cKind = 0);
// Every field as given.
SbRec SbRaw(uint32_t dwParam, uint8_t cKind, uint8_t cOp, uint32_t dwTextLen, uint32_t dwTextOfs);

class ScriptBuilder {
public:
    int Pos() const { return (int)abCode.size(); }
    // Appends an instruction and returns its position; dwArgCount defaults to
    // the number of records.
    int Add(int iOpcode, const std::vector<SbRec>& aRecs = {}, int64_t iArgCount = -1);
    // IF with its targets still 0 (SetIfTargets fills them).
    int If(uint32_t dwCmp, const std::string& sLeft, const std::string& sRight, uint8_t cKindL = 0, uint8_t cKindR = 0);
    void SetIfTargets(int iIf, uint32_t dwElse, uint32_t dwEnd);
    int Else();
    int EndIf();
    int Go(uint32_t dwScript, uint32_t dwPc, uint32_t dwIfDepth = 0, uint32_t dwParam = 0);
    int GoSub(uint32_t dwScript, uint32_t dwPc, uint32_t dwParam = 0);
    void SetJump(int iAt, uint32_t dwScript, uint32_t dwPc, uint32_t dwIfDepth = 0);
    int MsgNo(uint32_t n);
    int End();
    // Raw bytes at the end of the code.
    void Bytes(const std::vector<uint8_t>& ab);
    // Text into the argument area; its offset.
    uint32_t Text(const std::string& s);

    // The whole file; the sizes of the header can be overridden.
    std::vector<uint8_t> File() const;
    std::vector<uint8_t> File(uint32_t dwCodeSize, uint32_t dwArgTextSize) const;

    std::vector<uint8_t> abCode;
    std::vector<uint8_t> abArgs;
};

std::vector<uint8_t> SbScriptTable(int32_t iCount, int32_t iStart, int32_t iVersion = SCRIPT_VERSION);

// Command names by opcode (entry i names opcode i), each with its parameter
// names; the whole "qsbin\qscom.dat". iCount -1: the number of entries.
typedef std::vector<std::pair<std::string, std::vector<std::string>>> SBNAMES;
std::vector<uint8_t> SbCommandNames(const SBNAMES& names, int32_t iCount = -1);
// The names the script tests use: IF, ELSE, ..., WAIT with FRAME and TIME.
SBNAMES SbTestNames();
// Relative path of script n's loose file.
std::string SbScriptPath(int n);
