// The script variable store and the declaration file.
#include "script/var_store.h"

#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "pack/pack.h"
#include "script/script_file.h"

// Holds script variables as three separate heap blocks per number, one for each kind, beside
// tables of the current kind, the dimension sizes and the real element counts. VarInitAll has to
// run first, because a scalar record in the declaration file writes into the block already there.
// VarLoadHeader then reads that file and passes it to VarLoadDecls, which applies the records in
// order; array records get a new block through VarReplaceBlock. The element accessors check
// against the counts, so a block pointer and its count must change together.
uint8_t acVarType[VAR_COUNT];
int8_t acVarDim[VAR_COUNT];
int32_t aiVarDimSize[VAR_COUNT][VAR_MAX_DIMS];
int32_t* apVarInt32[VAR_COUNT];
double* apVarFloat[VAR_COUNT];
int64_t* apVarInt64[VAR_COUNT];
int32_t aiVarInt32Count[VAR_COUNT];
int32_t aiVarFloatCount[VAR_COUNT];
int32_t aiVarInt64Count[VAR_COUNT];

#define MSG_DECL_READ "[読込エラー]\n\nqsh.dat ファイルが読み込めませんでした。"

// Element counts of 1000..1050 as the engine's screens, saves and commands
// use them.
static const int16_t asEngineVarSize[VAR_ENGINE_LAST - VAR_ENGINE_FIRST + 1] = {
    128, 256, 32, 16, 1024, 1,  1,    1, 1,  16,  // 1000..1009
    24,  6,   1,  1,  1,    1,  1024, 1, 16, 16,  // 1010..1019
    16,  1,   16, 16, 16,   16, 16,   1, 1,  1,   // 1020..1029
    1,   1,   1,  1,  1,    1,  1,    1, 1,  1,   // 1030..1039
    1,   1,   1,  1,  1,    1,  1,    1, 1,  1,   // 1040..1049
    1,                                            // 1050
};

static bool ValidNum(int iNum) { return iNum >= 0 && iNum < VAR_COUNT; }

// Number 1004 reads entry 4 of the table and gives 1024; a number outside the engine's range gives
// 1.
int VarMinInt32Count(int iNum) {
    if (iNum >= VAR_ENGINE_FIRST && iNum <= VAR_ENGINE_LAST) return asEngineVarSize[iNum - VAR_ENGINE_FIRST];
    return 1;
}

// The count is 0 while a number has no block, so the bound check also covers a null base pointer.
// The 64-bit index is compared before use, so an oversized one fails instead of wrapping. The
// pointer is good only until the block is replaced or freed.
int32_t* VarInt32At(int iNum, int64_t iElem) {
    if (!ValidNum(iNum) || iElem < 0 || iElem >= aiVarInt32Count[iNum]) return nullptr;
    return apVarInt32[iNum] + iElem;
}

double* VarFloatAt(int iNum, int64_t iElem) {
    if (!ValidNum(iNum) || iElem < 0 || iElem >= aiVarFloatCount[iNum]) return nullptr;
    return apVarFloat[iNum] + iElem;
}

int64_t* VarInt64At(int iNum, int64_t iElem) {
    if (!ValidNum(iNum) || iElem < 0 || iElem >= aiVarInt64Count[iNum]) return nullptr;
    return apVarInt64[iNum] + iElem;
}

int32_t* VarInt32Cell(int iNum) { return VarInt32At(iNum, 0); }

// The store keeps ownership of the block: a later VarReplaceBlock or VarFreeAll frees it under the
// caller.
int32_t* VarInt32Block(int iNum, int32_t* piCount) {
    if (!ValidNum(iNum) || !apVarInt32[iNum]) {
        *piCount = 0;
        return nullptr;
    }
    *piCount = aiVarInt32Count[iNum];
    return apVarInt32[iNum];
}

