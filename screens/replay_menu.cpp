// The replay menus: twelve unlockable scenes on the bonus grid with the
// share unlocked, a back button, fades through a black cover, and the hand
// over of a chosen scene to the scenario at return point 2. The
// fantasy-scene menu can also be opened by the story, fading to black over
// it first, and then goes back to the story instead of the extras menu.
#include "screens/replay_menu.h"

#include <cstring>

#include "base/redraw.h"
#include "layer/layer.h"
#include "screens/bonus_common.h"
#include "screens/screens.h"
#include "sound/sound.h"

int iKaisouScene, iKaisouPercent, iKaisouPulse, iKaisouPulseDir;
int aiKaisouHover[SCR_HOVER_FLAGS];
int iMousouScene, iMousouPercent, iMousouPulse, iMousouPulseDir;
int aiMousouHover[SCR_HOVER_FLAGS];

// What the two menus do not share.
struct REPLAYMENU {
    int iMode;
    int iGroup;
    int iPos;  // in aptScreenPos: title, grid origin, back button
    const char* szTitle;
    const char* szTitleMask;
    int iFlagVar;  // elements 1..12 unlock the scenes
    const char (*aszThumb)[64];
    int* piScene;
    int* piPercent;
    int* aiHover;
    int* piPulse;
    int* piPulseDir;
    int iResult;  // aiScreenResult[0] when a scene starts
    int iMarker;  // iReplayMarker while the scene plays
    bool bStory;  // may be opened by the story and go back to it
};

static const REPLAYMENU stKaisou = {
    .iMode = MODE_KAISOU,
    .iGroup = GROUP_KAISOU,
    .iPos = 9,
    .szTitle = "cg\\tip\\cgmode\\kaisou.bmp",
    .szTitleMask = "cg\\tip\\cgmode\\kaisou_m.bmp",
    .iFlagVar = VAR_KAISOU_FLAG,
    .aszThumb = szKaisouThumb,
    .piScene = &iKaisouScene,
    .piPercent = &iKaisouPercent,
    .aiHover = aiKaisouHover,
    .piPulse = &iKaisouPulse,
    .piPulseDir = &iKaisouPulseDir,
    .iResult = 3,
    .iMarker = 2,
    .bStory = false,
};

static const REPLAYMENU stMousou = {
    .iMode = MODE_MOUSOU,
    .iGroup = GROUP_MOUSOU,
    .iPos = 6,
    .szTitle = "cg\\tip\\cgmode\\mousou.bmp",
    .szTitleMask = "cg\\tip\\cgmode\\mousou_m.bmp",
    .iFlagVar = VAR_MOUSOU_FLAG,
    .aszThumb = szMousouThumb,
    .piScene = &iMousouScene,
    .piPercent = &iMousouPercent,
    .aiHover = aiMousouHover,
    .piPulse = &iMousouPulse,
    .piPulseDir = &iMousouPulseDir,
    .iResult = 2,
    .iMarker = 1,
    .bStory = true,
};

// Cells of the menu's group.
enum {
    CELL_BG = 10,
    CELL_TITLE = 20,
    CELL_TITLE_MASK = 21,
    CELL_BACK = 30,
    CELL_BACK_ON = 31,
    CELL_BACK_MAP = 32,
    CELL_THUMB = 40,  // + i for scene i + 1
    CELL_MAP = 60,
    CELL_GLOW = 80,
};
enum { BTN_BACK = REPLAY_SCENES, REPLAY_BUTTONS };
// No picture of that kind: the cell is outside the store.
#define NO_CELL (-1)

static const char szBlack[] = "cg\\black.bmp";

static void LoadHidden(const char* szName, int g, int i) {
    if (LayerLoad(szName, g, i) == 0) ScrSetAlpha(g, i, 0);
}

static void LoadAlpha(const char* szName, int g, int i, int iAlpha) {
    if (LayerLoad(szName, g, i) == 0) ScrSetAlpha(g, i, iAlpha);
}

static void Build(const REPLAYMENU& m) {
    const int g = m.iGroup;
    const SCRPOINT ptTitle = aptScreenPos[m.iPos], ptBack = aptScreenPos[m.iPos + 2];
    ScrEndFrame();
    LayerLoad("cg\\tip\\cgmode\\bg2.bmp", g, CELL_BG);
    ScrLoadAt(m.szTitle, g, CELL_TITLE, CELL_TITLE_MASK, ptTitle.x, ptTitle.y, 256);
    LoadHidden(m.szTitleMask, g, CELL_TITLE_MASK);
    ScrLoadAt("cg\\tip\\option\\back_off.bmp", g, CELL_BACK, CELL_BACK_MAP, ptBack.x, ptBack.y, 256);
    ScrLoadAt("cg\\tip\\option\\back_on.bmp", g, CELL_BACK_ON, CELL_BACK_MAP, ptBack.x, ptBack.y, 0);
    ScrLoadAt("cg\\tip\\option\\back_m.bmp", g, CELL_BACK_MAP, 0, ptBack.x, ptBack.y, 0);
    *m.piPercent = 100 * BonusCountSet(m.iFlagVar, 1, REPLAY_SCENES) / REPLAY_SCENES;
    BonusShowCompletion(g, *m.piPercent);
    for (int i = 0; i < REPLAY_SCENES; i++) {
        if (!BonusFlagSet(m.iFlagVar, i + 1)) continue;
        const SCRPOINT p = BonusGridPos(i);
        ScrLoadAt(m.aszThumb[i], g, CELL_THUMB + i, 0, p.x, p.y, 256);
        ScrLoadAt("cg\\ev_s\\ev_s_c.bmp", g, CELL_MAP + i, 0, p.x, p.y, 0);
        ScrLoadAt("cg\\ev_s\\ev_s_light.bmp", g, CELL_GLOW + i, 0, p.x, p.y, 0);
    }
    ScrSetState(1);
    ScrResetPacing();
}

