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
