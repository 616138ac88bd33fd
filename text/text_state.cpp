// The active text layer, the one text mask and the game reset's text state.

#include "layer/layer.h"
#include "text/text.h"

int16_t sTextLayerGroup;
int16_t sTextLayerIndex;
uint8_t* pbTextMask;
int32_t iTextMaskWidth;
int32_t iTextMaskHeight;
uint8_t bTextVisible;
uint8_t bWaitTyping;
uint8_t bTickEnd;
int bMsgHook;
int iMsgHookScript;
int iMsgHookPc;
uint8_t* pFontData;
size_t cbFontData;

// Group 0 means no active layer, while index 0 is accepted: TextResetState puts the group at 0, so
// this gives -1 until a group of 1 or more is stored. The cell is looked up anew on each call, so
// a layer that loses its pixels or its text kind drops out by itself.
static int32_t ActiveId() {
    if (sTextLayerGroup <= 0 || sTextLayerGroup >= LAYER_GROUPS) return -1;
    if (sTextLayerIndex < 0 || sTextLayerIndex >= LAYER_INDEXES) return -1;
    int32_t id = aaiLayerCell[sTextLayerGroup][sTextLayerIndex];
    if (id < 0 || id >= LAYER_IDS || !apLayer[id] || !apbLayerPixels[id]) return -1;
    return apLayer[id]->cKind == LAYER_TEXT ? id : -1;
}

LAYER* TextActiveLayer() {
    int32_t id = ActiveId();
    return id < 0 ? nullptr : apLayer[id];
}

uint8_t* TextActivePixels() {
    int32_t id = ActiveId();
    return id < 0 ? nullptr : apbLayerPixels[id];
}

// Width and height must each match: a 640x480 mask does not fit a 480x640 layer, although both
// need the same number of bytes.
bool TextMaskFits(const LAYER* pl) {
    return pl && pbTextMask && iTextMaskWidth == pl->iWidth && iTextMaskHeight == pl->iHeight;
}

void TextResetState() {
    bTextPrinted = 0;
    bPendingNewLine = 0;
    bPendingPageClear = 0;
    dwTypeTime = 0;
    bTypeNoDelay = 0;
    sTextLayerGroup = 0;
    sTextLayerIndex = 0;
    bWaitTyping = 0;
    TextClearQueue();
}
