// The runtime's pseudo-random generator: a 15-bit linear congruential
// generator of our own, so that a seed gives the same draws everywhere.
#pragma once
#include <cstdint>

// Sets the state. The engine seeds once with the calendar time; tests seed
// it directly.
void PlatSeedRandom(uint32_t dwSeed);
// The next draw, 0..32767.
int PlatRandom();
