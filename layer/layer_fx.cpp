// Picture effects: the layer command's effect list applied, in order, to a
// layer's pixels, which it rewrites for good; and the effects that work byte
// by byte or pixel by pixel.
#include "layer/layer_fx.h"

#include <algorithm>
#include <cstdint>

#include "layer/layer.h"
#include "layer/layer_cmd.h"

// ---- per byte: a table per channel, built once per run of the effect ----

static void MapBytes(uint8_t* pb, size_t nPixels, const uint8_t* abBlue, const uint8_t* abGreen, const uint8_t* abRed) {
    for (size_t i = 0; i < nPixels; i++, pb += 3) {
        pb[0] = abBlue[pb[0]];
        pb[1] = abGreen[pb[1]];
        pb[2] = abRed[pb[2]];
    }
}

// The colour-balance byte map of one component value c.
static void BalanceTable(uint8_t* ab, int c) {
    for (int p = 0; p < 256; p++) {
        ab[p] = (uint8_t)(c < 128 ? p - ((p * (128 - c)) >> 7) : p + (((255 - p) * (c - 128)) >> 7));
    }
}

void FxColorBalancePixels(uint8_t* pb, size_t nPixels, int32_t v) {
    uint8_t abBlue[256], abGreen[256], abRed[256];
    BalanceTable(abBlue, v & 0xFF);
    BalanceTable(abGreen, (v >> 8) & 0xFF);
    BalanceTable(abRed, (v >> 16) & 0xFF);
    MapBytes(pb, nPixels, abBlue, abGreen, abRed);
}

void FxBrightnessPixels(uint8_t* pb, size_t nPixels, int32_t v) {
    uint8_t ab[256];
    for (int b = 0; b < 256; b++) ab[b] = (uint8_t)std::clamp(b + v - 128, 0, 255);
    MapBytes(pb, nPixels, ab, ab, ab);
}

void FxNegativePixels(uint8_t* pb, size_t nPixels) {
    for (size_t i = 0; i < nPixels * 3; i++) pb[i] = (uint8_t)(255 - pb[i]);
}

// ---- per pixel ----

// The AVX2 roads take every value the effect list can hold (0..256).
static bool UseAvx2(int32_t v) {
    static const bool bAvx2 = __builtin_cpu_supports("avx2");
    return bAvx2 && v >= 0 && v <= 256;
}

void FxThresholdPixels(uint8_t* pb, size_t nPixels, int32_t v) { FxThresholdPixelsBy(pb, nPixels, v, UseAvx2(v)); }

void FxThresholdPixelsBy(uint8_t* pb, size_t nPixels, int32_t v, bool bAvx2) {
    if (bAvx2) {
        FxThresholdAvx2(pb, nPixels, v);
        return;
    }
    for (size_t i = 0; i < nPixels; i++, pb += 3) {
        const int g = (pb[0] + pb[1] + pb[2]) / 3;
        const uint8_t b = g >= v ? 255 : 0;
        pb[0] = pb[1] = pb[2] = b;
    }
}

// Away from grey by the factor k, reduced for this pixel so that no channel
// leaves 0..255. Every trial uses the first factor.
static void SaturateUp(uint8_t* p, int k0) {
    const int y = (p[0] + p[1] + p[2]) / 3;
    int k = k0;
    for (int i = 0; i < 3; i++) {
        const int c = p[i];
        if (c + (((c - y) * k0) >> 7) > 255) k = std::min(k, ((255 - c) * 128) / (c - y));
    }
    for (int i = 0; i < 3; i++) {
        const int c = p[i];
        if (c + (((c - y) * k0) >> 7) < 0) k = std::min(k, (-c * 128) / (c - y));
    }
    for (int i = 0; i < 3; i++) {
        const int c = p[i];
        p[i] = (uint8_t)(c + (((c - y) * k) >> 7));
    }
}

void FxSaturationPixels(uint8_t* pb, size_t nPixels, int32_t v) { FxSaturationPixelsBy(pb, nPixels, v, UseAvx2(v)); }

