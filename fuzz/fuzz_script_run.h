// The script targets' run: the input's script as script 1 of the tiny game
// (the sample's scenario and declarations, small pictures, sounds, music, a
// movie and fonts), attached to the main thread and run for a bounded number
// of instructions, so that a loop in the scenario cannot hang the target; a
// message waiting for its typing gets frames of the typewriter. Then the
// layers it left are composed. Each input starts from a reset game: the
// music player, the sound slots, the text state and the layers of the last
// one are gone.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "base/frame_clock.h"
#include "base/sys.h"
#include "fuzz/fuzz_game.h"
#include "layer/layer.h"
#include "script/opcodes.h"
#include "script/var_store.h"
#include "text/text.h"

// pfnFrame, when given, runs at the start (bStart) and at each frame that
// passes (a wait, a frame of typing): the input state of that frame.
inline void FuzzRunScript(const uint8_t* pData, size_t cb, int cMaxSteps, int cMaxFrames,
                          void (*pfnFrame)(bool bStart) = nullptr) {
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
    if (pfnFrame) pfnFrame(true);
    if (ScriptRead(0, 1) == 0) {
        int cFrames = 0;
        for (int i = 0; i < cMaxSteps && !bQuitRequest; i++) {
            if (bWaitTyping == 1 && TextTypingPending()) {
                if (++cFrames > cMaxFrames) break;
                dwFrameTime += 40;
                HlAdvance(40);
                TextTypewriterTick();
                if (pfnFrame) pfnFrame(false);
                continue;
            }
            if (!ScriptStep()) break;
            const bool bWait = iOpcode == OP_WAIT;
            if (aiWaitFrames[0] > 0 || aiWaitMs[0] > 0) ScriptTickWaits();
            if (bWait && pfnFrame) pfnFrame(false);
        }
    }
    bQuitRequest = 0;
    LayerCompose();
}
