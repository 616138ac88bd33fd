#include "tools/lib/sample_tracks.h"

#include "tools/lib/wav_writer.h"

namespace {

const char* const kTrackFile[18] = {
    "bgm/OP2.ogg",        "bgm/OP.ogg",         "bgm/MorningD.ogg", "bgm/TanoshiiM.ogg", "bgm/WorkingM3.ogg",
    "bgm/CookingM4.ogg",  "bgm/TokkunD.ogg",    "bgm/ComicalM6.ogg", "bgm/TownD.ogg",    "bgm/TuujouM.ogg",
    "bgm/RoomD.ogg",      "bgm/Boukan01M5.ogg", "bgm/Boukan02M3.ogg", "bgm/LonelyM.ogg", "bgm/Kaisou.ogg",
    "bgm/H01M.ogg",       "bgm/H02M.ogg",       "bgm/EDM3-2.ogg",
};

}  // namespace

// 40 Hz apart from 240 Hz up; the menu track above them all.
int SampleTrackHertz(int k) { return k == 0 ? 1000 : 200 + 40 * k; }

bool SampleBuildTracks(const std::vector<SAMPLETRACK>** ppTracks, std::string* pErr) {
    static std::vector<SAMPLETRACK> aTracks;
    if (aTracks.empty()) {
        std::vector<SAMPLETRACK> a;
        for (int i = 1; i <= 18; i++) {
            const int k = i % 18;  // the sound mode's tracks first, the menu track last
            SAMPLETRACK t{kTrackFile[k], SampleTrackHertz(k), {}};
            // One second: a whole number of periods at every pitch, so the loop is seamless.
            if (!OggEncode(2, 44100, ToneSine(2, 44100, 44100, t.iHertz, SAMPLE_TRACK_PEAK), 0.1f, &t.abOgg, pErr))
                return false;
            a.push_back(std::move(t));
        }
        aTracks = std::move(a);
    }
    *ppTracks = &aTracks;
    return true;
}
