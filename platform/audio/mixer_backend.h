// What the mixer needs of a backend, and what a backend may ask of the
// mixer. Only the platform layer includes this.
#pragma once
#include <cstdint>

// Operations a backend may refuse (the headless backend's injected faults).
enum SNDOP { SNDOP_CREATE, SNDOP_DUPLICATE, SNDOP_LOCK, SNDOP_STATUS, SNDOP_RESTORE, SNDOP_PLAY };

// Opens the output and starts pulling MixerRender; false when there is none.
bool SndBackendOpen();
void SndBackendClose();
// Excludes the pull: every sound call runs between these.
void SndBackendLock();
void SndBackendUnlock();
// True when the backend refuses the operation.
bool SndBackendFault(SNDOP op);

// Mixes nFrames stereo frames of every playing buffer and stream into pOut.
// Called with the lock held; never allocates, frees or reads files itself
// (the music's pull reads its own file).
void MixerRender(int16_t* pOut, uint32_t nFrames);
// Every buffer loses its memory (another program took the device).
void MixerLoseAll();
// The Q16 gain of a volume in hundredths of a decibel.
int32_t MixerGainForVolume(int32_t lVolume);
// Number of buffers and streams alive (leak checks of the tests).
int MixerLiveCount();
