// Fuzzes the movie layers' opener: the input is an AVI opened from memory
// through our own reader, then frames 0, 1, the last and one past it are
// decoded and stretched to a 64 x 48 screen. Streams of more than a million
// pixels a frame are only opened, so that a run stays bounded.
#include <cstdint>
#include <vector>

#include "movie/movie.h"
#include "platform/plat_movie.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    (void)pArgc;
    (void)pArgv;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    PLATMOVIE* pm = PlatMovieOpenMemory(pData, cb, "avi");
    if (!pm) return 0;
    int32_t w, h;
    PlatMovieSize(pm, &w, &h);
    if ((int64_t)w * h <= (1 << 20)) {
        static std::vector<uint8_t> abScreen(64 * 48 * 3);
        const int32_t n = PlatMovieLength(pm);
        for (int32_t i : {0, 1, n - 1, n}) {
            PLATMOVIEFRAME f;
            if (PlatMovieFrame(pm, i, &f)) AviStretchFrame(f, abScreen.data(), 64, 48);
        }
    }
    PlatMovieClose(pm);
    return 0;
}
