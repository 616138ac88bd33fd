// The audio compression manager: compressed WAV formats converted to PCM.
// Results are the system's codes: 0, MMSYSERR_NOMEM, MMSYSERR_INVALPARAM,
// ACMERR_NOTPOSSIBLE.
#pragma once
#include <cstdint>

#include "platform/plat_sound.h"

#define MMSYSERR_NOERROR 0
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_NOMEM 7
#define MMSYSERR_INVALFLAG 10
#define MMSYSERR_INVALPARAM 11
#define ACMERR_NOTPOSSIBLE 512

#define WAVE_FORMAT_PCM 1
#define WAVE_FORMAT_ADPCM 2
#define WAVE_FORMAT_ALAW 6
#define WAVE_FORMAT_MULAW 7
#define WAVE_FORMAT_IMA_ADPCM 0x11
#define WAVE_FORMAT_GSM610 0x31
#define WAVE_FORMAT_MPEGLAYER3 0x55

// A source format: the file's whole "fmt " chunk (the 16 bytes of
// PLATWAVEFORMAT, then cbSize and cbSize extra bytes when the chunk holds them).
struct PLATACMFORMAT {
    const uint8_t* pb;
    uint32_t cb;
};

// The PCM format the source converts to: 16 bits, the same rate and
// channels. ACMERR_NOTPOSSIBLE for a format nothing here decodes.
int PlatAcmFormatSuggest(const PLATACMFORMAT* pSrc, PLATWAVEFORMAT* pDst);

struct PLATACMSTREAM;
int PlatAcmStreamOpen(PLATACMSTREAM** ppStream, const PLATACMFORMAT* pSrc, const PLATWAVEFORMAT* pDst);
// An upper estimate of the PCM bytes that cbSrc source bytes give.
int PlatAcmStreamSize(PLATACMSTREAM* pStream, uint32_t cbSrc, uint32_t* pcbDst);
// Converts the next piece of the source; bLast on the final piece. The PCM
// bytes stay valid until the next call. A piece that does not decode gives
// ACMERR_NOTPOSSIBLE.
int PlatAcmStreamConvert(PLATACMSTREAM* pStream, const uint8_t* pbSrc, uint32_t cbSrc, bool bLast,
                         const uint8_t** ppbDst, uint32_t* pcbDst);
void PlatAcmStreamClose(PLATACMSTREAM* pStream);
