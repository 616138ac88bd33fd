// Fuzzes the pack reader with the input as "pac\qsbin.qpf", then as the
// update pack, in a game folder of its own; then with loose files beside
// the update pack, which win over it: the input itself under a record's
// name (exact case, and in other cases of its letters), and a folder where
// a file is asked for.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/sys.h"
#include "fuzz/fuzz_env.h"
#include "pack/pack.h"
#include "pack/pack_dir.h"
#include "pack/pack_format.h"
#include "platform/headless/headless.h"

// Room for a few hundred directory records.
#define PACK_MAX_LEN "-max_len=131072"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzSetUp(pArgc, pArgv, "pack", {PACK_MAX_LEN});
    if (mkdir("pac", 0700) != 0 || mkdir("qsbin", 0700) != 0) abort();
    return 0;
}

// The name of record i of the input, when the input holds it.
static void RecordName(const uint8_t* pData, size_t cb, int64_t i, char* szOut) {
    szOut[0] = 0;
    size_t iPos = PACK_HEADER_SIZE + (size_t)i * PACK_ENTRY_SIZE;
    if (i < 0 || iPos + PACK_NAME_SIZE > cb) return;
    memcpy(szOut, pData + iPos, PACK_NAME_SIZE - 1);
    szOut[PACK_NAME_SIZE - 1] = 0;
}

// Every read shape the game uses: whole into a new buffer, whole and in
// pieces into small buffers of the caller's, both report settings.
static void ReadAllWays(const char* szName, const char* szPack) {
    struct {
        int iOffset, iSize, cbBuffer;
        bool bOwnBuffer;
    } const aReads[] = {
        {0, 0, 0, true},  {5, 0, 0, true},    {0, 0, 16, false},
        {0, 4, 4, false}, {4, 12, 16, false}, {1 << 20, 8, 8, false},
    };
    for (int bReport = 0; bReport <= 1; bReport++) {
        for (const auto& r : aReads) {
            HlReset();
            bQuitRequest = 0;
            uint8_t abBuf[16];
            void* pBuffer = r.bOwnBuffer ? nullptr : abBuf;
            int iResult = PackReadFile(szName, szPack, r.iOffset, r.iSize, pBuffer, r.cbBuffer, bReport);
            if (iResult == 0 && !pBuffer) free(pPackData);
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    // The first and the last record's names, so that mutations of their
    // fields are reached.
    int32_t iCount = 0;
    if (cb >= PACK_HEADER_SIZE) memcpy(&iCount, pData + 8, 4);
    char szFirst[PACK_NAME_SIZE], szLast[PACK_NAME_SIZE];
    RecordName(pData, cb, 0, szFirst);
    RecordName(pData, cb, (int64_t)iCount - 1, szLast);
    const char* const aszNames[] = {szFirst, szLast, "qsbin\\plain.dat", "qsbin\\zlib.dat"};

    // A file rewritten within the clock's tick can keep its stamp: each
    // input's directory is read afresh.
    PackForgetDirectories();
    remove("pac/update1.qpf");
    FuzzWriteFile("pac/qsbin.qpf", pData, cb);
    for (const char* szName : aszNames) ReadAllWays(szName, PACK_QSBIN);

    if (rename("pac/qsbin.qpf", "pac/update1.qpf") != 0) abort();
    ReadAllWays(szFirst, PACK_QSBIN);
    ReadAllWays(szLast, PACK_QSBIN);
    ReadAllWays("qsbin\\zlib.dat", PACK_QSBIN);

    // Loose files: fixed host names, so that no record's name can reach
    // outside the game folder.
    FuzzWriteFile("qsbin/plain.dat", pData, cb);
    FuzzWriteFile("qsbin/ZLIB.dat", pData, cb / 2);
    if (mkdir("qsbin/dir.dat", 0700) != 0) abort();
    const char* const aszLoose[] = {"qsbin\\plain.dat", "QSBIN\\Plain.DAT",    "qsbin\\zlib.dat",
                                    "qsbin\\dir.dat",   "qsbin\\plain.dat\\x", "qsbin\\"};
    for (const char* szName : aszLoose) ReadAllWays(szName, PACK_QSBIN);
    remove("qsbin/plain.dat");
    remove("qsbin/ZLIB.dat");
    rmdir("qsbin/dir.dat");
    return 0;
}
