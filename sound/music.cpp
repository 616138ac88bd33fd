// The music player bridge. No player yet: music stays off.
#include "sound/sound.h"

uint8_t bBgmEnabled;
uint8_t cBgmState;

int VoxInit() {
    bBgmEnabled = 0;
    return -1;
}

void VoxRelease() {}
