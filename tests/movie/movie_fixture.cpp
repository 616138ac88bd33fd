/*
 * Frames are drawn from arithmetic on the frame number and position alone, so a test can recompute
 * an expected pixel and needs no stored picture. WriteBlockMovie gives the movie writer a callback
 * that paints each frame through that same arithmetic. ReadBytes brings a written file back for
 * tests that open or damage it in memory; a file that cannot be opened gives an empty vector.
 */
#include "movie_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tools/media/movie_writer.h"

uint32_t MovieBlockColour(int n, int b) {
    uint32_t r = (uint32_t)(n * 37 + b * 90) % 256;
    uint32_t g = (uint32_t)(n * 91 + 40 + b * 30) % 256;
    uint32_t bl = (uint32_t)(n * 53 + 80 + b * 150) % 256;
    return r << 16 | g << 8 | bl;
}

// In a 160 x 120 frame, pixel (159, 119) gives row 1 and column 3, so block 7.
uint32_t MovieFramePixel(int n, int x, int y, int w, int h) { return MovieBlockColour(n, (y * 2 / h) * 4 + x * 4 / w); }

void WriteBlockMovie(const std::string& sPath, const char* szCodec, int iFrames, int w, int h, int iGop) {
    MOVIEPARAMS movie;
    movie.sCodec = szCodec;
    movie.iWidth = w;
    movie.iHeight = h;
    movie.iFrames = iFrames;
    movie.iGop = iGop;
    movie.fnDraw = [w, h](int n, uint8_t* pb, int iStride) {
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                uint32_t c = MovieFramePixel(n, x, y, w, h);
                uint8_t* p = pb + (size_t)y * iStride + x * 3;
                p[0] = (uint8_t)c;
                p[1] = (uint8_t)(c >> 8);
                p[2] = (uint8_t)(c >> 16);
            }
        }
    };
    std::string sErr;
    ASSERT_TRUE(WriteMovie(sPath, movie, &sErr)) << sErr;
}

std::vector<uint8_t> ReadBytes(const std::string& sPath) {
    std::ifstream f(sPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}
