// Movies. None play yet.
#include "movie/movie.h"

uint8_t cMovieState;
uint8_t cAviState;
PLATWND hMovieWnd;

void MovieOnActivate() {}
void MovieCloseWindow() {}
void MovieRelease() {}
