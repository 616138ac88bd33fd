// Measures of the headless mix's latest output (g_hlsnd.asCapture,
// interleaved stereo at 44,100 Hz), for checks that listen to a run.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/plat_sound.h"

// A stretch of captured frames.
struct AUDIOSPAN {
    const int16_t* ps = nullptr;  // interleaved left, right
    size_t cFrames = 0;
};

// The capture's last dwMs, after the mix has caught up with the clock.
// False, with the frames there are, when less has been captured.
bool AudioTail(uint32_t dwMs, AUDIOSPAN* pSpan);
// The captured frames [f0, f1) as they stand (f1 within the capture).
AUDIOSPAN AudioRange(size_t f0, size_t f1);
// The largest magnitude of either channel.
int AudioPeak(const AUDIOSPAN& span);
// The root mean square of both channels' samples.
double AudioRms(const AUDIOSPAN& span);
// The strongest frequency between 40 and 8,000 Hz of the channels' mean,
// to a quarter hertz: a Hann-windowed Goertzel scan in 5 Hz steps, then in
// quarter steps around the best. 0 for an empty span.
double AudioDominantHz(const AUDIOSPAN& span);
// The pitch of a pure tone from the left channel's rising zero crossings.
double AudioCrossingHz(const AUDIOSPAN& span);
