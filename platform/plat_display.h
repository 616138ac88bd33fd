// Desktop metrics and the window's picture.
#pragma once
#include "platform/plat_types.h"

// Size and colour depth of the desktop.
void PlatGetDesktop(int* piWidth, int* piHeight, int* piBits);

// Copies a rectangle of a bottom-up BGR24 buffer (rows of width x 3 bytes,
// no padding) into the window's client area at (xDst, yDst). The source
// rectangle starts at column xSrc and at row ySrcFromBottom counted from the
// buffer's bottom row, as a bottom-up bitmap is addressed.
void PlatPresent(PLATWND hwnd, int xDst, int yDst, int cx, int cy, const uint8_t* pbPixels,
                 int iBufWidth, int iBufHeight, int xSrc, int ySrcFromBottom);

// Shows the window full screen on the desktop mode with the game scaled, or
// back as a normal window. The desktop's own mode is never changed. Returns
// false when the host refused.
bool PlatSetFullScreen(PLATWND hwnd, bool bFull);
