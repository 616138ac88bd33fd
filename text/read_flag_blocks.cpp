// The read-flag blocks, allocated by the start-up step, freed at release.
#include "text/read_flag_blocks.h"

#include <cstdlib>

#include "text/text.h"

// A null pointer marks a block not held, so allocating and freeing can both be repeated.
uint8_t* abReadFlags[READFLAG_BLOCKS];
int iReadFlagBlocksRead;

bool TextAllocReadFlags() {
    iReadFlagBlocksRead = 0;
    for (int i = 0; i < READFLAG_BLOCKS; i++) {
        // A block already held keeps its flags; after a failure, earlier blocks stay allocated.
        if (!abReadFlags[i]) abReadFlags[i] = (uint8_t*)calloc(1, READFLAG_BLOCK_SIZE);
        if (!abReadFlags[i]) return false;
    }
    return true;
}

void TextFreeReadFlags() {
    for (int i = 0; i < READFLAG_BLOCKS; i++) {
        free(abReadFlags[i]);
        abReadFlags[i] = nullptr;
    }
}
