// The system menu: save, load, option and back to the title (or, during a
// replay, to its menu), with the confirmation dialog, the fade to black and
// the reset of the game's text state.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/input.h"
#include "base/redraw.h"
#include "layer/layer.h"
#include "screens/screens.h"
#include "sound/sound.h"
#include "text/text.h"

// Runs the system menu as a state machine: each call of ScrSysMenu performs one step, chosen by
// iModeState. States 0 to 2 load and fade in the pictures, 3 takes input, and 4 fades out and
// returns to the choice or the scenario. The fourth button opens a confirmation dialog (5 to 7),
// which either closes back to 3 through 8 or goes on through a fade to black (9 to 11) to Reset.
// Menu and dialog can share the hover flags and the pulse because only one of them takes input at
// a time.
int iSysMenuPulse, iSysMenuPulseDir;
int aiSysMenuHover[SCR_HOVER_FLAGS];

// Save and load must stay the first two: the tests k <= BTN_LOAD and the skip bits in MenuInput
// rely on it.
enum { BTN_SAVE, BTN_LOAD, BTN_OPTION, BTN_FOURTH, MENU_BUTTONS };

// Cells from base b: normal, hover, mask and click map, glow.
static SCRBUTTON MenuButton(int k) {
    // Indexed by button id, so BTN_LOAD has base 40: normal 40, hover 41, click map 42, glow 43.
    // The map and glow offsets are swapped in the initialiser because the struct holds the glow
    // first.
    static const int aiBase[MENU_BUTTONS] = {30, 40, 20, 50};
    const int b = aiBase[k];
    return {(int16_t)b, (int16_t)(b + 1), (int16_t)(b + 3), (int16_t)(b + 2)};
}
// Entry 0 is yes and entry 1 is no; DialogInput acts on these indexes.
static const SCRBUTTON aTitleCheck[2] = {{20, 21, 25, 24}, {30, 31, 35, 34}};

// Values outside 0..3 count as normal play.
static int ReplayMarker() {
    const int v = ScrVar(VAR_REPLAY_MARKER);
    return v >= 0 && v <= 3 ? v : 0;
}
// Marker 3 is also a replay but keeps save and load usable.
static bool SaveDisabled() { return ReplayMarker() == 1 || ReplayMarker() == 2; }

static void LoadMenu() {
    const SCRPOINT d = aptScreenPos[POS_SYSMENU_DIALOG];
    ScrLoadAt("cg\\tip\\submenu\\dialog.bmp", GROUP_SYSMENU, 10, 11, d.x, d.y, 0);
    ScrLoadAt("cg\\tip\\submenu\\dialog_m.bmp", GROUP_SYSMENU, 11, 0, d.x, d.y, 0);
    // Loaded as option, save, load, fourth; each normal, hover, glow, mask.
    static const int aiOrder[MENU_BUTTONS] = {BTN_OPTION, BTN_SAVE, BTN_LOAD, BTN_FOURTH};
    // This table and the next are indexed by button id, not by loading order.
    static const char* const aszWord[MENU_BUTTONS] = {"save", "load", "option", "title"};
    static const int aiPos[MENU_BUTTONS] = {POS_SYSMENU_SAVE, POS_SYSMENU_LOAD, POS_SYSMENU_OPTION, POS_SYSMENU_TITLE};
    for (int k : aiOrder) {
        const SCRBUTTON b = MenuButton(k);
        const char* szWord = k == BTN_FOURTH && ReplayMarker() != 0 ? "menu" : aszWord[k];
        // Only the normal picture has an _NA variant. With marker 1, cell 30 gets save_NA.bmp
        // while its hover, glow and mask keep the plain names.
        const bool bNA = k <= BTN_LOAD && SaveDisabled();
        const SCRPOINT p = aptScreenPos[aiPos[k]];
        char szName[64];
        snprintf(szName, sizeof(szName), "cg\\tip\\submenu\\%s%s.bmp", szWord, bNA ? "_NA" : "");
        ScrLoadAt(szName, GROUP_SYSMENU, b.iNormal, b.iMap, p.x, p.y, 0);
        snprintf(szName, sizeof(szName), "cg\\tip\\submenu\\%s2.bmp", szWord);
        ScrLoadAt(szName, GROUP_SYSMENU, b.iHover, b.iMap, p.x, p.y, 0);
        snprintf(szName, sizeof(szName), "cg\\tip\\submenu\\%s3.bmp", szWord);
        ScrLoadAt(szName, GROUP_SYSMENU, b.iGlow, b.iMap, p.x, p.y, 0);
        snprintf(szName, sizeof(szName), "cg\\tip\\submenu\\%s_m.bmp", szWord);
        ScrLoadAt(szName, GROUP_SYSMENU, b.iMap, 0, p.x, p.y, 0);
    }
}

