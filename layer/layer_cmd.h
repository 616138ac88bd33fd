// The layer command and the picture-effect list it hands to the effects.
#pragma once
#include <cstdint>

#define FX_LIST_SIZE 128

// Effect types. Types 6, 9, 10, 12, 14 and 15 have no names: they are
// range-tested and listed like the others and change no pixel.
#define FX_SATURATION 2
#define FX_COLORBALANCE 3
#define FX_BRIGHTNESS 4
#define FX_THRESHOLD 5
#define FX_VFLIP 7
#define FX_MIRROR 8
#define FX_MOSAIC 11
#define FX_SCATTER 13
#define FX_NEGATIVE 16

// The last layer command's effects, in the order they stand in its
// instruction: per entry the type, [0] the value, [1] the sub-mode, [2] and
// [3] always 0.
extern int32_t iFxCount;
extern int32_t aiFxType[FX_LIST_SIZE];
extern int32_t aaiFxParam[FX_LIST_SIZE][4];

// Opcode 1: loads a picture into a cell or changes an existing picture
// layer, then sets its attributes; raises bRedraw when something visible
// changed.
void CmdLayer();

// Empties the effect list: count, types and parameters 0.
void LayerClearEffects();
// The result of an attribute operator (0 =, 1 +=, 2 -=, 3 *=, 4 /=) on the
// old value a with the argument v, in 64 bits; false when the attribute
// stays as it is (a division by 0, an unknown operator).
bool LayerOpResult(int iOp, int64_t a, int64_t v, int64_t* pr);

// Applies entries 0 .. iFxCount - 1 of the effect list, in order, to the
// layer's pixels (layer_fx.cpp).
void LayerApplyEffects(int32_t iLayerId);
