// Text state the frame tick and the release routine meet.
#pragma once
#include <cstdint>

extern uint8_t bTickEnd;
extern uint8_t bTypeAllNow;

void TextTypewriterTick();
// Frees the 512 read-flag blocks.
void TextFreeReadFlags();
// Frees the font file data, the text font description and the text masks.
void TextFreeFonts();
