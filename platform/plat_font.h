// Description of a text font, as the glyph service takes it.
#pragma once
#include <cstdint>

struct PLATFONTDESC {
    int32_t iHeight;
    int32_t iWidth;
    int32_t iEscapement;
    int32_t iOrientation;
    int32_t iWeight;
    uint8_t bItalic;
    uint8_t bUnderline;
    uint8_t bStrikeOut;
    uint8_t bCharSet;  // 128: Shift-JIS
    uint8_t bOutPrecision;
    uint8_t bClipPrecision;
    uint8_t bQuality;
    uint8_t bPitchAndFamily;
    char szFaceName[32];  // Shift-JIS
};
