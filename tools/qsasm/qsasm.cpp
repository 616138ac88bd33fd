// The script assembler proper: the text form of instructions into compiled
// scripts. Pass one parses every script, sizes every instruction, records
// the labels with their IF depth and fills in the IF block positions; pass
// two resolves the jump records (across scripts) and writes the bytes.
#include <cstring>

#include "script/opcodes.h"
#include "tools/qsasm/qsasm.h"
#include "tools/qsasm/qsasm_lex.h"

namespace {

// Turns script text into instructions held in memory, then into bytes. ParseInstruction handles
// one line: it defines a label, or it fills an INSTR through a keyword handler or ParseCommand and
// adds its size to the script's running code size. That size is the position given to labels and
// IF blocks, so INSTR::Size must agree with what Emit writes. CTX carries the current script and
// line for the parsers and for error messages. Jumps stay symbolic until every script is parsed,
// because a target may be in a script that comes later.
enum { REC_TEXT, REC_NUMBER, REC_JUMP, REC_JUMP_WORDS };

// A jump target: a label of this script (iScript -1), a label of another
// script, or the start of a script (empty label).
struct TARGET {
    // 0 and above name a script; an empty label is used only with those.
    int iScript = -1;
    std::string sLabel;
};

// One 16-byte record of an instruction. Which fields count depends on iType; the text, offset and
// jump position of a finished record are worked out only in Emit.
struct REC {
    int iType = REC_TEXT;
    uint32_t dwParam = 0;
    uint8_t cKind = 0;
    uint8_t cOp = 0;
    std::string sText;         // REC_TEXT, Shift-JIS
    uint32_t dwLen = 0;        // REC_NUMBER
    uint32_t dwOfs = 0;        // REC_NUMBER
    TARGET target;             // REC_JUMP; dwParam is its first word
    uint32_t adwWord[4] = {};  // REC_JUMP_WORDS
};

struct INSTR {
    int iLine = 0;
    bool bBytes = false;
    std::vector<uint8_t> abBytes;
    uint8_t cOpcode = 0;
    bool bCountSet = false;
    uint32_t dwArgCount = 0;
    std::vector<REC> aRec;

    // An instruction is an 8-byte head and 16 bytes for each record, so GO with its two records
    // takes 40. BYTES has no head and counts just its own bytes. A change to the layout in Emit
    // must be made here as well, or labels will point to the wrong place.
    uint64_t Size() const { return bBytes ? abBytes.size() : 8 + 16 * (uint64_t)aRec.size(); }
};

// dwPc is an offset into the code alone, without the script header; dwDepth is the number of IFs
// open where the label stands.
struct LABEL {
    uint32_t dwPc;
    uint32_t dwDepth;
    int iLine;
};

struct OPENIF {
    // An index and not a pointer, because aInstr moves its elements as it grows.
    size_t iInstr;
    int iLine;
    bool bElse;
};

struct SCRIPT {
    int iScript;
    std::string sName;
    std::vector<INSTR> aInstr;
    std::map<std::string, LABEL> mLabels;
    std::vector<OPENIF> aOpenIf;
    // Also the position of the next instruction. It is 64 bits wide so that passing the 32-bit
    // limit can be detected.
    uint64_t cbCode = 0;
};

struct CTX {
    const QSCMDNAMES* pNames;
    std::map<std::string, int> mCmdByName;
    SCRIPT* pScript;
    int iLine;
    std::string* pErr;

