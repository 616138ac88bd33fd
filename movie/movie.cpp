// The full-window movie. None plays yet.
#include "movie/movie.h"

uint8_t cMovieState;
PLATWND hMovieWnd;

void MovieOnActivate() {}
void MovieCloseWindow() {}
