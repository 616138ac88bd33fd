// The option screen: three five-step sliders, five choices and a back
// button over a dialog. The control pictures are loaded once at the game
// reset and stay; the screen loads and frees only its dialog.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/config.h"
#include "base/input.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "screens/option.h"
#include "screens/screens.h"

int aiOptionHover[OPTION_HOVER_FLAGS];

const int aiOptionRowBase[OPT_SLIDERS] = {20, 50, 80};
const int aiOptionChoiceBase[OPT_CHOICES] = {130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230};

#define DIR "cg\\tip\\option\\"

// The choices in table order: pictures and widget pair.
struct OPTCHOICE {
    const char* szOff;
    const char* szOn;
    const char* szMask;
    int iWidget;
};
static const OPTCHOICE aChoice[OPT_CHOICES] = {
    {DIR "kouka_kirei_off.bmp", DIR "kouka_kirei_on.bmp", DIR "kouka_kirei_m.bmp", 6},
    {DIR "kouka_futuu_off.bmp", DIR "kouka_futuu_on.bmp", DIR "kouka_futuu_m.bmp", 7},
    {DIR "kouka_kaiteki_off.bmp", DIR "kouka_kaiteki_on.bmp", DIR "kouka_kaiteki_m.bmp", 8},
    {DIR "font_gothic_off.bmp", DIR "font_gothic_on.bmp", DIR "button1_m.bmp", 9},
    {DIR "font_minchou_off.bmp", DIR "font_minchou_on.bmp", DIR "button1_m.bmp", 10},
    {DIR "gamen_full_off.bmp", DIR "gamen_full_on.bmp", DIR "button1_m.bmp", 11},
    {DIR "gamen_window_off.bmp", DIR "gamen_window_on.bmp", DIR "button1_m.bmp", 12},
    {DIR "rclick_close_off.bmp", DIR "rclick_close_on.bmp", DIR "button1_m.bmp", 13},
    {DIR "rclick_menu_off.bmp", DIR "rclick_menu_on.bmp", DIR "button1_m.bmp", 14},
    {DIR "skip_all_off.bmp", DIR "skip_all_on.bmp", DIR "button1_m.bmp", 15},
    {DIR "skip_kidoku_off.bmp", DIR "skip_kidoku_on.bmp", DIR "button1_m.bmp", 16},
};
// The choice groups: the first choice of each and how many it has, and the
// value each shows as current.
struct OPTGROUP {
    int iFirst, iCount;
    const int* piValue;
};
static const OPTGROUP aGroup[5] = {
    {0, 3, &iGlyphQuality}, {3, 2, &iFontKind}, {5, 2, &iScreenSetting}, {7, 2, &iRightClickAction}, {9, 2, &iSkipMode},
};

#define BACK_WIDGET 17
// The 22 slider and back controls in input order: per row the left arrow,
// steps 1..5 and the right arrow, then back.
#define OPT_CONTROLS (OPT_SLIDERS * 7 + 1)

static int* const apiLevel[OPT_SLIDERS] = {&iBgmVolumeLevel, &iSlider2Level, &iMessageSpeedLevel};

// A control of the 22: its click map and, for the arrows and back, the
// normal and hover pictures (0 for the steps, which have no hover look).
struct OPTCONTROL {
    int iMap, iNormal, iHover;
};
static OPTCONTROL Control(int i) {
    if (i == OPT_CONTROLS - 1) return {OPT_BACK + 2, OPT_BACK, OPT_BACK + 1};
    const int s = aiOptionRowBase[i / 7], j = i % 7;
    if (j == 0) return {OPT_LEFT(s) + 2, OPT_LEFT(s), OPT_LEFT(s) + 1};
    if (j == 6) return {OPT_RIGHT(s) + 2, OPT_RIGHT(s), OPT_RIGHT(s) + 1};
    return {OPT_STEP_MAP(s, j), 0, 0};
}

// Loads a control picture at opacity 0 with its mask cell (0: none). The
// controls are the first pictures the game reset loads: once one has asked
// to quit (a broken or missing pack), the program closes after this tick,
// and the other 74 would only report the same fault one box after another.
static void Load(const char* szName, int iIndex, int iMask, SCRPOINT p) {
    if (bQuitRequest) return;
    ScrLoadAt(szName, GROUP_OPTION, iIndex, iMask, p.x, p.y, 0);
}

// An arrow or back: normal, hover (both masked by the third), the click map.
static void LoadButton(const char* szWord, int b, SCRPOINT p) {
    static const char* const aszSuffix[3] = {"_off.bmp", "_on.bmp", "_m.bmp"};
    for (int j = 0; j < 3; j++) {
        char szName[64];
        snprintf(szName, sizeof(szName), DIR "%s%s", szWord, aszSuffix[j]);
        Load(szName, b + j, j < 2 ? b + 2 : 0, p);
    }
}

