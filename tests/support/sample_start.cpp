/*
 * Walks the sample game from its title into the story by posting mouse messages to the headless
 * backend. Step acts only when the current stage's screen is up, and moves on at most one stage a
 * call.
 */
#include "support/sample_start.h"

#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "screens/screens.h"

void HlClickAt(int x, int y) {
    // The low 16 bits hold x, so it must not be negative: (318, 253) packs to 253 * 65536 + 318.
    const int64_t l = (int64_t)x | (int64_t)y << 16;
    HlPost(PMSG_MOUSEMOVE, 0, l);
    HlPost(PMSG_LBUTTONDOWN, 0, l);
    HlPost(PMSG_LBUTTONUP, 0, l);
}

void SAMPLESTART::Step(int i) {
    switch (iStage) {
    case 0:
        if (iGameMode == MODE_TITLE && iModeState == 3) {
            HlClickAt(228 + 90, 235 + 18);
            iStage = 1;
        }
        break;
    case 1:
        if (iGameMode == MODE_CHOICE && iModeState == 3) {
            HlClickAt(300, 201 - 28 + 12);  // the first of two answers
            iStage = 2;
        }
        break;
    case 2:
        if (iGameMode == MODE_SCENARIO) {
            iStage = 3;
            iStoryTick = i;
            dwStoryStart = g_hl.dwNow;
        }
        break;
    default:
        // The story's shift screen and fantasy-scene menu wait for a right click.
        if ((iGameMode == MODE_SHIFT || iGameMode == MODE_MOUSOU) && iModeState == 3 && iGameMode != iPausedMode) {
            HlPost(PMSG_RBUTTONDOWN, 0, 0);
            HlPost(PMSG_RBUTTONUP, 0, 0);
            // Stops repeat clicks while this screen stays; leaving both screens rearms it.
            iPausedMode = iGameMode;
        } else if (iGameMode != MODE_SHIFT && iGameMode != MODE_MOUSOU) {
            iPausedMode = -1;
        }
        break;
    }
}