int64_t VarElementCount(const int32_t* aiSize, int iDims) {
    int64_t n = 1;
    for (int i = 0; i < iDims; i++) {
        if (aiSize[i] < 1) return -1;
        n *= aiSize[i];
        // Testing after each factor keeps n at 1,048,576 or less before the next multiplication by
        // a 32-bit size, so the 64-bit product cannot overflow. Sizes 3 and 4 give 12, and no
        // dimensions give 1.
        if (n > VAR_MAX_ELEMENTS) return -1;
    }
    return n;
}

// Kind, dimension count and sizes are not touched here; the caller sets them once this has
// succeeded.
bool VarReplaceBlock(int iNum, int cKind, int64_t n) {
    if (!ValidNum(iNum) || n < 1 || n > VAR_MAX_ELEMENTS) return false;
    // Blocks start zero-filled whatever their kind: a never-written element
    // reads 0.
    switch (cKind) {
    case VAR_INT32: {
        // Declaring 1004 with 10 elements still allocates 1024, since engine code indexes that
        // block without regard to the script's sizes.
        if (n < VarMinInt32Count(iNum)) n = VarMinInt32Count(iNum);
        int32_t* p = (int32_t*)calloc((size_t)n, sizeof(int32_t));
        if (!p) return false;
        // The old block goes only after the new one exists, which is what lets a failed allocation
        // leave the variable intact.
        free(apVarInt32[iNum]);
        apVarInt32[iNum] = p;
        aiVarInt32Count[iNum] = (int32_t)n;
        return true;
    }
    case VAR_FLOAT: {
        double* p = (double*)calloc((size_t)n, sizeof(double));
        if (!p) return false;
        free(apVarFloat[iNum]);
        apVarFloat[iNum] = p;
        aiVarFloatCount[iNum] = (int32_t)n;
        return true;
    }
    case VAR_INT64: {
        int64_t* p = (int64_t*)calloc((size_t)n, sizeof(int64_t));
        if (!p) return false;
        free(apVarInt64[iNum]);
        apVarInt64[iNum] = p;
        aiVarInt64Count[iNum] = (int32_t)n;
        return true;
    }
    default:
        return false;
    }
}

void VarFreeAll() {
    for (int i = 0; i < VAR_COUNT; i++) {
        free(apVarInt32[i]);
        free(apVarFloat[i]);
        free(apVarInt64[i]);
        apVarInt32[i] = nullptr;
        apVarFloat[i] = nullptr;
        apVarInt64[i] = nullptr;
        // With the counts at 0 the accessors return null until blocks are allocated again.
        aiVarInt32Count[i] = aiVarFloatCount[i] = aiVarInt64Count[i] = 0;
    }
}

void VarInitAll() {
    // On the first call the tables are still zero, and freeing null pointers does nothing; later
    // calls release the earlier blocks.
    VarFreeAll();
    memset(acVarType, 0, sizeof(acVarType));
    memset(acVarDim, 0, sizeof(acVarDim));
    memset(aiVarDimSize, 0, sizeof(aiVarDimSize));
    for (int i = 0; i < VAR_COUNT; i++) {
        // Small fixed allocations made once at start; a failure here is not
        // recoverable and leaves the number without cells (reads give 0).
        VarReplaceBlock(i, VAR_INT32, 1);
        VarReplaceBlock(i, VAR_FLOAT, 1);
        VarReplaceBlock(i, VAR_INT64, 1);
    }
}

