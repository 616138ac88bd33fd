// The game-mode dispatcher and its table of screen procedures. Screens not
// built yet have a placeholder that hands back at once, to where the real
// screen would return, so that no mode is ever left without a procedure.
#include "screens/screens.h"

#include "layer/layer.h"
#include "screens/cg_mode.h"
#include "screens/saveload.h"

int iGameMode;
int iModeState;
int iModeFrame;
int iPrevMode;

PFNSCREEN apfnScreenProc[SCREEN_MODES] = {
    nullptr,         // 0 the scenario
    ScrTitle,        // 1
    ScrSysMenu,      // 2
    ScrHideWindow,   // 3
    ScrOption,       // 4
    ScrChoice,       // 5
    ScrSave,         // 6
    ScrLoad,         // 7
    ScrPlaceholder,  // 8 extras
    ScrPlaceholder,  // 9 sound mode
    ScrBacklog,      // 10
    ScrPlaceholder,  // 11 shift
    ScrPlaceholder,  // 12 side story
    ScrCgMode,       // 13 gallery
    ScrPlaceholder,  // 14 recollection
    ScrPlaceholder,  // 15 fantasy scenes
};

void ScrDispatch() {
    if ((unsigned)iGameMode - 1u > 14u) return;
    apfnScreenProc[iGameMode]();
}

static bool IsExtrasScreen(int iMode) {
    return iMode == MODE_EXTRA || iMode == MODE_SOUND || iMode == MODE_ANOTHER || iMode == MODE_CGMODE ||
           iMode == MODE_KAISOU || iMode == MODE_MOUSOU;
}

void ScrPlaceholder() {
    const int iMode = iGameMode;
    if (IsExtrasScreen(iMode)) {
        // Back to the title from black, as the extras menu leaves.
        ScrGroupAlpha(GROUP_TITLE_BACK, 256);
        ScrSetAlpha(GROUP_COVER, 1, 256);
        ScrGoMode(MODE_TITLE, 0);
        iPrevMode = MODE_EXTRA;
    } else if (iPrevMode == MODE_TITLE) {
        // Option and load return to the title's input with the cover lowered.
        ScrSetAlpha(GROUP_COVER, 1, 0);
        ScrGoMode(MODE_TITLE, 3);
        iPrevMode = MODE_OPTION;
    } else if (iPrevMode == MODE_SYSMENU) {
        ScrGoMode(MODE_SYSMENU, 3);
        iPrevMode = MODE_OPTION;
    } else if (ScrVar(VAR_CHOICE_ACTIVE) == 1) {
        ScrGoMode(MODE_CHOICE, 3);
    } else {
        ScrGoMode(MODE_SCENARIO, 0);
    }
    ScrEndFrame();
}