    // Returns false so that a parser can report and leave in one statement. pScript and iLine must
    // be set first, as the loop in QsAssembleScripts does.
    bool Fail(const std::string& s) {
        *pErr = QsWhere(pScript->sName, iLine, s);
        return false;
    }
};

REC TextRec(uint32_t dwParam, int iKind, int iOp, const std::string& sSjis) {
    REC r;
    r.iType = REC_TEXT;
    r.dwParam = dwParam;
    r.cKind = (uint8_t)iKind;
    r.cOp = (uint8_t)iOp;
    r.sText = sSjis;
    return r;
}

REC NumberRec(uint32_t dwParam, uint32_t dwNumber) {
    REC r;
    r.iType = REC_NUMBER;
    r.dwParam = dwParam;
    // The number goes into the word that holds the length in a text record.
    r.dwLen = dwNumber;
    return r;
}

// A value: a "quoted" text taken as written, or the bare text.
bool ParseValue(CTX* c, const std::string& s, std::string* pSjis) {
    std::string sUtf8 = s;
    if (!s.empty() && s[0] == '"' && !QsUnquote(s, &sUtf8)) return c->Fail("bad quoted text: " + s);
    std::string sWhy;
    if (!QsToSjis(sUtf8, pSjis, &sWhy)) return c->Fail(sWhy);
    return true;
}

// Three forms are taken: "100" is the start of script 100, "100:LOOP" a label in it, and "LOOP" a
// label of the script being parsed. Whether the target exists is checked later, in ResolveTarget.
bool ParseTarget(CTX* c, const std::string& s, TARGET* pTarget) {
    size_t iColon = s.find(':');
    std::string sScript = iColon == std::string::npos ? s : s.substr(0, iColon);
    int iScript;
    if (QsParseInt(sScript, 0, 99999, &iScript)) {
        pTarget->iScript = iScript;
        pTarget->sLabel = iColon == std::string::npos ? "" : QsTrim(s.substr(iColon + 1));
        if (iColon != std::string::npos && !QsIsIdent(pTarget->sLabel)) return c->Fail("bad label: " + s);
        return true;
    }
    if (iColon != std::string::npos || !QsIsIdent(s)) return c->Fail("bad jump target: " + s);
    pTarget->iScript = -1;
    pTarget->sLabel = s;
    return true;
}

// Splits at the first '=' outside parentheses and quotes; the operator is
// that '=' with the character before it when that is one of + - * /.
bool SplitAssign(const std::string& s, std::string* pLeft, int* pOp, std::string* pRight) {
    // Depth and quotes are tracked so that an '=' inside an index or a text does not split the
    // line.
    int iDepth = 0;
    bool bQuote = false;
    for (size_t k = 0; k < s.size(); k++) {
        char ch = s[k];
        if (ch == '"') bQuote = !bQuote;
        if (bQuote) continue;
        if (ch == '(')
            iDepth++;
        else if (ch == ')' && iDepth > 0)
            iDepth--;
        else if (ch == '=' && iDepth == 0) {
            size_t iEnd = k;
            *pOp = 0;
            if (k > 0) {
                static const char szOps[] = "+-*/";
                // The operator's place in szOps plus 1 is its code: += 1, -= 2, *= 3, /= 4, and 0
                // for a plain '='. For "A += 5" the left side ends before the '+', giving "A" and
                // "5".
                const char* p = strchr(szOps, s[k - 1]);
                if (p) {
                    *pOp = 1 + (int)(p - szOps);
                    iEnd = k - 1;
                }
            }
            *pLeft = QsTrim(s.substr(0, iEnd));
            *pRight = QsTrim(s.substr(k + 1));
            return true;
        }
    }
    return false;
}

// IF's comparison: the codes of the runtime, or ?N for any code.
bool SplitCompare(const std::string& s, std::string* pLeft, uint32_t* pCode, std::string* pRight) {
    bool bQuote = false;
    for (size_t k = 0; k < s.size(); k++) {
        char ch = s[k];
        if (ch == '"') bQuote = !bQuote;
        // The first operator character outside quotes splits the text; parentheses are not
        // considered, so a text containing such a character must be quoted.
        if (bQuote || !strchr("<>=!?", ch)) continue;
        // Two-character operators are tried first; otherwise "A <= 3" would split at '<' and leave
        // "= 3" on the right.
        std::string sTwo = s.substr(k, 2);
        size_t cbOp = 2;
        if (sTwo == "<=")
            *pCode = 6;
        else if (sTwo == ">=")
            *pCode = 8;
        else if (sTwo == "!=" || sTwo == "<>")
            *pCode = 9;
        else if (sTwo == "==")
            *pCode = 10;
        else {
            cbOp = 1;
            if (ch == '<')
                *pCode = 5;
            else if (ch == '>')
                *pCode = 7;
            else if (ch == '=')
                *pCode = 10;
            else if (ch == '?') {
                // The digits after '?' are the code itself: "A ?11 B" gives code 11 with "A" and
                // "B".
                size_t e = k + 1;
                while (e < s.size() && s[e] >= '0' && s[e] <= '9') e++;
                if (!QsParseWord(s.substr(k + 1, e - k - 1), pCode)) return false;
                cbOp = e - k;
            } else {
                return false;
            }
        }
        *pLeft = QsTrim(s.substr(0, k));
        *pRight = QsTrim(s.substr(k + cbOp));
        return true;
    }
    return false;
}

// Words of a raw record: blanks separate them, "quoted" texts stay whole.
std::vector<std::string> RawWords(const std::string& s) {
    std::vector<std::string> a;
    size_t k = 0;
    while (k < s.size()) {
        while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) k++;
        if (k >= s.size()) break;
        size_t b = k;
        bool bQuote = false;
        while (k < s.size() && (bQuote || (s[k] != ' ' && s[k] != '\t'))) {
            // The quotes stay in the word, since ParseRawRecord tells a text by its opening quote
            // and ParseValue removes them.
            if (s[k] == '"') bQuote = !bQuote;
            k++;
        }
        a.push_back(s.substr(b, k - b));
    }
    return a;
}

