// Movie frames by number: the first video stream of a movie file decoded
// and converted to BGR24 at the frame's own size.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/plat_types.h"

struct PLATMOVIE;

// Opens the first video stream of a host file (or of bytes in memory, which
// must outlive the movie), of the container szFormat names ("avi"; null:
// whatever the probe finds). Null when it is no such file, it has no video
// stream, its size is outside 1..16,384, no decoder exists or its pixels
// cannot be converted.
PLATMOVIE* PlatMovieOpen(const char* szHostPath, const char* szFormat);
PLATMOVIE* PlatMovieOpenMemory(const uint8_t* pb, size_t cb, const char* szFormat);
void PlatMovieClose(PLATMOVIE* pm);

// The number of frames: the stream header's count, else its index entries;
// 0 when neither says.
int32_t PlatMovieLength(const PLATMOVIE* pm);
// The stream's frame size as its header gives it.
void PlatMovieSize(const PLATMOVIE* pm, int32_t* piWidth, int32_t* piHeight);

// A converted frame: rows top-down, iWidth * 3 bytes each.
struct PLATMOVIEFRAME {
    const uint8_t* pb;
    int32_t iWidth;
    int32_t iHeight;
};

// Frame n (0 .. length - 1): the frame whose timestamp gives n, or the one
// before it when n has no picture of its own (an empty chunk, a frame that
// does not decode); black at the stream's size when there is none. The
// pixels stay valid until the next call. False for n outside the stream.
bool PlatMovieFrame(PLATMOVIE* pm, int32_t n, PLATMOVIEFRAME* pf);

// How many frames the decoder has produced since the open (tests, benchmarks).
int64_t PlatMovieDecodedCount(const PLATMOVIE* pm);

// ---- the full-window movie: a child window of the game window ----

// Opens a movie file (video and, when it has one, sound) in a new shown
// child window of hParent, stopped at its start. 0 when the file has no
// video stream that can be shown; the handle is never the game window's.
PLATWND PlatMovieWndCreate(const char* szHostPath, PLATWND hParent);
// Plays from where it stands. At the natural end (picture and sound
// drained) the parent receives PMSG_MOVIENOTIFY (the handle, 525) once;
// the last picture stays.
void PlatMovieWndPlay(PLATWND hwnd);
// Halts picture and sound at once; sends nothing.
void PlatMovieWndStop(PLATWND hwnd);
// Goes to the end: nothing more shows or sounds until it is closed.
void PlatMovieWndSeekEnd(PLATWND hwnd);
// Where the picture goes in the parent's client area, stretched; clipped to it.
void PlatMovieWndMove(PLATWND hwnd, int x, int y, int cx, int cy);
// Hides the window; the parent receives a paint, as for an uncovered window.
void PlatMovieWndHide(PLATWND hwnd);
void PlatMovieWndClose(PLATWND hwnd);
bool PlatMovieWndExists(PLATWND hwnd);

#define PMOVIE_MODE_STOPPED 525
