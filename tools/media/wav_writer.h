// WAV files and Ogg tracks made on the build machine: chunks written as
// given (for malformed fixtures too), tones, and compressed formats encoded
// by libavcodec and libvorbisenc.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct WAVCHUNK {
    std::string sId;  // four characters
    std::vector<uint8_t> abData;
    int64_t iSizeDelta = 0;  // added to the size written (a chunk that lies)
};

// The 16 bytes of a "fmt " chunk; block alignment and byte rate follow from
// the others unless given (-1).
std::vector<uint8_t> WavFmt(uint16_t wTag, uint16_t nChannels, uint32_t dwRate, uint16_t wBits, int iBlockAlign = -1);
// A file of the chunks in order, each padded to even size; the form header
// says szRiff / szForm and the RIFF size is the true one plus iRiffDelta.
std::vector<uint8_t> WavFile(const std::vector<WAVCHUNK>& aChunks, const char* szRiff = "RIFF",
                             const char* szForm = "WAVE", int64_t iRiffDelta = 0, bool bPadLast = true);
// A PCM file: samples interleaved, 8-bit ones as unsigned bytes.
std::vector<uint8_t> WavPcm16(uint16_t nChannels, uint32_t dwRate, const std::vector<int16_t>& asSamples);
std::vector<uint8_t> WavPcm8(uint16_t nChannels, uint32_t dwRate, const std::vector<uint8_t>& abSamples);

// A sine of the given frequency and peak, the same on every channel.
std::vector<int16_t> ToneSine(uint16_t nChannels, uint32_t dwRate, uint32_t nFrames, double dFreq, double dPeak);
// A sweep from dFrom to dTo hertz over the frames.
std::vector<int16_t> ToneChirp(uint16_t nChannels, uint32_t dwRate, uint32_t nFrames, double dFrom, double dTo,
                               double dPeak);
std::vector<uint8_t> Pcm16To8(const std::vector<int16_t>& as);

// A WAV of the format tag (2 MS ADPCM, 0x11 IMA ADPCM, 6 A-law, 7 mu-law,
// 0x31 GSM 6.10, 0x55 MP3) encoded from the 16-bit samples by libavcodec.
// *pfmt and *pdata receive the chunks' bytes as well when not null.
bool WavEncode(uint16_t wTag, uint16_t nChannels, uint32_t dwRate, const std::vector<int16_t>& asSamples,
               std::vector<uint8_t>* pWav, std::string* pErr, std::vector<uint8_t>* pFmt = nullptr,
               std::vector<uint8_t>* pData = nullptr);

// An Ogg Vorbis track of the 16-bit samples (quality -0.1 .. 1).
bool OggEncode(uint16_t nChannels, uint32_t dwRate, const std::vector<int16_t>& asSamples, float fQuality,
               std::vector<uint8_t>* pOgg, std::string* pErr);
// The pages of an Ogg track: where each starts and its granule position
// (0 on the pages of the three Vorbis headers).
struct OGGPAGEAT {
    size_t at;
    int64_t llGranule;
};
std::vector<OGGPAGEAT> OggPages(const std::vector<uint8_t>& abOgg);
// The size of the track's pages before its first page of sound.
size_t OggHeaderSize(const std::vector<uint8_t>& abOgg);
