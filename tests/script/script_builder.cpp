/*
 * Assembles script files in memory for the tests, byte by byte. Commands grow in one buffer and
 * their argument texts in another, and File joins both behind a header. Adding a command returns
 * its position, which the tests keep to fill in IF and jump targets once these are known. Counts,
 * sizes and raw records can be given values that do not match the content, which allows damaged
 * scripts to be built. The free functions at the end make the script table, the command name table
 * and the script paths.
 */
#include "script_builder.h"

#include <cstdio>
#include <cstring>

#include "script/opcodes.h"

// Writes the low byte first, whatever the host's byte order: 0x01020304 becomes 04 03 02 01. The
// four bytes must already exist in the buffer.
static void Put32(std::vector<uint8_t>& ab, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) ab[at + (size_t)i] = (uint8_t)(v >> (8 * i));
}

static void Append32(std::vector<uint8_t>& ab, uint32_t v) {
    ab.resize(ab.size() + 4);
    Put32(ab, ab.size() - 4, v);
}

SbRec SbArg(uint32_t dwParam, const std::string& sText, uint8_t cKind, uint8_t cOp) {
    SbRec r;
    r.dwParam = dwParam;
    r.cKind = cKind;
    r.cOp = cOp;
    r.sText = sText;
    return r;
}

// A plain number travels in the text length field with no text behind it. The record is raw so
// that Add does not replace the number with a string's length.
SbRec SbNum(uint32_t dwNumber, uint32_t dwParam, uint8_t cKind) { return SbRaw(dwParam, cKind, 0, dwNumber, 0); }

SbRec SbRaw(uint32_t dwParam, uint8_t cKind, uint8_t cOp, uint32_t dwTextLen, uint32_t dwTextOfs) {
    SbRec r;
    r.dwParam = dwParam;
    r.cKind = cKind;
    r.cOp = cOp;
    r.bRaw = true;
    r.dwTextLen = dwTextLen;
    r.dwTextOfs = dwTextOfs;
    return r;
}

uint32_t ScriptBuilder::Text(const std::string& s) {
    // The offset is taken before the text is appended. No terminator is added and equal texts are
    // stored again, so a record needs both offset and length.
    uint32_t ofs = (uint32_t)abArgs.size();
    abArgs.insert(abArgs.end(), s.begin(), s.end());
    return ofs;
}

int ScriptBuilder::Add(int iOpcode, const std::vector<SbRec>& aRecs, int64_t iArgCount) {
    // Taken before anything is written, so the result is the command's first byte, as SetIfTargets
    // and SetJump expect.
    int at = Pos();
    abCode.push_back((uint8_t)iOpcode);
    abCode.push_back(0);
    abCode.push_back(0);
    abCode.push_back(0);
    // A negative count means the real number of records. Any other value is written as it is, even
    // if it disagrees with the records that follow.
    Append32(abCode, iArgCount < 0 ? (uint32_t)aRecs.size() : (uint32_t)iArgCount);
    for (const SbRec& r : aRecs) {
        uint32_t dwLen = r.dwTextLen, dwOfs = r.dwTextOfs;
        if (!r.bRaw) {
            dwLen = (uint32_t)r.sText.size();
            dwOfs = Text(r.sText);
        }
        // A record takes 16 bytes: 4 for the parameter, kind, operator, 2 of padding, 4 for the
        // length and 4 for the offset. The patching methods count on this layout.
        Append32(abCode, r.dwParam);
        abCode.push_back(r.cKind);
        abCode.push_back(r.cOp);
        abCode.push_back(0);
        abCode.push_back(0);
        Append32(abCode, dwLen);
        Append32(abCode, dwOfs);
    }
    return at;
}

int ScriptBuilder::If(uint32_t dwCmp, const std::string& sLeft, const std::string& sRight, uint8_t cKindL,
                      uint8_t cKindR) {
    SbRec l = SbArg(dwCmp, sLeft, cKindL);
    SbRec r = SbArg(0, sRight, cKindR);
    // The last two records are placeholders for the else and end positions, which are not known
    // until the later commands have been added.
    return Add(OP_IF, {l, r, SbNum(0), SbNum(0)});
}

void ScriptBuilder::SetIfTargets(int iIf, uint32_t dwElse, uint32_t dwEnd) {
    // Skips the 8-byte head, two records of 16 and the 8 bytes before the length field: 8 + 32 + 8
    // = 48. The end target lies one record further, at 64.
    Put32(abCode, (size_t)iIf + 8 + 2 * 16 + 8, dwElse);
    Put32(abCode, (size_t)iIf + 8 + 3 * 16 + 8, dwEnd);
}

int ScriptBuilder::Else() { return Add(OP_ELSE); }
int ScriptBuilder::EndIf() { return Add(OP_ENDIF); }
int ScriptBuilder::End() { return Add(OP_END); }
int ScriptBuilder::MsgNo(uint32_t n) { return Add(OP_SET_MSG_NO, {SbNum(n)}); }