static void PlaceKnobs(int iPitch) {
    for (int r = 0; r < OPT_SLIDERS; r++) {
        if (LAYER* pl = LayerAt(GROUP_OPTION, OPT_KNOB(aiOptionRowBase[r]))) {
            pl->iX = aptOptionKnob[r].x + iPitch * (*apiLevel[r] - 1);
            pl->iY = aptOptionKnob[r].y;
        }
    }
}

void ScrOptionLoadImages() {
    static const char* const aszStep[OPT_STEPS] = {DIR "gauge2_m.bmp", DIR "gauge1_m.bmp", DIR "gauge1_m.bmp",
                                                   DIR "gauge1_m.bmp", DIR "gauge2_m.bmp"};
    static const int aiStepX[OPT_STEPS] = {-2, 46, 106, 166, 226};
    for (int r = 0; r < OPT_SLIDERS; r++) {
        const int s = aiOptionRowBase[r];
        const SCRPOINT k = aptOptionKnob[r];
        Load(DIR "maru.bmp", OPT_KNOB(s), OPT_KNOB_MASK(s), k);
        Load(DIR "maru_m.bmp", OPT_KNOB_MASK(s), 0, k);
        for (int n = 0; n < OPT_STEPS; n++) Load(aszStep[n], OPT_STEP_MAP(s, n + 1), 0, {k.x + aiStepX[n], k.y - 2});
        LoadButton("arrow_left", OPT_LEFT(s), aptOptionWidget[2 * r]);
        LoadButton("arrow_right", OPT_RIGHT(s), aptOptionWidget[2 * r + 1]);
    }
    LoadButton("back", OPT_BACK, aptOptionWidget[BACK_WIDGET]);
    for (int c = 0; c < OPT_CHOICES; c++) {
        const int b = aiOptionChoiceBase[c];
        const SCRPOINT p = aptOptionWidget[aChoice[c].iWidget];
        Load(aChoice[c].szOff, b, b + 2, p);
        Load(aChoice[c].szOn, b + 1, b + 2, p);
        Load(aChoice[c].szMask, b + 2, 0, p);
    }
    // A first place, 68 pixels a step, that is never seen: the screen
    // places them again, 60 a step, before they are ever shown.
    PlaceKnobs(68);
}

// ---- the screen ----

static void ClearHover() { memset(aiOptionHover, 0, sizeof(aiOptionHover)); }

// Every control picture of the screen.
static void ControlsAlpha(int iAlpha) {
    for (int r = 0; r < OPT_SLIDERS; r++) {
        const int s = aiOptionRowBase[r];
        for (int i = s; i <= OPT_RIGHT(s) + 2; i++) ScrSetAlpha(GROUP_OPTION, i, iAlpha);
    }
    for (int i = OPT_BACK; i <= OPT_BACK + 2; i++) ScrSetAlpha(GROUP_OPTION, i, iAlpha);
    for (int b : aiOptionChoiceBase) {
        for (int i = b; i <= b + 2; i++) ScrSetAlpha(GROUP_OPTION, i, iAlpha);
    }
}

// One fade step over the dialog, the knobs, the normal and "off" pictures
// and, with bAll, the hover and "on" pictures too.
static void Fade(int iStep, bool bAll) {
    ScrFadeStep(GROUP_OPTION, OPT_DIALOG, iStep);
    for (int r = 0; r < OPT_SLIDERS; r++) {
        const int s = aiOptionRowBase[r];
        ScrFadeStep(GROUP_OPTION, OPT_KNOB(s), iStep);
        for (int b : {OPT_LEFT(s), OPT_RIGHT(s)}) {
            ScrFadeStep(GROUP_OPTION, b, iStep);
            if (bAll) ScrFadeStep(GROUP_OPTION, b + 1, iStep);
        }
    }
    ScrFadeStep(GROUP_OPTION, OPT_BACK, iStep);
    if (bAll) ScrFadeStep(GROUP_OPTION, OPT_BACK + 1, iStep);
    for (int b : aiOptionChoiceBase) {
        ScrFadeStep(GROUP_OPTION, b, iStep);
        if (bAll) ScrFadeStep(GROUP_OPTION, b + 1, iStep);
    }
}