// Little-endian fields of the declaration file.
static int32_t GetI32(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift, so a high top byte does not shift into
    // the sign of an int. Bytes 10 27 00 00 (hex) give 10000.
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

static int64_t GetI64(const uint8_t* p) {
    // The low half passes through uint32_t to stop sign extension; a low half of FFFFFFFF would
    // otherwise fill the high half with ones.
    return (int64_t)((uint64_t)(uint32_t)GetI32(p) | (uint64_t)(uint32_t)GetI32(p + 4) << 32);
}

static double GetF64(const uint8_t* p) {
    int64_t ll = GetI64(p);
    double d;
    memcpy(&d, &ll, sizeof(d));
    return d;
}

static int DeclFileError() {
    SysFail(MSG_DECL_READ);
    return 1;
}

// Applies one record at pData[*pPos]; false when it does not fit the file or
// lies outside the store's limits (the record then changes nothing).
static bool ApplyDecl(const uint8_t* pData, size_t cbData, size_t* pPos) {
    // Works on a copy of the position, so the caller's moves on only when the whole record has
    // been applied.
    size_t pos = *pPos;
    // pos never passes cbData, so this unsigned subtraction cannot wrap; the same holds for the
    // two checks below. A 32-bit record with two dimensions takes 6 + 8 + 4 = 18 bytes.
    if (cbData - pos < 6) return false;
    int32_t iVar = GetI32(pData + pos);
    uint8_t cType = pData[pos + 4];
    int iDim = (int8_t)pData[pos + 5];
    pos += 6;
    // A kind outside the three would have no block to hold a value.
    if (iVar < 0 || iVar >= VAR_COUNT || cType > VAR_INT64 || iDim > VAR_MAX_DIMS) return false;
    // A negative dimension count is read as a scalar, with no size fields following.
    if (iDim < 0) iDim = 0;
    int32_t aiSize[VAR_MAX_DIMS];
    if (cbData - pos < (size_t)iDim * 4) return false;
    for (int i = 0; i < iDim; i++) aiSize[i] = GetI32(pData + pos + 4 * (size_t)i);
    pos += (size_t)iDim * 4;
    size_t cbValue = cType == VAR_INT32 ? 4 : 8;
    // The value must be known to fit before the block is replaced, or a truncated record would
    // already have wiped the variable.
    if (cbData - pos < cbValue) return false;
    const uint8_t* pValue = pData + pos;
    pos += cbValue;

    int64_t n = 1;
    if (iDim >= 1) {
        n = VarElementCount(aiSize, iDim);
        if (n < 0 || !VarReplaceBlock(iVar, cType, n)) return false;
        memcpy(aiVarDimSize[iVar], aiSize, (size_t)iDim * sizeof(int32_t));
    }
    acVarType[iVar] = cType;
    acVarDim[iVar] = (int8_t)iDim;
    // A scalar keeps its dimension sizes and its current block (element 0).
    switch (cType) {
    case VAR_INT32: {
        int32_t v = GetI32(pValue);
        // Only the n declared elements get the value; the extra ones of an enlarged engine block
        // stay 0. The second bound matters for a scalar whose block could not be allocated.
        for (int64_t i = 0; i < n && i < aiVarInt32Count[iVar]; i++) apVarInt32[iVar][i] = v;
        break;
    }
    case VAR_FLOAT: {
        double v = GetF64(pValue);  // kept as stored, not rounded
        for (int64_t i = 0; i < n && i < aiVarFloatCount[iVar]; i++) apVarFloat[iVar][i] = v;
        break;
    }
    default: {
        int64_t v = GetI64(pValue);
        for (int64_t i = 0; i < n && i < aiVarInt64Count[iVar]; i++) apVarInt64[iVar][i] = v;
        break;
    }
    }
    *pPos = pos;
    return true;
}

// Records applied before a bad one stay in force. A repeated number is simply applied again, and
// bytes after the last record are ignored.
int VarLoadDecls(const uint8_t* pData, size_t cbData) {
    if (!pData || cbData < 4) return DeclFileError();
    int32_t iDeclCount = GetI32(pData);
    if (iDeclCount < 0) return DeclFileError();
    size_t pos = 4;
    for (int32_t i = 0; i < iDeclCount; i++) {
        if (!ApplyDecl(pData, cbData, &pos)) return DeclFileError();
    }
    return 0;
}

int VarLoadHeader() {
    if (PackReadFile(VARDECL_FILE, PACK_QSBIN, 0, 0, nullptr, 0, 1) != 0) {
        SysFail(MSG_DECL_READ);
        return 1;
    }
    uint8_t* pData = pPackData;
    int cbData = dwPackDataSize;
    // Takes the buffer over from the global, so this function alone frees it once the records are
    // copied into the store.
    pPackData = nullptr;
    int iResult = VarLoadDecls(pData, cbData > 0 ? (size_t)cbData : 0);
    free(pData);
    return iResult;
}
