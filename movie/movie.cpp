// The full-window movie: one fixed file played in a movie window over the
// game window's top left 640 x 480; the frame tick presents nothing while
// it plays, and its end reaches the scenario as a left click (the window
// procedure).
#include "movie/movie.h"

#include "base/sys.h"
#include "platform/plat_movie.h"
#include "platform/plat_path.h"
#include "platform/plat_time.h"
#include "script/cmd_table.h"
#include "script/script_thread.h"

#define MOVIE_FILE "movie\\velorand.mpg"
#define MSG_MOVIE_WINDOW "MCIエラーNo.01\n\nウィンドウ作成失敗\n\nムービー再生が出来ませんでした。"
#define MOVIE_WIDTH 640
#define MOVIE_HEIGHT 480
#define MOVIE_STOP_SLEEP_MS 500
#define MAX_HOST_PATH 4096

uint8_t cMovieState;
PLATWND hMovieWnd;

void MovieOnActivate() {
    if (hMovieWnd) PlatMovieWndMove(hMovieWnd, 0, 0, MOVIE_WIDTH, MOVIE_HEIGHT);
}

void MovieCloseWindow() {
    if (hMovieWnd) PlatMovieWndClose(hMovieWnd);
    hMovieWnd = 0;
}

// Passes over the instruction (no records). False when it does not fit,
// after the report.
static bool SkipInstruction() {
    int iPc = aiPc[iThread];
    CmdSkip();
    return aiPc[iThread] != iPc;
}

void CmdMoviePlay() {
    if (!SkipInstruction()) return;
    char szHost[MAX_HOST_PATH];
    if (!PlatFindGameFile(MOVIE_FILE, szHost, sizeof(szHost))) {
        SysFail(MSG_MOVIE_MISSING);
        return;
    }
    // A window left by an earlier play goes first: two could never both be
    // stopped or closed.
    MovieCloseWindow();
    hMovieWnd = PlatMovieWndCreate(szHost, hMainWnd);
    if (!hMovieWnd) {
        SysMessage(MSG_MOVIE_WINDOW);
        return;
    }
    PlatMovieWndMove(hMovieWnd, 0, 0, MOVIE_WIDTH, MOVIE_HEIGHT);
    PlatMovieWndPlay(hMovieWnd);
    PlatMovieWndMove(hMovieWnd, 0, 0, MOVIE_WIDTH, MOVIE_HEIGHT);
    cMovieState = 1;
}

void CmdMovieStop() {
    if (!SkipInstruction()) return;
    if (hMovieWnd) {
        PlatMovieWndStop(hMovieWnd);
        PlatSleep(MOVIE_STOP_SLEEP_MS);
        PlatMovieWndSeekEnd(hMovieWnd);
        PlatMovieWndHide(hMovieWnd);
    }
    cMovieState = 2;
}
