// The assembler's small files: the command names, the variable
// declarations, the script table and the engine configuration.
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "tools/qsasm/qsasm.h"
#include "tools/qsasm/qsasm_lex.h"

namespace {

// Splits on blanks.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> a;
    std::string sWord, sRest = s;
    while (!sRest.empty()) {
        QsFirstWord(sRest, &sWord, &sRest);
        a.push_back(sWord);
    }
    return a;
}

// The length is checked after conversion because the file holds Shift-JIS, where a kanji takes two
// bytes. A name must stay below CMDDEF_NAME_SIZE so that its field keeps a closing zero: with the
// 31-byte limit, 15 kanji (30 bytes) pass and 16 (32 bytes) are refused.
bool NameToSjis(const std::string& sWord, const std::string& sName, int iLine, std::string* pOut, std::string* pErr) {
    if (sWord == "-") {
        pOut->clear();
        return true;
    }
    std::string sWhy;
    if (!QsToSjis(sWord, pOut, &sWhy)) {
        *pErr = QsWhere(sName, iLine, sWhy);
        return false;
    }
    if (pOut->size() >= CMDDEF_NAME_SIZE) {
        *pErr = QsWhere(sName, iLine, "name longer than 31 bytes: " + sWord);
        return false;
    }
    return true;
}

void PutBytes(std::vector<uint8_t>* p, const void* pv, size_t cb) {
    const uint8_t* pb = (const uint8_t*)pv;
    p->insert(p->end(), pb, pb + cb);
}

// The "COUNT n" and "BYTES hh ..." lines that both files allow.
bool CountLine(const std::string& sWord, const std::string& sRest, const std::string& sName, int iLine, int* piCount,
               std::string* pErr) {
    // The result says only whether this is a COUNT line. A bad number still returns true and shows
    // in *pErr, so callers empty *pErr before the call and look at it afterwards.
    if (sWord != "COUNT") return false;
    if (!QsParseInt(sRest, INT32_MIN, INT32_MAX, piCount)) *pErr = QsWhere(sName, iLine, "COUNT needs a number");
    return true;
}

}  // namespace

// Lines: OPCODE NAME [PARAM ...]; "-" stands for an empty name.
bool QsParseCommandNames(const std::string& sText, const std::string& sName, QSCMDNAMES* pNames, std::string* pErr) {
    *pNames = QSCMDNAMES();
    std::vector<QSLINE> aLines;
    if (!QsSplitLines(sText, sName, &aLines, pErr)) return false;
    // Grows together with aCmd and marks the opcodes that had a line. An empty name can't tell
    // this, since "-" leaves one just as a gap does.
    std::vector<bool> abSeen;
    for (const QSLINE& line : aLines) {
        std::vector<std::string> a = Words(line.sText);
        pErr->clear();
        if (a.size() == 2 && CountLine(a[0], a[1], sName, line.iLine, &pNames->iCount, pErr)) {
            if (!pErr->empty()) return false;
            continue;
        }
        int iOp;
        if (a.size() < 2 || !QsParseInt(a[0], 0, 255, &iOp)) {
            *pErr = QsWhere(sName, line.iLine, "a line is OPCODE NAME [PARAM ...] with an opcode 0 to 255");
            return false;
        }
        if (a.size() - 2 > 127) {
            *pErr = QsWhere(sName, line.iLine, "more than 127 parameter names");
            return false;
        }
        // The table is indexed by opcode and lines may come in any order. If the first line names
        // opcode 5, the table grows to six entries, and 0 to 4 stay unnamed until a line fills
        // them.
        if ((size_t)iOp >= pNames->aCmd.size()) {
            pNames->aCmd.resize((size_t)iOp + 1);
            abSeen.resize((size_t)iOp + 1);
        }
        if (abSeen[(size_t)iOp]) {
            *pErr = QsWhere(sName, line.iLine, "opcode " + a[0] + " is named twice");
            return false;
        }
        abSeen[(size_t)iOp] = true;
        QSCMDDEF& def = pNames->aCmd[(size_t)iOp];
        if (!NameToSjis(a[1], sName, line.iLine, &def.sName, pErr)) return false;
        for (size_t i = 2; i < a.size(); i++) {
            std::string s;
            if (!NameToSjis(a[i], sName, line.iLine, &s, pErr)) return false;
            def.asParam.push_back(s);
        }
    }
    // Names are compared in their stored Shift-JIS form. Empty ones are left out, because gaps and
    // "-" entries may occur many times.
    for (size_t i = 0; i < pNames->aCmd.size(); i++) {
        const std::string& s = pNames->aCmd[i].sName;
        for (size_t j = 0; j < i && !s.empty(); j++) {
            if (pNames->aCmd[j].sName == s) {
                *pErr = sName + ": opcodes " + std::to_string(j) + " and " + std::to_string(i) + " have the same name";
                return false;
            }
        }
    }
    return true;
}

