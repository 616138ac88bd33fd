// The multiply and screen row loops on AVX2, taken when the processor has it. Every
// header with code is included before the target pragma, so that only this
// file's own loops are built for AVX2.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "blit/blt_rows.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#define BLT_AVX2 1
#define BLT_ROWS_NAME(name) BltRows##name##Avx2
#include "blit/blt_multiply_screen_rows.h"
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
