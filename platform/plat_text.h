// Text conversion at the platform edge.
#pragma once
#include <cstddef>
#include <string>

// A Shift-JIS lead byte: it and the byte after it form one character.
inline bool SjisIsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// In a Shift-JIS string, replaces each single-byte character cFrom by cTo;
// a double-byte character is never changed. The scan ends at the zero, also
// when it follows a lead byte.
void SjisReplaceChar(char* sz, char cFrom, char cTo);
// Cuts a Shift-JIS string to at most cchMax bytes, never inside a character:
// a lead byte that has no room for its second byte goes too.
void SjisCutToFit(char* sz, size_t cchMax);

// Shift-JIS (code page 932) to UTF-8. Bytes that do not convert become '?'.
std::string PlatSjisToUtf8(const char* szSjis);
// UTF-8 to Shift-JIS (code page 932); used by the tools. Returns false when a
// character has no Shift-JIS form.
bool PlatUtf8ToSjis(const char* szUtf8, std::string* pOut);
