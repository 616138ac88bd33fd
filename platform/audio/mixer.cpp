// Our mixer: static buffers and streams summed into S16 stereo at 44,100
// frames a second. 8-bit samples b become (b - 128) x 256, mono feeds both
// channels, other rates are resampled linearly, and the 32-bit sum is
// saturated once per output sample. Every call takes the backend's lock; the
// render runs under it and never allocates.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/audio/mixer_backend.h"
#include "platform/plat_sound.h"

// One block of PCM shared by a buffer and its duplicates.
struct SNDDATA {
    // One for each PLATSOUNDBUF pointing here; the release that brings it to 0 frees the samples.
    int iRefs;
    uint8_t* pb;
    uint32_t cb;
};

struct PLATSOUNDBUF {
    SNDDATA* pData;
    PLATWAVEFORMAT fmt;
    uint32_t nFrames;  // whole frames only
    // The upper half is the whole frame, the lower half the fraction: frame 1.5 is 0x180000000.
    // Between calls it stays below nFrames for a sound that has any frames.
    uint64_t qwPos;    // frames, 32.32 fixed point
    uint64_t qwStep;   // source frames per output frame, 32.32
    bool bPlaying, bLoop, bLost;
    int32_t iGain;  // 1.0 = 65536
    PLATSOUNDBUF* pNext;
};

// Also sizes the stream buffers: 192,000 / 44,100 is 4 in whole numbers, so STREAM_SRC_CAP is
// 1,024 x 5 + 4 = 5,124 frames.
#define STREAM_MAX_RATE 192000
#define STREAM_MIN_RATE 8000
#define MIX_BLOCK 1024
// Source frames a stream may need for one block at its highest rate.
#define STREAM_SRC_CAP (MIX_BLOCK * (STREAM_MAX_RATE / SOUND_OUT_RATE + 1) + 4)

struct PLATSTREAM {
    int iChannels;
    PFNSTREAMPULL pfnPull;
    void* pUser;
    int16_t* psSrc;   // STREAM_SRC_CAP frames, always stereo
    int16_t* psPull;  // the pull's own layout
    uint32_t nSrc;    // frames held in psSrc
    uint64_t qwPos;   // into psSrc, 32.32
    uint64_t qwStep;
    uint64_t qwDropped;  // source frames played and dropped from psSrc
    // bSourceDone means the pull has nothing more, while frames already in psSrc still play;
    // bEnded follows once the position has passed the last of them.
    bool bPaused, bSourceDone, bEnded;
    float fGain, fRampFrom, fRampTo;
    uint32_t nRamp, nRampDone;  // nRamp 0: no ramp
    PLATSTREAM* pNext;
};

static bool s_bOpen;
static PLATSOUNDBUF* s_pBuffers;
static PLATSTREAM* s_pStreams;
// Buffers and streams together, counted up when linked and down when released.
static int s_nLive;
static int32_t s_aiAcc[MIX_BLOCK * 2];
// Mono sounds sum here once per frame and go to both sides at the end.
static int32_t s_aiAccMono[MIX_BLOCK];

struct SndLock {
    SndLock() { SndBackendLock(); }
    ~SndLock() { SndBackendUnlock(); }
};

// ---- device ----

bool PlatSoundOpen() {
    if (s_bOpen) return true;
    if (!SndBackendOpen()) return false;
    s_bOpen = true;
    return true;
}

// Stops the backend only: buffers and streams stay in their lists, and their owners still have to
// release them.
void PlatSoundClose() {
    if (!s_bOpen) return;
    SndBackendClose();
    s_bOpen = false;
}

bool PlatSoundIsOpen() { return s_bOpen; }

int MixerLiveCount() { return s_nLive; }

// Runs pfn while the render is held off, for changing data that a pull callback also reads.
void PlatSoundLocked(void (*pfn)(void*), void* pArg) {
    SndLock lock;
    pfn(pArg);
}

// ---- buffers ----

static bool FormatPlayable(const PLATWAVEFORMAT* f) {
    if (f->wFormatTag != 1) return false;
    if (f->nChannels < 1 || f->nChannels > 2) return false;
    if (f->wBitsPerSample != 8 && f->wBitsPerSample != 16) return false;
    if (f->nSamplesPerSec < 100 || f->nSamplesPerSec > 200000) return false;
    // MixBuffer works out its frame size from bits and channels, while nFrames is counted with
    // nBlockAlign. Unless the two agree, it would read past the samples. 16-bit stereo must have
    // 4.
    return f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8;
}

