// The script variable store.
#pragma once
#include <cstdint>

// Element 0 of a 32-bit integer variable, or null when it has no such cell.
int32_t* VarInt32Cell(int iNum);
void VarInitAll();
void VarFreeAll();
