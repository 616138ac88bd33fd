// The side-story menu: two side stories as picture buttons, each open only
// when the clear flags add up to its threshold; a choice starts the story at
// return point 2, back returns to the extras menu.
#include <cstring>
#include <string>

#include "app/input.h"
#include "display/display.h"
#include "layer/layer.h"
#include "screens/bonus_common.h"
#include "screens/screens.h"
#include "screens/story_screens.h"
#include "sound/sound.h"

int iAnotherChoice;
int aiAnotherHover[16];
int iAnotherPulse;
int iAnotherPulseDir;

namespace {

const int kCover = BONUS_COVER_INDEX;
// The sums that open the second and the first entry.
const int64_t kSecondAt = 3, kFirstAt = 6;

// In the order tested: the first entry, the second, back.
struct ANBUTTON {
    int iPicture, iMap, iLight;
    bool bPulse;  // a glow that pulses; back shows its hover picture whole
};
const ANBUTTON kaButton[3] = {{10, 11, 12, true}, {20, 21, 22, true}, {30, 31, 32, false}};
enum { B_FIRST, B_SECOND, B_BACK };

void LoadEntry(const char* szName, bool bOpen, int iCell, int y) {
    const std::string sBase = std::string("cg\\tip\\another\\") + szName;
    ScrLoadAt((sBase + (bOpen ? ".bmp" : "_NA.bmp")).c_str(), GROUP_ANOTHER, iCell, iCell + 1, 116, y, 256);
    ScrLoadAt((sBase + "_m.bmp").c_str(), GROUP_ANOTHER, iCell + 1, 0, 116, y, 0);
    ScrLoadAt((sBase + "_light.bmp").c_str(), GROUP_ANOTHER, iCell + 2, iCell + 1, 116, y, 0);
}

void Build() {
    const int64_t n = AnotherClearSum();
    ScrLoadAt("cg\\tip\\another\\bg.bmp", GROUP_ANOTHER, 1, 0, 0, 0, 256);
    LoadEntry("welda", n >= kSecondAt, 20, 100);
    LoadEntry("cosmel", n >= kFirstAt, 10, 238);
    const SCRPOINT pt = aptScreenPos[0];
    ScrLoadAt("cg\\tip\\option\\back_off.bmp", GROUP_ANOTHER, 30, 31, pt.x, pt.y, 256);
    ScrLoadAt("cg\\tip\\option\\back_m.bmp", GROUP_ANOTHER, 31, 0, pt.x, pt.y, 0);
    ScrLoadAt("cg\\tip\\option\\back_on.bmp", GROUP_ANOTHER, 32, 31, pt.x, pt.y, 0);
    ScrSetState(2);
    // The music stops; whether a track is open is left as it was.
    BonusMusicClose();
    ScrResetPacing();
}

// One frame of a 32-frame fade of the cover; true in its last frame.
bool CoverFade(int iStep) {
    ScrFadeStep(GROUP_ANOTHER, kCover, iStep);
    return ScrFadeFrame(32);
}

// Hover and click over the open buttons; the buttons noted by a click and
// by a cancel, as bits.
unsigned Input() {
    const int64_t n = AnotherClearSum();
    const bool abOpen[3] = {n >= kFirstAt, n >= kSecondAt, true};
    unsigned uNoted = 0;
    for (int b = 0; b < 3; b++) {
        const ANBUTTON& k = kaButton[b];
        const bool bOver = ScrMouseOver(GROUP_ANOTHER, k.iMap);
        if (!abOpen[b]) continue;
        if (bOver) {
            aiAnotherHover[b] = 1;
            bRedraw = 1;
            ScrSetAlpha(GROUP_ANOTHER, k.iLight, k.bPulse ? iAnotherPulse : 256);
            if (bLeftClick) {
                memset(aiAnotherHover, 0, sizeof(aiAnotherHover));
                uNoted |= 1u << b;
                break;
            }
        } else if (aiAnotherHover[b] == 1) {
            aiAnotherHover[b] = 0;
            bRedraw = 1;
            ScrSetAlpha(GROUP_ANOTHER, k.iLight, 0);
        }
    }
    if (ScrCancelPressed()) uNoted |= 1u << B_BACK;
    return uNoted;
}

void TakeInput() {
    const unsigned u = Input();
    if (u & (1u << B_FIRST)) {
        iAnotherChoice = 2;
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
        ScrSetState(5);
    }
    if (u & (1u << B_SECOND)) {
        iAnotherChoice = 1;
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
        ScrSetState(5);
    }
    // A cancel in the same frame as a pick wins.
    if (u & (1u << B_BACK)) {
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\cancel.wav");
        ScrSetState(4);
    }
}

void BackToExtras() {
    if (!CoverFade(8)) return;
    BonusMenuMusicRestart();
    LayerFreeGroup(GROUP_ANOTHER);
    ScrGoMode(MODE_EXTRA, 0);
}

void StartStory() {
    if (!CoverFade(8)) return;
    ScrSetVar(VAR_REPLAY_MARKER, 0, 3);
    LayerFreeGroup(GROUP_ANOTHER);
    ScrSetAlpha(GROUP_COVER, 1, 0);
    LayerFree(GROUP_FADE, 1);
    LayerLoad("cg\\black.bmp", GROUP_BLACK, 1);
    RetPointRestore(2);
    ScrSetVar(VAR_SCREEN_RESULT, 0, 4);
    ScrSetVar(VAR_SCREEN_RESULT, 3, iAnotherChoice);
    // The music stays stopped.
    ScrGoMode(MODE_SCENARIO, 0);
}

void Rebuild() {
    bRedraw = 1;
    if (LayerLoad("cg\\black.bmp", GROUP_ANOTHER, kCover) == 0) ScrSetAlpha(GROUP_ANOTHER, kCover, 256);
    ScrSetState(0);
}

}  // namespace

int64_t AnotherClearSum() {
    int64_t n = 0;
    for (int i = 1; i <= 6; i++) n += ScrVar(VAR_CLEAR_FLAG, i);
    return n;
}

void ScrAnother() {
    ScrPulse(&iAnotherPulse, &iAnotherPulseDir);
    switch (iModeState) {
    case 0:
        ScrEndFrame();
        memset(aiAnotherHover, 0, sizeof(aiAnotherHover));
        ScrSetState(1);
        Build();
        break;
    case 1:
        Build();
        break;
    case 2:
        if (CoverFade(-8)) ScrSetState(3);
        break;
    case 3:
        TakeInput();
        break;
    case 4:
        BackToExtras();
        break;
    case 5:
        StartStory();
        break;
    case 1000:
        RetPointRestore(4);
        Rebuild();
        break;
    case 1010:
        Rebuild();
        break;
    default:
        break;
    }
    ScrEndFrame();
}
