// What the full-window movie's shared code asks of each backend, and what
// the backends call in it.
#pragma once
#include <cstdint>

#include "platform/plat_window.h"

// ---- in the backend ----

// Shows a picture (top-down BGR24, cx x cy, already stretched and clipped)
// at (x, y) of the game window's client area, over the game's picture.
void MovieBackendShow(PLATWND hMovie, const uint8_t* pb, int x, int y, int cx, int cy);
// The movie's picture is gone from the screen.
void MovieBackendHide(PLATWND hMovie);

// ---- in the shared code, called by the backends ----

// Advances every playing movie by the platform clock: frames that are due
// are shown, sound is queued ahead; the backends call it from their message
// pump before they look at their queue.
void MovieWndPump();
// A message just taken from the queue: a left press inside a shown movie
// becomes the parent notification (PMSG_PARENTNOTIFY, PMSG_LBUTTONDOWN,
// the movie's handle), as a child window reports it; the release that
// follows goes to the movie too and is dropped (false).
bool MovieWndFilter(PLATMSG* pMsg);
