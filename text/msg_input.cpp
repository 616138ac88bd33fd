// The message-window input step.
#include "text/text.h"

// The hover flags arrive with the message-window buttons.
void TextClearMsgButtonHover() {}