int ScriptBuilder::Go(uint32_t dwScript, uint32_t dwPc, uint32_t dwIfDepth, uint32_t dwParam) {
    int at = Add(OP_GO, {SbRaw(dwParam, 0, 0, 0, 0), SbRaw(0, 0, 0, 0, 0)});
    SetJump(at, dwScript, dwPc, dwIfDepth);
    return at;
}

int ScriptBuilder::GoSub(uint32_t dwScript, uint32_t dwPc, uint32_t dwParam) {
    int at = Add(OP_GOSUB, {SbRaw(dwParam, 0, 0, 0, 0), SbRaw(0, 0, 0, 0, 0)});
    SetJump(at, dwScript, dwPc, 0);
    return at;
}

void ScriptBuilder::SetJump(int iAt, uint32_t dwScript, uint32_t dwPc, uint32_t dwIfDepth) {
    // Start of the second record, at 8 + 16 = 24 from the command. The three values fill its last
    // 12 bytes, overlaying kind and operator, length and offset, so the zeros written by Go and
    // GoSub are just room for them.
    size_t j = (size_t)iAt + 8 + 16;
    Put32(abCode, j + 4, dwScript);
    Put32(abCode, j + 8, dwPc);
    Put32(abCode, j + 12, dwIfDepth);
}

void ScriptBuilder::Bytes(const std::vector<uint8_t>& ab) { abCode.insert(abCode.end(), ab.begin(), ab.end()); }

std::vector<uint8_t> ScriptBuilder::File() const { return File((uint32_t)abCode.size(), (uint32_t)abArgs.size()); }

// The sizes go into the header unchecked, while both buffers are still written whole. The version
// without arguments passes the true sizes.
std::vector<uint8_t> ScriptBuilder::File(uint32_t dwCodeSize, uint32_t dwArgTextSize) const {
    std::vector<uint8_t> ab(sizeof(SCRIPTHEADER), 0);
    Put32(ab, offsetof(SCRIPTHEADER, dwCodeSize), dwCodeSize);
    Put32(ab, offsetof(SCRIPTHEADER, dwArgTextSize), dwArgTextSize);
    ab.insert(ab.end(), abCode.begin(), abCode.end());
    ab.insert(ab.end(), abArgs.begin(), abArgs.end());
    return ab;
}

std::vector<uint8_t> SbScriptTable(int32_t iCount, int32_t iStart, int32_t iVersion) {
    std::vector<uint8_t> ab;
    Append32(ab, (uint32_t)iCount);
    Append32(ab, (uint32_t)iStart);
    Append32(ab, 0);
    Append32(ab, (uint32_t)iVersion);
    return ab;
}

static void AppendName(std::vector<uint8_t>& ab, const std::string& s) {
    size_t at = ab.size();
    // The new bytes are zero, so a short name is padded to the full width. A name of
    // CMDDEF_NAME_SIZE or more fills the field and has no terminator.
    ab.resize(at + CMDDEF_NAME_SIZE, 0);
    memcpy(&ab[at], s.data(), s.size() < CMDDEF_NAME_SIZE ? s.size() : CMDDEF_NAME_SIZE);
}

std::vector<uint8_t> SbCommandNames(const SBNAMES& names, int32_t iCount) {
    std::vector<uint8_t> ab;
    Append32(ab, (uint32_t)(iCount < 0 ? (int32_t)names.size() : iCount));
    for (const auto& [sName, asParams] : names) {
        AppendName(ab, sName);
        ab.push_back((uint8_t)asParams.size());
        ab.push_back(0);
        ab.push_back(0);
        ab.push_back(0);
        for (const std::string& s : asParams) AppendName(ab, s);
    }
    return ab;
}

SBNAMES SbTestNames() {
    // The index is the opcode, so the table needs an entry for each number up to OP_WAIT. Opcodes
    // not named below keep an empty name and hold their place.
    SBNAMES names(OP_WAIT + 1);
    names[OP_ELSE].first = "ELSE";
    names[OP_END].first = "END";
    names[OP_ENDIF].first = "ENDIF";
    names[OP_ENDSUB].first = "ENDSUB";
    names[OP_GO].first = "GO";
    names[OP_GOSUB].first = "GOSUB";
    names[OP_IF].first = "IF";
    names[OP_SET_MSG_NO].first = "MSGNO";
    names[OP_WAIT] = {"WAIT", {"FRAME", "TIME"}};
    return names;
}

std::string SbScriptPath(int n) {
    char sz[64];
    // Pads to five digits: 7 gives qsbin/qst00007.dat.
    snprintf(sz, sizeof(sz), "qsbin/qst%05d.dat", n);
    return sz;
}