bool ParseRawRecord(CTX* c, const std::string& sInside, REC* pRec) {
    std::vector<std::string> a = RawWords(sInside);
    if (!a.empty() && a[0] == "JUMP") {
        if (a.size() == 2) {
            // The record's first word stays 0 in this form; the other three are filled in from the
            // target by Emit.
            pRec->iType = REC_JUMP;
            return ParseTarget(c, a[1], &pRec->target);
        }
        if (a.size() == 5) {
            // All four words are written as given, with no check that the script or position
            // exists.
            pRec->iType = REC_JUMP_WORDS;
            for (int i = 0; i < 4; i++)
                if (!QsParseWord(a[1 + i], &pRec->adwWord[i])) return c->Fail("bad number in [" + sInside + "]");
            return true;
        }
        return c->Fail("a raw jump record is [JUMP target] or [JUMP w0 script pc depth]");
    }
    int iKind, iOp;
    if ((a.size() != 4 && a.size() != 5) || !QsParseWord(a[0], &pRec->dwParam) || !QsParseInt(a[1], 0, 255, &iKind) ||
        !QsParseInt(a[2], 0, 255, &iOp))
        return c->Fail("a raw record is [param kind op \"text\"] or [param kind op len ofs]: [" + sInside + "]");
    pRec->cKind = (uint8_t)iKind;
    pRec->cOp = (uint8_t)iOp;
    // The number of words decides the type: four end in a quoted text, five in a length and an
    // offset that are written unchanged.
    if (a.size() == 4) {
        if (a[3].empty() || a[3][0] != '"') return c->Fail("the text of a raw record is quoted: [" + sInside + "]");
        pRec->iType = REC_TEXT;
        return ParseValue(c, a[3], &pRec->sText);
    }
    pRec->iType = REC_NUMBER;
    if (!QsParseWord(a[3], &pRec->dwLen) || !QsParseWord(a[4], &pRec->dwOfs))
        return c->Fail("bad number in [" + sInside + "]");
    return true;
}

// RAW opcode [COUNT=n] [record] [record] ...
bool ParseRaw(CTX* c, const std::string& sRest, INSTR* pIn) {
    std::string sOp, s;
    QsFirstWord(sRest, &sOp, &s);
    int iOp;
    if (!QsParseInt(sOp, 0, 255, &iOp)) return c->Fail("RAW needs an opcode 0 to 255");
    pIn->cOpcode = (uint8_t)iOp;
    while (!s.empty()) {
        // COUNT replaces only the number written in the head. The records still follow as listed
        // and the size is still taken from them, so the two may differ on purpose.
        if (s.compare(0, 6, "COUNT=") == 0) {
            std::string sNum;
            // substr makes a copy, so s can take the remainder while its old content is being
            // read.
            QsFirstWord(s.substr(6), &sNum, &s);
            if (!QsParseWord(sNum, &pIn->dwArgCount)) return c->Fail("bad COUNT");
            pIn->bCountSet = true;
            continue;
        }
        if (s[0] != '[') return c->Fail("RAW expects [records]: " + s);
        // A ']' inside a quoted text does not close the record.
        bool bQuote = false;
        size_t e = 1;
        for (; e < s.size(); e++) {
            if (s[e] == '"')
                bQuote = !bQuote;
            else if (s[e] == ']' && !bQuote)
                break;
        }
        if (e >= s.size()) return c->Fail("a raw record is not closed with ]");
        REC r;
        if (!ParseRawRecord(c, QsTrim(s.substr(1, e - 1)), &r)) return false;
        pIn->aRec.push_back(r);
        s = QsTrim(s.substr(e + 1));
    }
    return true;
}

