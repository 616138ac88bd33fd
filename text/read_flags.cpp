// Read flags of messages, and the message state the runner meets.
#include "text/text.h"

uint8_t bPendingNewLine;
uint8_t bPendingPageClear;
uint8_t bTextPrinted;
int iMsgNo;
int bMsgWasRead;

void ReadFlagSet(uint8_t* pbBitmap, int n) {
    if (!pbBitmap || n < 0 || n >= 8192) return;
    pbBitmap[n / 8] |= (uint8_t)(1 << (n % 8));
}

int ReadFlagGet(const uint8_t* pbBitmap, int n) {
    if (!pbBitmap || n < 0 || n >= 8192) return 0;
    return (pbBitmap[n / 8] >> (n % 8)) & 1;
}
