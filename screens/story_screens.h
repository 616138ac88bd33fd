// The screens the story opens or leads to: the shift screen (shift.cpp) and
// the side-story menu (another.cpp).
#pragma once
#include <cstdint>

#include "base/layer_groups.h"

// The side-story menu's state: the chosen entry (1 the second, 2 the
// first), the three buttons' hover flags, the glow pulse.
extern int iAnotherChoice;
extern int aiAnotherHover[16];
extern int iAnotherPulse;
extern int iAnotherPulseDir;

// The sum of the six clear flags, in 64 bits: each may hold any 32-bit value.
int64_t AnotherClearSum();

void ScrShift();    // 11
void ScrAnother();  // 12