// A named argument: NAME[.kind]OP value, NAME=>target, or a number for
// the name.
bool ParseNamedArg(CTX* c, int iOpcode, const std::string& s, REC* pRec) {
    // The name ends at the first blank or operator character; a '.' is not among them, so a kind
    // suffix stays with the name.
    size_t e = s.find_first_of(" \t=+-*/");
    if (e == std::string::npos || e == 0) return c->Fail("an argument is NAME=value: " + s);
    std::string sName = s.substr(0, e);
    int iKind = 0;
    size_t iDot = sName.find('.');
    if (iDot != std::string::npos) {
        if (!QsParseKindSuffix(sName.substr(iDot + 1), &iKind)) return c->Fail("bad kind suffix: " + sName);
        sName = sName.substr(0, iDot);
    }
    uint32_t dwParam;
    // A number is used as the parameter id directly, without a look at the command's list. Any
    // other name is looked up in Shift-JIS, and its position in asParam is the id.
    if (!QsParseWord(sName, &dwParam)) {
        std::string sSjis, sWhy;
        if (!QsToSjis(sName, &sSjis, &sWhy)) return c->Fail(sWhy);
        const std::vector<std::string>& asParam = c->pNames->aCmd[(size_t)iOpcode].asParam;
        size_t i = 0;
        while (i < asParam.size() && asParam[i] != sSjis) i++;
        if (i == asParam.size())
            return c->Fail("command " + c->pNames->aCmd[(size_t)iOpcode].sName + " has no parameter " + sName);
        dwParam = (uint32_t)i;
    }
    std::string sOpValue = QsTrim(s.substr(e));
    // Tested before the operators because "=>" also starts with '='.
    if (sOpValue.compare(0, 2, "=>") == 0) {
        pRec->iType = REC_JUMP;
        pRec->dwParam = dwParam;
        return ParseTarget(c, QsTrim(sOpValue.substr(2)), &pRec->target);
    }
    static const char* const aszOp[] = {"=", "+=", "-=", "*=", "/="};
    // The index is the operator code, the same numbering as in SplitAssign: "X += 5" gives code 1.
    // Here it goes into the record's cOp, while LET keeps it in the parameter id.
    for (int iOp = 4; iOp >= 0; iOp--) {
        size_t cb = strlen(aszOp[iOp]);
        if (sOpValue.compare(0, cb, aszOp[iOp]) != 0) continue;
        std::string sSjis;
        if (!ParseValue(c, QsTrim(sOpValue.substr(cb)), &sSjis)) return false;
        *pRec = TextRec(dwParam, iKind, iOp, sSjis);
        return true;
    }
    return c->Fail("an argument is NAME=value: " + s);
}

// The keywords of the text form, by name: the opcode each writes, whether it
// takes a kind suffix and the value kind without one, and the handler that
// reads the rest of the line into the instruction. A line whose first word
// is no keyword is a command of commands.txt.
struct KEYWORD;
// A handler runs before its instruction is appended, so cbCode is still the position where that
// instruction will start.
typedef bool (*PFNKEYWORD)(CTX* c, const KEYWORD& kw, const std::string& sRest, int iKind, INSTR* pIn);

struct KEYWORD {
    const char* szName;
    uint8_t cOpcode;
    bool bKinded;         // IF.F, DIM.K2, ...
    int iKind;            // the value kind without a suffix
    bool bNoArgs;         // nothing may follow the keyword
    PFNKEYWORD pfnParse;  // nullptr: the head alone
};

