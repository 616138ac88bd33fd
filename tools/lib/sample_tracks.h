// The sample's music tracks for the sound mode and the extras: short loops,
// each a tone of its own pitch, so that a listener (or a test) can tell
// which track plays.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SAMPLETRACK {
    std::string sHostName;  // in the game folder, for example "bgm/OP.ogg"
    int iHertz;             // the tone's pitch
    std::vector<uint8_t> abOgg;
};

#define SAMPLE_TRACK_PEAK 12000

// Tracks 1..17 of the sound mode (in its order) and then "bgm/OP2.ogg", the
// extras' own music. The Ogg files are made once and kept.
bool SampleBuildTracks(const std::vector<SAMPLETRACK>** ppTracks, std::string* pErr);
// The pitch of track k (1..17), or of the menu track for 0.
int SampleTrackHertz(int k);