// 22,050 Hz gives 0x80000000, half a frame per output frame. 44,100 gives exactly 1 << 32, the
// value MixBuffer tests for to skip interpolation.
static uint64_t StepFor(uint32_t dwRate) { return ((uint64_t)dwRate << 32) / SOUND_OUT_RATE; }

// The caller holds the lock, as the render walks this list.
static void Link(PLATSOUNDBUF* b) {
    b->pNext = s_pBuffers;
    s_pBuffers = b;
    s_nLive++;
}

int PlatSoundCreateBuffer(const PLATWAVEFORMAT* pFormat, uint32_t cb, PLATSOUNDBUF** ppBuf) {
    *ppBuf = nullptr;
    if (!s_bOpen || !pFormat || cb == 0 || !FormatPlayable(pFormat)) return PLATSND_ERR_PARAM;
    SndLock lock;
    if (SndBackendFault(SNDOP_CREATE)) return PLATSND_ERR_FAIL;
    SNDDATA* d = new (std::nothrow) SNDDATA{1, (uint8_t*)malloc(cb), cb};
    PLATSOUNDBUF* b = new (std::nothrow) PLATSOUNDBUF{};
    // Any of the three allocations may have failed, so each is released by itself.
    if (!d || !d->pb || !b) {
        if (d) free(d->pb);
        delete d;
        delete b;
        return PLATSND_ERR_NOMEM;
    }
    // Silence: 0x80 for unsigned 8-bit samples.
    memset(d->pb, pFormat->wBitsPerSample == 8 ? 0x80 : 0, cb);
    b->pData = d;
    b->fmt = *pFormat;
    // A cut-off frame at the end can be written but is not played: 10 bytes of 4-byte frames make
    // 2 frames.
    b->nFrames = cb / pFormat->nBlockAlign;
    b->qwStep = StepFor(pFormat->nSamplesPerSec);
    b->iGain = 65536;
    Link(b);
    *ppBuf = b;
    return PLATSND_OK;
}

// The copy shares the samples, so writing through one is heard in both, but has its own position,
// volume and play state. It starts stopped, at the beginning and at full volume, whatever the
// source is set to.
int PlatSoundDuplicate(PLATSOUNDBUF* pSrc, PLATSOUNDBUF** ppBuf) {
    *ppBuf = nullptr;
    if (!pSrc) return PLATSND_ERR_PARAM;
    SndLock lock;
    if (SndBackendFault(SNDOP_DUPLICATE)) return PLATSND_ERR_FAIL;
    PLATSOUNDBUF* b = new (std::nothrow) PLATSOUNDBUF{};
    if (!b) return PLATSND_ERR_NOMEM;
    b->pData = pSrc->pData;
    b->pData->iRefs++;
    b->fmt = pSrc->fmt;
    b->nFrames = pSrc->nFrames;
    b->qwStep = pSrc->qwStep;
    b->iGain = 65536;
    b->bLost = pSrc->bLost;
    Link(b);
    *ppBuf = b;
    return PLATSND_OK;
}

void PlatSoundRelease(PLATSOUNDBUF* pBuf) {
    if (!pBuf) return;
    SndLock lock;
    for (PLATSOUNDBUF** pp = &s_pBuffers; *pp; pp = &(*pp)->pNext) {
        if (*pp == pBuf) {
            *pp = pBuf->pNext;
            break;
        }
    }
    // Original and duplicates may be released in any order; the samples go with the last one.
    if (--pBuf->pData->iRefs == 0) {
        free(pBuf->pData->pb);
        delete pBuf->pData;
    }
    delete pBuf;
    s_nLive--;
}

int PlatSoundLock(PLATSOUNDBUF* pBuf, uint32_t dwOffset, uint32_t cb, void** ppv1, uint32_t* pcb1, void** ppv2,
                  uint32_t* pcb2) {
    *ppv1 = nullptr;
    *pcb1 = 0;
    if (ppv2) *ppv2 = nullptr;
    if (pcb2) *pcb2 = 0;
    if (!pBuf) return PLATSND_ERR_PARAM;
    SndLock lock;
    if (SndBackendFault(SNDOP_LOCK)) return PLATSND_ERR_FAIL;
    if (pBuf->bLost) return PLATSND_ERR_LOST;
    // Subtracts instead of adding, since dwOffset + cb could wrap around and pass. In 1,000 bytes,
    // offset 900 leaves 100, so a request for 200 is refused.
    if (dwOffset >= pBuf->pData->cb || cb > pBuf->pData->cb - dwOffset) return PLATSND_ERR_PARAM;
    *ppv1 = pBuf->pData->pb + dwOffset;
    *pcb1 = cb;
    return PLATSND_OK;
}