void FxSaturationPixelsBy(uint8_t* pb, size_t nPixels, int32_t v, bool bAvx2) {
    if (v == 128) return;
    if (bAvx2) {
        FxSaturationAvx2(pb, nPixels, v);
        return;
    }
    if (v > 128) {
        for (size_t i = 0; i < nPixels; i++, pb += 3) SaturateUp(pb, v - 128);
        return;
    }
    const int k = 128 - v;
    for (size_t i = 0; i < nPixels; i++, pb += 3) {
        const int y = (pb[0] + pb[1] + pb[2]) / 3;
        for (int c = 0; c < 3; c++) pb[c] = (uint8_t)(pb[c] + (((y - pb[c]) * k) >> 7));
    }
}

// ---- the list ----

void FxApplyPixels(uint8_t* pb, int32_t w, int32_t h, int iType, int32_t v, int32_t iMode) {
    const size_t n = (size_t)w * (size_t)h;
    switch (iType) {
    case FX_SATURATION:
        FxSaturationPixels(pb, n, v);
        break;
    case FX_COLORBALANCE:
        if (v != 0x808080) FxColorBalancePixels(pb, n, v);
        break;
    case FX_BRIGHTNESS:
        if (v != 128) FxBrightnessPixels(pb, n, v);
        break;
    case FX_THRESHOLD:
        FxThresholdPixels(pb, n, v);
        break;
    case FX_VFLIP:
        if (v != 0) FxVFlipPixels(pb, w, h);
        break;
    case FX_MIRROR:
        if (v != 0) FxMirrorPixels(pb, w, h);
        break;
    case FX_MOSAIC:
        if (v > 1 && iMode == 0) FxMosaicPixels(pb, w, h, v);
        break;
    case FX_SCATTER:
        if (v > 1 && iMode == 0) FxScatterPixels(pb, w, h, v);
        break;
    case FX_NEGATIVE:
        if (v != 0) FxNegativePixels(pb, n);
        break;
    default:
        break;  // the types without an effect
    }
}

// The layer's pixels and size when an effect can work on them. Every
// allocation of a layer's buffer holds width x height x 3 bytes.
static uint8_t* FxTarget(int32_t iLayerId, int32_t* pw, int32_t* ph) {
    if (iLayerId < 0 || iLayerId >= LAYER_IDS) return nullptr;
    const LAYER* pl = apLayer[iLayerId];
    uint8_t* pb = apbLayerPixels[iLayerId];
    if (!pl || !pb || pl->iWidth <= 0 || pl->iHeight <= 0) return nullptr;
    if ((uint64_t)pl->iWidth * (uint64_t)pl->iHeight > PTRDIFF_MAX / 3) return nullptr;
    *pw = pl->iWidth;
    *ph = pl->iHeight;
    return pb;
}

static void ApplyEntry(int32_t iLayerId, int iEntry, int iType) {
    if (iEntry < 0 || iEntry >= FX_LIST_SIZE) return;
    int32_t w, h;
    uint8_t* pb = FxTarget(iLayerId, &w, &h);
    if (pb) FxApplyPixels(pb, w, h, iType, aaiFxParam[iEntry][0], aaiFxParam[iEntry][1]);
}

void LayerFxSaturation(int32_t iLayerId, int iEntry) { ApplyEntry(iLayerId, iEntry, FX_SATURATION); }
void LayerFxColorBalance(int32_t iLayerId, int iEntry) { ApplyEntry(iLayerId, iEntry, FX_COLORBALANCE); }
void LayerFxMosaic(int32_t iLayerId, int iEntry) { ApplyEntry(iLayerId, iEntry, FX_MOSAIC); }
void LayerFxScatter(int32_t iLayerId, int iEntry) { ApplyEntry(iLayerId, iEntry, FX_SCATTER); }

void LayerApplyEffects(int32_t iLayerId) {
    const int n = std::clamp(iFxCount, 0, FX_LIST_SIZE);
    for (int i = 0; i < n; i++) ApplyEntry(iLayerId, i, aiFxType[i]);
}
