// Read flags of messages.
#include "text/text.h"

uint8_t bTickEnd;
uint8_t bPendingNewLine;
uint8_t bPendingPageClear;
int iMsgNo;
int bMsgWasRead;

// bTextPrinted arrives with the text commands that set it.
void TextClearPrinted() {}