// PlatSoundLock hands out the sample memory itself, so there is nothing to copy back here.
int PlatSoundUnlock(PLATSOUNDBUF* pBuf, void*, uint32_t, void*, uint32_t) {
    return pBuf ? PLATSND_OK : PLATSND_ERR_PARAM;
}

int PlatSoundPlay(PLATSOUNDBUF* pBuf, bool bLoop) {
    if (!pBuf) return PLATSND_ERR_PARAM;
    SndLock lock;
    if (pBuf->bLost) return PLATSND_ERR_LOST;
    if (SndBackendFault(SNDOP_PLAY)) return PLATSND_ERR_FAIL;
    pBuf->bLoop = bLoop;
    // Starts from the position as it stands: a stopped sound goes on where it was, and one that
    // ran out starts over because MixBuffer set it back to 0. A buffer shorter than one frame
    // succeeds but does not play.
    pBuf->bPlaying = pBuf->nFrames > 0;
    return PLATSND_OK;
}

int PlatSoundStop(PLATSOUNDBUF* pBuf) {
    if (!pBuf) return PLATSND_ERR_PARAM;
    SndLock lock;
    pBuf->bPlaying = false;
    return PLATSND_OK;
}

int PlatSoundSetPosition(PLATSOUNDBUF* pBuf, uint32_t dwBytes) {
    if (!pBuf) return PLATSND_ERR_PARAM;
    SndLock lock;
    uint32_t dwFrame = dwBytes / pBuf->fmt.nBlockAlign;
    // An offset inside a frame was rounded down. Exactly the end is accepted and becomes the
    // start, so the position stays on a real frame; beyond it is an error.
    if (dwFrame > pBuf->nFrames) return PLATSND_ERR_PARAM;
    pBuf->qwPos = (uint64_t)(dwFrame == pBuf->nFrames ? 0 : dwFrame) << 32;
    return PLATSND_OK;
}

int PlatSoundGetPosition(PLATSOUNDBUF* pBuf, uint32_t* pdwBytes) {
    if (!pBuf) return PLATSND_ERR_PARAM;
    SndLock lock;
    *pdwBytes = (uint32_t)(pBuf->qwPos >> 32) * pBuf->fmt.nBlockAlign;
    return PLATSND_OK;
}

int PlatSoundGetStatus(PLATSOUNDBUF* pBuf, uint32_t* pdwStatus) {
    *pdwStatus = 0;
    if (!pBuf) return PLATSND_ERR_PARAM;
    SndLock lock;
    if (SndBackendFault(SNDOP_STATUS)) return PLATSND_ERR_FAIL;
    if (pBuf->bLost) {
        *pdwStatus = PLATSND_LOST;
    } else if (pBuf->bPlaying) {
        *pdwStatus = PLATSND_PLAYING | (pBuf->bLoop ? PLATSND_LOOPING : 0);
    }
    return PLATSND_OK;
}

int PlatSoundRestore(PLATSOUNDBUF* pBuf) {
    if (!pBuf) return PLATSND_ERR_PARAM;
    SndLock lock;
    if (SndBackendFault(SNDOP_RESTORE)) return PLATSND_ERR_FAIL;
    // Brings back neither the samples nor the playing state: the caller writes the sound again and
    // calls PlatSoundPlay. Duplicates carry their own flag and are restored one by one.
    pBuf->bLost = false;
    return PLATSND_OK;
}

// Volume is in hundredths of a decibel, so -2000 is a tenth of the amplitude, or 6554. The result
// never exceeds 65536, which the mixing relies on: a 16-bit sample times that gain just fits 32
// bits.
int32_t MixerGainForVolume(int32_t lVolume) {
    if (lVolume <= PLATSND_VOLUME_MIN) return 0;
    if (lVolume >= PLATSND_VOLUME_MAX) return 65536;
    return (int32_t)std::lround(65536.0 * std::pow(10.0, lVolume / 2000.0));
}

