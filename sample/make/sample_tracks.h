// The sample's music tracks for the sound mode, the extras and the story:
// four-second loops of a short melody over a soft chord at about -18 dBFS
// RMS, each chord on a root of its own, its loudest tone, so that a listener
// (or a test) can tell which track plays.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SAMPLETRACK {
    std::string sHostName;  // in the game folder, for example "bgm/OP.ogg"
    int iHertz;             // the chord's root, rounded
    std::vector<uint8_t> abOgg;
};

// The chord's root alone reaches this peak; the whole mix peaks higher.
#define SAMPLE_TRACK_PEAK 4000

// Tracks 1..17 of the sound mode (in its order) and then "bgm/OP2.ogg", the
// extras' own music. The Ogg files are made once and kept.
bool SampleBuildTracks(const std::vector<SAMPLETRACK>** ppTracks, std::string* pErr);
// The root of track k (1..17), or of the menu track for 0, in whole hertz.
int SampleTrackHertz(int k);