// Writes four records, so an IF takes 72 bytes: left text with the comparison code as its
// parameter, right text, and two positions. KwElse and KwEndIf find those positions as records 2
// and 3, so the order is fixed.
bool KwIf(CTX* c, const KEYWORD&, const std::string& sRest, int iKind, INSTR* pIn) {
    std::string sLeft, sRight, sL, sR;
    uint32_t dwCode;
    if (!SplitCompare(sRest, &sLeft, &dwCode, &sRight)) return c->Fail("IF needs left OP right");
    if (!ParseValue(c, sLeft, &sL) || !ParseValue(c, sRight, &sR)) return false;
    pIn->aRec.push_back(TextRec(dwCode, iKind, 0, sL));
    pIn->aRec.push_back(TextRec(0, iKind, 0, sR));
    pIn->aRec.push_back(NumberRec(0, 0));  // after the ELSE, filled at the ELSE
    pIn->aRec.push_back(NumberRec(0, 0));  // after the ENDIF, filled at the ENDIF
    SCRIPT* s = c->pScript;
    // The IF is not in aInstr yet; its size is the index the IF gets when ParseInstruction appends
    // it.
    s->aOpenIf.push_back({s->aInstr.size(), c->iLine, false});
    return true;
}

// ELSE and ENDIF write the position after themselves into their IF's records.
bool KwElse(CTX* c, const KEYWORD&, const std::string&, int, INSTR*) {
    SCRIPT* s = c->pScript;
    if (s->aOpenIf.empty()) return c->Fail("ELSE without IF (RAW writes one on purpose)");
    OPENIF& open = s->aOpenIf.back();
    if (open.bElse) return c->Fail("a second ELSE for the IF on line " + std::to_string(open.iLine));
    open.bElse = true;
    // cbCode is where the ELSE starts and 8 is the size of its bare head. With an IF at 0 and one
    // 24-byte instruction after it, the ELSE is at 96 and the IF gets 104. Without an ELSE the
    // record stays 0.
    s->aInstr[open.iInstr].aRec[2].dwLen = (uint32_t)s->cbCode + 8;
    return true;
}

bool KwEndIf(CTX* c, const KEYWORD&, const std::string&, int, INSTR*) {
    SCRIPT* s = c->pScript;
    if (s->aOpenIf.empty()) return c->Fail("ENDIF without IF (RAW writes one on purpose)");
    // Blocks close from the innermost outwards, so the last open IF is the one that belongs to
    // this ENDIF.
    s->aInstr[s->aOpenIf.back().iInstr].aRec[3].dwLen = (uint32_t)s->cbCode + 8;
    s->aOpenIf.pop_back();
    return true;
}

// GO and GOSUB: the target's text, then its jump record.
bool KwGo(CTX* c, const KEYWORD&, const std::string& sRest, int, INSTR* pIn) {
    REC jump;
    jump.iType = REC_JUMP;
    std::string sText;
    // The same words are read twice: once as a target to resolve and once as the text stored in
    // the first record.
    if (!ParseTarget(c, sRest, &jump.target) || !ParseValue(c, sRest, &sText)) return false;
    pIn->aRec.push_back(TextRec(0, 0, 0, sText));
    pIn->aRec.push_back(jump);
    return true;
}

bool KwSetMsgNo(CTX* c, const KEYWORD&, const std::string& sRest, int, INSTR* pIn) {
    uint32_t dwNo;
    if (!QsParseWord(sRest, &dwNo)) return c->Fail("SETMSGNO needs a number");
    pIn->aRec.push_back(NumberRec(0, dwNo));
    return true;
}

// DIM, DIMF, DIM64 and LET: target = value; LET also takes += -= *= /=.
bool KwAssign(CTX* c, const KEYWORD& kw, const std::string& sRest, int iKind, INSTR* pIn) {
    std::string sKey = kw.szName;
    bool bLet = kw.cOpcode == OP_VAR_LET;
    std::string sLeft, sRight, sL, sR;
    int iOp;
    if (!SplitAssign(sRest, &sLeft, &iOp, &sRight)) return c->Fail(sKey + " needs target = value");
    if (!bLet && iOp != 0) return c->Fail(sKey + " takes '=' only");
    if (!ParseValue(c, sLeft, &sL) || !ParseValue(c, sRight, &sR)) return false;
    // The assignment keeps its operator in record 0's parameter id.
    pIn->aRec.push_back(TextRec(bLet ? (uint32_t)iOp : 0, 0, 0, sL));
    pIn->aRec.push_back(TextRec(1, iKind, 0, sR));
    return true;
}

