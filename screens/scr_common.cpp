// What every screen repeats: the glow pulse, buttons built from layer
// pictures, their hover and click, fade steps, the yes/no dialog, the cancel
// input and the end of a frame.
#include <cstdio>
#include <cstring>

#include "app/frame_tick.h"
#include "app/input.h"
#include "display/display.h"
#include "layer/layer.h"
#include "platform/plat_time.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "sound/sound.h"

// A direction of 0 means rising and 1 falling, and the caller keeps both values between frames.
// The ends are clamped: 126 steps to 132 and is stored as 128, 2 steps to -4 and is stored as 0.
void ScrPulse(int* piPulse, int* piDir) {
    if (*piDir == 0) {
        *piPulse += 6;
        if (*piPulse > 127) {
            *piPulse = 128;
            *piDir = 1;
        }
    } else {
        *piPulse -= 6;
        if (*piPulse < 1) {
            *piPulse = 0;
            *piDir = 0;
        }
    }
}

void ScrSetAlpha(int iGroup, int iIndex, int iAlpha) {
    if (LAYER* pl = LayerAt(iGroup, iIndex)) pl->sAlpha = (int16_t)iAlpha;
}

// An empty cell gives 0, the same as a fully transparent layer.
int ScrAlpha(int iGroup, int iIndex) {
    const LAYER* pl = LayerAt(iGroup, iIndex);
    return pl ? pl->sAlpha : 0;
}

void ScrFadeStep(int iGroup, int iIndex, int iStep) {
    LAYER* pl = LayerAt(iGroup, iIndex);
    if (!pl) return;
    int v = pl->sAlpha + iStep;
    // A step that would leave the range is dropped, not clamped: steps of 8 from 0 land on 256,
    // but steps of 10 stay at 250.
    if (v >= 0 && v <= 256) pl->sAlpha = (int16_t)v;
}

void ScrFadeStepFree(int iGroup, int iIndex, int iStep) {
    if (LAYER* pl = LayerAt(iGroup, iIndex)) pl->sAlpha = (int16_t)(pl->sAlpha + iStep);
}

bool ScrMouseOver(int iGroup, int iMap) { return LayerPixelAtMouse(iGroup, iMap) == 0; }

void ScrButtonNormal(int iGroup, const SCRBUTTON& b) {
    ScrSetAlpha(iGroup, b.iNormal, 256);
    ScrSetAlpha(iGroup, b.iHover, 0);
    ScrSetAlpha(iGroup, b.iGlow, 0);
}

int ScrButtonsInput(int iGroup, const SCRBUTTON* ab, int n, int* aiHover, int iPulse, bool bSound, uint32_t dwSkip) {
    for (int k = 0; k < n; k++) {
        // A skipped button keeps its flag and look as they were. One bit per button limits n to
        // 32.
        if (dwSkip & (1u << k)) continue;
        const SCRBUTTON& b = ab[k];
        if (ScrMouseOver(iGroup, b.iMap)) {
            aiHover[k] = 1;
            bRedraw = 1;
            ScrSetAlpha(iGroup, b.iNormal, 0);
            ScrSetAlpha(iGroup, b.iHover, 256);
            ScrSetAlpha(iGroup, b.iGlow, iPulse);
            if (bLeftClick) {
                // Clears 16 flags whatever n is, so aiHover must hold that many. The clicked
                // button keeps its hover look, and with its flag at 0 the branch below will not
                // restore it unless the mouse is found over it again.
                memset(aiHover, 0, SCR_HOVER_FLAGS * sizeof(int));
                if (bSound) DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
                return k;
            }
        } else if (aiHover[k] == 1) {
            aiHover[k] = 0;
            bRedraw = 1;
            ScrButtonNormal(iGroup, b);
        }
    }
    return -1;
}

int ScrHoverInput(int iGroup, int n, PFNSCRMAP pfnMap, PFNSCRLOOK pfnLook, int* aiHover, int nClearFlags) {
    for (int k = 0; k < n; k++) {
        if (ScrMouseOver(iGroup, pfnMap(k))) {
            // The look changes only on entry, so a resting mouse asks for no redraw.
            if (aiHover[k] == 0) {
                aiHover[k] = 1;
                bRedraw = 1;
                pfnLook(iGroup, k, true);
            }
            if (bLeftClick) {
                memset(aiHover, 0, (size_t)nClearFlags * sizeof(int));
                return k;
            }
        } else if (aiHover[k] == 1) {
            aiHover[k] = 0;
            bRedraw = 1;
            pfnLook(iGroup, k, false);
        }
    }
    return -1;
}

bool ScrFadeFrame(int iLength) {
    bRedraw = 1;
    // Counts before comparing: from iModeFrame 0 with a length of 32, the 32nd call gives true.
    // The count goes on until ScrSetState or ScrGoMode resets it.
    return ++iModeFrame >= iLength;
}

