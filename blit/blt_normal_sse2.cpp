// The normal-blend row loops on SSE2, which every x86-64 processor has.
#define BLT_ROWS_NAME(name) BltRows##name##Sse2
#include "blit/blt_normal_rows.h"
