// Loading FFmpeg when it is first needed (see ffmpeg_api.h).
#pragma once

// Opens the libraries and finds every function, once per process; later
// calls answer at once. False when FFmpeg cannot be used: then no movie
// opens and no compressed sound converts, as on a system without codecs.
bool PlatFfmpegLoad();
// Starts the load on a thread of its own, so that the first movie or voice
// does not wait for it; PlatFfmpegLoad() waits for that load to finish.
void PlatFfmpegPrefetch();
