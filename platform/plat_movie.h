// Movie frames by number: the first video stream of a movie file decoded
// and converted to BGR24 at the frame's own size.
#pragma once
#include <cstddef>
#include <cstdint>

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
