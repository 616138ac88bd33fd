// The layer store: 257 x 257 cells of layer ids, and per id its record and
// pixel buffer; and the compositor that draws them into the screen layer.
#pragma once
#include <cstdint>

#include "base/redraw.h"

#define LAYER_GROUPS 257
#define LAYER_INDEXES 257
#define LAYER_IDS (LAYER_GROUPS * LAYER_INDEXES)
// What LayerFindFreeId answers when every id is taken.
#define LAYER_NO_ID (-1)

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
    uint16_t sTextPos;
    uint16_t sTextEnd;
    // Set when the typewriter found the page full; text queued on it later
    // is dropped too, until the page is cleared or typed again from its start.
    uint8_t bPageFull;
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

// ---- the store (layer_store.cpp) ----

// The layer record in a cell, or null when the cell is empty.
LAYER* LayerAt(int iGroup, int iIndex);
// The pixels of the layer in a cell, or null.
uint8_t* LayerPixelsAt(int iGroup, int iIndex);
// Every cell empty, every id free, every count 0 (pointers are dropped, not
// freed: this runs once, before anything was allocated).
void LayerInitStore();
// Frees every layer and every record left by an earlier owner (shutdown).
void LayerFreeAll();

// Empties a cell, freeing its layer unless a second cell of groups and
// indexes 1..256 holds the same id.
void LayerUnlink(int iGroup, int iIndex);
// Frees the layer standing in a cell (when it has pixels, counting it out of
// the group) and empties the cell.
void LayerFree(int iGroup, int iIndex);
// LayerFree on indexes 1..256 of a group.
void LayerFreeGroup(int iGroup);
// The lowest id without a pixel buffer, or LAYER_NO_ID.
int32_t LayerFindFreeId();
// 0x00RRGGBB of the layer's pixel under the mouse, or -1 when the cell is
// empty or the mouse lies outside the layer.
int32_t LayerPixelAtMouse(int iGroup, int iIndex);

// The record of a free id: the one an earlier owner left, else a new one,
// zero-filled, so that a field no constructor sets never holds stray bytes.
// Null when there is no memory.
LAYER* LayerTakeRecord(int32_t id);
// Record defaults of a new layer from LayerLoad or the copy command.
void LayerInitRecord(LAYER* pl);
// Record defaults of a new text layer of the given size, typing from the
// page start (iCursorX, iCursorY).
void LayerInitTextRecord(LAYER* pl, int32_t iWidth, int32_t iHeight, int16_t sCursorX, int16_t sCursorY);
// A text layer of the given size in a cell, drawn through its own text
// mask *ppbMask (allocated or resized to the layer, all 0xFF): pixels 0,
// cursor (0, 0), the rest as a new text layer; whatever stood in the cell
// goes first. Null after the message when no id is free or memory is short
// (aszNoMemory: for the record, the pixels, the mask); nothing is then
// written to the cell.
LAYER* LayerBuildOwnMaskText(int iGroup, int iIndex, int32_t iWidth, int32_t iHeight, uint8_t** ppbMask,
                             const char* const aszNoMemory[3]);

// A 64-bit position or size sum brought back into 32 bits, saturated: the
// commands store positions through it, so that no edge sum ever wraps.
inline int32_t LayerSat32(int64_t v) { return v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : (int32_t)v); }

// ---- loading (layer_load.cpp) ----

// Loads a picture ("....bmp" through the pack reader, "....png" loose),
// a movie layer ("....avi") or, for the empty name, a black layer of the game
// size into a cell, replacing what stood there. 0 when the cell holds the new
// layer; -1 after the message and the quit request, with the cell empty.
// Does not raise bRedraw.
int LayerLoad(const char* szName, int iGroup, int iIndex);
// Called, when set, after every LayerLoad with the name asked, the cell and
// the result (tests list what the screens load; it must change nothing).
extern void (*pfnLayerLoadSeen)(const char* szName, int iGroup, int iIndex, int iResult);

// ---- the compositor (compose.cpp) ----

// The union of what the last pass drew (left, right, top, bottom; right and
// bottom exclusive), and the number of layers merged into it.
extern DISPRECT rcDirty;
extern int32_t iDirtyCount;
// The text-mask selector of the last text layer drawn.
extern int8_t cTextMaskSel;
// Text layers are composed only while this is set (text/: the glyph
// renderer sets it, a page clear clears it).
extern uint8_t bTextVisible;
// Working values of one pass: where drawing starts, how many occupied groups
// and, per group, how many occupied cells are drawn.
extern int32_t iComposeStartGroup;
extern int32_t iComposeStartIndex;
extern int32_t iComposeGroupCount;
extern int32_t aiComposeLayerCount[LAYER_GROUPS];

// Rebuilds the screen layer from every visible layer of groups 1..256.
void LayerCompose();
