// Fuzzes the full-window movie's opener: the input is a movie file (any
// container the probe finds) played in a movie window for its first frames
// and sound: half a second of the clock in steps of a frame, then stopped,
// sent to its end, hidden and closed.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_env.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/movie/movie_backend.h"
#include "platform/plat_movie.h"
#include "platform/plat_sound.h"
#include "platform/plat_window.h"

static int64_t Proc(PLATWND, uint32_t, uint64_t, int64_t) { return 0; }

static PLATWND s_hwnd;

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzSetUp(pArgc, pArgv, "movie-window");
    HlReset();
    g_hlsnd.bNoCapture = true;
    if (!PlatSoundOpen()) abort();
    s_hwnd = PlatCreateWindow("fuzz", Proc, 0, 0, 640, 480, PWS_POPUP);
    if (!s_hwnd) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FILE* fp = fopen("m.mpg", "wb");
    if (!fp) abort();
    if (cb) fwrite(pData, 1, cb, fp);
    fclose(fp);
    g_hl.aMovieFrames.clear();
    g_hl.aQueue.clear();
    PLATWND h = PlatMovieWndCreate("m.mpg", s_hwnd);
    if (!h) return 0;
    PlatMovieWndMove(h, 0, 0, 640, 480);
    PlatMovieWndPlay(h);
    for (int i = 0; i < 30; i++) {
        HlAdvance(17);
        HlSoundCatchUp();
        MovieWndPump();
    }
    PlatMovieWndStop(h);
    PlatMovieWndSeekEnd(h);
    PlatMovieWndHide(h);
    PlatMovieWndClose(h);
    return 0;
}
