// Fuzzes the compiled-script loader and the runner: the input is script 1
// of the tiny game (the sample's scenario and declarations, small pictures),
// attached to the main thread and run for a bounded number of instructions,
// so that a loop in the scenario cannot hang the target; then the layers it
// left are composed.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_game.h"
#include "layer/layer.h"
#include "text/text.h"
#include "script/var_store.h"

#define MAX_STEPS 256

// Gives back the layers the last input made and empties the store
// (LayerFreeAll calls free for every id, which dominates a run here).
static void ResetLayers() {
    for (int id = 0; id < LAYER_IDS; id++) {
        if (!apLayer[id] && !apbLayerPixels[id]) continue;
        free(apbLayerPixels[id]);
        free(apLayer[id]);
        apbLayerPixels[id] = nullptr;
        apLayer[id] = nullptr;
    }
    LayerInitStore();
}

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "script", {"-max_len=16384"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FuzzWriteFile("qsbin/qst00001.dat", pData, cb);
    FuzzGameNewRun();
    ScriptFreeCache();
    ScriptInitThreads();
    FuzzResetVars();
    if (VarLoadHeader() != 0) abort();
    ResetLayers();
    if (LayerLoad("", iScreenGroup, 0) != 0) abort();
    iMsgNo = 1;
    aiScriptNo[0] = 1;
    if (ScriptRead(0, 1) == 0) {
        for (int i = 0; i < MAX_STEPS && ScriptStep(); i++) {
            if (aiWaitFrames[0] > 0 || aiWaitMs[0] > 0) ScriptTickWaits();
        }
    }
    bQuitRequest = 0;
    LayerCompose();
    return 0;
}