// A disabled button gets a smaller step and so stays dimmer: four steps of 48 reach 192 where the
// others reach 256. The fade-out takes the same amounts off again, 8 times 24 and 8 times 32.
static void FadeMenu(int iStep, int iDisabledStep, bool bHover) {
    ScrFadeStep(GROUP_SYSMENU, 10, iStep);
    for (int k = 0; k < MENU_BUTTONS; k++) {
        const SCRBUTTON b = MenuButton(k);
        ScrFadeStep(GROUP_SYSMENU, b.iNormal, k <= BTN_LOAD && SaveDisabled() ? iDisabledStep : iStep);
        // Wanted only on the way out, when a button may still be lit.
        if (bHover) ScrFadeStep(GROUP_SYSMENU, b.iHover, iStep);
    }
}

// Touches the backdrop and the two normal pictures only, so DialogInput has to clear the chosen
// button's hover or glow cells before a fade-out starts.
static void FadeDialog(int iStep) {
    ScrFadeStep(GROUP_TITLECHECK, 10, iStep);
    ScrFadeStep(GROUP_TITLECHECK, 20, iStep);
    ScrFadeStep(GROUP_TITLECHECK, 30, iStep);
}

static void MoveBy(int iGroup, int iIndex, int dy) {
    if (LAYER* pl = LayerAt(iGroup, iIndex)) pl->iY += dy;
}

static void MenuInput() {
    SCRBUTTON ab[MENU_BUTTONS];
    for (int k = 0; k < MENU_BUTTONS; k++) ab[k] = MenuButton(k);
    // Bit k stands for button k; with save and load disabled the mask is 3.
    const uint32_t dwSkip = SaveDisabled() ? (1u << BTN_SAVE) | (1u << BTN_LOAD) : 0;
    const int k = ScrButtonsInput(GROUP_SYSMENU, ab, MENU_BUTTONS, aiSysMenuHover, iSysMenuPulse, true, dwSkip);
    if (k >= 0) {
        ScrButtonNormal(GROUP_SYSMENU, ab[k]);
        if (k == BTN_FOURTH) {
            const bool bMenu = ReplayMarker() != 0;
            ScrBuildDialog(GROUP_TITLECHECK, "titlecheck", bMenu ? "menucheck" : "titlecheck", POS_TITLECHECK_DIALOG,
                           POS_TITLECHECK_YES, POS_TITLECHECK_NO);
            ScrSetState(5);
        } else {
            ScrEndFrame();
            // Three entries are enough, as the fourth button took the branch above.
            static const int aiMode[3] = {MODE_SAVE, MODE_LOAD, MODE_OPTION};
            ScrGoMode(aiMode[k], 0);
        }
        // Without this return a cancel in the same frame could replace the state just chosen with
        // 4.
        return;
    }
    if (ScrCancelPressed()) {
        // FadeMenu never touches the glow cells, so a lit one would stay on screen through the
        // fade-out.
        for (int j = 0; j < MENU_BUTTONS; j++) ScrSetAlpha(GROUP_SYSMENU, ab[j].iGlow, 0);
        ScrSetState(4);
    }
}

static void DialogInput() {
    int k = ScrButtonsInput(GROUP_TITLECHECK, aTitleCheck, 2, aiSysMenuHover, iSysMenuPulse, false);
    // Cancel counts as no, but a button pressed in the same frame wins.
    if (k < 0 && ScrCancelPressed()) k = 1;
    if (k == 0) {
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
        // Loaded now so that state 10 has a black picture to fade in.
        ScrLoadAt("cg\\black.bmp", GROUP_FADE, 1, 0, 0, 0, 0);
        ScrSetAlpha(GROUP_TITLECHECK, 21, 0);
        ScrSetAlpha(GROUP_TITLECHECK, 25, 0);
        ScrSetState(9);
    } else if (k == 1) {
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\cancel.wav");
        ScrSetAlpha(GROUP_TITLECHECK, 31, 0);
        ScrSetAlpha(GROUP_TITLECHECK, 35, 0);
        ScrSetState(8);
    }
}