// THREAD mode, or THREAD mode, target.
bool KwThread(CTX* c, const KEYWORD&, const std::string& sRest, int iKind, INSTR* pIn) {
    std::vector<std::string> a = QsSplitTop(sRest, ',');
    if (a.size() != 1 && a.size() != 2) return c->Fail("THREAD takes MODE or MODE, target");
    std::string sMode;
    if (!ParseValue(c, a[0], &sMode)) return false;
    pIn->aRec.push_back(TextRec(0, iKind, 0, sMode));
    // With a target there are three records in place of one: the mode, the target's text and its
    // jump, 56 bytes instead of 24.
    if (a.size() == 2) {
        REC jump;
        jump.iType = REC_JUMP;
        std::string sText;
        if (!ParseTarget(c, a[1], &jump.target) || !ParseValue(c, a[1], &sText)) return false;
        pIn->aRec.push_back(TextRec(1, 0, 0, sText));
        pIn->aRec.push_back(jump);
    }
    return true;
}

bool KwRaw(CTX* c, const KEYWORD&, const std::string& sRest, int, INSTR* pIn) { return ParseRaw(c, sRest, pIn); }

bool KwBytes(CTX* c, const KEYWORD&, const std::string& sRest, int, INSTR* pIn) {
    // Marks the instruction as headless, so Size and Emit use abBytes and ignore the opcode and
    // records.
    pIn->bBytes = true;
    if (!QsParseHexBytes(sRest, &pIn->abBytes)) return c->Fail("BYTES takes hexadecimal byte pairs");
    return true;
}

const KEYWORD aKeywords[] = {
    // name      opcode           kinded kind no args handler
    {"IF", OP_IF, true, 0, false, KwIf},
    {"ELSE", OP_ELSE, false, 0, true, KwElse},
    {"ENDIF", OP_ENDIF, false, 0, true, KwEndIf},
    {"GO", OP_GO, false, 0, false, KwGo},
    {"GOSUB", OP_GOSUB, false, 0, false, KwGo},
    {"ENDSUB", OP_ENDSUB, false, 0, true, nullptr},
    {"END", OP_END, false, 0, true, nullptr},
    {"SETMSGNO", OP_SET_MSG_NO, false, 0, false, KwSetMsgNo},
    {"DIM", OP_VAR_DECL_INT, true, 0, false, KwAssign},
    {"DIMF", OP_VAR_DECL_FLOAT, true, 1, false, KwAssign},
    {"DIM64", OP_VAR_DECL_INT64, true, 0, false, KwAssign},
    {"LET", OP_VAR_LET, true, 0, false, KwAssign},
    {"THREAD", OP_THREAD, true, 0, false, KwThread},
    {"RAW", 0, false, 0, false, KwRaw},      // the opcode as written
    {"BYTES", 0, false, 0, false, KwBytes},  // bytes, no instruction head
};

// The comparison is exact, so a keyword in lower case is looked up as a command instead.
const KEYWORD* FindKeyword(const std::string& sKey) {
    for (const KEYWORD& kw : aKeywords)
        if (sKey == kw.szName) return &kw;
    return nullptr;
}

// NAME arg, arg, ...: a command of commands.txt, its arguments by parameter id.
bool ParseCommand(CTX* c, const std::string& sKey, const std::string& sRest, INSTR* pIn) {
    std::string sSjis, sWhy;
    if (!QsToSjis(sKey, &sSjis, &sWhy)) return c->Fail(sWhy);
    auto it = c->mCmdByName.find(sSjis);
    if (it == c->mCmdByName.end()) return c->Fail("unknown command " + sKey);
    // A command's index in the name table is its opcode.
    pIn->cOpcode = (uint8_t)it->second;
    if (sRest.empty()) return true;
    for (const std::string& sArg : QsSplitTop(sRest, ',')) {
        REC r;
        if (!ParseNamedArg(c, it->second, sArg, &r)) return false;
        pIn->aRec.push_back(r);
    }
    return true;
}

