// Writers of the settings file, the read flags and the global save.
#pragma once

// The read-flag file the way out writes, beside the program's folder.
#define READFLAG_PATH "\\..\\save\\ml.dat"

// The global save file beside the program's folder, and its layout: which
// script variable's 32-bit elements fill how many bytes, in file order. The
// start-up step reads it back by the same table.
#define GLOBALSAVE_PATH "\\..\\save\\save000.dat"
// Its name in messages.
#define GLOBALSAVE_NAME "save\\save000.dat"
#define GLOBALSAVE_SIZE 4384
#define GLOBALSAVE_FIELDS 5
struct GLOBALFIELD {
    int iVar;
    int cbSize;
};
extern const GLOBALFIELD aGlobalSaveFields[GLOBALSAVE_FIELDS];

// Writes all three; 0 on success.
int SvWriteGlobal();
