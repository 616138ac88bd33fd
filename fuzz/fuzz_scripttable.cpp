// The script table "qsbin\qst.dat" on arbitrary bytes, and the attach of the
// start script it names.
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "scripttable");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FuzzWriteFile("qsbin/qst.dat", pData, cb);
    FuzzGameNewRun();
    ScriptFreeCache();
    ScriptInitThreads();
    if (ScriptLoadTable() == 0) ScriptRead(0, aiScriptNo[0]);
    return 0;
}
