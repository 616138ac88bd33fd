// Shared set-up of the text fuzz targets: the engine's text state reset
// and one text layer standing active in cell (1, 1).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "script/var_store.h"
#include "text/read_flag_blocks.h"
#include "text/text.h"

// Reads fields from the front of the input; past its end, zeros.
struct FUZZREADER {
    const uint8_t* p;
    size_t cb;
    uint32_t Take(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; i++) {
            uint32_t b = cb ? *p : 0;
            if (cb) p++, cb--;
            v |= b << (8 * i);
        }
        return v;
    }
};

// Once per process: the variables (the skip values) and the read flags.
inline void FuzzTextInit() {
    VarInitAll();
    TextAllocReadFlags();
    plfTextFont = (PLATFONTDESC*)calloc(1, sizeof(PLATFONTDESC));
    plfTextFont->iHeight = 24;
    plfTextFont->bCharSet = 128;
    LayerInitStore();
}

// Frees the last run's layer and makes a fresh black text layer of w x h
// with the mask sized for it, active and typing from the page start.
inline LAYER* FuzzTextLayer(int w, int h) {
    HlReset();
    bQuitRequest = 0;
    LayerFreeAll();
    LayerInitStore();
    TextResetState();
    BacklogClear();
    free(pbTextMask);
    pbTextMask = (uint8_t*)malloc((size_t)w * h * 3);
    memset(pbTextMask, 0xFF, (size_t)w * h * 3);
    iTextMaskWidth = w;
    iTextMaskHeight = h;
    LAYER* pl = (LAYER*)calloc(1, sizeof(LAYER));
    LayerInitTextRecord(pl, w, h, (int16_t)iTextPageX, (int16_t)iTextPageY);
    pl->pbLayerMask = pbTextMask;
    pl->iMaskWidth = w;
    pl->iMaskHeight = h;
    apLayer[0] = pl;
    apbLayerPixels[0] = (uint8_t*)calloc((size_t)w * h * 3, 1);
    aaiLayerCell[1][1] = 0;
    aiGroupLayerCount[1] = 1;
    sTextLayerGroup = 1;
    sTextLayerIndex = 1;
    bTypeAllNow = bTypeNoDelay = 0;
    dwTypeTime = 0;
    return pl;
}
