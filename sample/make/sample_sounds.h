// The sample game's sounds, made by program: effects, a voice, the screens'
// click sounds (into "pac\wsd.qpf") and a music track (a loose Ogg file).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/qpf/qpf_writer.h"

#define SAMPLE_SOUND_PACK "pac\\wsd.qpf"
// The music track's place in the game folder (host form).
#define SAMPLE_BGM_FILE "bgm/sample.ogg"

// Peaks and lengths the end-to-end test listens for.
#define SAMPLE_SE3_PEAK 12000    // dat\se\se003.wav: 8-bit mono 22,050 Hz sine, 200 ms
#define SAMPLE_SE950_PEAK 9000   // dat\se\se950.wav: 16-bit stereo 44,100 Hz chirp, 250 ms, looped
#define SAMPLE_SE10_PEAK 10000   // dat\se\se010.wav: MS ADPCM, 16-bit mono 22,050 Hz sine, 200 ms
#define SAMPLE_VOICE_PEAK 11000  // dat\tz\23001005.wav: IMA ADPCM 22,050 Hz chirp, 250 ms
#define SAMPLE_BGM_PEAK 14000    // bgm\sample.ogg: stereo 44,100 Hz, 2 s, two tones

// The WAVs by game name:
//   dat\se\se003.wav, dat\se\se950.wav, dat\se\se010.wav, dat\tz\23001005.wav,
//   dat\select.wav, dat\cancel.wav (16-bit mono 44,100 Hz clicks, 40 ms)
bool SampleSoundEntries(std::vector<QPFINPUT>* pEntries, std::string* pErr);
// The whole "pac\wsd.qpf" image.
bool SampleBuildSoundPack(std::vector<uint8_t>* pPack, std::string* pErr);
// The music track.
bool SampleBuildBgm(std::vector<uint8_t>* pOgg, std::string* pErr);