// Writes the count, then for each opcode from 0 up a head of CMDDEF_HEAD_SIZE bytes and one name
// field per parameter. Gaps get a head too, since a record carries no opcode and its position
// stands for it. The copies into fixed fields rely on the limits checked in QsParseCommandNames.
void QsBuildCommandNameFile(const QSCMDNAMES& names, std::vector<uint8_t>* pOut) {
    pOut->clear();
    QsPut32(pOut, (uint32_t)(names.iCount >= 0 ? names.iCount : (int)names.aCmd.size()));
    for (const QSCMDDEF& def : names.aCmd) {
        char sz[CMDDEF_NAME_SIZE] = {};
        memcpy(sz, def.sName.data(), def.sName.size());
        PutBytes(pOut, sz, sizeof sz);
        pOut->push_back((uint8_t)def.asParam.size());
        pOut->insert(pOut->end(), CMDDEF_HEAD_SIZE - CMDDEF_NAME_SIZE - 1, 0);
        for (const std::string& s : def.asParam) {
            char szParam[CMDDEF_NAME_SIZE] = {};
            memcpy(szParam, s.data(), s.size());
            PutBytes(pOut, szParam, sizeof szParam);
        }
    }
}

// Lines: KIND @NUMBER[(SIZE, ...)] [= VALUE], KIND being INT, FLOAT, INT64
// or K<n>; also COUNT n and BYTES hh ...
bool QsBuildDeclFile(const std::string& sText, const std::string& sName, std::vector<uint8_t>* pOut,
                     std::string* pErr) {
    std::vector<QSLINE> aLines;
    if (!QsSplitLines(sText, sName, &aLines, pErr)) return false;
    // Records are gathered apart because the count in front of them is known only after the last
    // line. Until then *pOut is untouched, so a failed call leaves it as it was.
    std::vector<uint8_t> abRecords;
    int iCount = -1;
    int iRecords = 0;
    for (const QSLINE& line : aLines) {
        std::string sWord, sRest;
        QsFirstWord(line.sText, &sWord, &sRest);
        auto fail = [&](const std::string& s) {
            *pErr = QsWhere(sName, line.iLine, s);
            return false;
        };
        pErr->clear();
        if (CountLine(sWord, sRest, sName, line.iLine, &iCount, pErr)) {
            if (!pErr->empty()) return false;
            continue;
        }
        // The bytes join the records as they stand and don't raise iRecords. If they hold a
        // declaration, a COUNT line has to include it.
        if (sWord == "BYTES") {
            std::vector<uint8_t> ab;
            if (!QsParseHexBytes(sRest, &ab)) return fail("BYTES takes hexadecimal byte pairs");
            abRecords.insert(abRecords.end(), ab.begin(), ab.end());
            continue;
        }
        int iKind;
        // K0, K1 and K2 give the same kinds as INT, FLOAT and INT64, and so take a value like
        // them.
        if (sWord == "INT")
            iKind = 0;
        else if (sWord == "FLOAT")
            iKind = 1;
        else if (sWord == "INT64")
            iKind = 2;
        else if (sWord.size() < 2 || sWord[0] != 'K' || !QsParseInt(sWord.substr(1), 0, 255, &iKind))
            return fail("a declaration starts with INT, FLOAT, INT64 or K<n>");

        std::string sTarget = sRest, sValue;
        size_t iEq = sRest.find('=');
        bool bValue = iEq != std::string::npos;
        if (bValue) {
            sTarget = QsTrim(sRest.substr(0, iEq));
            sValue = QsTrim(sRest.substr(iEq + 1));
        }
        if (sTarget.empty() || sTarget[0] != '@') return fail("the target is @NUMBER or @NUMBER(sizes)");
        // In "@10(2, 3)" the parenthesis is at index 3, so the number is the two characters from
        // index 1, and the sizes are the text between the parentheses.
        size_t iParen = sTarget.find('(');
        int iVar;
        if (!QsParseInt(QsTrim(sTarget.substr(1, iParen == std::string::npos ? std::string::npos : iParen - 1)),
                        INT32_MIN, INT32_MAX, &iVar))
            return fail("bad variable number in " + sTarget);
        std::vector<int> aiSize;
        if (iParen != std::string::npos) {
            // A target ending in ')' has at least one character after the '(', so the length
            // computed below can't wrap.
            if (sTarget.back() != ')') return fail("the sizes end with ')'");
            for (const std::string& s : QsSplitTop(sTarget.substr(iParen + 1, sTarget.size() - iParen - 2), ',')) {
                int v;
                if (!QsParseInt(s, INT32_MIN, INT32_MAX, &v)) return fail("bad size " + s);
                aiSize.push_back(v);
            }
            if (aiSize.size() > 127) return fail("more than 127 sizes");
        }
        // A record is the number (4 bytes), kind and size count (1 byte each), 4 bytes per size,
        // then the value. "INT @10(2, 3) = -1" takes 4 + 1 + 1 + 8 + 4 = 18 bytes.
        QsPut32(&abRecords, (uint32_t)iVar);
        abRecords.push_back((uint8_t)iKind);
        abRecords.push_back((uint8_t)aiSize.size());
        for (int v : aiSize) QsPut32(&abRecords, (uint32_t)v);
        // Such a record ends after its sizes, since a value's width is fixed only for kinds 0 to
        // 2.
        if (iKind > 2) {
            if (bValue) return fail("a kind outside 0 to 2 has no initial value");
        } else if (iKind == 1) {
            double d = 0;
            if (bValue) {
                char* pEnd = nullptr;
                d = strtod(sValue.c_str(), &pEnd);
                // strtod stops at the first character it can't use, so it must have reached the
                // end of the text. The empty value of "FLOAT @1 =" would pass that test without a
                // digit and is caught apart.
                if (sValue.empty() || *pEnd != 0) return fail("bad floating value " + sValue);
            }
            PutBytes(&abRecords, &d, sizeof d);
        } else {
            int64_t v = 0;
            if (bValue && !QsParseInt64(sValue, &v)) return fail("bad integer value " + sValue);
            if (iKind == 0) {
                // Signed and unsigned spellings are both accepted: -1 and 4294967295 store the
                // same 32 bits.
                if (v < INT32_MIN || v > (int64_t)UINT32_MAX) return fail("value outside 32 bits: " + sValue);
                QsPut32(&abRecords, (uint32_t)v);
            } else {
                PutBytes(&abRecords, &v, sizeof v);
            }
        }
        iRecords++;
    }
    pOut->clear();
    // Without a COUNT line, or with a negative one, the number of declarations read is written.
    QsPut32(pOut, (uint32_t)(iCount >= 0 ? iCount : iRecords));
    pOut->insert(pOut->end(), abRecords.begin(), abRecords.end());
    return true;
}

