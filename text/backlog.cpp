// The backlog ring of ended messages.
#include "text/text.h"

// The ring arrives with the text commands that fill it.
void TextClearBacklog() {}
