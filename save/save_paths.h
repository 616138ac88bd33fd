// The program's folder and the save folder beside it.
#pragma once
#include <cstddef>

// Room for a host path built by the engine.
#define SV_PATH_MAX 4096

// The program's folder in the engine's form: its drive and directory with
// every '/' turned into '\' and one trailing '\' removed. False when the
// program's path is unknown or does not fit.
bool SvGetProgramFolder(char* szOut, size_t cbOut);
// The program's folder followed by szTail (for example "\..\save"), in the
// host's own form. False when it does not fit.
bool SvProgramRelativePath(const char* szTail, char* szOut, size_t cbOut);
// Creates the save folder beside the program's folder; an existing folder or
// a failure is fine (the caller does not look).
void SvMakeSaveFolder();
