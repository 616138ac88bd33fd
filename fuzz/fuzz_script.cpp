// Fuzzes the compiled-script loader and the runner: the input is script 1
// of the tiny game, run as fuzz/fuzz_script_run.h says, with no input from
// the player. fuzz/fuzz_script.dict holds the sample's instruction heads and
// argument records.
#include "fuzz/fuzz_script_run.h"

#define MAX_STEPS 256
#define MAX_FRAMES 32

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "script", {"-max_len=16384", "-dict=" QO_SOURCE_DIR "/fuzz/fuzz_script.dict"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FuzzRunScript(pData, cb, MAX_STEPS, MAX_FRAMES);
    return 0;
}
