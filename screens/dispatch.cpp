// The game-mode dispatcher and its table of screen procedures. Screens not
// built yet have a placeholder that hands back at once, to where the real
// screen would return, so that no mode is ever left without a procedure.
#include "screens/screens.h"

#include "layer/layer.h"
#include "screens/replay_menu.h"
#include "screens/saveload.h"
#include "screens/story_screens.h"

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
    ScrExtra,        // 8
    ScrSound,        // 9
    ScrBacklog,      // 10
    ScrShift,        // 11
    ScrAnother,      // 12
    ScrPlaceholder,  // 13 gallery
    ScrKaisou,       // 14
    ScrMousou,       // 15
};

void ScrDispatch() {
    if ((unsigned)iGameMode - 1u > 14u) return;
    apfnScreenProc[iGameMode]();
}

static bool IsExtrasScreen(int iMode) {
    return iMode == MODE_EXTRA || iMode == MODE_SOUND || iMode == MODE_ANOTHER || iMode == MODE_CGMODE ||
           iMode == MODE_KAISOU || iMode == MODE_MOUSOU;
}

// The fantasy-scene menu's way back to the story that opened it: black
// over everything, the main thread at return point 2 with result 5.
static void BackToStory() {
    ScrSetVar(VAR_REPLAY_MARKER, 0, 0);
    ScrLoadAt("cg\\black.bmp", GROUP_FADE, 1, 0, 0, 0, 256);
    RetPointRestore(2);
    ScrSetVar(VAR_SCREEN_RESULT, 0, 5);
    ScrSetVar(VAR_SCREEN_RESULT, 3, 0);
    ScrGoMode(MODE_SCENARIO, 0);
}

void ScrPlaceholder() {
    const int iMode = iGameMode;
    if (iMode == MODE_MOUSOU && ScrVar(VAR_SCREEN_RESULT, 10) == 1) {
        BackToStory();
    } else if (IsExtrasScreen(iMode)) {
        // Back from a replayed scene: the thread returns to where the menu
        // was opened from, as the real menus do.
        if (iModeState == 1000) RetPointRestore(4);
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
