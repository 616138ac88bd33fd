// The settings file and engine configuration readers on arbitrary bytes.
// The input's first byte chooses the split: the settings file gets the
// bytes before it, the engine configuration the rest.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/config.h"
#include "base/sys.h"
#include "fuzz/fuzz_env.h"
#include "platform/headless/headless.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzSetUp(pArgc, pArgv, "config");
    if (mkdir("qsbin", 0755) != 0) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    HlReset();
    bQuitRequest = 0;
    size_t cbSettings = cb ? (size_t)pData[0] * 8 : 0;
    if (cbSettings > cb - (cb ? 1 : 0)) cbSettings = cb ? cb - 1 : 0;
    const uint8_t* pRest = cb ? pData + 1 : pData;
    FuzzWriteFile("qo-rim.dat", pRest, cbSettings);
    FuzzWriteFile("qsbin/qscfg.dat", pRest + cbSettings, (cb ? cb - 1 : 0) - cbSettings);
    CfgLoadSettings();
    CfgLoadEngineConfig();
    if (iScreenWidth < 64 || iScreenWidth > 2048 || iScreenHeight < 64 || iScreenHeight > 2048) abort();
    if (strlen(szWindowTitle) > 128) abort();
    return 0;
}
