// The title screen: five buttons over the scenario's background, faded in
// and out through the cover, and the quit dialog.
#include <cstdio>
#include <cstring>

#include "base/input.h"
#include "base/sys.h"
#include "display/display.h"
#include "layer/layer.h"
#include "platform/plat_vox.h"
#include "save/global_files.h"
#include "screens/screens.h"
#include "sound/sound.h"

// Runs the title screen as a state machine stepped by ScrTitle: states 0 to 2 place, load and fade
// in the buttons, and 3 waits for input. Each button then leads to its own closing state, which
// darkens the cover before Start or HandOver changes the mode. Exit goes through a dialog first (4
// to 7), whose no returns to 3 by way of 6 and whose yes ends in Quit. Returning from the extra
// screen enters through 99, which lifts the cover before the buttons appear.
int iTitlePulse, iTitlePulseDir;
int aiTitleHover[SCR_HOVER_FLAGS];
SCRPOINT aptTitleButton[5];

enum { BTN_START, BTN_CONTINUE, BTN_OPTION, BTN_OMAKE, BTN_EXIT, TITLE_BUTTONS };

struct TITLEBUTTON {
    // First of six consecutive cells, in the order of aszSuffix in LoadButtons; the start button
    // uses 10 to 15.
    int iBase;
    int iAnchor;  // in aptTitleButton: start, continue, option, exit, omake
    const char* szWord;
};
static const TITLEBUTTON aTitleButton[TITLE_BUTTONS] = {
    {10, 0, "start"}, {60, 1, "continue"}, {160, 2, "option"}, {110, 4, "omake"}, {210, 3, "exit"},
};

// Picks normal, hover, glow and click map; for continue (base 60) these are 60, 61, 62 and 65. The
// masks at 63 and 64 are left out because input does not need them.
static SCRBUTTON Button(int k) {
    const int b = aTitleButton[k].iBase;
    return {(int16_t)b, (int16_t)(b + 1), (int16_t)(b + 2), (int16_t)(b + 5)};
}

// The quit dialog's yes and no.
static const SCRBUTTON aEndCheck[2] = {{20, 21, 25, 24}, {30, 31, 35, 34}};

// Chooses between two layouts by the clear flags. With none set, omake is parked at (1000, 1000),
// away from the four rows; otherwise the rows close up from 50 to 48 pixels and omake takes y 364,
// between option and exit.
static void PlaceButtons() {
    static const SCRPOINT aDefault[5] = {{228, 235}, {228, 285}, {228, 335}, {228, 385}, {1000, 1000}};
    static const SCRPOINT aCleared[5] = {{228, 220}, {228, 268}, {228, 316}, {228, 412}, {228, 364}};
    // 64 bits wide, as six large 32-bit values could overflow an int.
    int64_t iSum = 0;
    for (int i = 1; i <= 6; i++) iSum += ScrVar(VAR_CLEAR_FLAG, i);
    memcpy(aptTitleButton, iSum > 0 ? aCleared : aDefault, sizeof(aptTitleButton));
}

static void LoadButtons() {
    static const char* const aszSuffix[6] = {"_off", "_on", "_on_light", "_off_m", "_on_m", "_c"};
    for (int k = 0; k < TITLE_BUTTONS; k++) {
        const int b = aTitleButton[k].iBase;
        const SCRPOINT a = aptTitleButton[aTitleButton[k].iAnchor];
        for (int j = 0; j < 6; j++) {
            char szName[64];
            snprintf(szName, sizeof(szName), "cg\\tip\\title\\%s%s.bmp", aTitleButton[k].szWord, aszSuffix[j]);
            // The lit pictures sit 38 pixels left and 8 up from the normal one: with start at
            // (228, 235) they go to (190, 227). Both share mask b + 4.
            const bool bShifted = j == 1 || j == 2;
            const int iMask = j == 0 ? b + 3 : (bShifted ? b + 4 : 0);
            ScrLoadAt(szName, GROUP_TITLE, b + j, iMask, bShifted ? a.x - 38 : a.x, bShifted ? a.y - 8 : a.y, 0);
        }
    }
}

// One frame of a fade over the five buttons' normal pictures.
static void FadeButtons(int iStep) {
    for (int k = 0; k < TITLE_BUTTONS; k++) ScrFadeStep(GROUP_TITLE, aTitleButton[k].iBase, iStep);
}

static void FadeDialog(int iStep) {
    ScrFadeStep(GROUP_ENDCHECK, 10, iStep);
    ScrFadeStep(GROUP_ENDCHECK, 20, iStep);
    ScrFadeStep(GROUP_ENDCHECK, 30, iStep);
}

static void Start() {
    if (pVox) pVox->Close();
    LayerFreeGroup(GROUP_TITLE_BACK);
    LayerFreeGroup(GROUP_TITLE);
    // The cover was fully faded in by state 9; the black layer loaded next takes over from it.
    ScrSetAlpha(GROUP_COVER, 1, 0);
    LayerLoad("cg\\black.bmp", GROUP_BLACK, 1);
    RetPointRestore(1);
    iGameMode = MODE_SCENARIO;
    iModeState = 0;
    ScrSetVar(VAR_SCREEN_RESULT, 15, 1);
}

