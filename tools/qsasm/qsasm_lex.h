// Line-level helpers shared by the assembler's readers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One source line with its number (from 1).
struct QSLINE {
    int iLine;
    std::string sText;  // without the comment, trimmed
};

// Splits a text into lines, drops comments (';' outside "quotes") and
// blank lines. False when a quote is left open.
bool QsSplitLines(const std::string& sText, const std::string& sName, std::vector<QSLINE>* pLines, std::string* pErr);

std::string QsTrim(const std::string& s);
// "name:line: reason".
std::string QsWhere(const std::string& sName, int iLine, const std::string& sReason);

// Splits at the separator where it stands outside "quotes", (parentheses)
// and [brackets]; every piece is trimmed.
std::vector<std::string> QsSplitTop(const std::string& s, char cSep);
// The first word (up to a blank) and the trimmed rest.
void QsFirstWord(const std::string& s, std::string* pWord, std::string* pRest);

// A whole "quoted" text ("" stands for one quote). False when s is not
// exactly one quoted text.
bool QsUnquote(const std::string& s, std::string* pOut);

// Numbers: decimal, or hexadecimal after 0x, with an optional '-'.
bool QsParseInt64(const std::string& s, int64_t* pValue);
// Any value from -2^31 to 2^32-1, stored as its low 32 bits.
bool QsParseWord(const std::string& s, uint32_t* pValue);
bool QsParseInt(const std::string& s, int iMin, int iMax, int* pValue);

// [A-Za-z_][A-Za-z0-9_]*
bool QsIsIdent(const std::string& s);

// UTF-8 to Shift-JIS; false with a reason when a character has no form.
bool QsToSjis(const std::string& sUtf8, std::string* pOut, std::string* pErr);

// A kind suffix ".F" (1) or ".K<n>" (n); false when the suffix is neither.
bool QsParseKindSuffix(const std::string& sSuffix, int* pKind);
// "BYTES hh hh ...": hexadecimal bytes.
bool QsParseHexBytes(const std::string& s, std::vector<uint8_t>* pOut);

void QsPut32(std::vector<uint8_t>* p, uint32_t v);
