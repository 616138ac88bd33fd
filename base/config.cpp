// The settings and engine-configuration values.
#include "base/config.h"

#include <cstring>

// Holds the settings and configuration values that the loaders fill at start-up, and picks the
// text font's face.
SETTINGS stSettings;

int iBgmVolumeLevel;
int iSlider2Level;
int iMessageSpeedLevel;
int iGlyphQuality;
int iFontKind;
int iScreenSetting;
int iRightClickAction;
int iSkipMode;
// 75 - 15 * iMessageSpeedLevel: 60 at level 1, 0 at level 5.
int iCharDelay;
PLATFONTDESC* plfTextFont;

int iDirectXSetting;
int iScreenWidth;
int iScreenHeight;
char szWindowTitle[256];
uint8_t bStartFullScreen;

void CfgSetFontKind(PLATFONTDESC* plf, int iKind) {
    memset(plf->szFaceName, 0, sizeof(plf->szFaceName));
    if (iKind == 2) {
        strcpy(plf->szFaceName, "標準明朝");
        plf->iWeight = 700;
    } else {
        strcpy(plf->szFaceName, "標準ゴシック");
        plf->iWeight = 400;
    }
}
