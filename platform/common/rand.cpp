// state := state * 214013 + 2531011 (mod 2^32); the draw is bits 16..30.
#include "platform/plat_rand.h"

#define RAND_MUL 214013u
#define RAND_ADD 2531011u

static uint32_t dwRandState = 1;

void PlatSeedRandom(uint32_t dwSeed) { dwRandState = dwSeed; }

int PlatRandom() {
    dwRandState = dwRandState * RAND_MUL + RAND_ADD;
    return (int)((dwRandState >> 16) & 0x7FFF);
}

// Eight steps at once: state_{i+8} = state_i * MUL8 + ADD8.
static constexpr uint32_t Mul8() {
    uint32_t m = 1;
    for (int i = 0; i < 8; i++) m *= RAND_MUL;
    return m;
}
static constexpr uint32_t Add8() {
    uint32_t a = 0;
    for (int i = 0; i < 8; i++) a = a * RAND_MUL + RAND_ADD;
    return a;
}

void PlatRandomFill(uint16_t* pDraws, size_t n) {
    size_t i = 0;
    if (n >= 8) {
        // Eight interleaved sequences, each jumping eight steps: the same
        // draws in the same order, without one long chain of multiplies.
        uint32_t s[8];
        s[0] = dwRandState * RAND_MUL + RAND_ADD;
        for (int j = 1; j < 8; j++) s[j] = s[j - 1] * RAND_MUL + RAND_ADD;
        for (;;) {
            for (int j = 0; j < 8; j++) pDraws[i + j] = (uint16_t)((s[j] >> 16) & 0x7FFF);
            dwRandState = s[7];
            i += 8;
            if (i + 8 > n) break;
            for (int j = 0; j < 8; j++) s[j] = s[j] * Mul8() + Add8();
        }
    }
    for (; i < n; i++) pDraws[i] = (uint16_t)PlatRandom();
}
