#include "sample/make/sample_movies.h"

#include <filesystem>

#include "tools/media/movie_writer.h"

// Digits 0..9 in a 3 x 5 grid, one row per three bits, top row first.
static const unsigned short awDigit[10] = {
    0x7B6F, 0x2492, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF,
};

static const unsigned aBar[8] = {0xC0C0C0, 0xC0C000, 0x00C0C0, 0x00C000, 0xC000C0, 0xC00000, 0x0000C0, 0x101010};

// Whether (x, y) lies on a lit cell of the two-digit counter at (8, 8),
// cells of 4 x 4 pixels, a cell's gap between the digits.
static bool OnCounter(int n, int x, int y) {
    const int kCell = 4, kLeft = 8, kTop = 8;
    int cx = (x - kLeft) / kCell, cy = (y - kTop) / kCell;
    if (x < kLeft || y < kTop || cy >= 5 || cx >= 7 || cx == 3) return false;
    int d = cx < 3 ? (n / 10) % 10 : n % 10;
    int col = cx < 3 ? cx : cx - 4;
    return (awDigit[d] >> (14 - (cy * 3 + col))) & 1;
}

unsigned SampleLayerMoviePixel(int n, int x, int y) {
    if (OnCounter(n, x, y)) return 0xFFFFFF;
    // Eight bars of 20 pixels moving right, a darker band at the bottom.
    unsigned c = aBar[((x - 2 * n) % 160 + 160) % 160 / 20];
    if (y >= 96) c = (c >> 1) & 0x7F7F7F;
    return c;
}

bool SampleWriteLayerMovie(const std::string& sGameDir, std::string* pErr) {
    std::filesystem::path p = std::filesystem::path(sGameDir) / SAMPLE_LAYER_MOVIE;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    MOVIEPARAMS movie;
    movie.iWidth = 160;
    movie.iHeight = 120;
    movie.iFrames = SAMPLE_LAYER_MOVIE_FRAMES;
    movie.fnDraw = [](int n, uint8_t* pb, int iStride) {
        for (int y = 0; y < 120; y++) {
            for (int x = 0; x < 160; x++) {
                unsigned c = SampleLayerMoviePixel(n, x, y);
                uint8_t* q = pb + (size_t)y * iStride + x * 3;
                q[0] = (uint8_t)c;
                q[1] = (uint8_t)(c >> 8);
                q[2] = (uint8_t)(c >> 16);
            }
        }
    };
    return WriteMovie(p.string(), movie, pErr);
}

unsigned SampleFullMovieColour(int n) {
    static const unsigned aColour[4] = {0x2040C0, 0xC04020, 0x20A040, 0xA0A020};
    return aColour[(n / 15) % 4];
}

bool SampleWriteFullMovie(const std::string& sGameDir, std::string* pErr) {
    std::filesystem::path p = std::filesystem::path(sGameDir) / SAMPLE_FULL_MOVIE;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    MOVIEPARAMS movie;
    movie.sFormat = "mpeg";
    movie.sCodec = "mpeg1video";
    movie.iWidth = 320;
    movie.iHeight = 240;
    movie.iFrames = SAMPLE_FULL_MOVIE_FRAMES;
    movie.iFps = SAMPLE_FULL_MOVIE_FPS;
    movie.iGop = 12;
    movie.iBitRate = 1500000;
    movie.bSound = true;
    movie.fnDraw = [](int n, uint8_t* pb, int iStride) {
        MovieFillSolid(pb, iStride, 320, 240, SampleFullMovieColour(n));
        // A bar 8 rows high moving 4 rows a frame.
        MovieFillSolid(pb + (size_t)((n * 4) % 232) * iStride, iStride, 320, 8, 0xFFFFFF);
    };
    return WriteMovie(p.string(), movie, pErr);
}
