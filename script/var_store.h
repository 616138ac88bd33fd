// The script variable store: 8,192 numbered variables as parallel tables.
// Every number always has a block of each kind; only the block of its
// current kind carries its value. Elements are stored row-major.
#pragma once
#include <cstddef>
#include <cstdint>

#define VAR_COUNT 8192
#define VAR_MAX_DIMS 9
// Kinds (acVarType).
#define VAR_INT32 0
#define VAR_FLOAT 1
#define VAR_INT64 2
// The largest block a declaration may ask for, in elements.
#define VAR_MAX_ELEMENTS (1 << 20)
// The engine's own numbers, whose 32-bit blocks the engine uses directly.
#define VAR_ENGINE_FIRST 1000
#define VAR_ENGINE_LAST 1050

extern uint8_t acVarType[VAR_COUNT];  // always 0..2
extern int8_t acVarDim[VAR_COUNT];    // 0: scalar
extern int32_t aiVarDimSize[VAR_COUNT][VAR_MAX_DIMS];
extern int32_t* apVarInt32[VAR_COUNT];
extern double* apVarFloat[VAR_COUNT];
extern int64_t* apVarInt64[VAR_COUNT];
// The element counts of the blocks actually allocated. Dimension sizes can
// be stale after a redeclaration of another kind, so every element access
// is bounded by these, never by the sizes alone.
extern int32_t aiVarInt32Count[VAR_COUNT];
extern int32_t aiVarFloatCount[VAR_COUNT];
extern int32_t aiVarInt64Count[VAR_COUNT];

// Element 0 of a 32-bit integer variable, or null when it has no such cell.
int32_t* VarInt32Cell(int iNum);
// The 32-bit integer block of a variable and its element count (0 and null
// when it has none). Used by the global files and the slot saves.
int32_t* VarInt32Block(int iNum, int32_t* piCount);
// One element of a block, or null when the number or the element is outside
// what is allocated.
int32_t* VarInt32At(int iNum, int64_t iElem);
double* VarFloatAt(int iNum, int64_t iElem);
int64_t* VarInt64At(int iNum, int64_t iElem);
// The least element count of a number's 32-bit block: the engine's own
// numbers 1000 to 1050 keep their listed sizes whatever is declared.
int VarMinInt32Count(int iNum);

// Gives every number one zero element of each kind (engine initialisation).
void VarInitAll();
void VarFreeAll();
// Replaces the block of one kind with a zero-filled one of n elements (the
// 32-bit block never below VarMinInt32Count). False, the old block kept,
// when n is outside 1..VAR_MAX_ELEMENTS or there is no memory.
bool VarReplaceBlock(int iNum, int cKind, int64_t n);
// The product of dimension sizes of a declaration, or -1 when a size is
// below 1 or the product passes VAR_MAX_ELEMENTS.
int64_t VarElementCount(const int32_t* aiSize, int iDims);

// Reads the declaration file "qsbin\qsh.dat" (start-up). 0 on success; 1
// when it cannot be read or is malformed (message shown, quit requested).
int VarLoadHeader();
// Applies a declaration file image; the same result and messages.
int VarLoadDecls(const uint8_t* pData, size_t cbData);
