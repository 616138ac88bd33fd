// The per-frame typewriter. Nothing is queued yet.
#include "text/text.h"

uint8_t bTypeAllNow;
uint8_t bWaitTyping;
uint32_t dwTypeTime;
int16_t sTextLayerGroup;
int16_t sTextLayerIndex;
uint8_t acTextKind[TEXT_QUEUE_SIZE];

// The queue's line break and page clear arrive with the typewriter proper.
void TextNewLine(LAYER*) {}
void TextClearPage(LAYER*) {}

void TextTypewriterTick() {}