static void Build() {
    ScrEndFrame();
    ClearHover();
    const SCRPOINT o = aptScreenPos[POS_OPTION_BASE];
    ScrLoadAt(DIR "dialog.bmp", GROUP_OPTION, OPT_DIALOG, OPT_DIALOG_MASK, o.x, o.y, 0);
    ScrLoadAt(DIR "dialog_m.bmp", GROUP_OPTION, OPT_DIALOG_MASK, 0, o.x, o.y, 0);
    ControlsAlpha(0);
    PlaceKnobs(60);
    ScrResetPacing();
    ScrSetState(1);
}

// The knobs at their levels and the current value of each choice lit.
static void Refresh() {
    PlaceKnobs(60);
    for (int r = 0; r < OPT_SLIDERS; r++) ScrSetAlpha(GROUP_OPTION, OPT_KNOB(aiOptionRowBase[r]), 256);
    for (const OPTGROUP& g : aGroup) {
        for (int j = 0; j < g.iCount; j++) {
            ScrSetAlpha(GROUP_OPTION, aiOptionChoiceBase[g.iFirst + j] + 1, *g.piValue == j + 1 ? 256 : 0);
        }
    }
}

static int ControlMap(int i) { return Control(i).iMap; }

// The steps have no look of their own.
static void ControlLook(int g, int i, bool bHover) {
    const OPTCONTROL c = Control(i);
    if (c.iNormal == 0) return;
    ScrSetAlpha(g, c.iNormal, bHover ? 0 : 256);
    ScrSetAlpha(g, c.iHover, bHover ? 256 : 0);
}

// A click clears every hover flag; the controls that showed their hover
// look get the normal one back, and the next frame's hit test lights the
// one still under the mouse again.
static void ClickClearsHover() {
    for (int i = 0; i < OPT_CONTROLS; i++) {
        if (aiOptionHover[i]) ControlLook(GROUP_OPTION, i, false);
    }
    ClearHover();
}

// A slider or back control was clicked: true for back.
static bool ControlAction(int i) {
    if (i == OPT_CONTROLS - 1) return true;
    const int r = i / 7, j = i % 7;
    const bool bChanged =
        j == 0 ? OptSliderAction(r, -1, 0) : (j == 6 ? OptSliderAction(r, 1, 0) : OptSliderAction(r, 0, j));
    if (bChanged) ScrSetState(3);
    return false;
}

static void Close() {
    ScrSetState(5);
    if (iPrevMode == MODE_TITLE) {
        // The title's option button, which opened the screen, looks normal again.
        ScrSetAlpha(GROUP_TITLE, 160, 256);
        ScrSetAlpha(GROUP_TITLE, 161, 0);
        ScrSetAlpha(GROUP_TITLE, 162, 0);
    }
}

static void Input() {
    Refresh();
    // The click's hover flags are cleared here, after the normal looks.
    const int i = ScrHoverInput(GROUP_OPTION, OPT_CONTROLS, ControlMap, ControlLook, aiOptionHover, 0);
    bool bBack = false;
    if (i >= 0) {
        ClickClearsHover();
        bBack = ControlAction(i);
    }
    for (int c = 0; bLeftClick && c < OPT_CHOICES; c++) {
        if (!ScrMouseOver(GROUP_OPTION, aiOptionChoiceBase[c] + 2)) continue;
        bRedraw = 1;
        ClickClearsHover();
        bool bFailed = false;
        if (OptChoiceAction(c, &bFailed)) ScrSetState(3);
        // The refused full screen ends the frame here.
        if (bFailed) return;
        break;
    }
    if (bBack || ScrCancelPressed()) Close();
}

static void FadeOutDone() {
    LayerFree(GROUP_OPTION, OPT_DIALOG);
    LayerFree(GROUP_OPTION, OPT_DIALOG_MASK);
    if (iPrevMode == MODE_TITLE) {
        ScrSetState(6);
    } else if (iPrevMode == MODE_SYSMENU) {
        ScrBackFromMenu(MODE_SYSMENU);
    }
}

void ScrOption() {
    switch (iModeState) {
    case 0:
        Build();
        break;
    case 1:
        ScrSetState(2);
        break;
    case 2:
        Fade(64, false);
        if (ScrFadeFrame(4)) ScrSetState(3);
        break;
    case 3:
        bRedraw = 1;
        ScrSetState(4);
        Input();
        break;
    case 4:
        Input();
        break;
    case 5:
        Fade(-64, true);
        if (ScrFadeFrame(4)) FadeOutDone();
        break;
    case 6:
        ScrFadeStep(GROUP_COVER, 1, -16);
        if (ScrFadeFrame(8)) ScrBackFromMenu(MODE_TITLE);
        break;
    default:
        break;
    }
    ScrEndFrame();
}
