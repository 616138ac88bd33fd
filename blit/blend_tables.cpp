// The two blend tables: products of a weight 0..256 and a difference
// -255..256, divided by 256 or by 255 and truncated toward zero.
#include "blit/blit.h"

int16_t asAlpha256[257][512];
int16_t asDiv255[257][512];

void BltInitBlendTables() {
    for (int a = 0; a <= 256; a++) {
        for (int x = -255; x <= 256; x++) {
            int32_t iProduct = a * x;
            // C++ division truncates toward zero, as the tables require; a
            // shift would floor and differ for negative products.
            asAlpha256[a][x + 255] = (int16_t)(iProduct / 256);
            asDiv255[a][x + 255] = (int16_t)(iProduct / 255);
        }
    }
}
