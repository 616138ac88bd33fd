// Message-window hiding: every layer of the window's groups hidden until a
// click or a key, then shown again (also those hidden before).
#include "base/input.h"
#include "base/redraw.h"
#include "screens/screens.h"

static const int aiWindowGroup[4] = {GROUP_MSGBUTTON, GROUP_MSGTEXT, GROUP_MSGFRAME, GROUP_CHOICE};

static void ShowWindow(int bVisible) {
    for (int g : aiWindowGroup) ScrGroupVisible(g, bVisible);
    bRedraw = 1;
}

static void WaitForInput() {
    const bool bDecide = bInputDecide && !bHeldDecide;
    const bool bCancel = bInputCancel && !bHeldCancel;
    if (!bLeftClick && !bRightClick && !bDecide && !bCancel) return;
    if (bInputDecide) bHeldDecide = 1;
    if (bInputCancel) bHeldCancel = 1;
    ShowWindow(1);
    if (ScrVar(VAR_CHOICE_ACTIVE) == 1) {
        ScrGoMode(MODE_CHOICE, 3);
    } else {
        ScrGoMode(MODE_SCENARIO, 0);
    }
}

void ScrHideWindow() {
    if (iModeState == 0) {
        ShowWindow(0);
        iModeState = 1;
    }
    if (iModeState == 1) WaitForInput();
    ScrEndFrame();
}
