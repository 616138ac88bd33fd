// The blit routines that write picture and text layers into the screen layer,
// the table the compositor picks them from, and the two blend tables.
#pragma once
#include <cstdint>

#include "layer/layer.h"

// Clip code: the screen edges a layer crosses.
#define CLIP_TOP 1
#define CLIP_BOTTOM 2
#define CLIP_LEFT 4
#define CLIP_RIGHT 8

// Effect term of the table offset.
#define BLT_PLAIN 0
#define BLT_RULE 1
#define BLT_MASK 2

// A routine draws one layer, by id, into the screen layer (the layer in cell
// (iScreenGroup, 0), iScreenWidth x iScreenHeight pixels).
typedef void (*BLTFN)(int32_t iLayerId);

// 1,568 routines addressed through the base entry, element BLT_BASE: offset e
// is apfnLayerBlt[BLT_BASE + e], with
//   e = 1024 x text + 256 x cBlend + 64 x effect - 16 x opaque + clip code.
// Offsets -16 .. 1551 exist; 384 of them hold real routines, the rest BltNone.
#define BLT_TABLE_SIZE 1568
#define BLT_BASE 16
extern BLTFN apfnLayerBlt[BLT_TABLE_SIZE];

// asAlpha256[a][x + 255] = a * x / 256 and asDiv255[a][x + 255] = a * x / 255,
// both truncated toward zero, for a = 0..256 and x = -255..256.
extern int16_t asAlpha256[257][512];
extern int16_t asDiv255[257][512];

void BltInitBlendTables();
void BltInitRoutineTable();

// Draws nothing: the entry of every combination that is not supported.
void BltNone(int32_t iLayerId);

// The routine at base offset e; BltNone for an offset outside the table.
BLTFN BltRoutineAt(int iEntry);

// The clip code of a layer against the game size (64-bit edge sums).
int BltClipCode(const LAYER* pl);

// The base offset for a layer drawn with the given effect (BLT_PLAIN, BLT_RULE,
// BLT_MASK) and clip code, with cBlend clamped to 0..2 and sAlpha to 0..256,
// since screens may write both directly. A text layer always takes the plain
// entry. Returns BLT_NO_ENTRY, an offset outside the table that BltRoutineAt
// maps to BltNone, when nothing is to be drawn (opacity 0 after the clamp, no
// layer, or an effect or clip code out of range).
#define BLT_NO_ENTRY (-1000)
int BltEntryFor(const LAYER* pl, int iEffect, int iClip);

// BltRoutineAt (BltEntryFor (...)): the routine the compositor calls.
BLTFN BltSelect(const LAYER* pl, int iEffect, int iClip);

// Vector code the routines use: BLT_VEC_SSE2 always works; BLT_VEC_AVX2 is
// taken only when the processor has it. BltInitRoutineTable picks the best;
// tests and benchmarks switch to compare. Returns the level now in use.
#define BLT_VEC_SSE2 0
#define BLT_VEC_AVX2 1
int BltSetVectorLevel(int iLevel);
