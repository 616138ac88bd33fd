// The pieces the gallery, the replay menus, the side-story menu and the
// sound mode share.
#include "screens/bonus_common.h"

#include <cstdio>

#include "layer/layer.h"
#include "platform/plat_vox.h"
#include "sound/sound.h"

SCRPOINT BonusGridPos(int i) {
    const int c = i % 4, r = i / 4;
    return SCRPOINT{65 + 129 * c + (c >= 2 ? 2 : 0), 121 + 99 * r};
}

bool BonusFlagSet(int iVar, int i) { return i >= 0 && ScrVar(iVar, i) == 1; }

int BonusCountSet(int iVar, int iFirst, int iLast) {
    int n = 0;
    for (int i = iFirst; i <= iLast; i++) n += BonusFlagSet(iVar, i);
    return n;
}

// One digit picture at (x, 48) in (g, iCell), masked by its mask picture in
// (g, iMask), which keeps its place and stays hidden.
static void LoadDigit(int g, int iCell, int iMask, int d, int x) {
    char szPic[64], szMask[64];
    snprintf(szPic, sizeof(szPic), "cg\\tip\\cgmode\\%d.bmp", d);
    snprintf(szMask, sizeof(szMask), "cg\\tip\\cgmode\\%d_m.bmp", d);
    ScrLoadAt(szPic, g, iCell, iMask, x, 48, 256);
    if (LayerLoad(szMask, g, iMask) == 0) ScrSetAlpha(g, iMask, 0);
}

void BonusShowCompletion(int g, int iPercent) {
    if (iPercent < 0) iPercent = 0;
    if (iPercent > 100) iPercent = 100;
    if (iPercent == 100) {
        LoadDigit(g, 150, 160, 1, 465);
        LoadDigit(g, 170, 180, 0, 493);
        LoadDigit(g, 190, 200, 0, 527);
    } else if (iPercent >= 10) {
        const int t = iPercent / 10, u = iPercent % 10;
        LoadDigit(g, 150 + t, 160 + t, t, 480);
        LoadDigit(g, 170 + u, 180 + u, u, 514);
    } else {
        LoadDigit(g, 150 + iPercent, 160 + iPercent, iPercent, 495);
    }
}

void BonusMusicClose() {
    if (pVox) pVox->Close();
}

void BonusMusicStart(const char* szPath) {
    if (!pVox) return;
    if (bBgmOpen == 1) pVox->Close();
    pVox->Open(szPath);
    bBgmOpen = 1;
    pVox->SetLoop(65536);
    pVox->Play();
    pVox->SetVolume(BgmLevelVolume());
}

void BonusMenuMusicRestart() { BonusMusicStart("bgm\\OP2.ogg"); }
