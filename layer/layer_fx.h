// Picture effects on a layer's own pixels: the entry points by layer id and
// the same effects on a bare bottom-up BGR buffer, which the layer entry
// points, the tests and the benchmarks share.
#pragma once
#include <cstddef>
#include <cstdint>

// The 24 orders, in lexicographic order, in which the scatter writes back the
// four pixels of a 2 x 2 block: each entry the byte offset (0, 3, 6, 9) of
// the source pixel in the block's 12-byte copy.
extern uint8_t abFxPerm2x2[24][4];
// Fills abFxPerm2x2 (engine initialisation).
void LayerFxInitPerm();

// One effect each, with the value and sub-mode of entry iEntry of the effect
// list; a layer without pixels, or without a positive size, is left alone.
void LayerFxSaturation(int32_t iLayerId, int iEntry);
void LayerFxColorBalance(int32_t iLayerId, int iEntry);
void LayerFxMosaic(int32_t iLayerId, int iEntry);
void LayerFxScatter(int32_t iLayerId, int iEntry);

// One effect of type iType with value v and sub-mode iMode on a w x h buffer
// (w, h > 0, rows bottom-up, blue, green, red per pixel). Types without an
// effect change nothing.
void FxApplyPixels(uint8_t* pb, int32_t w, int32_t h, int iType, int32_t v, int32_t iMode);

// The single effects on a buffer (layer_fx.cpp: per byte and per pixel;
// layer_fx_move.cpp: the ones that move pixels).
void FxSaturationPixels(uint8_t* pb, size_t nPixels, int32_t v);
void FxColorBalancePixels(uint8_t* pb, size_t nPixels, int32_t v);
void FxBrightnessPixels(uint8_t* pb, size_t nPixels, int32_t v);
void FxThresholdPixels(uint8_t* pb, size_t nPixels, int32_t v);
void FxNegativePixels(uint8_t* pb, size_t nPixels);
void FxVFlipPixels(uint8_t* pb, int32_t w, int32_t h);
void FxMirrorPixels(uint8_t* pb, int32_t w, int32_t h);
void FxMosaicPixels(uint8_t* pb, int32_t w, int32_t h, int32_t n);
void FxScatterPixels(uint8_t* pb, int32_t w, int32_t h, int32_t v);
// Saturation and threshold by the AVX2 road (layer_fx_avx2.cpp, for v in
// 0..256 on a processor with AVX2) or the plain one; the effects above take
// the AVX2 road where they can. Both give the same bytes.
void FxSaturationPixelsBy(uint8_t* pb, size_t nPixels, int32_t v, bool bAvx2);
void FxThresholdPixelsBy(uint8_t* pb, size_t nPixels, int32_t v, bool bAvx2);
void FxSaturationAvx2(uint8_t* pb, size_t nPixels, int32_t v);
void FxThresholdAvx2(uint8_t* pb, size_t nPixels, int32_t v);
// The mosaic's block mean s / n (truncated) of a sum s <= 255 n.
uint8_t FxBlockMean(uint64_t s, uint64_t n);
// The scatter by the byte-shuffle road (a processor with SSSE3) or the
// plain one; FxScatterPixels takes the shuffle where it can.
void FxScatterPixelsBy(uint8_t* pb, int32_t w, int32_t h, int32_t v, bool bShuffle);
