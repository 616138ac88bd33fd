// state := state * 214013 + 2531011 (mod 2^32); the draw is bits 16..30.
#include "platform/plat_rand.h"

static uint32_t dwRandState = 1;

void PlatSeedRandom(uint32_t dwSeed) { dwRandState = dwSeed; }

int PlatRandom() {
    dwRandState = dwRandState * 214013u + 2531011u;
    return (int)((dwRandState >> 16) & 0x7FFF);
}
