// Process services: single-instance lock, program path, directories.
#pragma once
#include "platform/plat_types.h"

// Takes the named single-instance lock.
// Returns 1 when taken, 0 when another running copy holds it, and -1 when no
// lock could be made at all (the game then runs anyway).
int PlatLockSingleInstance(const char* szName);
// Releases the lock taken above; safe to call when nothing is held.
void PlatUnlockSingleInstance();

// Full path of the program file in the host's own form ("/.../bin/qorim").
// Returns false when it cannot be determined or does not fit.
bool PlatGetProgramPath(char* szOut, size_t cbOut);

// Creates one directory given in the host's own form. True when it exists
// afterwards (an existing directory counts as success).
bool PlatMakeDirectory(const char* szNativePath);