// Labels are tried first, then keywords, then commands, so a keyword hides a command of the same
// name. Nothing is appended to the script unless the whole line parses.
bool ParseInstruction(CTX* c, const std::string& sLine) {
    SCRIPT* s = c->pScript;
    if (sLine.size() > 1 && sLine.back() == ':' && QsIsIdent(sLine.substr(0, sLine.size() - 1))) {
        std::string sLabel = sLine.substr(0, sLine.size() - 1);
        auto it = s->mLabels.find(sLabel);
        if (it != s->mLabels.end())
            return c->Fail("label " + sLabel + " is already defined on line " + std::to_string(it->second.iLine));
        // A label takes no bytes: it marks the next instruction, or the end of the code when none
        // follows. The open IFs are counted so that a jump can carry the depth of its target.
        s->mLabels[sLabel] = {(uint32_t)s->cbCode, (uint32_t)s->aOpenIf.size(), c->iLine};
        return true;
    }

    std::string sWord, sRest;
    QsFirstWord(sLine, &sWord, &sRest);
    size_t iDot = sWord.find('.');
    std::string sKey = sWord.substr(0, iDot);
    // -1 means no suffix was written, which differs from a written kind of 0: the first takes the
    // keyword's default, the second is refused where no suffix is allowed.
    int iKind = -1;
    if (iDot != std::string::npos && !QsParseKindSuffix(sWord.substr(iDot + 1), &iKind))
        return c->Fail("bad kind suffix: " + sWord);
    const KEYWORD* pKw = FindKeyword(sKey);
    if (iKind >= 0 && !(pKw && pKw->bKinded)) return c->Fail(sKey + " takes no kind suffix");

    INSTR in;
    in.iLine = c->iLine;
    if (pKw) {
        in.cOpcode = pKw->cOpcode;
        if (pKw->pfnParse && !pKw->pfnParse(c, *pKw, sRest, iKind >= 0 ? iKind : pKw->iKind, &in)) return false;
        // Checked after the handler has run. An ELSE with arguments may already have changed its
        // IF, which does no harm because the error ends the whole assembly.
        if (pKw->bNoArgs && !sRest.empty()) return c->Fail(sKey + " takes no arguments");
    } else if (!ParseCommand(c, sKey, sRest, &in)) {
        return false;
    }

    uint64_t cbEnd = s->cbCode + in.Size();
    // This bound makes the 32-bit casts of label and block positions exact. For ELSE and ENDIF,
    // cbEnd is the very position their handlers stored.
    if (cbEnd > UINT32_MAX) return c->Fail("the code passes 4 GiB");
    s->cbCode = cbEnd;
    s->aInstr.push_back(in);
    return true;
}

bool ResolveTarget(const std::map<int, SCRIPT>& mScripts, const SCRIPT& self, int iLine, const TARGET& t,
                   uint32_t* pScript, uint32_t* pPc, uint32_t* pDepth, std::string* pErr) {
    const SCRIPT* pIn = &self;
    // A target without a script number is looked up in the script that holds the jump. A script's
    // start needs no lookup: its position and depth are 0.
    if (t.iScript >= 0) {
        *pScript = (uint32_t)t.iScript;
        *pPc = 0;
        *pDepth = 0;
        if (t.sLabel.empty()) return true;  // the start of a script, which need not exist here
        auto it = mScripts.find(t.iScript);
        if (it == mScripts.end()) {
            *pErr = QsWhere(self.sName, iLine, "no script " + std::to_string(t.iScript));
            return false;
        }
        pIn = &it->second;
    }
    auto it = pIn->mLabels.find(t.sLabel);
    if (it == pIn->mLabels.end()) {
        *pErr =
            QsWhere(self.sName, iLine,
                    "unknown label " + t.sLabel + (t.iScript >= 0 ? " in script " + std::to_string(t.iScript) : ""));
        return false;
    }
    *pScript = (uint32_t)pIn->iScript;
    *pPc = it->second.dwPc;
    *pDepth = it->second.dwDepth;
    return true;
}

void PutRecord(std::vector<uint8_t>* p, uint32_t w0, uint8_t cKind, uint8_t cOp, uint32_t w2, uint32_t w3) {
    QsPut32(p, w0);
    p->push_back(cKind);
    p->push_back(cOp);
    p->push_back(0);
    p->push_back(0);
    QsPut32(p, w2);
    QsPut32(p, w3);
}