// Raises the closing and quit flags instead of ending the program here, then writes the global
// files.
static void Quit() {
    iGameMode = MODE_SCENARIO;
    iModeState = 0;
    bClosing = 1;
    bQuitRequest = 1;
    bUseDirectDraw = 0;
    SvWriteGlobal();
}

static void Input() {
    SCRBUTTON ab[TITLE_BUTTONS];
    for (int k = 0; k < TITLE_BUTTONS; k++) ab[k] = Button(k);
    // The result is an index into ab, which was filled in enum order, so it can be compared with
    // the BTN_ names.
    switch (ScrButtonsInput(GROUP_TITLE, ab, TITLE_BUTTONS, aiTitleHover, iTitlePulse, false)) {
    case BTN_START:
        ScrSetState(9);
        break;
    case BTN_CONTINUE:
        ScrSetState(20);
        break;
    case BTN_OPTION:
        ScrSetState(10);
        break;
    case BTN_OMAKE:
        ScrSetState(11);
        break;
    case BTN_EXIT:
        ScrBuildDialog(GROUP_ENDCHECK, "endcheck", "endcheck", POS_ENDCHECK_DIALOG, POS_ENDCHECK_YES, POS_ENDCHECK_NO);
        ScrSetState(4);
        ScrResetPacing();
        break;
    default:
        break;
    }
}

static void DialogInput() {
    int k = ScrButtonsInput(GROUP_ENDCHECK, aEndCheck, 2, aiTitleHover, iTitlePulse, false);
    // Cancel answers no, unless a button was pressed in the same frame.
    if (k < 0 && ScrCancelPressed()) k = 1;
    if (k == 0) {
        ScrSetAlpha(GROUP_ENDCHECK, 21, 0);
        ScrSetAlpha(GROUP_ENDCHECK, 25, 0);
        ScrSetState(7);
    } else if (k == 1) {
        ScrSetAlpha(GROUP_ENDCHECK, 31, 0);
        ScrSetAlpha(GROUP_ENDCHECK, 35, 0);
        // The exit button opened the dialog, so it is reset before the title takes input again.
        ScrButtonNormal(GROUP_TITLE, Button(BTN_EXIT));
        ScrSetState(6);
    }
}

static void HandOver(int iMode) {
    ScrGoMode(iMode, 0);
    // Set after ScrGoMode so that the title is what remains recorded as the previous mode.
    iPrevMode = MODE_TITLE;
}

void ScrTitle() {
    ScrPulse(&iTitlePulse, &iTitlePulseDir);
    switch (iModeState) {
    case 0:
        ScrEndFrame();
        ScrSetState(1);
        memset(aiTitleHover, 0, sizeof(aiTitleHover));
        PlaceButtons();
        // States 0 and 1 run in one call; the state set in 1 replaces the one set above.
        [[fallthrough]];
    case 1:
        LoadButtons();
        // State 11 left the cover at 256, and state 99 takes off 32 times 8 before the buttons
        // fade in.
        ScrSetState(iPrevMode == MODE_EXTRA ? 99 : 2);
        ScrResetPacing();
        break;
    case 2:
        FadeButtons(32);
        if (ScrFadeFrame(8)) ScrSetState(3);
        break;
    case 3:
        Input();
        break;
    case 4:
        ScrFadeStep(GROUP_COVER, 1, 32);
        FadeDialog(64);
        if (ScrFadeFrame(4)) ScrSetState(5);
        break;
    case 5:
        DialogInput();
        break;
    case 6:
        ScrFadeStep(GROUP_COVER, 1, -32);
        FadeDialog(-64);
        if (ScrFadeFrame(4)) {
            LayerFreeGroup(GROUP_ENDCHECK);
            ScrSetState(3);
        }
        break;
    case 7:
        FadeDialog(-64);
        if (ScrFadeFrame(4)) ScrSetState(8);
        break;
    case 8:
        // The dialog already brought the cover to 128 in state 4, so 32 steps of 4 complete it to
        // 256.
        ScrFadeStep(GROUP_COVER, 1, 4);
        if (ScrFadeFrame(32)) Quit();
        break;
    case 9:
        ScrFadeStep(GROUP_COVER, 1, 4);
        if (ScrFadeFrame(64)) Start();
        break;
    case 10:
        ScrFadeStep(GROUP_COVER, 1, 16);
        if (ScrFadeFrame(8)) HandOver(MODE_OPTION);
        break;
    case 11:
        ScrFadeStep(GROUP_COVER, 1, 8);
        if (ScrFadeFrame(32)) {
            LayerFreeGroup(GROUP_TITLE);
            // The background is only hidden, not freed like the buttons.
            ScrGroupAlpha(GROUP_TITLE_BACK, 0);
            HandOver(MODE_EXTRA);
        }
        break;
    case 20:
        ScrFadeStep(GROUP_COVER, 1, 16);
        if (ScrFadeFrame(8)) HandOver(MODE_LOAD);
        break;
    case 99:
        ScrFadeStep(GROUP_COVER, 1, -8);
        if (ScrFadeFrame(32)) ScrSetState(2);
        break;
    default:
        break;
    }
    ScrEndFrame();
}
