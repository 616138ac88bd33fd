// Test control of the headless sound family: the mixed output captured as
// the fake clock runs, injectable faults, the debug texts and the music
// player's call log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct HLSOUND {
    // Faults: the device does not open; the next buffer calls fail.
    bool bOpenFails;
    bool bCreateFails, bDuplicateFails, bLockFails, bStatusFails, bRestoreFails, bPlayFails;
    bool bOpen;
    // The output since the device opened, interleaved stereo frames:
    // floor(elapsed ms x 44.1) of them as the clock moves.
    bool bNoCapture;  // mix but keep nothing (long runs)
    std::vector<int16_t> asCapture;
    // When not 0, a rolling window: at least this many of the latest frames
    // are kept, never more than twice as many (a long run's bounded memory).
    // qwCaptureDropped counts the frames dropped from the front.
    uint32_t dwCaptureKeepFrames;
    uint64_t qwCaptureDropped;
    uint64_t qwFramesMixed;
    uint64_t qwMsElapsed;
    uint32_t dwLastNow;
    std::vector<std::string> aDebugTexts;
    // The music player: refused (music off), and every call as text, for
    // example "Open bgm\\a.ogg", "SetLoop 65536", "Fade 0 0.5 2000".
    bool bVoxRefused;
    std::vector<std::string> aVoxCalls;
};

extern HLSOUND g_hlsnd;

// Back to a closed device and no faults (HlReset calls it).
void HlSoundReset();
// Mixes the frames the clock has reached since the last catch-up.
void HlSoundCatchUp();
// Every buffer loses its memory.
void HlSoundLoseBuffers();
// Buffers and streams alive.
int HlSoundLiveCount();
