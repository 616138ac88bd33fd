// Read flags of messages.
#include "text/text.h"

uint8_t bTickEnd;

void TextFreeReadFlags() {}
