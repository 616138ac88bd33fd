#include "sample/make/sample_tracks.h"

#include <cmath>

#include "tools/media/wav_writer.h"

namespace {

const char* const kTrackFile[18] = {
    "bgm/OP2.ogg",       "bgm/OP.ogg",         "bgm/MorningD.ogg",   "bgm/TanoshiiM.ogg", "bgm/WorkingM3.ogg",
    "bgm/CookingM4.ogg", "bgm/TokkunD.ogg",    "bgm/ComicalM6.ogg",  "bgm/TownD.ogg",     "bgm/TuujouM.ogg",
    "bgm/RoomD.ogg",     "bgm/Boukan01M5.ogg", "bgm/Boukan02M3.ogg", "bgm/LonelyM.ogg",   "bgm/Kaisou.ogg",
    "bgm/H01M.ogg",      "bgm/H02M.ogg",       "bgm/EDM3-2.ogg",
};

// The tracks' roots: track k a semitone above track k - 1 from G3, the menu
// track a semitone below them all, each rounded to a quarter hertz so that
// the four-second loop holds whole periods of the chord.
const double kRootHz[18] = {174.5, 196,    207.75, 220, 233, 247,    261.5, 277,    293.75,
                            311,   329.75, 349.25, 370, 392, 415.25, 440,   466.25, 493.75};

constexpr uint32_t kRate = 44100;
constexpr int kLoopSeconds = 4;
constexpr int kNotes = 8;            // half a second each
constexpr double kTargetRms = 4125;  // -18 dBFS

// The melody's steps above the root an octave up: a major pentatonic scale.
const double kScale[6] = {1.0, 9.0 / 8, 5.0 / 4, 3.0 / 2, 5.0 / 3, 2.0};

double QuarterHz(double f) { return std::round(f * 4) / 4; }

// One loop of track k: the chord (root, third and fifth; the root loudest,
// so that it is the track's pitch) held softly, eight plucked notes of a
// melody of its own above it.
std::vector<int16_t> Track(int k) {
    const double dRoot = kRootHz[k];
    const double adChord[3][2] = {{dRoot, 0.5}, {QuarterHz(dRoot * 5 / 4), 0.16}, {QuarterHz(dRoot * 3 / 2), 0.2}};
    int aiStep[kNotes];
    for (int n = 0; n < kNotes; n++) aiStep[n] = (n * (k % 4 + 2) + k + (n / 4) * 3) % 6;
    aiStep[kNotes - 1] = 0;  // the phrase comes home
    const uint32_t nFrames = kRate * kLoopSeconds, nNote = nFrames / kNotes;
    std::vector<double> ad(nFrames);
    for (uint32_t i = 0; i < nFrames; i++) {
        const double t = (double)i / kRate;
        double v = 0;
        for (const auto& c : adChord) v += c[1] * std::sin(2 * M_PI * c[0] * t);
        // The note: a quick rise, a gentle decay, and silence at its end.
        const uint32_t j = i % nNote;
        const double tn = (double)j / kRate, dLen = (double)nNote / kRate;
        const double env = std::min(1.0, tn / 0.015) * std::exp(-tn / 0.22) * std::min(1.0, (dLen - tn) / 0.02);
        const double f = 2 * dRoot * kScale[aiStep[i / nNote]];
        v += 0.3 * env * (std::sin(2 * M_PI * f * tn) + 0.25 * std::sin(4 * M_PI * f * tn));
        ad[i] = v;
    }
    double dSum = 0;
    for (double v : ad) dSum += v * v;
    const double dScale = kTargetRms / std::sqrt(dSum / nFrames);
    std::vector<int16_t> as((size_t)nFrames * 2);
    for (uint32_t i = 0; i < nFrames; i++) as[2 * i] = as[2 * i + 1] = (int16_t)std::lround(ad[i] * dScale);
    return as;
}

}  // namespace

int SampleTrackHertz(int k) { return (int)std::lround(kRootHz[k]); }

bool SampleBuildTracks(const std::vector<SAMPLETRACK>** ppTracks, std::string* pErr) {
    static std::vector<SAMPLETRACK> aTracks;
    if (aTracks.empty()) {
        std::vector<SAMPLETRACK> a;
        for (int i = 1; i <= 18; i++) {
            const int k = i % 18;  // the sound mode's tracks first, the menu track last
            SAMPLETRACK t{kTrackFile[k], SampleTrackHertz(k), {}};
            if (!OggEncode(2, kRate, Track(k), 0.1f, &t.abOgg, pErr)) return false;
            a.push_back(std::move(t));
        }
        aTracks = std::move(a);
    }
    *ppTracks = &aTracks;
    return true;
}
