// Fuzzes the compiled-script loader and the runner: the input is script 1
// of the tiny game (the sample's scenario and declarations, small pictures,
// sounds, music, a movie and fonts), attached to the main thread and run for
// a bounded number of instructions, so that a loop in the scenario cannot
// hang the target; a message waiting for its typing gets frames of the
// typewriter. Then the layers it left are composed. Each input starts from
// a reset game: the music player, the sound slots, the text state and the
// layers of the last one are gone. fuzz/fuzz_script.dict holds the
// sample's instruction heads and argument records.
#include <cstdint>
#include <cstdlib>

#include "base/frame_clock.h"
#include "base/sys.h"
#include "fuzz/fuzz_game.h"
#include "layer/layer.h"
#include "script/var_store.h"
#include "text/text.h"

#define MAX_STEPS 256
#define MAX_FRAMES 32

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "script", {"-max_len=16384", "-dict=" QO_SOURCE_DIR "/fuzz/fuzz_script.dict"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FuzzWriteFile("qsbin/qst00001.dat", pData, cb);
    FuzzGameNewRun();
    FuzzGameSound();
    ScriptFreeCache();
    ScriptInitThreads();
    FuzzResetVars();
    FuzzClearReadFlags();
    if (VarLoadHeader() != 0) abort();
    FuzzFreeLayers();
    TextFreeFonts();
    SysResetGame();
    bMsgHook = 0;
    iMsgNo = 1;
    aiScriptNo[0] = 1;
    if (ScriptRead(0, 1) == 0) {
        int cFrames = 0;
        for (int i = 0; i < MAX_STEPS && !bQuitRequest; i++) {
            if (bWaitTyping == 1 && TextTypingPending()) {
                if (++cFrames > MAX_FRAMES) break;
                dwFrameTime += 40;
                HlAdvance(40);
                TextTypewriterTick();
                continue;
            }
            if (!ScriptStep()) break;
            if (aiWaitFrames[0] > 0 || aiWaitMs[0] > 0) ScriptTickWaits();
        }
    }
    bQuitRequest = 0;
    LayerCompose();
    return 0;
}
