// Movie files for the movie tests, written through the tools' movie writer: frames
// of 4 x 2 coloured blocks whose colours follow the frame number.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The colour (0xRRGGBB) of block b (0..7, row by row) of frame n.
uint32_t MovieBlockColour(int n, int b);
// Pixel (x, y) of frame n of a w x h movie, y from the top.
uint32_t MovieFramePixel(int n, int x, int y, int w, int h);
// Writes a movie of such frames; the test fails when it cannot.
void WriteBlockMovie(const std::string& sPath, const char* szCodec, int iFrames, int w = 160, int h = 120,
                     int iGop = 12);
// The file's bytes.
std::vector<uint8_t> ReadBytes(const std::string& sPath);
