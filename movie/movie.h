// Movie layers and the full-window movie.
#pragma once
#include <cstdint>

#include "platform/plat_movie.h"
#include "platform/plat_types.h"

#define MOVIE_MODE_STOPPED 525
// A movie file that is not in the game folder: the full-window movie's and a
// movie layer's.
#define MSG_MOVIE_MISSING "Velorandi\n\n[データエラー]\nムービーファイルが存在しません。"

extern uint8_t cMovieState;  // full-window movie: 0 none, 1 playing, 2 stopped
extern uint8_t cAviState;    // movie layer stream: 0 none open, 1 opened, 3 drawn at least once
extern PLATWND hMovieWnd;

// ---- the movie layers' stream (avi_stream.cpp) ----

// The frame every movie layer shows (0 after an open) and the stream's length.
extern int32_t iAviFrame;
extern int32_t iAviLength;

// Opens the stream every movie layer shows from a loose file of the game
// folder. False after the missing-file message (no such file) or the
// cannot-play message (no stream in it) and the quit request, with no
// stream open.
bool AviOpen(const char* szName);
// Whether a movie layer has something to draw: a stream and a frame inside it.
bool AviHasFrame();
// The current frame, stretched to the screen layer, over all of it.
void AviDrawFrame(int32_t iLayerId);
// A frame stretched nearest-pixel to w x h, bottom-up, into pbDst (w x h x 3).
void AviStretchFrame(const PLATMOVIEFRAME& f, uint8_t* pbDst, int32_t w, int32_t h);
// Closes the stream (when one is open) and clears cAviState.
void AviReset();

// ---- the movie-layer command (movie_layer_cmd.cpp) ----

// Opcode 30: makes or changes a movie layer.
void CmdMovieLayer();

// ---- the full-window movie (movie.cpp) ----

// Opcodes 31 and 32: play "movie\velorand.mpg" over the game window; stop
// it (no click), wait 500 ms, go to its end and hide it.
void CmdMoviePlay();
void CmdMovieStop();
// Keeps the full-window movie at the top left on activation.
void MovieOnActivate();
void MovieCloseWindow();
// Frees the movie layers' stream (shutdown).
void MovieRelease();
