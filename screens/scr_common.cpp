// What every screen repeats: the glow pulse, buttons built from layer
// pictures, fade steps, the cancel input and the end of a frame.
#include <cstring>

#include "base/frame_clock.h"
#include "base/input.h"
#include "base/redraw.h"
#include "layer/layer.h"
#include "platform/plat_time.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "sound/sound.h"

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

int ScrAlpha(int iGroup, int iIndex) {
    const LAYER* pl = LayerAt(iGroup, iIndex);
    return pl ? pl->sAlpha : 0;
}

void ScrFadeStep(int iGroup, int iIndex, int iStep) {
    LAYER* pl = LayerAt(iGroup, iIndex);
    if (!pl) return;
    int v = pl->sAlpha + iStep;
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
        if (dwSkip & (1u << k)) continue;
        const SCRBUTTON& b = ab[k];
        if (ScrMouseOver(iGroup, b.iMap)) {
            aiHover[k] = 1;
            bRedraw = 1;
            ScrSetAlpha(iGroup, b.iNormal, 0);
            ScrSetAlpha(iGroup, b.iHover, 256);
            ScrSetAlpha(iGroup, b.iGlow, iPulse);
            if (bLeftClick) {
                memset(aiHover, 0, 16 * sizeof(int));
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

bool ScrCancelPressed() {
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
    iPrevMode = iGameMode;
    iModeFrame = 0;
    iModeState = iState;
    iGameMode = iMode;
}

void ScrEndFrame() {
    bLeftClick = 0;
    bRightClick = 0;
}

void ScrResetPacing() { dwLastFrameTime = PlatTimeMs(); }

int32_t ScrVar(int iNum, int64_t i) {
    const int32_t* p = VarInt32At(iNum, i);
    return p ? *p : 0;
}

void ScrSetVar(int iNum, int64_t i, int32_t v) {
    if (int32_t* p = VarInt32At(iNum, i)) *p = v;
}
