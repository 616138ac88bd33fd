// The read-flag file "save\ml.dat" on arbitrary bytes, read by the start-up
// step of the tiny game.
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "readflags");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FuzzWriteFile("save/ml.dat", pData, cb);
    FuzzRunStartup();
    return 0;
}
