// Text conversion at the platform edge.
#pragma once
#include <string>

// Shift-JIS (code page 932) to UTF-8. Bytes that do not convert become '?'.
std::string PlatSjisToUtf8(const char* szSjis);
// UTF-8 to Shift-JIS (code page 932); used by the tools. Returns false when a
// character has no Shift-JIS form.
bool PlatUtf8ToSjis(const char* szUtf8, std::string* pOut);
