// Movie layers and the full-window movie.
#pragma once
#include <cstdint>

#include "platform/plat_types.h"

#define MOVIE_MODE_STOPPED 525

extern uint8_t cMovieState;  // full-window movie: 0 none, 1 playing, 2 stopped
extern uint8_t cAviState;    // movie layer library opened
extern PLATWND hMovieWnd;

// Keeps the full-window movie at the top left on activation.
void MovieOnActivate();
void MovieCloseWindow();
void MovieRelease();
