// Loading a WAV into a slot: PCM as it is, other formats converted to PCM
// through the compression manager first.
#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "pack/pack.h"
#include "platform/plat_acm.h"
#include "platform/plat_mmio.h"
#include "platform/plat_sound.h"
#include "sound/sound.h"

// Reads a packed WAV, finds its format and data chunks in place and fills a sound slot with
// playable buffers. DSLoadWave drives the path: the file goes into pbWaveFile, DSParseWave returns
// pointers into it, and FillSlot builds the slot's record from that data, or from pbWaveConv once
// ConvertAndFill has run the data through the codec. Both globals stay allocated after a load,
// until DSFreeLoadBuffers or the next load frees them. The slot therefore gets its own copy of the
// samples.
uint8_t* pbWaveFile;
uint32_t dwWaveFileSize;
uint8_t* pbWaveConv;
static uint32_t s_cbWaveConvCap;

// Can be called twice in a row, since free accepts null. The capacity has to go to 0 together with
// the pointer, or AppendConverted would skip the allocation and copy to null.
void DSFreeLoadBuffers() {
    free(pbWaveFile);
    pbWaveFile = nullptr;
    dwWaveFileSize = 0;
    free(pbWaveConv);
    pbWaveConv = nullptr;
    s_cbWaveConvCap = 0;
}

void DSReportAcmError(int iCode) {
    switch (iCode) {
    case MMSYSERR_INVALHANDLE:
        SysMessage("MMSYSERR_INVALHANDLE");
        break;
    case MMSYSERR_NOMEM:
        SysMessage("MMSYSERR_NOMEM");
        break;
    case MMSYSERR_INVALFLAG:
        SysMessage("MMSYSERR_INVALFLAG");
        break;
    case MMSYSERR_INVALPARAM:
        SysMessage("MMSYSERR_INVALPARAM");
        break;
    case ACMERR_NOTPOSSIBLE:
        SysMessage("ACMERR_NOTPOSSIBLE");
        break;
    default:
        break;
    }
}

// Copies nothing: the results point into pb and are valid as long as it is. They are written on
// success alone; each failure returns -2 and leaves them untouched.
int DSParseWave(const uint8_t* pb, uint64_t cb, const uint8_t** ppFmt, uint32_t* pcbFmt, const uint8_t** ppData,
                uint32_t* pcbData) {
    if (cb < 4 || memcmp(pb, "RIFF", 4) != 0) {
        PlatDebugText("★DSParseWave : Unmatched RIFF form ID !!\n");
        return -2;
    }
    if (cb < 12 || memcmp(pb + 8, "WAVE", 4) != 0) {
        PlatDebugText("★DSParseWave : Unmatched SOUND type !!\n");
        return -2;
    }
    PLATMMIO m;
    PlatMmioOpenMemory(&m, pb, cb);
    PLATMMCKINFO riff{};
    PlatMmioDescend(&m, &riff, nullptr, 0);
    const uint8_t* pFmt = nullptr;
    const uint8_t* pData = nullptr;
    uint32_t cbFmt = 0, cbData = 0;
    // Stops as soon as both chunks are known, in whichever order they come. Running out of chunks
    // is no error here; the tests after the loop tell which one is missing.
    while (!pFmt || !pData) {
        PLATMMCKINFO ck{};
        int r = PlatMmioDescend(&m, &ck, &riff, 0);
        if (r == MMIO_CANNOTREAD) break;
        if (r != MMIO_OK) {
            PlatDebugText("★DSParseWave : SOUND data Error !!\n");
            return -2;
        }
        // The first fmt chunk counts and later ones are passed over. An empty data chunk is passed
        // over too, so a later one with bytes can still be taken.
        if (!pFmt && ck.ckid == MMIO_FOURCC('f', 'm', 't', ' ')) {
            // 16 bytes at least: a chunk of 14 has no bit depth.
            if (ck.cksize < 16) {
                PlatDebugText("★DSParseWave : SOUND format Error !!\n");
                return -2;
            }
            pFmt = pb + ck.qwDataOffset;
            cbFmt = ck.cksize;
        } else if (!pData && ck.ckid == MMIO_FOURCC('d', 'a', 't', 'a') && ck.cksize > 0) {
            pData = pb + ck.qwDataOffset;
            cbData = ck.cksize;
        }
        PlatMmioAscend(&m, &ck);
    }
    if (!pFmt) {
        PlatDebugText("★DSParseWave : SOUND format Error !!\n");
        return -2;
    }
    if (!pData) {
        PlatDebugText("★DSParseWave : SOUND data Error !!\n");
        return -2;
    }
    *ppFmt = pFmt;
    *pcbFmt = cbFmt;
    *ppData = pData;
    *pcbData = cbData;
    return 0;
}