int PlatSoundSetVolume(PLATSOUNDBUF* pBuf, int32_t lVolume) {
    if (!pBuf) return PLATSND_ERR_PARAM;
    SndLock lock;
    pBuf->iGain = MixerGainForVolume(lVolume);
    return PLATSND_OK;
}

void MixerLoseAll() {
    SndLock lock;
    for (PLATSOUNDBUF* b = s_pBuffers; b; b = b->pNext) {
        b->bLost = true;
        b->bPlaying = false;
        // The memory is gone: what was in it must be written again.
        memset(b->pData->pb, b->fmt.wBitsPerSample == 8 ? 0x80 : 0, b->pData->cb);
    }
}

// ---- streams ----

PLATSTREAM* PlatStreamOpen(int iChannels, int iRate, PFNSTREAMPULL pfnPull, void* pUser) {
    if (!s_bOpen || !pfnPull || iChannels < 1 || iChannels > 2 || iRate < STREAM_MIN_RATE || iRate > STREAM_MAX_RATE)
        return nullptr;
    PLATSTREAM* s = new (std::nothrow) PLATSTREAM{};
    if (!s) return nullptr;
    // Both buffers get their full size now, with room for stereo even for a mono stream, because
    // the render must not allocate.
    s->psSrc = (int16_t*)malloc(sizeof(int16_t) * 2 * STREAM_SRC_CAP);
    s->psPull = (int16_t*)malloc(sizeof(int16_t) * 2 * STREAM_SRC_CAP);
    if (!s->psSrc || !s->psPull) {
        free(s->psSrc);
        free(s->psPull);
        delete s;
        return nullptr;
    }
    s->iChannels = iChannels;
    s->pfnPull = pfnPull;
    s->pUser = pUser;
    s->qwStep = StepFor((uint32_t)iRate);
    // Silent until PlatStreamSetPaused(false), so the caller can set gain or ramp before the first
    // pull.
    s->bPaused = true;
    s->fGain = 1.0f;
    SndLock lock;
    s->pNext = s_pStreams;
    s_pStreams = s;
    s_nLive++;
    return s;
}

void PlatStreamClose(PLATSTREAM* pStream) {
    if (!pStream) return;
    {
        SndLock lock;
        for (PLATSTREAM** pp = &s_pStreams; *pp; pp = &(*pp)->pNext) {
            if (*pp == pStream) {
                *pp = pStream->pNext;
                break;
            }
        }
        s_nLive--;
    }
    // Once unlinked under the lock, the render can no longer reach the stream, so freeing needs no
    // lock.
    free(pStream->psSrc);
    free(pStream->psPull);
    delete pStream;
}

void PlatStreamSetPaused(PLATSTREAM* pStream, bool bPaused) {
    if (!pStream) return;
    SndLock lock;
    // A paused stream is skipped whole by the render: no pulls, and its position and any ramp
    // stand still.
    pStream->bPaused = bPaused;
}

bool PlatStreamEnded(PLATSTREAM* pStream) {
    if (!pStream) return true;
    SndLock lock;
    return pStream->bEnded;
}

uint64_t PlatStreamPosition(PLATSTREAM* pStream) {
    if (!pStream) return 0;
    SndLock lock;
    uint64_t qw = pStream->qwDropped + (pStream->qwPos >> 32);
    uint64_t qwEnd = pStream->qwDropped + pStream->nSrc;
    // The last step may overshoot the end. With 5 frames held and a step of 2, the position runs
    // 0, 2, 4, 6; the end, 5, is reported instead of 6.
    return pStream->bEnded && qw > qwEnd ? qwEnd : qw;
}

// NaN fails both range tests and the test against itself, and becomes 0.
static float Clamp01(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : (f == f ? f : 0.0f)); }

// The caller holds the lock. Without a ramp it returns early, which also avoids dividing by zero.
static float StreamGainNow(const PLATSTREAM* s) {
    if (s->nRamp == 0) return s->fGain;
    return s->fRampFrom + (s->fRampTo - s->fRampFrom) * ((float)s->nRampDone / (float)s->nRamp);
}

void PlatStreamSetGain(PLATSTREAM* pStream, float fGain) {
    if (!pStream) return;
    SndLock lock;
    pStream->fGain = Clamp01(fGain);
    pStream->nRamp = 0;
}

