// The extras menu: six buttons leading to the bonus screens and back to the
// title, faded in over the menu's background and left through black.
#include <cstdio>
#include <cstring>

#include "base/redraw.h"
#include "layer/layer.h"
#include "platform/plat_vox.h"
#include "screens/bonus_common.h"
#include "screens/extras.h"
#include "sound/sound.h"

int aiExtraHover[SCR_HOVER_FLAGS];
int iExtraPulse, iExtraPulseDir;
const SCRPOINT aptExtraButton[EXTRA_BUTTONS] = {{230, 164}, {230, 209}, {230, 254}, {230, 299}, {230, 344}, {260, 397}};

enum { BTN_CG, BTN_KAISOU, BTN_MOUSOU, BTN_SOUND, BTN_ANOTHER, BTN_BACK };
enum { ST_BUILD = 0, ST_FADE_IN = 2, ST_INPUT = 3, ST_TO_TITLE = 4 };

struct EXTRABUTTON {
    const char* szWord;
    int iBase;
    int iLeaveState;  // the fade to black that leads to the button's screen
};
static const EXTRABUTTON aExtraButton[EXTRA_BUTTONS] = {
    {"cg", 10, 7}, {"kaisou", 50, 9}, {"mousou", 90, 8}, {"sound", 130, 5}, {"another", 170, 6}, {"back", 210, 4},
};

// The screens behind the leaving states 5..9, and the group each one starts
// in under a black cover.
struct EXTRATARGET {
    int iMode;
    int iGroup;
};
static const EXTRATARGET aExtraTarget[5] = {
    {MODE_SOUND, GROUP_SOUND},  // 5
    {MODE_ANOTHER, 206},        // 6
    {MODE_CGMODE, 208},         // 7
    {MODE_MOUSOU, 209},         // 8
    {MODE_KAISOU, 210},         // 9
};

static SCRBUTTON Button(int k) {
    const int b = aExtraButton[k].iBase;
    return {(int16_t)b, (int16_t)(b + 1), (int16_t)(b + 2), (int16_t)(b + 5)};
}

static void LoadButtons() {
    static const char* const aszSuffix[6] = {"_off", "_on", "_on_light", "_off_m", "_on_m", "_c"};
    for (int k = 0; k < EXTRA_BUTTONS; k++) {
        const int b = aExtraButton[k].iBase;
        const SCRPOINT a = aptExtraButton[k];
        // The hover and glow pictures stand left of and above the anchor.
        const int dx = k == BTN_BACK ? 14 : 38;
        for (int j = 0; j < 6; j++) {
            char szName[64];
            snprintf(szName, sizeof(szName), "cg\\tip\\omake\\%s%s.bmp", aExtraButton[k].szWord, aszSuffix[j]);
            const bool bShifted = j == 1 || j == 2, bMask = j == 3 || j == 4;
            const int iMask = j == 0 ? b + 3 : (bShifted ? b + 4 : 0);
            // The masks are not placed.
            const SCRPOINT p = bMask ? SCRPOINT{0, 0} : (bShifted ? SCRPOINT{a.x - dx, a.y - 8} : a);
            ScrLoadAt(szName, GROUP_EXTRA, b + j, iMask, p.x, p.y, 0);
        }
    }
}

static void Build() {
    ScrEndFrame();
    iModeFrame = 0;
    memset(aiExtraHover, 0, sizeof(aiExtraHover));
    ScrLoadAt("cg\\black.bmp", GROUP_EXTRA, BONUS_COVER_INDEX, 0, 0, 0, 0);
    // The menu's first background is loaded and kept hidden.
    ScrLoadAt("cg\\tip\\omake\\omake_bg.bmp", GROUP_EXTRA, 1, 0, 0, 0, 0);
    ScrLoadAt("cg\\tip\\omake\\omake_bg2.bmp", GROUP_EXTRA, 2, 0, 0, 0, 0);
    LoadButtons();
    iModeState = ST_FADE_IN;
    ScrResetPacing();
}

// The buttons come up to 232, not 256: a step is taken only while the
// opacity plus 32 stays within 256. They show at 256 once hovered and left.
static void FadeInStep(int iIndex) {
    if (LAYER* pl = LayerAt(GROUP_EXTRA, iIndex)) {
        if (pl->sAlpha + 32 <= 256) pl->sAlpha = (int16_t)(pl->sAlpha + 8);
    }
}

static void Input() {
    SCRBUTTON ab[EXTRA_BUTTONS];
    for (int k = 0; k < EXTRA_BUTTONS; k++) ab[k] = Button(k);
    int k = ScrButtonsInput(GROUP_EXTRA, ab, EXTRA_BUTTONS, aiExtraHover, iExtraPulse, false);
    // A cancel counts as the back button, also over a pick in the same frame;
    // the pick then leaves the music alone.
    if (ScrCancelPressed()) k = BTN_BACK;
    if (k < 0) return;
    if (k == BTN_BACK) {
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\cancel.wav");
    } else {
        if (pVox) pVox->Fade(BgmLevelVolume(), 0.0f, 300);
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
    }
    ScrSetState(aExtraButton[k].iLeaveState);
}

static void LoadShown(const char* szName, int iGroup, int iIndex) {
    if (LayerLoad(szName, iGroup, iIndex) == 0) ScrSetAlpha(iGroup, iIndex, 256);
}

static void ToTitle() {
    // The title's background under everything, and its cover at black.
    LoadShown("cg\\bg\\bbell_ex2.bmp", GROUP_BLACK, 1);
    LoadShown("cg\\black.bmp", GROUP_COVER, 1);
    LayerFreeGroup(GROUP_EXTRA);
    ScrGroupAlpha(GROUP_TITLE_BACK, 256);
    ScrGoMode(MODE_TITLE, 0);
}

static void ToScreen(const EXTRATARGET& t) {
    LayerFreeGroup(GROUP_EXTRA);
    // The screen starts under this cover and fades it out.
    LoadShown("cg\\black.bmp", t.iGroup, BONUS_COVER_INDEX);
    ScrGoMode(t.iMode, 0);
}

void ScrExtra() {
    ScrPulse(&iExtraPulse, &iExtraPulseDir);
    switch (iModeState) {
    case ST_BUILD:
        Build();
        break;
    case ST_FADE_IN:
        FadeInStep(2);
        for (int k = 0; k < EXTRA_BUTTONS; k++) FadeInStep(aExtraButton[k].iBase);
        if (ScrFadeFrame(32)) ScrSetState(ST_INPUT);
        break;
    case ST_INPUT:
        Input();
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        ScrFadeStep(GROUP_EXTRA, BONUS_COVER_INDEX, 8);
        if (ScrFadeFrame(32)) {
            if (iModeState == ST_TO_TITLE) {
                ToTitle();
            } else {
                ToScreen(aExtraTarget[iModeState - 5]);
            }
        }
        break;
    default:
        break;
    }
    ScrEndFrame();
}