// Runs only after all scripts are parsed, since ResolveTarget reads their finished label maps. The
// output is the header, the code, then the argument text that the text records point into.
bool Emit(const std::map<int, SCRIPT>& mScripts, const SCRIPT& s, std::vector<uint8_t>* pOut, std::string* pErr) {
    std::vector<uint8_t> abCode;
    std::string sArgText;
    for (const INSTR& in : s.aInstr) {
        if (in.bBytes) {
            abCode.insert(abCode.end(), in.abBytes.begin(), in.abBytes.end());
            continue;
        }
        abCode.push_back(in.cOpcode);
        abCode.insert(abCode.end(), 3, 0);
        // The record count, unless a RAW line set its own.
        QsPut32(&abCode, in.bCountSet ? in.dwArgCount : (uint32_t)in.aRec.size());
        for (const REC& r : in.aRec) {
            switch (r.iType) {
            case REC_TEXT:
                if ((uint64_t)sArgText.size() + r.sText.size() > UINT32_MAX) {
                    *pErr = QsWhere(s.sName, in.iLine, "the argument text passes 4 GiB");
                    return false;
                }
                // The offset is taken before the text is appended. Texts "A" and "10" get lengths
                // 1 and 2 at offsets 0 and 1; they are stored without a separator, and equal texts
                // are stored again.
                PutRecord(&abCode, r.dwParam, r.cKind, r.cOp, (uint32_t)r.sText.size(), (uint32_t)sArgText.size());
                sArgText += r.sText;
                break;
            case REC_NUMBER:
                PutRecord(&abCode, r.dwParam, r.cKind, r.cOp, r.dwLen, r.dwOfs);
                break;
            case REC_JUMP: {
                uint32_t dwScript, dwPc, dwDepth;
                if (!ResolveTarget(mScripts, s, in.iLine, r.target, &dwScript, &dwPc, &dwDepth, pErr)) return false;
                // Four words, 16 bytes like the other records, as Size assumes.
                QsPut32(&abCode, r.dwParam);
                QsPut32(&abCode, dwScript);
                QsPut32(&abCode, dwPc);
                QsPut32(&abCode, dwDepth);
                break;
            }
            default:
                for (uint32_t w : r.adwWord) QsPut32(&abCode, w);
                break;
            }
        }
    }
    SCRIPTHEADER head;
    memset(&head, 0, sizeof head);
    head.dwCodeSize = (uint32_t)abCode.size();
    head.dwArgTextSize = (uint32_t)sArgText.size();
    pOut->resize(sizeof head);
    memcpy(pOut->data(), &head, sizeof head);
    pOut->insert(pOut->end(), abCode.begin(), abCode.end());
    pOut->insert(pOut->end(), sArgText.begin(), sArgText.end());
    return true;
}

}  // namespace

bool QsAssembleScripts(const std::vector<QSSCRIPTSRC>& aScripts, const QSCMDNAMES& names,
                       std::map<int, std::vector<uint8_t>>* pOut, std::string* pErr) {
    pOut->clear();
    CTX c;
    c.pNames = &names;
    c.pErr = pErr;
    // Entries without a name are skipped but keep their index. If a name occurs twice, emplace
    // keeps the first, so the lower opcode wins.
    for (size_t i = 0; i < names.aCmd.size(); i++)
        if (!names.aCmd[i].sName.empty()) c.mCmdByName.emplace(names.aCmd[i].sName, (int)i);

    std::map<int, SCRIPT> mScripts;
    for (const QSSCRIPTSRC& src : aScripts) {
        if (src.iScript < 1 || src.iScript > 99999) {
            *pErr = src.sName + ": script numbers are 1 to 99999";
            return false;
        }
        if (mScripts.count(src.iScript)) {
            *pErr = src.sName + ": script " + std::to_string(src.iScript) + " is given twice";
            return false;
        }
        // A std::map does not move its elements, so this reference and c.pScript stay valid while
        // more scripts are added.
        SCRIPT& s = mScripts[src.iScript];
        s.iScript = src.iScript;
        s.sName = src.sName;
        std::vector<QSLINE> aLines;
        if (!QsSplitLines(src.sText, src.sName, &aLines, pErr)) return false;
        c.pScript = &s;
        for (const QSLINE& line : aLines) {
            c.iLine = line.iLine;
            if (!ParseInstruction(&c, line.sText)) return false;
        }
        // Checked at the end of each script, so an IF block cannot reach into another. The error
        // names the line of the innermost open IF.
        if (!s.aOpenIf.empty()) {
            *pErr = QsWhere(s.sName, s.aOpenIf.back().iLine, "IF without ENDIF");
            return false;
        }
    }
    // Scripts are written in order of their number, not in the order given. If one fails, *pOut
    // may already hold earlier ones, so it is complete only when the result is true.
    for (const auto& [iScript, s] : mScripts) {
        if (!Emit(mScripts, s, &(*pOut)[iScript], pErr)) return false;
    }
    return true;
}
