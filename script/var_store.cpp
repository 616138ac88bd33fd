// The script variable store. Cells arrive with the variable store proper.
#include "script/var_store.h"

int32_t* VarInt32Cell(int) { return nullptr; }
void VarInitAll() {}
void VarFreeAll() {}
