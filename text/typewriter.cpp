// The per-frame typewriter. Nothing is queued yet.
#include <cstring>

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

// bTypeNoDelay arrives with the typewriter proper.
void TextClearNoDelay() {}

// Of the queue's six arrays only the kinds exist yet; the characters,
// colours, sizes and delays arrive with the typewriter proper.
void TextClearQueue() { memset(acTextKind, 0, sizeof(acTextKind)); }
