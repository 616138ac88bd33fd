// The targets that run the engine over a whole game: the tiny game folder
// (tools/testgame/tiny_game.h: the sample's scenario and declarations, small
// pictures) as the current directory, the program at its bin/qorim.
#pragma once
#include <cstring>
#include <string>

#include "app/config.h"
#include "app/startup.h"
#include "base/sys.h"
#include "fuzz/fuzz_env.h"
#include "fuzz/fuzz_vars.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "sound/sound.h"
#include "text/read_flag_blocks.h"
#include "tools/testgame/tiny_game.h"

// The start of LLVMFuzzerInitialize: the game folder, its settings and
// engine configuration, the engine's tables.
inline void FuzzGameSetUp(int* pArgc, char*** pArgv, const char* szTag,
                          const std::vector<std::string>& asDefaults = {}) {
    FuzzSetUp(pArgc, pArgv, szTag, asDefaults);
    std::string sError;
    if (!TinyGameWrite(QO_SOURCE_DIR "/sample/scenario", ".", &sError)) {
        fprintf(stderr, "tiny game: %s\n", sError.c_str());
        abort();
    }
    HlReset();
    CfgLoadSettings();
    CfgLoadEngineConfig();
    SysInitEngine();
}

// A new machine for each input, the game's program in its folder.
inline void FuzzGameNewRun() {
    HlReset();
    g_hl.sProgramPath = FuzzTempDir() + "/bin/qorim";
    bQuitRequest = 0;
    bClosing = 0;
}

// The music player and five sound slots, made afresh as the program's
// start makes them, so that no sound of the last input plays on.
inline void FuzzGameSound() {
    bBgmEnabled = 1;
    VoxRelease();
    DSReleaseAll();
    bBgmEnabled = 1;
    bDSReady = DSInit(5) == 1 ? 1 : 0;
    VoxInit();
    szBgmFile[0] = 0;
    cBgmState = 0;
}

// Gives back the layers the last input made and empties the store
// (LayerFreeAll calls free for every one of the 66,049 ids, which would
// dominate a run); without coverage hooks of its own, which would too.
__attribute__((no_sanitize("coverage"))) inline void FuzzFreeLayers() {
    for (int id = 0; id < LAYER_IDS; id++) {
        if (!apLayer[id] && !apbLayerPixels[id]) continue;
        free(apbLayerPixels[id]);
        free(apLayer[id]);
        apbLayerPixels[id] = nullptr;
        apLayer[id] = nullptr;
    }
    LayerInitStore();
}

// No message read yet.
inline void FuzzClearReadFlags() {
    for (uint8_t* p : abReadFlags) {
        if (p) memset(p, 0, READFLAG_BLOCK_SIZE);
    }
}

// The start-up step from the state it finds at power-on: no scripts
// loaded, nothing declared, no read flags.
inline int FuzzRunStartup() {
    FuzzGameNewRun();
    ScriptFreeCache();
    ScriptInitThreads();
    FuzzResetVars();
    FuzzClearReadFlags();
    // The switch to full screen has tests of its own; it needs the window.
    bStartFullScreen = 0;
    return SysStartup();
}
