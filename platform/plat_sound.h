// Sound output: static PCM buffers and streams played by our own mixer into
// one output device (S16 stereo, 44,100 frames a second).
#pragma once
#include <cstdint>

#include "platform/plat_types.h"

#define SOUND_OUT_RATE 44100
#define SOUND_OUT_CHANNELS 2

// The PCM format of a buffer's data (the WAV "fmt " chunk's first 16 bytes).
struct PLATWAVEFORMAT {
    uint16_t wFormatTag;  // 1: PCM
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
};

// Results of the buffer calls.
#define PLATSND_OK 0
#define PLATSND_ERR_PARAM 1  // a format or size the mixer cannot play
#define PLATSND_ERR_NOMEM 2
#define PLATSND_ERR_LOST 3  // the buffer's memory was lost: restore and refill it
#define PLATSND_ERR_FAIL 4  // the device refused the call

// Status bits of a buffer.
#define PLATSND_PLAYING 0x1
#define PLATSND_LOST 0x2
#define PLATSND_LOOPING 0x4

// Volume in hundredths of a decibel of attenuation.
#define PLATSND_VOLUME_MIN (-10000)  // silent
#define PLATSND_VOLUME_MAX 0         // full

struct PLATSOUNDBUF;

// Opens the output device. False when there is none: the game runs silent.
bool PlatSoundOpen();
// Closes the device; every buffer and stream must be released first.
void PlatSoundClose();
bool PlatSoundIsOpen();

// A static buffer of cb bytes in the given PCM format (1 or 2 channels, 8 or
// 16 bits, 100..200,000 frames a second, block alignment channels x bits / 8).
// Only whole frames play. The contents start silent.
int PlatSoundCreateBuffer(const PLATWAVEFORMAT* pFormat, uint32_t cb, PLATSOUNDBUF** ppBuf);
// A second buffer over the same data with its own position, state and volume.
int PlatSoundDuplicate(PLATSOUNDBUF* pSrc, PLATSOUNDBUF** ppBuf);
// Releases a buffer; its data goes with the last buffer that shares it.
void PlatSoundRelease(PLATSOUNDBUF* pBuf);

// Locks cb bytes from dwOffset for writing. A static buffer returns one part;
// the second part (*ppv2, *pcb2) is then null and 0.
int PlatSoundLock(PLATSOUNDBUF* pBuf, uint32_t dwOffset, uint32_t cb, void** ppv1, uint32_t* pcb1, void** ppv2,
                  uint32_t* pcb2);
int PlatSoundUnlock(PLATSOUNDBUF* pBuf, void* pv1, uint32_t cb1, void* pv2, uint32_t cb2);

// Plays from the current position, once or looping.
int PlatSoundPlay(PLATSOUNDBUF* pBuf, bool bLoop);
// Stops where it is; the position stays.
int PlatSoundStop(PLATSOUNDBUF* pBuf);
// Play position in bytes.
int PlatSoundSetPosition(PLATSOUNDBUF* pBuf, uint32_t dwBytes);
int PlatSoundGetPosition(PLATSOUNDBUF* pBuf, uint32_t* pdwBytes);
// PLATSND_PLAYING, PLATSND_LOOPING, PLATSND_LOST bits.
int PlatSoundGetStatus(PLATSOUNDBUF* pBuf, uint32_t* pdwStatus);
// Gives a lost buffer its memory back; its contents must be written again.
int PlatSoundRestore(PLATSOUNDBUF* pBuf);
// Volume in hundredths of a decibel, clamped to -10000..0; the gain is
// 10^(v / 2000) and -10000 is silent.
int PlatSoundSetVolume(PLATSOUNDBUF* pBuf, int32_t lVolume);

// ---- streams: sound made while it plays (music, a movie's sound track) ----

// Fills up to nFrames frames of interleaved signed 16-bit samples in the
// stream's own rate and channel count into pOut and returns how many it
// wrote; fewer than asked ends the stream. It runs inside the mixer with the
// device lock held: it must not wait or touch the sound calls, and reads
// nothing but a bounded part of a local file (the music's next pages).
typedef int (*PFNSTREAMPULL)(void* pUser, int16_t* pOut, int nFrames);

struct PLATSTREAM;

// A stream of 1 or 2 channels at 8,000..192,000 frames a second, resampled
// to the output. It starts paused at gain 1.0. Null when it cannot be made.
PLATSTREAM* PlatStreamOpen(int iChannels, int iRate, PFNSTREAMPULL pfnPull, void* pUser);
// Takes the stream out of the mixer; the pull callback is never called again.
void PlatStreamClose(PLATSTREAM* pStream);
void PlatStreamSetPaused(PLATSTREAM* pStream, bool bPaused);
// True once the pull callback ended the stream and its last frame played.
bool PlatStreamEnded(PLATSTREAM* pStream);
// Source frames played so far (the stream's own clock, for keeping pictures
// in step with it).
uint64_t PlatStreamPosition(PLATSTREAM* pStream);
// Linear gain 0..1, at once; cancels a ramp.
void PlatStreamSetGain(PLATSTREAM* pStream, float fGain);
// Moves the gain linearly from fFrom to fTo over nFrames output frames of
// play (paused time does not count); 0 frames sets fTo at once.
void PlatStreamRamp(PLATSTREAM* pStream, float fFrom, float fTo, uint32_t nFrames);
// The gain now (part-way through a ramp, its current value).
float PlatStreamGetGain(PLATSTREAM* pStream);
// Runs fn with the device lock held, so that what a stream's pull callback
// reads can be changed safely.
void PlatSoundLocked(void (*pfn)(void*), void* pArg);

// Debug output, text meant for a debugger. The game shows nothing of it;
// the headless backend records it for the tests.
void PlatDebugText(const char* szText);
