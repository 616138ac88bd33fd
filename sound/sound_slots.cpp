// Sound slots. No sound device is opened yet: sounds stay silent.
#include "sound/sound.h"

uint8_t bDSReady;

int DSInit(int) { return -1; }
void DSFreeLoadBuffers() {}