void PlatStreamRamp(PLATSTREAM* pStream, float fFrom, float fTo, uint32_t nFrames) {
    if (!pStream) return;
    SndLock lock;
    // The target becomes the plain gain at once, though it is not used until the ramp is over;
    // clearing nRamp then carries on at the right level. With nFrames 0 the target applies
    // immediately.
    pStream->fGain = Clamp01(fTo);
    pStream->fRampFrom = Clamp01(fFrom);
    pStream->fRampTo = pStream->fGain;
    pStream->nRamp = nFrames;
    pStream->nRampDone = 0;
}

float PlatStreamGetGain(PLATSTREAM* pStream) {
    if (!pStream) return 0.0f;
    SndLock lock;
    return StreamGainNow(pStream);
}

// ---- the render ----

static inline int32_t Sample8(const uint8_t* p) { return ((int32_t)*p - 128) * 256; }
static inline int32_t Sample16(const uint8_t* p) {
    int16_t s;
    memcpy(&s, p, 2);
    return s;
}

// One frame as left and right samples; mono feeds both.
template <int BITS, int CH>
static inline void LoadFrame(const uint8_t* p, int32_t* pl, int32_t* pr) {
    if constexpr (BITS == 8) {
        *pl = Sample8(p);
        *pr = CH == 2 ? Sample8(p + 1) : *pl;
    } else {
        *pl = Sample16(p);
        *pr = CH == 2 ? Sample16(p + 2) : *pl;
    }
}

// Adds one frame to the sums: stereo frames to acc (two entries a frame),
// mono ones to accMono.
template <int CH>
static inline void Accumulate(int32_t* acc, int32_t* accMono, uint32_t o, int32_t l, int32_t r) {
    if constexpr (CH == 2) {
        acc[2 * o] += l;
        acc[2 * o + 1] += r;
    } else {
        (void)r;
        accMono[o] += l;
    }
}

