#include "support/sample_start.h"

#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "support/screen_steps.h"
#include "layer/layer.h"
#include "text/text.h"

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
            ClickAt(SPOT_TITLE_START);
            iStage = 1;
        }
        break;
    case 1:
        if (iGameMode == MODE_CHOICE && iModeState == 3) {
            ClickAt(SpotAnswer(2, 0));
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
    case 4:
        if (iGameMode == MODE_TITLE && iModeState == 5) {
            HlClickAt(264, 285);  // yes: the program ends
            iStage = 5;
        }
        break;
    case 5:
        break;
    default:
        if (iGameMode == MODE_TITLE && iModeState == 3) {
            HlClickAt(318, 430);  // the story is over: exit
            iStage = 4;
            break;
        }
        // A message typed whole waits for its click; a few frames apart, so
        // that a click only ever meets the message it is for.
        // While the skip runs, nothing is clicked: a click would end it.
        const int32_t* piSkip = VarInt32At(1017, 0);
        if (iGameMode == MODE_SCENARIO && i > iClickedAt + 5 && !(piSkip && *piSkip == 1)) {
            const LAYER* pl = TextActiveLayer();
            if (pl && pl->sTextEnd > 0 && pl->sTextPos == pl->sTextEnd) {
                ClickAt(SPOT_MESSAGE);
                iClickedAt = i;
            }
        }
        // The story's shift screen and fantasy-scene menu wait for a right click.
        if ((iGameMode == MODE_SHIFT || iGameMode == MODE_MOUSOU) && iModeState == 3 && iGameMode != iPausedMode) {
            RightClick();
            iPausedMode = iGameMode;
        } else if (iGameMode != MODE_SHIFT && iGameMode != MODE_MOUSOU) {
            iPausedMode = -1;
        }
        break;
    }
}