static void Input(const REPLAYMENU& m) {
    // A scene's hover look is its glow only; back's is its lit picture over
    // the unlit one, which stays.
    SCRBUTTON ab[REPLAY_BUTTONS];
    for (int i = 0; i < REPLAY_SCENES; i++) {
        ab[i] = {NO_CELL, NO_CELL, (int16_t)(CELL_GLOW + i), (int16_t)(CELL_MAP + i)};
    }
    ab[BTN_BACK] = {NO_CELL, CELL_BACK_ON, NO_CELL, CELL_BACK_MAP};
    const int k = ScrButtonsInput(m.iGroup, ab, REPLAY_BUTTONS, m.aiHover, *m.piPulse, false);
    bool bBack = k == BTN_BACK;
    if (k >= 0 && k < REPLAY_SCENES && BonusFlagSet(m.iFlagVar, k + 1)) {
        *m.piScene = k + 1;
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
        ScrSetState(5);
        bRedraw = 1;
    }
    // A cancel in the same frame as a pick wins.
    if (ScrCancelPressed()) bBack = true;
    if (bBack) {
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\cancel.wav");
        ScrSetState(4);
    }
}

static void HandOver(const REPLAYMENU& m, int iMode) {
    ScrGoMode(iMode, 0);
    iPrevMode = m.iMode;
}

// The chosen scene goes to the scenario at return point 2, under black.
static void StartScene(const REPLAYMENU& m) {
    ScrSetVar(VAR_REPLAY_MARKER, 0, m.iMarker);
    LayerFreeGroup(m.iGroup);
    ScrSetAlpha(GROUP_COVER, 1, 0);
    LayerFree(GROUP_FADE, 1);
    LayerLoad(szBlack, GROUP_BLACK, 1);
    RetPointRestore(2);
    ScrSetVar(VAR_SCREEN_RESULT, 0, m.iResult);
    ScrSetVar(VAR_SCREEN_RESULT, 3, *m.piScene);
    HandOver(m, MODE_SCENARIO);
}

// Back out, under black: to the story when the story opened this menu
// (the mark is never cleared, so an opening from the extras later also goes
// there), else to the extras menu with its music.
static void Leave(const REPLAYMENU& m) {
    LayerFreeGroup(m.iGroup);
    if (m.bStory && ScrVar(VAR_SCREEN_RESULT, 10) == 1) {
        ScrSetVar(VAR_REPLAY_MARKER, 0, 0);
        LoadAlpha(szBlack, GROUP_FADE, 1, 256);
        RetPointRestore(2);
        ScrSetVar(VAR_SCREEN_RESULT, 0, 5);
        ScrSetVar(VAR_SCREEN_RESULT, 3, 0);
        HandOver(m, MODE_SCENARIO);
        return;
    }
    BonusMenuMusicRestart();
    HandOver(m, MODE_EXTRA);
}

static void ReplayMenuFrame(const REPLAYMENU& m) {
    const int g = m.iGroup;
    ScrPulse(m.piPulse, m.piPulseDir);
    switch (iModeState) {
    case 0:
        Build(m);
        break;
    case 1:
        BonusMusicClose();  // bBgmOpen is left as it is
        ScrSetState(2);
        [[fallthrough]];
    case 2:
        ScrFadeStep(g, BONUS_COVER_INDEX, -8);
        if (ScrFadeFrame(32)) ScrSetState(3);
        break;
    case 3:
        Input(m);
        break;
    case 4:
        ScrFadeStep(g, BONUS_COVER_INDEX, 8);
        if (ScrFadeFrame(32)) Leave(m);
        break;
    case 5:
        ScrFadeStep(g, BONUS_COVER_INDEX, 8);
        if (ScrFadeFrame(32)) StartScene(m);
        break;
    case 1000:
        // Back from a replayed scene: the thread waits at return point 4.
        RetPointRestore(4);
        [[fallthrough]];
    case 1010:
        bRedraw = 1;
        LoadAlpha(szBlack, g, BONUS_COVER_INDEX, 256);
        ScrSetState(0);
        break;
    case 2000:
        if (!m.bStory) break;
        LoadAlpha(szBlack, g, BONUS_COVER_INDEX, 0);
        ScrSetState(2010);
        [[fallthrough]];
    case 2010:
        if (!m.bStory) break;
        ScrFadeStep(g, BONUS_COVER_INDEX, 8);
        if (ScrFadeFrame(32)) ScrSetState(0);
        break;
    default:
        break;
    }
    ScrEndFrame();
}

void ScrKaisou() { ReplayMenuFrame(stKaisou); }
void ScrMousou() { ReplayMenuFrame(stMousou); }