// Ends the current play once the dialog is confirmed and the screen is black. Sounds, layers and
// text state are cleared first, then the replay marker picks the destination: 0 restores return
// point 1 and runs the scenario, 1 to 3 open a menu.
static void Reset() {
    ScrSetVar(VAR_CHOICE_ACTIVE, 0, 0);
    DSStop(1);
    DSStop(2);
    DSStop(3);
    static const int aiGroup[7] = {GROUP_SYSMENU,   GROUP_TITLECHECK, GROUP_SCENE11, GROUP_BLACK,
                                   GROUP_MSGBUTTON, GROUP_MSGTEXT,    GROUP_CHOICE};
    for (int g : aiGroup) LayerFreeGroup(g);
    LayerLoad("cg\\black.bmp", GROUP_BLACK, 1);
    LayerFree(GROUP_FADE, 1);
    if (LAYER* pl = LayerAt(GROUP_MSGFRAME, 1)) pl->bVisible = 1;
    ScrSetAlpha(GROUP_COVER, 1, 0);
    // The groups freed above may have held the active text layer: only a
    // cell that still holds a text layer is cleared.
    TextClearPage(TextActiveLayer());
    BacklogClear();
    bPendingNewLine = 0;
    bPendingPageClear = 0;
    dwTypeTime = 0;
    bTypeNoDelay = 0;
    bWaitTyping = 0;
    // Read into a local because the variable is cleared below, before the menu is looked up.
    const int iMarker = ReplayMarker();
    if (iMarker == 0) {
        ScrEndFrame();
        RetPointRestore(1);
        iGameMode = MODE_SCENARIO;
        ScrSetState(0);
        bTickEnd = 0;
        return;
    }
    // Slot 0 is a filler, as marker 0 has already returned; marker 2, for example, leads to
    // MODE_KAISOU.
    static const int aiMenu[4] = {0, MODE_MOUSOU, MODE_KAISOU, MODE_ANOTHER};
    ScrSetVar(VAR_REPLAY_MARKER, 0, 0);
    iModeFrame = 0;
    iGameMode = aiMenu[iMarker];
    iModeState = 1000;
}

void ScrSysMenu() {
    ScrPulse(&iSysMenuPulse, &iSysMenuPulseDir);
    switch (iModeState) {
    case 0:
        ScrEndFrame();
        memset(aiSysMenuHover, 0, sizeof(aiSysMenuHover));
        memset(aiMsgButtonHover, 0, sizeof(aiMsgButtonHover));
        for (int i : {10, 20, 30}) ScrSetAlpha(GROUP_MSGBUTTON, i, 0);
        LoadMenu();
        ScrResetPacing();
        ScrSetState(1);
        break;
    case 1:
        // Falls through so that the first fade step runs in this same call.
        ScrSetState(2);
        [[fallthrough]];
    case 2:
        ScrFadeStep(GROUP_COVER, 1, 24);
        FadeMenu(64, 48, false);
        if (ScrFadeFrame(4)) ScrSetState(3);
        break;
    case 3:
        MenuInput();
        break;
    case 4:
        // Eight steps of 12 take off the 96 that four steps of 24 added in state 2.
        ScrFadeStep(GROUP_COVER, 1, -12);
        FadeMenu(-32, -24, true);
        if (ScrFadeFrame(8)) {
            LayerFreeGroup(GROUP_SYSMENU);
            if (LAYER* pl = LayerAt(GROUP_MSGFRAME, 1)) pl->bVisible = 1;
            // A choice that was open under the menu is resumed at its state 3.
            if (ScrVar(VAR_CHOICE_ACTIVE) == 1) {
                ScrGoMode(MODE_CHOICE, 3);
            } else {
                ScrGoMode(MODE_SCENARIO, 0);
            }
        }
        break;
    case 5:
        ScrResetPacing();
        ScrSetState(6);
        break;
    case 6:
        FadeDialog(32);
        MoveBy(GROUP_TITLECHECK, 10, 2);
        // The hover, glow and click map cells move with the normal pictures, so the clickable area
        // stays on the button. Over eight frames the buttons rise 16 pixels while the backdrop
        // sinks 16.
        for (int i : {20, 21, 25, 24, 30, 31, 35, 34}) MoveBy(GROUP_TITLECHECK, i, -2);
        if (ScrFadeFrame(8)) ScrSetState(7);
        break;
    case 7:
        DialogInput();
        break;
    case 8:
        FadeDialog(-64);
        if (ScrFadeFrame(4)) {
            LayerFreeGroup(GROUP_TITLECHECK);
            // The menu's own layers stayed loaded under the dialog, so input can resume without a
            // reload.
            ScrSetState(3);
        }
        break;
    case 9:
        FadeDialog(-64);
        if (ScrFadeFrame(4)) ScrSetState(10);
        break;
    case 10: {
        // Both speeds end at 256: 32 frames of 8 or 64 frames of 4.
        const bool bFast = ReplayMarker() == 1 || ReplayMarker() == 2;
        ScrFadeStepFree(GROUP_FADE, 1, bFast ? 8 : 4);
        if (ScrFadeFrame(bFast ? 32 : 64)) ScrSetState(11);
        break;
    }
    case 11:
        if (++iModeFrame >= 60) Reset();
        break;
    default:
        break;
    }
    ScrEndFrame();
}
