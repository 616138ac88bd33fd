// Fuzzes the typewriter and the message end on what a slot file brings: an
// image of the six queue arrays and the active layer's text fields, typed
// to its end. Any kinds, bytes, sizes, positions and cursors must stay
// inside the queue, the backlog and the layer; a bad kind stops the run.
#include "base/frame_clock.h"
#include "fuzz/fuzz_text.h"

// A cheap rasteriser lighting a fixed pattern, so that every pass of the
// renderer runs on every typed character.
static bool PatternRaster(const uint8_t* pch, int, int iHeight, int x, int y, uint8_t* pb, int iSide) {
    for (int i = 0; i < iHeight; i += 3) {
        int px = x + (i * pch[0]) % (iHeight + 1), py = y + i;
        if (px >= 0 && py >= 0 && px < iSide && py < iSide) pb[py * iSide + px] = 255;
    }
    return true;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzTextInit();
    pfnGlyphRaster = PatternRaster;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FUZZREADER r{pData, cb};
    const int w = 1 + (int)(r.Take(2) % 800), h = 1 + (int)(r.Take(2) % 600);
    LAYER* pl = FuzzTextLayer(w, h);
    pl->sCursorX = (int16_t)r.Take(2);
    pl->sCursorY = (int16_t)r.Take(2);
    pl->sTextPos = (uint16_t)r.Take(2);
    pl->sTextEnd = (uint16_t)r.Take(2);
    pl->cCharWidth = (uint8_t)r.Take(1);
    pl->cCharHeight = (uint8_t)r.Take(1);
    const uint32_t dwMode = r.Take(1);
    pl->bVertical = dwMode & 1;
    iGlyphQuality = 1 + (int)((dwMode >> 1) % 3);
    iFontKind = 1 + (int)((dwMode >> 3) & 1);
    iBacklogPos = (int)(int8_t)r.Take(1);
    iBacklogCount = (int)(int8_t)r.Take(1);
    // The queue, entry by entry, for as far as the input reaches.
    for (int i = 0; i < TEXT_QUEUE_SIZE && r.cb > 0; i++) {
        acTextChar[i] = (uint8_t)r.Take(1);
        acTextKind[i] = (uint8_t)r.Take(1);
        aiTextColor[i] = (int32_t)r.Take(4);
        acTextWidth[i] = (uint8_t)r.Take(1);
        acTextHeight[i] = (uint8_t)r.Take(1);
        awTextDelay[i] = (uint16_t)r.Take(2);
    }
    // A few frames on the clock, then everything at once.
    for (int t = 0; t < 4 && !bQuitRequest; t++) {
        dwFrameTime += 50;
        TextTypewriterTick();
    }
    // A page found full jumps to the layer's end field, which a slot file
    // may point anywhere: typing goes on from there, a bounded number of
    // times.
    for (int t = 0; t < 16 && !bQuitRequest && TextTypingPending(); t++) {
        bTypeAllNow = 1;
        TextTypewriterTick();
    }
    bTextPrinted = 1;
    BacklogAppendPage(pl);
    return 0;
}
