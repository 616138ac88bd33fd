// The sample game's movies, drawn by program and written as loose files.
#pragma once
#include <string>

// The movie layer's film in the game folder (host form): 60 uncompressed
// frames of 160 x 120, colour bars that move 2 pixels a frame and the frame
// number in white digits; integer drawing only, so that every build writes
// the same pixels (the golden frames depend on them).
#define SAMPLE_LAYER_MOVIE "movie/bars.avi"
#define SAMPLE_LAYER_MOVIE_FRAMES 60

// Pixel (x, y) of frame n of the movie layer's film as 0xRRGGBB, y from the top.
unsigned SampleLayerMoviePixel(int n, int x, int y);

// Writes the movie layer's film under the game folder sGameDir.
bool SampleWriteLayerMovie(const std::string& sGameDir, std::string* pErr);

// The full-window movie in the game folder (host form): 2 s of 320 x 240
// MPEG-1 at 30 frames a second, four colours of half a second each with a
// white bar moving down, and a 440 Hz tone as MP2 sound.
#define SAMPLE_FULL_MOVIE "movie/velorand.mpg"
#define SAMPLE_FULL_MOVIE_FRAMES 60
#define SAMPLE_FULL_MOVIE_FPS 30

// The colour of frame n's background (0xRRGGBB).
unsigned SampleFullMovieColour(int n);

// Writes the full-window movie under the game folder sGameDir.
bool SampleWriteFullMovie(const std::string& sGameDir, std::string* pErr);
