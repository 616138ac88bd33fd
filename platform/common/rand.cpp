// state := state * 214013 + 2531011 (mod 2^32); the draw is bits 16..30.
#include "platform/plat_rand.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#define RAND_MUL 214013u
#define RAND_ADD 2531011u

static uint32_t dwRandState = 1;

void PlatSeedRandom(uint32_t dwSeed) { dwRandState = dwSeed; }

int PlatRandom() {
    dwRandState = dwRandState * RAND_MUL + RAND_ADD;
    return (int)((dwRandState >> 16) & 0x7FFF);
}

// k steps at once: state_{i+k} = state_i * Mul(k) + Add(k).
static constexpr uint32_t Mul(int k) {
    uint32_t m = 1;
    for (int i = 0; i < k; i++) m *= RAND_MUL;
    return m;
}
static constexpr uint32_t Add(int k) {
    uint32_t a = 0;
    for (int i = 0; i < k; i++) a = a * RAND_MUL + RAND_ADD;
    return a;
}

// The next 32 states, in order, into s.
static void NextStates(uint32_t* s) {
    s[0] = dwRandState * RAND_MUL + RAND_ADD;
    for (int j = 1; j < 32; j++) s[j] = s[j - 1] * RAND_MUL + RAND_ADD;
}

// Bulk draws run 32 interleaved sequences, each jumping 32 steps: the same
// draws in the same order, without one long chain of multiplies. Each
// returns how many draws it made (a multiple of 32), the state left at the
// last of them.
#if defined(__x86_64__)
__attribute__((target("avx2"))) static size_t FillAvx2(uint16_t* pDraws, size_t n) {
    if (n < 32) return 0;
    alignas(32) uint32_t s[32];
    NextStates(s);
    __m256i v[4];
    for (int j = 0; j < 4; j++) v[j] = _mm256_load_si256((const __m256i*)(s + 8 * j));
    const __m256i m = _mm256_set1_epi32((int)Mul(32)), c = _mm256_set1_epi32((int)Add(32));
    size_t i = 0;
    for (;;) {
        for (int j = 0; j < 4; j += 2) {
            // Bits 16..30 of each state: 0..32767, packed without saturating
            // (packs works per 128-bit half; the permute restores the order).
            const __m256i a = _mm256_srli_epi32(_mm256_slli_epi32(v[j], 1), 17);
            const __m256i b = _mm256_srli_epi32(_mm256_slli_epi32(v[j + 1], 1), 17);
            _mm256_storeu_si256((__m256i*)(pDraws + i + 8 * j),
                                _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8));
        }
        _mm256_store_si256((__m256i*)s, v[3]);
        dwRandState = s[7];
        i += 32;
        if (i + 32 > n) break;
        for (int j = 0; j < 4; j++) v[j] = _mm256_add_epi32(_mm256_mullo_epi32(v[j], m), c);
    }
    return i;
}
#endif

static size_t FillPlain(uint16_t* pDraws, size_t n) {
    if (n < 32) return 0;
    uint32_t s[32];
    NextStates(s);
    size_t i = 0;
    for (;;) {
        for (int j = 0; j < 32; j++) pDraws[i + j] = (uint16_t)((s[j] >> 16) & 0x7FFF);
        dwRandState = s[31];
        i += 32;
        if (i + 32 > n) break;
        for (int j = 0; j < 32; j++) s[j] = s[j] * Mul(32) + Add(32);
    }
    return i;
}

void PlatRandomFill(uint16_t* pDraws, size_t n) {
#if defined(__x86_64__)
    static const bool bAvx2 = __builtin_cpu_supports("avx2");
    size_t i = bAvx2 ? FillAvx2(pDraws, n) : FillPlain(pDraws, n);
#else
    size_t i = FillPlain(pDraws, n);
#endif
    for (; i < n; i++) pDraws[i] = (uint16_t)PlatRandom();
}
