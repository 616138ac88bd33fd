// Reading the settings file and the engine configuration.
#include "app/config.h"

#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "pack/pack.h"

// The option globals in settings-record order, with their maximum values.
static int* const apiOption[8] = {&iBgmVolumeLevel, &iSlider2Level,  &iMessageSpeedLevel, &iGlyphQuality,
                                  &iFontKind,       &iScreenSetting, &iRightClickAction,  &iSkipMode};
static const int aiOptionMax[8] = {5, 5, 5, 3, 2, 2, 2, 2};

int CfgLoadSettings() {
    if (PackReadFile(SETTINGS_FILE, "", 0, sizeof(SETTINGS), &stSettings, sizeof(SETTINGS), 1) != 0) {
        return -1;
    }
    for (int i = 0; i < 8; i++) {
        int v = stSettings.aiOption[i];
        if (v <= 0) v = 1;
        if (v > aiOptionMax[i]) v = aiOptionMax[i];
        *apiOption[i] = v;
    }
    iCharDelay = 75 - 15 * iMessageSpeedLevel;

    if (!plfTextFont) {
        plfTextFont = (PLATFONTDESC*)calloc(1, sizeof(PLATFONTDESC));
        if (!plfTextFont) return -1;
    }
    memset(plfTextFont, 0, sizeof(*plfTextFont));
    plfTextFont->iHeight = 24;
    plfTextFont->bCharSet = 128;
    CfgSetFontKind(plfTextFont, iFontKind);
    return 0;
}

static bool IsValidDirectX(int32_t v) {
    static const int32_t aiValid[] = {0, 500, 600, 601, 700, 800, 801};
    for (int32_t x : aiValid) {
        if (v == x) return true;
    }
    return false;
}

// Each failed check reports, raises the quit request and ends the checks.
static int CfgFail(const char* szText) {
    SysFail("%s", szText);
    return 1;
}

int CfgLoadEngineConfig() {
    // Sane values before any check, so that an unreadable configuration or a
    // bad early field never leaves a 0 x 0 game or an empty title.
    iScreenWidth = 640;
    iScreenHeight = 480;
    strcpy(szWindowTitle, " ");

    if (PackReadFile(ENGINECONFIG_FILE, PACK_QSBIN, 0, 0, nullptr, 0, 1) != 0) {
        SysFail("[読込エラー]\n\nqscfg.dat ファイルが読み込めませんでした。");
        return -1;
    }
    // A short file reads as zeros past its end; nothing is read beyond it.
    ENGINECONFIG cfg;
    memset(&cfg, 0, sizeof(cfg));
    size_t cb = dwPackDataSize > 0 ? (size_t)dwPackDataSize : 0;
    memcpy(&cfg, pPackData, cb < sizeof(cfg) ? cb : sizeof(cfg));
    free(pPackData);
    pPackData = nullptr;

    if (!IsValidDirectX(cfg.iDirectX)) {
        iDirectXSetting = 0;
        return CfgFail("内部エラー\n\nDirectX設定値が不正です。");
    }
    iDirectXSetting = cfg.iDirectX;

    if (cfg.iWidth < 64 || cfg.iWidth > 2048 || cfg.iHeight < 64 || cfg.iHeight > 2048) {
        iScreenWidth = 640;
        iScreenHeight = 480;
        return CfgFail("内部エラー\n\n画面サイズの値が不正です。");
    }
    iScreenWidth = cfg.iWidth;
    iScreenHeight = cfg.iHeight;

    // A title without a zero inside its 256 bytes counts as too long.
    size_t cchTitle = strnlen(cfg.szTitle, sizeof(cfg.szTitle));
    if (cchTitle > 128) {
        strcpy(szWindowTitle, " ");
        return CfgFail("内部エラー\n\nタイトルバー名が不正です。");
    }
    memcpy(szWindowTitle, cfg.szTitle, cchTitle);
    szWindowTitle[cchTitle] = 0;

    if (cfg.iScreenMode < 0 || cfg.iScreenMode > 3) {
        bStartFullScreen = 0;
        return CfgFail("内部エラー\n\nスクリーンモードの値が不正です。");
    }
    if (cfg.iScreenMode == 0 || cfg.iScreenMode == 1) {
        bStartFullScreen = (uint8_t)cfg.iScreenMode;
    } else if (stSettings.iSetupMode == 1) {
        bStartFullScreen = (uint8_t)(cfg.iScreenMode - 2);
    } else {
        bStartFullScreen = (uint8_t)(stSettings.iFullScreen & 0xFF);
    }
    return 0;
}
