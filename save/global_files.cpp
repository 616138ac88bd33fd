// Writers of the global files. They arrive with the script engine, which
// owns what they write.
#include "save/global_files.h"

int SvWriteGlobal() { return 0; }
