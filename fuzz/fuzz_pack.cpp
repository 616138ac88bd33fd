// Fuzzes the pack reader with the input as "pac\qsbin.qpf", then as the
// update pack, in a game folder of its own.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/sys.h"
#include "pack/pack.h"
#include "pack/pack_format.h"
#include "platform/headless/headless.h"

static void EnterGameFolder() {
    static bool s_bDone = false;
    if (s_bDone) return;
    s_bDone = true;
    char szDir[] = "/tmp/qo_fuzz_pack_XXXXXX";
    if (!mkdtemp(szDir) || chdir(szDir) != 0 || mkdir("pac", 0700) != 0) abort();
}

static void WriteFile(const char* szPath, const uint8_t* pData, size_t cb) {
    FILE* fp = fopen(szPath, "wb");
    if (!fp) abort();
    if (cb && fwrite(pData, 1, cb, fp) != cb) abort();
    fclose(fp);
}

// Every read shape the game uses: whole into a new buffer, whole and in
// pieces into small buffers of the caller's, both report settings.
static void ReadAllWays(const char* szName, const char* szPack) {
    struct {
        int iOffset, iSize, cbBuffer;
        bool bOwnBuffer;
    } const aReads[] = {
        {0, 0, 0, true}, {5, 0, 0, true}, {0, 0, 16, false}, {0, 4, 4, false}, {4, 12, 16, false}, {1 << 20, 8, 8, false},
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
    EnterGameFolder();
    // The first record's name, so that mutations of its fields are reached.
    char szFirst[PACK_NAME_SIZE] = "";
    if (cb >= PACK_HEADER_SIZE + PACK_NAME_SIZE) {
        memcpy(szFirst, pData + PACK_HEADER_SIZE, PACK_NAME_SIZE - 1);
        szFirst[PACK_NAME_SIZE - 1] = 0;
    }
    const char* const aszNames[] = {szFirst, "qsbin\\plain.dat", "qsbin\\zlib.dat"};

    remove("pac/update1.qpf");
    WriteFile("pac/qsbin.qpf", pData, cb);
    for (const char* szName : aszNames) ReadAllWays(szName, PACK_QSBIN);

    if (rename("pac/qsbin.qpf", "pac/update1.qpf") != 0) abort();
    ReadAllWays(szFirst, PACK_QSBIN);
    ReadAllWays("qsbin\\zlib.dat", PACK_QSBIN);
    return 0;
}
