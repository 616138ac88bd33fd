// The settings file's and the engine configuration's records and the values
// read from them (the loaders are the program's start-up, app/config.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/plat_font.h"

// The settings file "qo-rim.dat": 1,020 bytes, read and written whole, so
// every byte that is not interpreted survives a run.
struct SETTINGS {
    uint8_t abReserved000[4];
    int32_t iSetupMode;  // 0x004
    uint8_t abReserved008[8];
    int32_t iFullScreen;  // 0x010
    uint8_t abReserved014[172];
    int32_t iSetupValue;  // 0x0C0
    uint8_t abReserved0C4[60];
    int32_t aiOption[8];  // 0x100: music volume, slider 2, message speed, glyph quality,
                          //        font, screen, right click, skip
    uint8_t abReserved120[732];
};
static_assert(sizeof(SETTINGS) == 1020);
static_assert(offsetof(SETTINGS, iSetupMode) == 0x004);
static_assert(offsetof(SETTINGS, iFullScreen) == 0x010);
static_assert(offsetof(SETTINGS, iSetupValue) == 0x0C0);
static_assert(offsetof(SETTINGS, aiOption) == 0x100);
static_assert(offsetof(SETTINGS, abReserved120) == 0x120);

// "qsbin\qscfg.dat" in the script pack.
struct ENGINECONFIG {
    uint8_t abReserved[16];
    int32_t iDirectX;     // 0x10
    int32_t iWidth;       // 0x14
    int32_t iHeight;      // 0x18
    int32_t iScreenMode;  // 0x1C
    char szTitle[256];    // 0x20
};
static_assert(sizeof(ENGINECONFIG) == 288);
static_assert(offsetof(ENGINECONFIG, iDirectX) == 0x10);
static_assert(offsetof(ENGINECONFIG, szTitle) == 0x20);

#define SETTINGS_FILE "qo-rim.dat"
#define ENGINECONFIG_FILE "qsbin\\qscfg.dat"

extern SETTINGS stSettings;

extern int iBgmVolumeLevel;
extern int iSlider2Level;
extern int iMessageSpeedLevel;
extern int iGlyphQuality;
extern int iFontKind;
extern int iScreenSetting;
extern int iRightClickAction;
extern int iSkipMode;
extern int iCharDelay;
extern PLATFONTDESC* plfTextFont;

extern int iDirectXSetting;
extern int iScreenWidth;
extern int iScreenHeight;
extern char szWindowTitle[256];
extern uint8_t bStartFullScreen;

// Face and weight of the text font for font kind 1 (gothic) or 2 (mincho).
void CfgSetFontKind(PLATFONTDESC* plf, int iKind);
