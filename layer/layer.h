// The layer store: 257 x 257 cells of layer ids, and per id its record and
// pixel buffer.
#pragma once
#include <cstdint>

#define LAYER_GROUPS 257
#define LAYER_INDEXES 257
#define LAYER_IDS (LAYER_GROUPS * LAYER_INDEXES)

// cKind
#define LAYER_PICTURE 0
#define LAYER_MOVIE 1
#define LAYER_TEXT 2

// cBlend
#define BLEND_NORMAL 0
#define BLEND_MULTIPLY 1
#define BLEND_SCREEN 2

struct LAYER {
    int32_t iX;
    int32_t iY;
    int32_t iWidth;
    int32_t iHeight;
    int16_t sMaskGroup;
    int16_t sMaskIndex;
    int16_t sAlpha;
    int16_t sRuleProgress;
    int16_t sRuleGroup;
    int16_t sRuleIndex;
    int16_t sRuleSoft;
    uint8_t cBlend;
    uint8_t cKind;
    uint8_t bVisible;
    uint8_t bVertical;
    uint8_t cCharWidth;
    uint8_t cCharHeight;
    uint32_t dwTextColor;
    int16_t sCursorX;
    int16_t sCursorY;
    int16_t sTextPos;
    int16_t sTextEnd;
    uint8_t bNewLineAfterMsg;
    uint8_t bClearAfterMsg;
    uint8_t bTickEndAfterMsg;
    // Text layers: the mask the text blits mix through (one byte per pixel
    // byte, laid out like the pixels, 0 shows the text, 255 the screen) and
    // its size in pixels. Not owned by the layer; null when there is none.
    // The blits draw nothing unless the size equals the layer's.
    uint8_t* pbLayerMask;
    int32_t iMaskWidth;
    int32_t iMaskHeight;
};

extern int32_t aaiLayerCell[LAYER_GROUPS][LAYER_INDEXES];
extern LAYER* apLayer[LAYER_IDS];
extern uint8_t* apbLayerPixels[LAYER_IDS];
extern int32_t aiGroupLayerCount[LAYER_GROUPS];
extern int iScreenGroup;

// The layer record in a cell, or null when the cell is empty.
LAYER* LayerAt(int iGroup, int iIndex);
void LayerInitStore();
void LayerFreeAll();
// Builds the screen layer from every layer while a redraw is requested.
void LayerCompose();
