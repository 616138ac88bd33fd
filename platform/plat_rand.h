// The runtime's pseudo-random generator: a 15-bit linear congruential
// generator of our own, so that a seed gives the same draws everywhere.
#pragma once
#include <cstddef>
#include <cstdint>

// Sets the state. The engine seeds once with the calendar time; tests seed
// it directly.
void PlatSeedRandom(uint32_t dwSeed);
// The next draw, 0..32767.
int PlatRandom();
// The next n draws, as n calls of PlatRandom would give them.
void PlatRandomFill(uint16_t* pDraws, size_t n);
