// Fuzzes the picture effects: a small layer (up to 48 x 48) and a list of
// up to 16 effects with values in the layer command's ranges, applied
// through the layer's effect list, again entry by entry with the scatter's
// plain road, and again through each type's own entry point where it has
// one (saturation, colour balance, mosaic, scatter); all must give the same
// bytes.
//
// Input: width, height, entry count, then per entry a type byte and three
// value bytes (the sub-mode is the type's own), then the pixels (repeated
// to fill the layer).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "layer/layer.h"
#include "layer/layer_cmd.h"
#include "layer/layer_fx.h"
#include "platform/plat_rand.h"

// The layer command's highest value per type (types 0 and 1 and those
// above 16 are listed as they come: they change nothing).
static int32_t MaxValue(int iType) {
    switch (iType) {
    case FX_COLORBALANCE:
        return 0xFFFFFF;
    case 6:
        return 360;
    case FX_VFLIP:
    case FX_MIRROR:
    case FX_NEGATIVE:
        return 1;
    case 9:
    case 10:
        return 128;
    default:
        return 256;
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LayerInitStore();
    LayerFxInitPerm();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    if (cb < 3) return 0;
    const int w = 1 + pData[0] % 48, h = 1 + pData[1] % 48, n = pData[2] % 17;
    size_t pos = 3;
    iFxCount = 0;
    for (int i = 0; i < n && pos + 4 <= cb; i++, pos += 4) {
        const int iType = pData[pos] % 18;
        const uint32_t raw = (uint32_t)pData[pos + 1] | (uint32_t)pData[pos + 2] << 8 | (uint32_t)pData[pos + 3] << 16;
        aiFxType[iFxCount] = iType;
        aaiFxParam[iFxCount][0] = (int32_t)(raw % ((uint32_t)MaxValue(iType) + 1));
        aaiFxParam[iFxCount][1] = iType == 14 || iType == 15;
        iFxCount++;
    }
    const size_t cbPixels = (size_t)w * h * 3;
    std::vector<uint8_t> ab(cbPixels);
    for (size_t i = 0; i < cbPixels; i++) ab[i] = pos < cb ? pData[pos + i % (cb - pos)] : (uint8_t)i;

    const std::vector<uint8_t> abInput = ab;

    // Through the layer's list.
    apLayer[0] = (LAYER*)malloc(sizeof(LAYER));
    LayerInitRecord(apLayer[0]);
    apLayer[0]->iWidth = w;
    apLayer[0]->iHeight = h;
    apbLayerPixels[0] = (uint8_t*)malloc(cbPixels);
    memcpy(apbLayerPixels[0], ab.data(), cbPixels);
    PlatSeedRandom(12345);
    LayerApplyEffects(0);

    // Entry by entry, the scatter by its plain road.
    PlatSeedRandom(12345);
    for (int i = 0; i < iFxCount; i++) {
        if (aiFxType[i] == FX_SCATTER) {
            if (aaiFxParam[i][0] > 1) FxScatterPixelsBy(ab.data(), w, h, aaiFxParam[i][0], false);
        } else {
            FxApplyPixels(ab.data(), w, h, aiFxType[i], aaiFxParam[i][0], aaiFxParam[i][1]);
        }
    }
    if (memcmp(ab.data(), apbLayerPixels[0], cbPixels) != 0) abort();

    // Entry by entry through the entry points, on the input's pixels again.
    memcpy(apbLayerPixels[0], abInput.data(), cbPixels);
    PlatSeedRandom(12345);
    for (int i = 0; i < iFxCount; i++) {
        switch (aiFxType[i]) {
        case FX_SATURATION:
            LayerFxSaturation(0, i);
            break;
        case FX_COLORBALANCE:
            LayerFxColorBalance(0, i);
            break;
        case FX_MOSAIC:
            LayerFxMosaic(0, i);
            break;
        case FX_SCATTER:
            LayerFxScatter(0, i);
            break;
        default:
            FxApplyPixels(apbLayerPixels[0], w, h, aiFxType[i], aaiFxParam[i][0], aaiFxParam[i][1]);
            break;
        }
    }
    if (memcmp(ab.data(), apbLayerPixels[0], cbPixels) != 0) abort();
    free(apbLayerPixels[0]);
    free(apLayer[0]);
    apbLayerPixels[0] = nullptr;
    apLayer[0] = nullptr;
    return 0;
}
