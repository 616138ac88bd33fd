// Fuzzes the compiled-script loader and the runner: the input is script 1
// (and script 2, for jumps into another script), attached to the main
// thread and run for a bounded number of instructions, so that a loop in
// the scenario cannot hang the target.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/sys.h"
#include "layer/layer.h"
#include "layer/layer_fx.h"
#include "platform/headless/headless.h"
#include "script/cmd_table.h"
#include "script/expr.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "text/text.h"

#define MAX_STEPS 64

static void WriteFile(const char* szPath, const uint8_t* pData, size_t cb) {
    FILE* fp = fopen(szPath, "wb");
    if (!fp) abort();
    if (cb && fwrite(pData, 1, cb, fp) != cb) abort();
    fclose(fp);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char szDir[] = "/tmp/qo_fuzz_script_XXXXXX";
    if (!mkdtemp(szDir) || chdir(szDir) != 0 || mkdir("qsbin", 0700) != 0) abort();
    LayerInitStore();
    LayerFxInitPerm();
    VarInitAll();
    ExprInitTables();
    CmdInitTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    WriteFile("qsbin/qst00001.dat", pData, cb);
    WriteFile("qsbin/qst00002.dat", pData, cb);
    HlReset();
    bQuitRequest = 0;
    bClosing = 0;
    iMsgNo = 1;
    ScriptFreeCache();
    ScriptInitThreads();
    aiScriptNo[0] = 1;
    if (ScriptRead(0, 1) != 0) return 0;
    for (int i = 0; i < MAX_STEPS && ScriptStep(); i++) {
        if (aiWaitFrames[0] > 0 || aiWaitMs[0] > 0) ScriptTickWaits();
    }
    return 0;
}
