// The CG gallery: seven pages of twelve slots of the event pictures seen,
// the share seen in digit pictures, and each unlocked slot's seen pictures
// shown full size one after another. Opened by the extras menu under its
// black cover; the back button or a cancel returns there.
#include "screens/cg_mode.h"

#include <cstring>

#include "base/input.h"
#include "base/redraw.h"
#include "layer/layer.h"
#include "pack/pack.h"
#include "screens/bonus_common.h"
#include "screens/cg_tables.h"
#include "sound/sound.h"

int iCgPage;
int iCgSlot;
int iCgViewCount;
int iCgView;
int iCgPercent;
int aiCgHover[16];
int iCgPulse, iCgPulseDir;

namespace {

const int G = GROUP_CGMODE;

enum {
    CELL_BG = 10,
    CELL_TITLE = 20,
    CELL_TITLE_MASK = 21,
    CELL_NEXT = 30,
    CELL_NEXT_MAP = 31,
    CELL_PREV = 40,
    CELL_PREV_MAP = 41,
    CELL_BACK = 50,
    CELL_BACK_ON = 51,
    CELL_BACK_MAP = 52,
    CELL_THUMB = 60,       // + slot
    CELL_SLOT_MAP = 80,    // + slot
    CELL_SLOT_GLOW = 100,  // + slot
    CELL_VIEW = 230,       // + the seen picture's place among the slot's
};

// The gallery's places among the screens' fixed positions.
enum { POS_TITLE = 1, POS_NEXT, POS_PREV, POS_GRID, POS_BACK };

// The buttons in the order they are tested: the slots, next, previous, back.
enum { BTN_NEXT = CG_SLOTS, BTN_PREV, BTN_BACK, BUTTONS };

const int kCoverSteps = 32, kViewSteps = 16;

struct CGBUTTON {
    int iMap, iHover;
};

CGBUTTON Button(int b) {
    switch (b) {
    case BTN_NEXT:
        return {CELL_NEXT_MAP, CELL_NEXT};
    case BTN_PREV:
        return {CELL_PREV_MAP, CELL_PREV};
    case BTN_BACK:
        return {CELL_BACK_MAP, CELL_BACK_ON};
    default:
        return {CELL_SLOT_MAP + b, CELL_SLOT_GLOW + b};
    }
}

void LoadHidden(const char* szName, int iIndex) {
    LayerLoad(szName, G, iIndex);
    ScrSetAlpha(G, iIndex, 0);
}

// The unlocked slots of the page get their thumbnail, click map and glow;
// a locked slot's cells, whatever they still hold, are only hidden.
void BuildPage() {
    for (int s = 0; s < CG_SLOTS; s++) {
        if (!CgSlotUnlocked(iCgPage, s)) {
            ScrSetAlpha(G, CELL_THUMB + s, 0);
            ScrSetAlpha(G, CELL_SLOT_MAP + s, 0);
            ScrSetAlpha(G, CELL_SLOT_GLOW + s, 0);
            continue;
        }
        const SCRPOINT pt = BonusGridPos(s);
        ScrLoadAt(szCgThumbPath[CgRunningIndex(iCgPage, s, 0)], G, CELL_THUMB + s, 0, pt.x, pt.y, 256);
        ScrLoadAt("cg\\ev_s\\ev_s_c.bmp", G, CELL_SLOT_MAP + s, 0, pt.x, pt.y, 0);
        ScrLoadAt("cg\\ev_s\\ev_s_light.bmp", G, CELL_SLOT_GLOW + s, 0, pt.x, pt.y, 0);
    }
}

void Build() {
    ScrEndFrame();
    LayerLoad("cg\\tip\\cgmode\\bg.bmp", G, CELL_BG);
    const SCRPOINT ptTitle = aptScreenPos[POS_TITLE], ptNext = aptScreenPos[POS_NEXT], ptPrev = aptScreenPos[POS_PREV],
                   ptBack = aptScreenPos[POS_BACK];
    ScrLoadAt("cg\\tip\\cgmode\\cg.bmp", G, CELL_TITLE, CELL_TITLE_MASK, ptTitle.x, ptTitle.y, 256);
    LoadHidden("cg\\tip\\cgmode\\cg_m.bmp", CELL_TITLE_MASK);
    ScrLoadAt("cg\\tip\\cgmode\\arrow_right.bmp", G, CELL_NEXT, CELL_NEXT_MAP, ptNext.x, ptNext.y, 0);
    ScrLoadAt("cg\\tip\\cgmode\\arrow_right_m.bmp", G, CELL_NEXT_MAP, 0, ptNext.x, ptNext.y, 0);
    ScrLoadAt("cg\\tip\\cgmode\\arrow_left.bmp", G, CELL_PREV, CELL_PREV_MAP, ptPrev.x, ptPrev.y, 0);
    ScrLoadAt("cg\\tip\\cgmode\\arrow_left_m.bmp", G, CELL_PREV_MAP, 0, ptPrev.x, ptPrev.y, 0);
    ScrLoadAt("cg\\tip\\option\\back_off.bmp", G, CELL_BACK, CELL_BACK_MAP, ptBack.x, ptBack.y, 256);
    ScrLoadAt("cg\\tip\\option\\back_on.bmp", G, CELL_BACK_ON, CELL_BACK_MAP, ptBack.x, ptBack.y, 0);
    ScrLoadAt("cg\\tip\\option\\back_m.bmp", G, CELL_BACK_MAP, 0, ptBack.x, ptBack.y, 0);
    iCgPercent = CgPercentSeen();
    BonusShowCompletion(G, iCgPercent);
    BuildPage();
    bRedraw = 1;
    ScrResetPacing();
    ScrSetState(1);
}

// The fade-in from the extras menu's black; the first step in state 1's call.
void FadeIn() {
    ScrFadeStep(G, BONUS_COVER_INDEX, -8);
    bRedraw = 1;
    if (++iModeFrame == kCoverSteps) ScrSetState(3);
}

void TurnPage(int iStep) {
    bRedraw = 1;
    DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
    iCgPage = (iCgPage + iStep + CG_PAGES) % CG_PAGES;
    BuildPage();
    ScrSetState(3);
}

// Hover and click over the buttons in order (a locked slot is skipped
// altogether), then the cancel, which counts as back; a click and a cancel
// in one frame are both taken.
void Input() {
    int iPicked = -1;
    for (int b = 0; b < BUTTONS; b++) {
        if (b < CG_SLOTS && !CgSlotUnlocked(iCgPage, b)) continue;
        const CGBUTTON k = Button(b);
        if (ScrMouseOver(G, k.iMap)) {
            aiCgHover[b] = 1;
            bRedraw = 1;
            ScrSetAlpha(G, k.iHover, b < CG_SLOTS ? iCgPulse : 256);
            if (bLeftClick) {
                memset(aiCgHover, 0, sizeof(aiCgHover));
                iPicked = b;
                break;
            }
        } else if (aiCgHover[b] == 1) {
            aiCgHover[b] = 0;
            bRedraw = 1;
            ScrSetAlpha(G, k.iHover, 0);
        }
    }
    if (iPicked >= 0 && iPicked < CG_SLOTS) {
        iCgSlot = iPicked;
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
        ScrSetState(5);
        bRedraw = 1;
    }
    const bool bBack = iPicked == BTN_BACK || ScrCancelPressed();
    if (iPicked == BTN_NEXT)
        TurnPage(1);
    else if (iPicked == BTN_PREV)
        TurnPage(-1);
    if (bBack) {
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\cancel.wav");
        ScrSetState(4);
    }
}

// The slot's seen pictures, in table order, into cells 230.. at opacity 0.
// A picture that cannot be read has been reported; its place stays empty
// and is stepped through like the others. Six detailed pictures inflated one
// after another take longer than a frame, so the pack inflates them side by
// side first, and keeps nothing once they are loaded.
void LoadSeen() {
    const char* aszSeen[CG_VARIANTS_MAX];
    int cSeen = 0;
    for (int v = 0; v < acCgVariants[iCgPage][iCgSlot]; v++) {
        if (BonusFlagSet(VAR_CG_FLAG, aiCgFirstId[iCgPage][iCgSlot] + v)) {
            aszSeen[cSeen++] = szCgPath[CgRunningIndex(iCgPage, iCgSlot, v)];
        }
    }
    PackPrefetch(aszSeen, cSeen, PACK_CG);
    iCgViewCount = 0;
    for (int k = 0; k < cSeen; k++) {
        LoadHidden(aszSeen[k], CELL_VIEW + iCgViewCount);
        iCgViewCount++;
    }
    PackPrefetchDrop();
    iCgView = 0;
    ScrSetState(6);
}

// The picture fades in over the one before, which then goes.
void ViewIn() {
    ScrFadeStep(G, CELL_VIEW + iCgView, 16);
    if (!ScrFadeFrame(kViewSteps)) return;
    if (iCgView > 0) LayerFree(G, CELL_VIEW - 1 + iCgView);
    ScrSetState(7);
}

// Only a left click goes on; after the last picture, it fades out. (At
// least the count: a slot with nothing loaded still ends.)
void ViewWait() {
    if (!bLeftClick) return;
    iCgView++;
    ScrSetState(iCgView >= iCgViewCount ? 8 : 6);
}

void ViewOut() {
    ScrFadeStep(G, CELL_VIEW - 1 + iCgView, -16);
    if (!ScrFadeFrame(kViewSteps)) return;
    LayerFree(G, CELL_VIEW - 1 + iCgView);
    iCgView = 0;
    ScrSetState(3);
}

// Black over the gallery, then the menu music again and back to the extras.
void Leave() {
    ScrFadeStep(G, BONUS_COVER_INDEX, 8);
    if (!ScrFadeFrame(kCoverSteps)) return;
    BonusMenuMusicRestart();
    LayerFreeGroup(G);
    ScrGoMode(MODE_EXTRA, 0);
}

}  // namespace

bool CgSlotUnlocked(int p, int s) {
    for (int v = 0; v < acCgVariants[p][s]; v++) {
        if (BonusFlagSet(VAR_CG_FLAG, aiCgFirstId[p][s] + v)) return true;
    }
    return false;
}

int CgPercentSeen() {
    int n = 0;
    for (const CGFLAGRANGE& r : aCgFlagRange) n += BonusCountSet(VAR_CG_FLAG, r.iFirst, r.iLast);
    return 100 * n / CG_PICTURES;
}

void ScrCgMode() {
    ScrPulse(&iCgPulse, &iCgPulseDir);
    switch (iModeState) {
    case 0:
        Build();
        break;
    case 1:
        // The music stops while the gallery is open; bBgmOpen stays as it is.
        BonusMusicClose();
        ScrSetState(2);
        FadeIn();
        break;
    case 2:
        FadeIn();
        break;
    case 3:
        Input();
        break;
    case 4:
        Leave();
        break;
    case 5:
        LoadSeen();
        ViewIn();
        break;
    case 6:
        ViewIn();
        break;
    case 7:
        ViewWait();
        break;
    case 8:
        ViewOut();
        break;
    default:
        break;
    }
    ScrEndFrame();
}