void ScrBuildDialog(int iGroup, const char* szDir, const char* szDialogDir, int iDialog, int iYes, int iNo) {
    char szName[96];
    snprintf(szName, sizeof(szName), "cg\\tip\\%s\\dialog.bmp", szDialogDir);
    ScrLoadAt(szName, iGroup, 10, 11, aptScreenPos[iDialog].x, aptScreenPos[iDialog].y, 0);
    snprintf(szName, sizeof(szName), "cg\\tip\\%s\\dialog_m.bmp", szDialogDir);
    ScrLoadAt(szName, iGroup, 11, 0, aptScreenPos[iDialog].x, aptScreenPos[iDialog].y, 0);
    static const char* const aszWord[2] = {"yes", "no"};
    const int aiPos[2] = {iYes, iNo};
    for (int a = 0; a < 2; a++) {
        const int b = 20 + 10 * a;
        const SCRPOINT p = aptScreenPos[aiPos[a]];
        // Cells b..b+5: normal, hover, normal mask, hover mask, click map, glow.
        static const char* const aszFile[6] = {"%s1", "%s2", "%s1_m", "%s2_m", "%s_m", "%s3"};
        static const int aiMask[6] = {2, 3, 0, 0, 0, 3};
        for (int j = 0; j < 6; j++) {
            char szWord[16];
            snprintf(szWord, sizeof(szWord), aszFile[j], aszWord[a]);
            snprintf(szName, sizeof(szName), "cg\\tip\\%s\\%s.bmp", szDir, szWord);
            // An offset of 0 means no mask. For "no", b is 30, so the hover picture in 31 and the
            // glow in 35 share the mask in 33.
            ScrLoadAt(szName, iGroup, b + j, aiMask[j] ? b + aiMask[j] : 0, p.x, p.y, 0);
            // ScrGroupAlpha leaves this flag alone, so these cells stay hidden while the dialog's
            // opacity changes; ScrGroupVisible with 1 would show them.
            if (j >= 2 && j <= 4) {
                if (LAYER* pl = LayerAt(iGroup, b + j)) pl->bVisible = 0;
            }
        }
    }
}

bool ScrCancelPressed() {
    // A right click counts even while a cancel key is held; the key counts only if it was not
    // already held.
    if (!bRightClick && !(bInputCancel && !bHeldCancel)) return false;
    // A cancel key held with the right click is used up by it too, so that
    // it does not also cancel the screen that comes next.
    if (bInputCancel) bHeldCancel = 1;
    return true;
}

void ScrGroupVisible(int iGroup, int bVisible) {
    for (int i = 1; i < LAYER_INDEXES; i++) {
        if (LAYER* pl = LayerAt(iGroup, i)) pl->bVisible = (uint8_t)bVisible;
    }
}

void ScrGroupAlpha(int iGroup, int iAlpha) {
    for (int i = 1; i < LAYER_INDEXES; i++) ScrSetAlpha(iGroup, i, iAlpha);
}

void ScrLoadAt(const char* szName, int iGroup, int iIndex, int iMaskIndex, int x, int y, int iAlpha) {
    if (LayerLoad(szName, iGroup, iIndex) != 0) return;
    LAYER* pl = LayerAt(iGroup, iIndex);
    if (!pl) return;
    // Only the cell numbers are stored, so a picture may name its mask before that mask is loaded.
    if (iMaskIndex > 0) {
        pl->sMaskGroup = (int16_t)iGroup;
        pl->sMaskIndex = (int16_t)iMaskIndex;
    }
    pl->iX = x;
    pl->iY = y;
    pl->sAlpha = (int16_t)iAlpha;
}

void ScrSetState(int s) {
    iModeFrame = 0;
    iModeState = s;
}

void ScrGoMode(int iMode, int iState) {
    // Must come before iGameMode is overwritten, or the mode being left is lost.
    iPrevMode = iGameMode;
    iModeFrame = 0;
    iModeState = iState;
    iGameMode = iMode;
}

void ScrBackFromMenu(int iMode) {
    ScrGoMode(iMode, 3);
    // Set after ScrGoMode, which stores the mode being left here.
    iPrevMode = MODE_BACK_FROM_MENU;
}

void ScrEndFrame() {
    bLeftClick = 0;
    bRightClick = 0;
}

void ScrResetPacing() { dwLastFrameTime = PlatTimeMs(); }

int32_t ScrVar(int iNum, int64_t i) {
    const int32_t* p = VarInt32At(iNum, i);
    // An element that cannot be reached reads as 0, like one that holds 0.
    return p ? *p : 0;
}

void ScrSetVar(int iNum, int64_t i, int32_t v) {
    // A write to an element that cannot be reached is dropped silently.
    if (int32_t* p = VarInt32At(iNum, i)) *p = v;
}
