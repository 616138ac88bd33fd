// The per-frame typewriter. Nothing is queued yet.
#include "text/text.h"

uint8_t bTypeAllNow;

void TextTypewriterTick() {}
