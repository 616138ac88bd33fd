// The start-up step, run by the first frame tick.
#include "app/startup.h"

#include "app/config.h"
#include "app/frame_tick.h"
#include "app/input.h"
#include "app/sys.h"
#include "display/display.h"
#include "platform/plat_time.h"

static bool IsSjisLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

void SjisReplaceChar(char* sz, char cFrom, char cTo) {
    for (unsigned char* p = (unsigned char*)sz; *p; p++) {
        if (IsSjisLead(*p)) {
            if (p[1] == 0) break;
            p++;
            continue;
        }
        if (*p == (unsigned char)cFrom) *p = (unsigned char)cTo;
    }
}

// The scenario's tables arrive with the script engine; for now the step
// does what it does around them: the key flush, the initial full screen and
// its settling pause, and the hand-over to the running state.
int SysStartup() {
    InputFlushKeys();

    if (bStartFullScreen == 1) {
        bFullScreen = 1;
        if (DispApplyMode()) {
            // Let the display settle before the first frame is presented.
            uint32_t dwStart = PlatTimeMs();
            while (PlatTimeMs() - dwStart < 1500) PlatSleep(10);
        }
    }

    bRedraw = 1;
    iTickMode = 2;
    return 0;
}
