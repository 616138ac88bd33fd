// The global save "save\save000.dat" beside the program's folder on
// arbitrary bytes, read by the start-up step of the tiny game.
#include "fuzz/fuzz_game.h"
#include "script/var_store.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "globalsave");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FuzzWriteFile("save/save000.dat", pData, cb);
    if (FuzzRunStartup() != 0) abort();  // the rest of the game is sound
    // The flags land in the declared blocks, which keep their sizes.
    int32_t iCount = 0;
    if (!VarInt32Block(1016, &iCount) || iCount != 1024) abort();
    return 0;
}
