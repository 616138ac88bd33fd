// Text state the frame tick and the release routine meet.
#pragma once
#include <cstdint>

struct LAYER;

#define TEXT_QUEUE_SIZE 8192
// Kinds of text-queue entries.
#define TEXT_KIND_END 0

extern uint8_t bTickEnd;
// Left by the end-of-message command for the next runner tick.
extern uint8_t bPendingNewLine;
extern uint8_t bPendingPageClear;
// Type-to-the-end mode: the runner waits until the queue is typed.
extern uint8_t bWaitTyping;
// Due time of the character typed last; 0 restarts the typing clock.
extern uint32_t dwTypeTime;
// The active text layer's cell (group 0 = none).
extern int16_t sTextLayerGroup;
extern int16_t sTextLayerIndex;
// The text queue's entry kinds, indexed by queue position.
extern uint8_t acTextKind[TEXT_QUEUE_SIZE];
// The number of the current message within the current script.
extern int iMsgNo;
// The message just ended had been read before.
extern int bMsgWasRead;

// Parts of the power-on state that the game reset clears, each by its owner.
// The message-window buttons' hover flags (msg_input.cpp).
void TextClearMsgButtonHover();
// The flag of text queued since the last message end (read_flags.cpp).
void TextClearPrinted();
// The typewriter's ignore-the-delays flag (typewriter.cpp).
void TextClearNoDelay();
// Every entry of the text queue's arrays (typewriter.cpp).
void TextClearQueue();
// The backlog ring: its entries, line counts, position and count (backlog.cpp).
void TextClearBacklog();

// The two page operations on a text layer.
void TextNewLine(LAYER* pl);
void TextClearPage(LAYER* pl);

extern uint8_t bTypeAllNow;

void TextTypewriterTick();
// Frees the 512 read-flag blocks.
void TextFreeReadFlags();
// Frees the font file data, the text font description and the text masks.
void TextFreeFonts();