// Mixes up to n frames of buffer b into the sums; the buffer stops at its
// end unless it loops.
template <int BITS, int CH>
static void MixBuffer(PLATSOUNDBUF* b, int32_t* acc, int32_t* accMono, uint32_t n) {
    const uint8_t* pb = b->pData->pb;
    const uint32_t nFrames = b->nFrames;
    const int32_t g = b->iGain;
    constexpr uint32_t cbFrame = BITS / 8 * CH;
    uint32_t o = 0;
    if (b->qwStep == ((uint64_t)1 << 32)) {
        // Same rate as the output: sample for sample.
        while (o < n) {
            uint32_t i = (uint32_t)(b->qwPos >> 32);
            // At least 1, since the position is below nFrames. A looping sound of 300 frames fills
            // a block of 1,024 as 300, 300, 300 and 124, and the next block begins at frame 124.
            uint32_t cnt = nFrames - i;
            if (cnt > n - o) cnt = n - o;
            const uint8_t* p = pb + (size_t)i * cbFrame;
            for (uint32_t k = 0; k < cnt; k++) {
                int32_t l, r;
                if constexpr (BITS == 8) {
                    l = ((int32_t)p[k * CH] - 128) * 256;
                    r = CH == 2 ? ((int32_t)p[k * CH + 1] - 128) * 256 : l;
                } else {
                    const int16_t* q = (const int16_t*)(const void*)p;
                    l = q[k * CH];
                    r = CH == 2 ? q[k * CH + 1] : l;
                }
                Accumulate<CH>(acc, accMono, o + k, (l * g) >> 16, (r * g) >> 16);
            }
            o += cnt;
            i += cnt;
            if (i >= nFrames) {
                i = 0;
                if (!b->bLoop) {
                    b->bPlaying = false;
                    // Back to the start, so that the next PlatSoundPlay plays the whole sound.
                    b->qwPos = 0;
                    return;
                }
            }
            b->qwPos = (uint64_t)i << 32;
        }
        return;
    }
    const uint64_t qwEnd = (uint64_t)nFrames << 32;
    // Before the last source frame both neighbours lie inside the sound;
    // those frames run without the end tests.
    const uint64_t qwSafe = (uint64_t)(nFrames - 1) << 32;
    const uint64_t qwStep = b->qwStep;
    uint64_t pos = b->qwPos;
    // Past the end (a step of several frames may jump it): stop, or go
    // round as often as the step needs.
    auto PastEnd = [&]() {
        if (pos < qwEnd) return false;
        if (!b->bLoop) {
            b->bPlaying = false;
            b->qwPos = 0;
            return true;
        }
        // A remainder, as one step can be longer than a short sound: in 3 frames, 7.5 becomes 1.5.
        // It needs nFrames above 0, which MixerRender checks.
        pos %= qwEnd;
        return false;
    };
    while (o < n) {
        if (PastEnd()) return;
        uint32_t cnt = 0;
        if (pos < qwSafe) {
            // Rounds up to count the steps that begin before the last frame. With 10 frames and a
            // step of 2 from 0 that is 5: positions 0, 2, 4, 6 and 8.
            uint64_t c = (qwSafe - pos + qwStep - 1) / qwStep;
            cnt = c < n - o ? (uint32_t)c : n - o;
        }
        for (uint32_t k = 0; k < cnt; k++) {
            const uint8_t* p0 = pb + (size_t)(pos >> 32) * cbFrame;
            const uint8_t* p1 = p0 + cbFrame;
            // The top 15 bits of the fraction, 8192 for a quarter. With 15 bits the largest
            // difference of two samples, 65,535, times the fraction still fits 32 bits; 16 would
            // not.
            int32_t f = (int32_t)((pos >> 17) & 0x7FFF);
            int32_t l0, r0, l1, r1;
            LoadFrame<BITS, CH>(p0, &l0, &r0);
            LoadFrame<BITS, CH>(p1, &l1, &r1);
            int32_t l = l0 + (((l1 - l0) * f) >> 15);
            int32_t r = CH == 2 ? r0 + (((r1 - r0) * f) >> 15) : l;
            Accumulate<CH>(acc, accMono, o + k, (l * g) >> 16, (r * g) >> 16);
            pos += qwStep;
        }
        o += cnt;
        if (o >= n) break;
        if (PastEnd()) return;
        // One frame on the last source frame: toward the start when looping.
        uint32_t i = (uint32_t)(pos >> 32);
        // A looping sound blends its last frame into its first, so the seam does not click; one
        // that ends just holds its last frame.
        uint32_t j = b->bLoop ? 0 : i;
        const uint8_t* p0 = pb + (size_t)i * cbFrame;
        const uint8_t* p1 = pb + (size_t)j * cbFrame;
        int32_t f = (int32_t)((pos >> 17) & 0x7FFF);
        int32_t l0, r0, l1, r1;
        LoadFrame<BITS, CH>(p0, &l0, &r0);
        LoadFrame<BITS, CH>(p1, &l1, &r1);
        Accumulate<CH>(acc, accMono, o, ((l0 + (((l1 - l0) * f) >> 15)) * g) >> 16,
                       ((r0 + (((r1 - r0) * f) >> 15)) * g) >> 16);
        o++;
        pos += qwStep;
    }
    // Settles the position before it is stored, so the next block starts on a valid frame and a
    // sound that ended in this block already shows as stopped.
    if (PastEnd()) return;
    b->qwPos = pos;
}

// Tops the stream's source frames up so that n output frames can be made.
static void StreamFill(PLATSTREAM* s, uint32_t n) {
    uint32_t i0 = (uint32_t)(s->qwPos >> 32);
    // The position may lie past the held frames after a large step. Only what is held can be
    // dropped; the rest stays in qwPos and is skipped once more frames arrive.
    if (i0 > s->nSrc) i0 = s->nSrc;
    if (i0 > 0) {
        uint32_t keep = s->nSrc - i0;
        if (keep) memmove(s->psSrc, s->psSrc + 2 * (size_t)i0, sizeof(int16_t) * 2 * keep);
        s->nSrc = keep;
        s->qwPos -= (uint64_t)i0 << 32;
        s->qwDropped += i0;
    }
    // One more than the index of the last frame needed, and another for its right-hand neighbour:
    // 1,024 outputs at step 1 from 0 need 1,025 frames. n must be at least 1.
    uint64_t need = ((s->qwPos + (uint64_t)(n - 1) * s->qwStep) >> 32) + 2;
    if (need > STREAM_SRC_CAP) need = STREAM_SRC_CAP;
    while (!s->bSourceDone && s->nSrc < need) {
        int want = (int)(need - s->nSrc);
        int got = s->pfnPull(s->pUser, s->psPull, want);
        if (got < 0) got = 0;
        // Keeps a wrong count from the callback from writing past psSrc; a negative one was
        // already taken as nothing.
        if (got > want) got = want;
        int16_t* d = s->psSrc + 2 * (size_t)s->nSrc;
        if (s->iChannels == 2) {
            memcpy(d, s->psPull, sizeof(int16_t) * 2 * got);
        } else {
            for (int k = 0; k < got; k++) d[2 * k] = d[2 * k + 1] = s->psPull[k];
        }
        s->nSrc += (uint32_t)got;
        // A short answer is final and the source is not asked again, so a pull that is merely late
        // has to fill up with silence.
        if (got < want) s->bSourceDone = true;
    }
}

