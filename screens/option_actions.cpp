// What the option screen's controls do to the live settings: the music
// volume through the music player, the typing delay, the glyph quality and
// the font (the page typed again), the display mode, the right click and the
// skip mode.
#include <cstring>

#include "base/config.h"
#include "base/input.h"
#include "base/sys.h"
#include "display/display.h"
#include "layer/layer.h"
#include "platform/plat_vox.h"
#include "screens/option.h"
#include "screens/screens.h"
#include "script/cmd_names.h"
#include "script/script_thread.h"
#include "sound/sound.h"
#include "text/text.h"

#define MSG_FULL_SCREEN_SIZE                                                                                 \
    "%s[%s]\n\nフルスクリーンに設定するには、ウィンドウサイズが\n640x480, 800x600, " \
    "1024x768, 1280x1024 である必要があります。"

static int* const apiSliderLevel[OPT_SLIDERS] = {&iBgmVolumeLevel, &iSlider2Level, &iMessageSpeedLevel};

// Setting a music level stops a silenced track for good, then plays on at
// the level's volume.
static void SetBgmLevel(int iLevel) {
    if (ScrVar(VAR_BGM_SILENCED) == 1) {
        ScrSetVar(VAR_BGM_SILENCED, 0, 0);
        if (pVox) {
            pVox->Pause();
            pVox->Close();
        }
        bBgmOpen = 0;
    }
    iBgmVolumeLevel = iLevel;
    ScrSetVar(VAR_BGM_VOLUME_MIRROR, 0, iLevel);
    if (pVox) pVox->SetVolume(BgmLevelVolume());
}

bool OptSliderAction(int r, int iStep, int iLevel) {
    if (r < 0 || r >= OPT_SLIDERS) return false;
    const int iOld = *apiSliderLevel[r];
    if (iStep != 0) {
        // The arrows stop at the ends: nothing at all happens there.
        if ((iStep < 0 && iOld <= 1) || (iStep > 0 && iOld >= 5)) return false;
        iLevel = iOld + iStep;
    }
    switch (r) {
    case 0:
        SetBgmLevel(iLevel);
        break;
    case 1:
        iSlider2Level = iLevel;
        break;
    default:
        iMessageSpeedLevel = iLevel;
        iCharDelay = 75 - 15 * iLevel;
        break;
    }
    return true;
}

void OptRetypePage() {
    // Without a text layer there is no page to type.
    LAYER* pl = TextActiveLayer();
    if (!pl) return;
    pl->sTextPos = 0;
    TextBlankPage(pl);
    bTypeAllNow = 1;
    TextTypewriterTick();
    if (ScrVar(VAR_CHOICE_ACTIVE) == 1) ScrChoiceDrawTexts();
}

static void SetFont(int iKind) {
    iFontKind = iKind;
    if (plfTextFont) {
        CfgSetFontKind(plfTextFont, iKind);
        plfTextFont->iEscapement = 0;
        plfTextFont->bItalic = 0;
        plfTextFont->bUnderline = 0;
        plfTextFont->bCharSet = 128;
    }
}

// Full screen only at the four sizes the display can take; any other size
// says so and keeps the game in its window.
static bool ChooseFullScreen(bool* pbFailed) {
    iScreenSetting = 1;
    bRightClick = 0;
    if (bFullScreen) return true;
    bLeftClick = 0;
    if (!DispIsFullScreenSize(iScreenWidth, iScreenHeight)) {
        SysFormatMessage(MSG_FULL_SCREEN_SIZE, CmdName(iOpcode), CmdParamName(iOpcode, 2));
        SysMessage(szMessage);
        iScreenSetting = 2;
        *pbFailed = true;
        return true;
    }
    DispSwitchTo(1);
    return true;
}

static bool ChooseWindow() {
    iScreenSetting = 2;
    bRightClick = 0;
    if (!bFullScreen) return true;
    bLeftClick = 0;
    DispSwitchTo(0);
    return true;
}

bool OptChoiceAction(int c, bool* pbFailed) {
    static const int aiKind[OPT_CHOICES] = {OPT_QUALITY, OPT_QUALITY, OPT_QUALITY, OPT_FONT, OPT_FONT, OPT_SCREEN,
                                            OPT_SCREEN,  OPT_RCLICK,  OPT_RCLICK,  OPT_SKIP, OPT_SKIP};
    static const int aiValue[OPT_CHOICES] = {1, 2, 3, 1, 2, 1, 2, 1, 2, 1, 2};
    if (c < 0 || c >= OPT_CHOICES) return false;
    const int v = aiValue[c];
    switch (aiKind[c]) {
    case OPT_QUALITY:
        // The page is typed again even when the quality stays.
        iGlyphQuality = v;
        ScrSetVar(VAR_GLYPH_QUALITY_MIRROR, 0, v);
        OptRetypePage();
        return true;
    case OPT_FONT:
        if (iFontKind == v) return false;
        SetFont(v);
        OptRetypePage();
        return true;
    case OPT_SCREEN:
        return v == 1 ? ChooseFullScreen(pbFailed) : ChooseWindow();
    case OPT_RCLICK:
        iRightClickAction = v;
        return true;
    default:
        iSkipMode = v;
        ScrSetVar(VAR_SKIP_ALLOWED, 0, v == 1 ? 1 : bMsgWasRead);
        return true;
    }
}
