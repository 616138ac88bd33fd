// The game-mode dispatcher and its table of screen procedures, one for
// every mode 1..15.
#include "screens/screens.h"

#include "base/play_counts.h"
#include "screens/cg_mode.h"
#include "screens/replay_menu.h"
#include "screens/saveload.h"
#include "screens/story_screens.h"

// The index is iGameMode itself, so the rows must stay in mode order. The null row 0 is never
// called, because ScrDispatch returns first.
PFNSCREEN apfnScreenProc[SCREEN_MODES] = {
    nullptr,        // 0 the scenario
    ScrTitle,       // 1
    ScrSysMenu,     // 2
    ScrHideWindow,  // 3
    ScrOption,      // 4
    ScrChoice,      // 5
    ScrSave,        // 6
    ScrLoad,        // 7
    ScrExtra,       // 8
    ScrSound,       // 9
    ScrBacklog,     // 10
    ScrShift,       // 11
    ScrAnother,     // 12
    ScrCgMode,      // 13
    ScrKaisou,      // 14
    ScrMousou,      // 15
};

void ScrDispatch() {
    // Mode 0 wraps to a huge unsigned value, so this one test turns away 0, negatives and anything
    // above 15.
    if ((unsigned)iGameMode - 1u > 14u) return;
    // Counted before the call, since a screen may change iGameMode while it runs.
    adwModeRuns[iGameMode]++;
    apfnScreenProc[iGameMode]();
}
