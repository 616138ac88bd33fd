// The slot's thumbnail: the screen layer shrunk into 80 x 60 by block means.
#include "save/slot.h"

// Averages the three bytes of each pixel separately over a source block and writes one thumbnail
// pixel per block. Source rows must be packed at iWidth * 3 bytes, without padding, and pbThumb
// must have room for 14,400 bytes.
void SvMakeThumbnail(const uint8_t* pbScreen, int iWidth, int iHeight, uint8_t* pbThumb) {
    for (int ty = 0; ty < SLOT_THUMB_H; ty++) {
        // Rows in stored (bottom-up) order, so the thumbnail is bottom-up too.
        const int64_t y0 = (int64_t)ty * iHeight / SLOT_THUMB_H;
        int64_t y1 = (int64_t)(ty + 1) * iHeight / SLOT_THUMB_H;
        // With 30 rows, ty 0 would span 0 to 0, so it is widened to row 0; y0 stays below a
        // positive iHeight, so the added row exists.
        if (y1 <= y0) y1 = y0 + 1;
        for (int tx = 0; tx < SLOT_THUMB_W; tx++) {
            const int64_t x0 = (int64_t)tx * iWidth / SLOT_THUMB_W;
            int64_t x1 = (int64_t)(tx + 1) * iWidth / SLOT_THUMB_W;
            if (x1 <= x0) x1 = x0 + 1;
            uint64_t aSum[3] = {0, 0, 0};
            const bool bInside = pbScreen && iWidth > 0 && iHeight > 0;
            if (bInside) {
                for (int64_t y = y0; y < y1; y++) {
                    const uint8_t* p = pbScreen + ((size_t)y * (size_t)iWidth + (size_t)x0) * 3;
                    for (int64_t x = x0; x < x1; x++, p += 3) {
                        aSum[0] += p[0];
                        aSum[1] += p[1];
                        aSum[2] += p[2];
                    }
                }
            }
            // Without a usable source the sums stay 0 and the divisor 1 gives black instead of a
            // division by zero.
            const uint64_t cPixels = bInside ? (uint64_t)((y1 - y0) * (x1 - x0)) : 1;
            uint8_t* pOut = pbThumb + ((size_t)ty * SLOT_THUMB_W + (size_t)tx) * 3;
            for (int c = 0; c < 3; c++) pOut[c] = (uint8_t)(aSum[c] / cPixels);
        }
    }
}
