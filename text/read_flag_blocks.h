// The read-flag blocks: one 1,024-byte bitmap per compiled script, one bit
// per message number.
#pragma once
#include <cstdint>

#define READFLAG_BLOCKS 512
#define READFLAG_BLOCK_SIZE 1024

extern uint8_t* abReadFlags[READFLAG_BLOCKS];

// Allocates the 512 blocks zero-filled; false when one cannot be had.
bool TextAllocReadFlags();