// The result is the memory image of SCRIPTTABLE, so the order and width of that struct's fields
// are the file format.
std::vector<uint8_t> QsBuildScriptTable(int iCount, int iStart, int iVersion) {
    SCRIPTTABLE t;
    t.iScriptCount = iCount;
    t.iStartScript = iStart;
    t.iUnused = 0;
    t.iVersion = iVersion;
    const uint8_t* p = (const uint8_t*)&t;
    return std::vector<uint8_t>(p, p + sizeof t);
}

bool QsBuildEngineConfig(const QSCONFIGSRC& src, std::vector<uint8_t>* pOut, std::string* pErr) {
    ENGINECONFIG cfg;
    // The whole struct goes into the file, so bytes that no field sets, such as the end of the
    // title, must be zero rather than leftovers from the stack.
    memset(&cfg, 0, sizeof(cfg));
    cfg.iDirectX = src.iDirectX;
    cfg.iWidth = src.iWidth;
    cfg.iHeight = src.iHeight;
    cfg.iScreenMode = src.iScreenMode;
    std::string sTitle;
    if (!QsToSjis(src.sTitle, &sTitle, pErr)) return false;
    // A title that fills szTitle exactly is refused too, which leaves room for a closing zero.
    if (sTitle.size() >= sizeof(cfg.szTitle)) {
        *pErr = "the title is too long";
        return false;
    }
    memcpy(cfg.szTitle, sTitle.data(), sTitle.size());
    const uint8_t* p = (const uint8_t*)&cfg;
    pOut->assign(p, p + sizeof(cfg));
    return true;
}
