// The read-flag blocks: one 1,024-byte bitmap per compiled script, one bit
// per message number.
#pragma once
#include <cstdint>

#define READFLAG_BLOCKS 512
#define READFLAG_BLOCK_SIZE 1024

extern uint8_t* abReadFlags[READFLAG_BLOCKS];
// How many blocks the read-flag file gave at start-up. The file written on
// the way out never holds fewer, whatever the script table counts, so that
// no run loses the flags of an earlier one.
extern int iReadFlagBlocksRead;

// Allocates the 512 blocks zero-filled; false when one cannot be had.
bool TextAllocReadFlags();
