/*
 * Cuts source text into pieces and converts them to values or bytes. QsSplitLines turns a whole
 * text into trimmed, numbered lines without comments; QsFirstWord and QsSplitTop divide such a
 * line further, and the parsing functions judge a single piece. Nothing is shared between calls.
 * Only QsSplitLines and QsToSjis write an error text; the other checks return a bare false, and
 * QsWhere puts a name and line in front of a reason.
 */
#include "tools/qsasm/qsasm_lex.h"

#include <cerrno>
#include <cstdlib>

#include "platform/plat_text.h"

std::string QsTrim(const std::string& s) {
    // '\r' counts as blank, so lines ending in CR LF come out the same as those ending in LF.
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string QsWhere(const std::string& sName, int iLine, const std::string& sReason) {
    return sName + ":" + std::to_string(iLine) + ": " + sReason;
}

bool QsSplitLines(const std::string& sText, const std::string& sName, std::vector<QSLINE>* pLines, std::string* pErr) {
    pLines->clear();
    size_t i = 0;
    int iLine = 0;
    // Blank and comment-only lines are dropped but still counted, so the stored numbers match the
    // source. The <= lets the piece after the last newline through, even an empty one.
    while (i <= sText.size()) {
        size_t e = sText.find('\n', i);
        if (e == std::string::npos) e = sText.size();
        std::string s = sText.substr(i, e - i);
        iLine++;
        // The comment starts at the first ';' outside quotes.
        bool bQuote = false;
        size_t iCut = s.size();
        for (size_t k = 0; k < s.size(); k++) {
            if (s[k] == '"')
                bQuote = !bQuote;  // "" toggles twice: stays inside
            else if (s[k] == ';' && !bQuote) {
                iCut = k;
                break;
            }
        }
        // The scan breaks off only outside quotes, so a set flag means the line ended inside one.
        // Quoted texts therefore cannot span lines.
        if (bQuote) {
            *pErr = QsWhere(sName, iLine, "a quoted text is not closed");
            return false;
        }
        std::string t = QsTrim(s.substr(0, iCut));
        if (!t.empty()) pLines->push_back({iLine, t});
        i = e + 1;
    }
    return true;
}

// Splits at separators outside quotes and brackets: a, f(b, c), "x,y" gives three pieces at
// commas. An empty string gives one empty piece. Quotes must be balanced, as QsSplitLines ensures,
// or the last piece is not added.
std::vector<std::string> QsSplitTop(const std::string& s, char cSep) {
    std::vector<std::string> a;
    int iDepth = 0;
    bool bQuote = false;
    size_t iStart = 0;
    for (size_t k = 0; k <= s.size(); k++) {
        // One step past the end acts as a final separator, which closes the last piece even if a
        // bracket is still open.
        char c = k < s.size() ? s[k] : cSep;
        if (k < s.size() && c == '"') bQuote = !bQuote;
        if (bQuote) continue;
        if (c == '(' || c == '[')
            iDepth++;
        else if ((c == ')' || c == ']') && iDepth > 0)
            iDepth--;
        else if ((c == cSep && iDepth == 0) || k == s.size()) {
            a.push_back(QsTrim(s.substr(iStart, k - iStart)));
            iStart = k + 1;
        }
    }
    return a;
}

// Expects a trimmed string, since a leading blank would give an empty word. pWord must not point
// at s, which is read again after the word is stored.
void QsFirstWord(const std::string& s, std::string* pWord, std::string* pRest) {
    size_t e = s.find_first_of(" \t");
    if (e == std::string::npos) {
        *pWord = s;
        pRest->clear();
        return;
    }
    *pWord = s.substr(0, e);
    *pRest = QsTrim(s.substr(e));
}

bool QsUnquote(const std::string& s, std::string* pOut) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    pOut->clear();
    for (size_t k = 1; k + 1 < s.size(); k++) {
        if (s[k] == '"') {
            // A doubled quote stands for one: "a""b" gives a"b. The bound keeps the closing quote
            // from serving as the second half of a pair, so "a"" is refused.
            if (k + 2 < s.size() && s[k + 1] == '"') {
                pOut->push_back('"');
                k++;
                continue;
            }
            return false;  // a quote ends the text before its end
        }
        pOut->push_back(s[k]);
    }
    return true;
}

