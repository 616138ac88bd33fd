// Desktop metrics and the window's picture.
#pragma once
#include "platform/plat_types.h"

// Size and colour depth of the desktop.
void PlatGetDesktop(int* piWidth, int* piHeight, int* piBits);

// Copies a rectangle of a bottom-up BGR24 buffer (rows of width x 3 bytes,
// no padding) into the window's client area at (xDst, yDst). The source
// rectangle starts at column xSrc and at row ySrcFromBottom counted from the
// buffer's bottom row, as a bottom-up bitmap is addressed.
void PlatPresent(PLATWND hwnd, int xDst, int yDst, int cx, int cy, const uint8_t* pbPixels, int iBufWidth,
                 int iBufHeight, int xSrc, int ySrcFromBottom);

// Shows the window full screen on the desktop mode with the game scaled, or
// back as a normal window. The desktop's own mode is never changed. Returns
// false when the host refused.
bool PlatSetFullScreen(PLATWND hwnd, bool bFull);

// A display mode: size and colour depth.
struct PLATDISPMODE {
    int iWidth;
    int iHeight;
    int iBits;
};

// Display mode number iMode (0, 1, ...) of the display. False past the last.
bool PlatEnumDisplayMode(int iMode, PLATDISPMODE* pMode);
// Changes the display to one of the listed modes for this run only, leaving
// the mode stored in the desktop's settings alone. The display is never
// really switched: the window goes full screen on the desktop mode with the
// game scaled and the mouse mapped back (PlatSetFullScreen). False when the
// mode is not one of the list or the host refused.
bool PlatChangeDisplayMode(PLATWND hwnd, const PLATDISPMODE* pMode);
// Back to the mode stored in the desktop's settings: the window leaves full
// screen.
void PlatRestoreDisplayMode(PLATWND hwnd);
