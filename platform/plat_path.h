// Game file names and host paths.
#pragma once
#include <cstddef>

// Looks up a game file name (Shift-JIS, '\' between components) inside the
// game folder (the current directory): '\' stands for '/', each component is
// matched without regard to the case of ASCII letters, and the name is
// converted to the host's UTF-8. An absolute name, a drive prefix or a ".."
// component is never found. Returns true with the host path of an existing
// regular file.
bool PlatFindGameFile(const char* szGameName, char* szOut, size_t cbOut);

// Converts a path the engine built itself ('\' separators, Shift-JIS) into
// the host's form ('/' separators, UTF-8). Double-byte characters whose
// second byte is 0x5C are left whole. Returns false when it does not fit.
bool PlatNativePath(const char* szPath, char* szOut, size_t cbOut);
