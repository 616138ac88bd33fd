/*
 * Synthesises tones and chirps, wraps them as PCM or ADPCM WAVs under their game names and packs
 * them; the music is mixed sample by sample and goes to the Ogg encoder instead, outside the pack.
 */
#include "sample/make/sample_sounds.h"

#include <cmath>

#include "tools/media/wav_writer.h"

// Clears the list first; on a failed encode it returns false with the entries made so far still in
// it, two or three.
bool SampleSoundEntries(std::vector<QPFINPUT>* pEntries, std::string* pErr) {
    pEntries->clear();
    std::vector<uint8_t> ab;
    pEntries->push_back(
        {"dat\\se\\se003.wav", WavPcm8(1, 22050, Pcm16To8(ToneSine(1, 22050, 4410, 660, SAMPLE_SE3_PEAK))), true});
    pEntries->push_back(
        {"dat\\se\\se950.wav", WavPcm16(2, 44100, ToneChirp(2, 44100, 11025, 300, 1200, SAMPLE_SE950_PEAK)), true});
    // Length is in frames: 4410 / 22050 = 200 ms. Format tag 2 is MS ADPCM, 0x11 below IMA ADPCM.
    if (!WavEncode(2, 1, 22050, ToneSine(1, 22050, 4410, 880, SAMPLE_SE10_PEAK), &ab, pErr)) return false;
    pEntries->push_back({"dat\\se\\se010.wav", ab, true});
    if (!WavEncode(0x11, 1, 22050, ToneChirp(1, 22050, 5512, 400, 900, SAMPLE_VOICE_PEAK), &ab, pErr)) return false;
    pEntries->push_back({"dat\\tz\\23001005.wav", ab, true});
    pEntries->push_back({"dat\\select.wav", WavPcm16(1, 44100, ToneChirp(1, 44100, 1764, 2000, 800, 9000)), true});
    pEntries->push_back({"dat\\cancel.wav", WavPcm16(1, 44100, ToneChirp(1, 44100, 1764, 800, 300, 9000)), true});
    return true;
}

bool SampleBuildSoundPack(std::vector<uint8_t>* pPack, std::string* pErr) {
    std::vector<QPFINPUT> a;
    return SampleSoundEntries(&a, pErr) && QpfBuild(a, pPack, pErr);
}

bool SampleBuildBgm(std::vector<uint8_t>* pOgg, std::string* pErr) {
    // Two tones a fifth apart, so that the track is heard as music.
    const uint32_t n = 2 * 44100;
    // Interleaved stereo, both channels alike. The halves sum to at most 1, so samples stay within
    // the peak; 2 s holds 440 and 660 whole periods.
    std::vector<int16_t> as((size_t)n * 2);
    for (uint32_t i = 0; i < n; i++) {
        double t = (double)i / 44100;
        double v = 0.5 * std::sin(2 * M_PI * 220 * t) + 0.5 * std::sin(2 * M_PI * 330 * t);
        as[2 * i] = as[2 * i + 1] = (int16_t)std::lround(SAMPLE_BGM_PEAK * v);
    }
    return OggEncode(2, 44100, as, 0.3f, pOgg, pErr);
}