// Needs 16 readable bytes, which DSParseWave guarantees. Putting the little-endian fields together
// byte by byte works at any alignment: 44 AC 00 00 gives 44100.
static PLATWAVEFORMAT ReadPcmFormat(const uint8_t* p) {
    PLATWAVEFORMAT f;
    f.wFormatTag = (uint16_t)(p[0] | (p[1] << 8));
    f.nChannels = (uint16_t)(p[2] | (p[3] << 8));
    f.nSamplesPerSec = p[4] | (p[5] << 8) | (p[6] << 16) | ((uint32_t)p[7] << 24);
    f.nAvgBytesPerSec = p[8] | (p[9] << 8) | (p[10] << 16) | ((uint32_t)p[11] << 24);
    f.nBlockAlign = (uint16_t)(p[12] | (p[13] << 8));
    f.wBitsPerSample = (uint16_t)(p[14] | (p[15] << 8));
    return f;
}

// The record already holds one buffer pointer, so 3 copies add room for 2 more. iCopies must be 1
// or greater; DSLoadWave turns lower values away.
static SOUNDOBJ* AllocSoundObj(int iCopies) {
    if (iCopies > SOUND_MAX_COPIES) return nullptr;
    return (SOUNDOBJ*)calloc(1, sizeof(SOUNDOBJ) + sizeof(PLATSOUNDBUF*) * (size_t)(iCopies - 1));
}

// Buffer 0 of a new slot sound from the PCM data, and its duplicates. The
// slot holds the record as soon as buffer 0 exists.
static int FillSlot(int iSlot, const PLATWAVEFORMAT* pFormat, const uint8_t* pData, uint32_t cbData, int iCopies) {
    SOUNDOBJ* so = AllocSoundObj(iCopies);
    if (!so) {
        SysFail("SOUNDOBJ構造体のメモリ確保エラーです。");
        return -3;
    }
    if (PlatSoundCreateBuffer(pFormat, cbData, &so->apBuffer[0]) != PLATSND_OK) {
        free(so);
        SysFail("CreateSoundBuffer エラーです。");
        return -6;
    }
    so->pData = (uint8_t*)malloc(cbData);
    if (!so->pData) {
        PlatSoundRelease(so->apBuffer[0]);
        free(so);
        SysFail("SOUNDOBJ構造体のメモリ確保エラーです。");
        return -3;
    }
    memcpy(so->pData, pData, cbData);
    so->dwDataSize = cbData;
    // The count follows the buffers that exist, so at a failure further down the record handed to
    // DSFreeSlot counts just the ones made so far.
    so->iCount = 1;
    so->iCurrent = 0;
    apSoundObj[iSlot] = so;
    if (!DSFillBuffer(so->apBuffer[0], cbData, so->pData)) {
        DSFreeSlot(iSlot);
        SysFail("DSFillBuffer エラーです。");
        return -4;
    }
    for (int i = 1; i < iCopies; i++) {
        if (PlatSoundDuplicate(so->apBuffer[0], &so->apBuffer[i]) != PLATSND_OK) {
            DSFreeSlot(iSlot);
            SysFail("DuplicateSoundBuffer エラーです。");
            return -5;
        }
        so->iCount = i + 1;
    }
    return 0;
}