static void MixStream(PLATSTREAM* s, int32_t* acc, uint32_t n) {
    StreamFill(s, n);
    const int16_t* src = s->psSrc;
    for (uint32_t o = 0; o < n; o++) {
        uint32_t i = (uint32_t)(s->qwPos >> 32);
        // StreamFill gets all the block needs unless the source is done, so running out here is
        // the true end. The rest of the block gets nothing from this stream.
        if (i >= s->nSrc) {
            s->bEnded = true;
            return;
        }
        float fg = s->fGain;
        if (s->nRamp) {
            fg = StreamGainNow(s);
            // Counted after the gain is read: a ramp from 0 to 1 over 4 frames plays 0, 0.25, 0.5,
            // 0.75 and then the plain gain of 1.
            if (++s->nRampDone >= s->nRamp) s->nRamp = 0;
        }
        int32_t g = (int32_t)(fg * 65536.0f + 0.5f);
        int32_t f = (int32_t)((s->qwPos >> 17) & 0x7FFF);
        uint32_t j = i + 1 < s->nSrc ? i + 1 : i;
        int32_t l0 = src[2 * i], r0 = src[2 * i + 1];
        int32_t l = l0 + (((src[2 * j] - l0) * f) >> 15);
        int32_t r = r0 + (((src[2 * j + 1] - r0) * f) >> 15);
        acc[2 * o] += (l * g) >> 16;
        acc[2 * o + 1] += (r * g) >> 16;
        s->qwPos += s->qwStep;
    }
}

typedef void (*PFNMIXBUF)(PLATSOUNDBUF*, int32_t*, int32_t*, uint32_t);

// The caller holds the backend's lock, and pOut has room for two samples per frame.
void MixerRender(int16_t* pOut, uint32_t nFrames) {
    while (nFrames > 0) {
        // The sums hold MIX_BLOCK frames, so longer requests are made in several rounds.
        uint32_t n = nFrames < MIX_BLOCK ? nFrames : MIX_BLOCK;
        memset(s_aiAcc, 0, sizeof(int32_t) * 2 * n);
        memset(s_aiAccMono, 0, sizeof(int32_t) * n);
        for (PLATSOUNDBUF* b = s_pBuffers; b; b = b->pNext) {
            // Empty buffers must be kept out of MixBuffer, whose loops could not move forward in
            // them.
            if (!b->bPlaying || b->bLost || b->nFrames == 0) continue;
            static const PFNMIXBUF apfn[2][2] = {{MixBuffer<8, 1>, MixBuffer<8, 2>},
                                                 {MixBuffer<16, 1>, MixBuffer<16, 2>}};
            apfn[b->fmt.wBitsPerSample == 16][b->fmt.nChannels == 2](b, s_aiAcc, s_aiAccMono, n);
        }
        for (uint32_t k = 0; k < n; k++) {
            s_aiAcc[2 * k] += s_aiAccMono[k];
            s_aiAcc[2 * k + 1] += s_aiAccMono[k];
        }
        for (PLATSTREAM* s = s_pStreams; s; s = s->pNext) {
            if (!s->bPaused && !s->bEnded) MixStream(s, s_aiAcc, n);
        }
        for (uint32_t k = 0; k < 2 * n; k++) {
            int32_t v = s_aiAcc[k];
            // Limiting only the finished sum keeps loud parts that cancel out intact: 30,000 +
            // 10,000 - 15,000 gives 25,000, while limiting after the second would give 17,767.
            pOut[k] = (int16_t)(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
        }
        pOut += 2 * n;
        nFrames -= n;
    }
}
