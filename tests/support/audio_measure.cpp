/*
 * Takes stretches of the captured stereo mix and reduces them to a peak, an RMS level or a pitch.
 * AudioTail and AudioRange hand out spans that point into the capture instead of copying it, so a
 * span is to be measured before the mix runs on. The measures count in frames of two samples, left
 * then right.
 */
#include "support/audio_measure.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/headless/headless_sound.h"

bool AudioTail(uint32_t dwMs, AUDIOSPAN* pSpan) {
    HlSoundCatchUp();
    // 100 ms at 44,100 Hz is 4,410 frames. With 3,000 captured, the span covers those 3,000 and
    // the result is false.
    const size_t cWant = (size_t)dwMs * SOUND_OUT_RATE / 1000;
    const size_t cHave = g_hlsnd.asCapture.size() / 2;
    pSpan->cFrames = cHave < cWant ? cHave : cWant;
    pSpan->ps = g_hlsnd.asCapture.data() + 2 * (cHave - pSpan->cFrames);
    return cHave >= cWant;
}

AUDIOSPAN AudioRange(size_t f0, size_t f1) {
    AUDIOSPAN span;
    span.ps = g_hlsnd.asCapture.data() + 2 * f0;
    // Reversed or equal bounds give an empty span instead of a wrapped count.
    span.cFrames = f1 > f0 ? f1 - f0 : 0;
    return span;
}

int AudioPeak(const AUDIOSPAN& span) {
    int iPeak = 0;
    for (size_t i = 0; i < 2 * span.cFrames; i++) {
        // Widened to int first: the magnitude of -32768 does not fit in 16 bits.
        const int v = std::abs((int)span.ps[i]);
        if (v > iPeak) iPeak = v;
    }
    return iPeak;
}

double AudioRms(const AUDIOSPAN& span) {
    if (span.cFrames == 0) return 0;
    double d = 0;
    for (size_t i = 0; i < 2 * span.cFrames; i++) d += (double)span.ps[i] * span.ps[i];
    return std::sqrt(d / (double)(2 * span.cFrames));
}

namespace {

// Goertzel's power of one frequency over the windowed samples.
double Power(const std::vector<double>& ad, double dHz) {
    // The power is not scaled by the length, so it only ranks frequencies over the same samples.
    const double dCoeff = 2 * std::cos(2 * M_PI * dHz / SOUND_OUT_RATE);
    double s1 = 0, s2 = 0;
    for (double x : ad) {
        const double s0 = x + dCoeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - dCoeff * s1 * s2;
}

double Best(const std::vector<double>& ad, double dFrom, double dTo, double dStep) {
    // Starting below zero lets the first candidate win even in silence, where all powers are 0:
    // the coarse scan then gives 40 and the fine one 35.
    double dBest = dFrom, dBestPower = -1;
    for (double f = dFrom; f <= dTo + 1e-9; f += dStep) {
        const double p = Power(ad, f);
        if (p > dBestPower) {
            dBestPower = p;
            dBest = f;
        }
    }
    return dBest;
}

}  // namespace

double AudioDominantHz(const AUDIOSPAN& span) {
    // One frame would make the window's divisor zero.
    if (span.cFrames < 2) return 0;
    std::vector<double> ad(span.cFrames);
    for (size_t i = 0; i < span.cFrames; i++) {
        const double dHann = 0.5 - 0.5 * std::cos(2 * M_PI * (double)i / (double)(span.cFrames - 1));
        ad[i] = dHann * ((double)span.ps[2 * i] + span.ps[2 * i + 1]) / 2;
    }
    // Over 200 ms a Hann window's main lobe is about 20 Hz wide, so steps of 5 Hz cannot pass over
    // a tone.
    const double dCoarse = Best(ad, 40, 8000, 5);
    return Best(ad, dCoarse - 5, dCoarse + 5, 0.25);
}

double AudioCrossingHz(const AUDIOSPAN& span) {
    if (span.cFrames == 0) return 0;
    int n = 0;
    for (size_t f = 1; f < span.cFrames; f++) {
        // Zero counts as non-negative, so -5, 0, 5 is one crossing. 88 crossings in 8,820 frames
        // give 440 Hz.
        if (span.ps[2 * (f - 1)] < 0 && span.ps[2 * f] >= 0) n++;
    }
    return n * (double)SOUND_OUT_RATE / (double)span.cFrames;
}
