// The program's folder and the save folder beside it.
#pragma once
#include <cstddef>

// Room for a host path built by the engine.
#define SV_PATH_MAX 4096

// The program's folder in the host's own form: the program's path up to its
// last '/', which goes with the file name ("/game/bin/qorim" gives
// "/game/bin", "/qorim" gives ""). False when the program's path is unknown
// or does not fit.
bool SvGetProgramFolder(char* szOut, size_t cbOut);
// The program's folder followed by szTail in the engine's form (for example
// "\..\save"), the whole in the host's own form. False when it does not fit.
bool SvProgramRelativePath(const char* szTail, char* szOut, size_t cbOut);
// Creates the save folder beside the program's folder; an existing folder or
// a failure is fine (the caller does not look).
void SvMakeSaveFolder();
