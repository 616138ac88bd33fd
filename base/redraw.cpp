// The redraw request.
#include "base/redraw.h"

uint8_t bRedraw;
DISPRECT rcPending;