// Appends converted bytes to pbWaveConv, growing it up to its cap.
static int AppendConverted(uint32_t* pcbTotal, const uint8_t* pb, uint32_t cb) {
    // Summed in 64 bits so that the total can't wrap. A total equal to the cap is refused too.
    if ((uint64_t)*pcbTotal + cb >= WAVE_CONV_CAP) {
        SysFail("ボイスバッファエラーです。");
        return -1;
    }
    uint32_t cbNeed = *pcbTotal + cb;
    if (cbNeed > s_cbWaveConvCap) {
        // Doubling keeps the reallocations few: from 65536, a need of 200000 gives 262144. Cutting
        // to the cap still leaves enough room, as cbNeed is below it.
        uint64_t cbNew = s_cbWaveConvCap ? (uint64_t)s_cbWaveConvCap * 2 : 65536;
        while (cbNew < cbNeed) cbNew *= 2;
        if (cbNew > WAVE_CONV_CAP) cbNew = WAVE_CONV_CAP;
        uint8_t* p = (uint8_t*)realloc(pbWaveConv, (size_t)cbNew);
        if (!p) {
            SysFail("メモリ不足です。");
            return -1;
        }
        pbWaveConv = p;
        s_cbWaveConvCap = (uint32_t)cbNew;
    }
    // With nothing converted yet pbWaveConv can still be null, and memcpy must not get a null
    // pointer even for 0 bytes.
    if (cb) memcpy(pbWaveConv + *pcbTotal, pb, cb);
    *pcbTotal = cbNeed;
    return 0;
}

static int ConvertAndFill(int iSlot, const uint8_t* pFmt, uint32_t cbFmt, const uint8_t* pData, uint32_t cbData) {
    PLATACMFORMAT src{pFmt, cbFmt};
    PLATWAVEFORMAT dst;
    if (PlatAcmFormatSuggest(&src, &dst) != MMSYSERR_NOERROR) {
        SysMessage("acmFormatSuggest error.");
        return -1;
    }
    PLATACMSTREAM* pStream = nullptr;
    int r = PlatAcmStreamOpen(&pStream, &src, &dst);
    if (r != MMSYSERR_NOERROR) {
        DSReportAcmError(r);
        return -1;
    }
    const uint32_t cbPiece = (uint32_t)ReadPcmFormat(pFmt).nBlockAlign * 1024;
    uint32_t cbEstimate = 0;
    r = PlatAcmStreamSize(pStream, cbPiece, &cbEstimate);
    uint32_t cbTotal = 0;
    for (uint32_t off = 0; r == MMSYSERR_NOERROR && off < cbData;) {
        // The last piece is the remainder, and it alone is passed as final: 1200000 bytes in
        // pieces of 524288 go as 524288, 524288 and 151424.
        uint32_t cb = cbData - off < cbPiece ? cbData - off : cbPiece;
        const uint8_t* pbOut;
        uint32_t cbOut;
        r = PlatAcmStreamConvert(pStream, pData + off, cb, off + cb == cbData, &pbOut, &cbOut);
        if (r != MMSYSERR_NOERROR) break;
        if (AppendConverted(&cbTotal, pbOut, cbOut) != 0) {
            PlatAcmStreamClose(pStream);
            return -1;
        }
        off += cb;
    }
    PlatAcmStreamClose(pStream);
    if (r != MMSYSERR_NOERROR) {
        // Shown once; the slot stays empty.
        DSReportAcmError(r);
        return -1;
    }
    return FillSlot(iSlot, &dst, pbWaveConv, cbTotal, 1);
}

int DSLoadWave(int iSlot, const char* szName, int iCopies) {
    if (iCopies < 1) return 0;
    if (!PlatSoundIsOpen() || !apSoundObj || iSlot < 0 || iSlot >= iSoundSlots) return -1;
    DSFreeLoadBuffers();
    if (PackReadFile(szName, PACK_WSD, 0, 0, nullptr, 0, 0) != 0) return -1;
    pbWaveFile = pPackData;
    dwWaveFileSize = (uint32_t)dwPackDataSize;
    // The old sound goes once the new file has been read: a failed read leaves the slot as it was,
    // a malformed file leaves it empty.
    DSStop(iSlot);
    DSFreeSlot(iSlot);

    const uint8_t *pFmt, *pData;
    uint32_t cbFmt, cbData;
    if (DSParseWave(pbWaveFile, dwWaveFileSize, &pFmt, &cbFmt, &pData, &cbData) != 0) {
        SysFail("DSParseWave エラーです。");
        return -2;
    }
    PLATWAVEFORMAT f = ReadPcmFormat(pFmt);
    if (f.wFormatTag == WAVE_FORMAT_PCM) return FillSlot(iSlot, &f, pData, cbData, iCopies);
    // A converted sound has no duplicates.
    return ConvertAndFill(iSlot, pFmt, cbFmt, pData, cbData);
}
