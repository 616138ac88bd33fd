// One case of a family: the world built from a reference layer, the layer
// drawn through the routine table, the screen bytes afterwards.
#pragma once
#include <vector>

#include "blit_reference.h"
#include "blit_world.h"

// Layer in cell (1, 1); its mask layer in (2, 1), its rule image in (3, 1),
// or its text mask kept with the layer. Draws with the table entry of member
// `clip` of family f and returns the screen bytes. Fails the current test
// when the routine changes the layer or the buffer beside it.
Bytes DrawCase(BlitWorld& w, RefFamily f, int iClip, int W, int H, const Bytes& abScreen, const RefLayer& l);

// The expected screen bytes for the same case.
Bytes ExpectCase(RefFamily f, int iClip, int W, int H, const Bytes& abScreen, const RefLayer& l);

// Every vector level the processor has; the routines must store the same
// bytes on each.
std::vector<int> BlitLevels();

// Sets the vector level for a scope; the best one is back afterwards.
struct LevelGuard {
    explicit LevelGuard(int iLevel);
    ~LevelGuard();
};
