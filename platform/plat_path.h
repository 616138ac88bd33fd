// Game file names and host paths.
#pragma once
#include <cstddef>

#include "platform/plat_file.h"

// Looks up a game file name (Shift-JIS, '\' between components) inside the
// game folder (the current directory): '\' stands for '/', each component is
// matched without regard to the case of ASCII letters, and the name is
// converted to the host's UTF-8. An absolute name, a drive prefix or a ".."
// component is never found. Returns true with the host path of an existing
// regular file. Answers are kept, and the look-up is made again once the file
// found is gone or a folder searched has changed.
bool PlatFindGameFile(const char* szGameName, char* szOut, size_t cbOut);
// The same, with the stamp of the file found, taken as it was confirmed.
bool PlatFindGameFileStamp(const char* szGameName, char* szOut, size_t cbOut, PLATFILESTAMP* pStamp);
// Looks up a game file as PlatFindGameFile does and opens it as
// PlatOpenReadFd does. Returns the descriptor with the file's stamp; -1 when
// there is no such file, -2 when it is there but cannot be opened.
int PlatOpenGameFile(const char* szGameName, PLATFILESTAMP* pStamp);

// Converts a path the engine built itself ('\' separators, Shift-JIS) into
// the host's form ('/' separators, UTF-8). Double-byte characters whose
// second byte is 0x5C are left whole. Returns false when it does not fit.
bool PlatNativePath(const char* szPath, char* szOut, size_t cbOut);
