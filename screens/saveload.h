// The save and load screens and what they share: the plates of a page
// (thumbnail, day and caption read from the slot files), the caption text
// layers with their own masks, and the caption drawing.
#pragma once
#include <cstdint>

#include "base/layer_groups.h"

#define PLATES 5
#define SAVE_PAGES 20
#define CAPTION_W 210
#define CAPTION_H 80
#define PLATE_HOVER_FLAGS 128

// ---- plates and captions (plate.cpp, caption.cpp) ----
extern int iSavePage;  // 1..20, shared by both screens
extern uint8_t abPlateCaption[PLATES][1024];
extern uint8_t abPlateCaptionKind[PLATES][1024];
// The caption layers' masks (CAPTION_W x CAPTION_H x 3, 0xFF transparent).
extern uint8_t* apbCaptionMask[PLATES];
extern int iCaptionPlate;
extern int aiPlateDay[PLATES];
extern int aiLoadPlateDay[PLATES];
extern int aiLoadPlateUsed[PLATES];

// Builds the five caption text layers (g, 170..174) with their masks. False
// after the report.
bool SvBuildCaptionLayers(int iScreen);
// Frees the five caption masks (the layers go with their group).
void SvFreeCaptionMasks();
// Clears caption layer k's pixels, opens its whole mask and puts its cursor
// at the caption's start.
void SvClearCaption(int iScreen, int k);
// Reads plate k of the current page from its slot file and draws it.
void SvReadPlate(int iScreen, int k);
// The date line of the day and the caption text of plate iCaptionPlate.
void SvDrawCaption(int iScreen, int iDay);
// One character into the caption layer of plate iCaptionPlate. 0 drawn, 1
// failure (after the report).
int SvDrawGlyph(const uint8_t* pch, int cb, uint32_t dwColor, int iSize, int x, int y, int iScreen);
// The date line of a day, or null for a day without one.
const char* SvDateLine(int iDay);

// ---- the screens (saveload.cpp) ----
extern int iSavePlate, iSaveSlot;
extern int iSavePulse, iSavePulseDir;
extern int aiSaveHover[PLATE_HOVER_FLAGS];
extern int iLoadSelSlot;
extern int iLoadPulse, iLoadPulseDir;
extern int aiLoadHover[PLATE_HOVER_FLAGS];
void ScrSave();
void ScrLoad();