bool QsParseInt64(const std::string& s, int64_t* pValue) {
    if (s.empty()) return false;
    size_t k = 0;
    bool bNeg = false;
    if (s[0] == '-') {
        bNeg = true;
        k = 1;
    }
    int iBase = 10;
    // Needs at least one digit after the prefix; a bare 0x stays decimal and fails at the x. The
    // sign comes before the prefix, so -0x10 is -16.
    if (s.size() > k + 2 && s[k] == '0' && (s[k + 1] == 'x' || s[k + 1] == 'X')) {
        iBase = 16;
        k += 2;
    }
    if (k >= s.size()) return false;
    uint64_t v = 0;
    for (; k < s.size(); k++) {
        char c = s[k];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (iBase == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (iBase == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // Tests before multiplying, because unsigned arithmetic would wrap silently: v * base + d
        // fits in 64 bits exactly when v is not above this quotient.
        if (v > (UINT64_MAX - (uint64_t)d) / (uint64_t)iBase) return false;
        v = v * (uint64_t)iBase + (uint64_t)d;
    }
    // Values up to 2^64-1 are taken as their bit pattern.
    if (bNeg) {
        // The magnitude may reach 2^63, one more than INT64_MAX, so that the lowest int64_t can be
        // written. Negating in unsigned arithmetic avoids signed overflow.
        if (v > (uint64_t)INT64_MAX + 1) return false;
        v = 0 - v;
    }
    *pValue = (int64_t)v;
    return true;
}

// Takes signed and unsigned spellings of a 32-bit word: -1 and 0xFFFFFFFF give the same value.
bool QsParseWord(const std::string& s, uint32_t* pValue) {
    int64_t v;
    if (!QsParseInt64(s, &v) || v < INT32_MIN || v > (int64_t)UINT32_MAX) return false;
    *pValue = (uint32_t)v;
    return true;
}

bool QsParseInt(const std::string& s, int iMin, int iMax, int* pValue) {
    int64_t v;
    if (!QsParseInt64(s, &v) || v < iMin || v > iMax) return false;
    *pValue = (int)v;
    return true;
}

// Explicit ASCII ranges keep the result independent of the locale and refuse UTF-8 bytes above
// 127. A digit may not come first, so a1 passes and 1a does not.
bool QsIsIdent(const std::string& s) {
    if (s.empty()) return false;
    for (size_t k = 0; k < s.size(); k++) {
        char c = s[k];
        bool bAlpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool bDigit = c >= '0' && c <= '9';
        if (!(bAlpha || (k > 0 && bDigit))) return false;
    }
    return true;
}

bool QsToSjis(const std::string& sUtf8, std::string* pOut, std::string* pErr) {
    // The conversion takes a C string, which would end at the first NUL and drop the rest of the
    // text.
    if (sUtf8.find('\0') != std::string::npos) {
        *pErr = "a text holds a NUL character";
        return false;
    }
    if (!PlatUtf8ToSjis(sUtf8.c_str(), pOut)) {
        *pErr = "a character of \"" + sUtf8 + "\" has no Shift-JIS form";
        return false;
    }
    return true;
}

// F is short for K1; the K form takes a number from 0 to 255.
bool QsParseKindSuffix(const std::string& sSuffix, int* pKind) {
    if (sSuffix == "F") {
        *pKind = 1;
        return true;
    }
    if (sSuffix.size() >= 2 && sSuffix[0] == 'K') return QsParseInt(sSuffix.substr(1), 0, 255, pKind);
    return false;
}

bool QsParseHexBytes(const std::string& s, std::vector<uint8_t>* pOut) {
    pOut->clear();
    size_t k = 0;
    while (true) {
        while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) k++;
        if (k >= s.size()) break;
        size_t e = s.find_first_of(" \t", k);
        if (e == std::string::npos) e = s.size();
        std::string t = s.substr(k, e - k);
        if (t.size() != 2) return false;
        char* pEnd = nullptr;
        long v = strtol(t.c_str(), &pEnd, 16);
        // The end test refuses tokens such as 0x or 1g, where strtol stops early; the sign test
        // refuses -1, which strtol would accept. So 0A ff gives the bytes 10 and 255.
        if (*pEnd != 0 || t[0] == '-' || t[0] == '+') return false;
        pOut->push_back((uint8_t)v);
        k = e;
    }
    return !pOut->empty();
}

// Appends the lowest byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
void QsPut32(std::vector<uint8_t>* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p->push_back((uint8_t)(v >> (8 * i)));
}
