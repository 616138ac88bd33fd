// The mixer: one second of output (44.1 kHz 16-bit stereo) with 1, 4, 16 and
// 32 voices, of 44.1 kHz 16-bit stereo or 22.05 kHz 8-bit mono sounds, with
// and without an Ogg track streaming beside them; beside it, as many
// SDL_MixAudioFormat passes over the same second. The counter "x_realtime"
// is seconds of sound mixed per second. Then the load of a 10 s MS ADPCM
// voice from a pack, against a quarter of a 16.7 ms frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <time.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "platform/audio/mixer_backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/plat_sound.h"
#include "platform/plat_vox.h"
#include "sound/sound.h"
#include "tools/qpf/qpf_writer.h"
#include "tools/media/wav_writer.h"

namespace {

const uint32_t kSecond = 44100;

BenchDir* g_pDir;

void WriteFile(const std::string& s, const std::vector<uint8_t>& ab) {
    std::filesystem::create_directories(std::filesystem::path(s).parent_path());
    FILE* f = fopen(s.c_str(), "wb");
    fwrite(ab.data(), 1, ab.size(), f);
    fclose(f);
}

PLATSOUNDBUF* MakeVoice(bool b8Bit, int iSeed) {
    PLATWAVEFORMAT f = b8Bit ? PLATWAVEFORMAT{1, 1, 22050, 22050, 1, 8} : PLATWAVEFORMAT{1, 2, 44100, 176400, 4, 16};
    uint32_t cb = b8Bit ? 22050 * 3 : 44100 * 4 * 3;  // three seconds
    PLATSOUNDBUF* b = nullptr;
    if (PlatSoundCreateBuffer(&f, cb, &b) != PLATSND_OK) abort();
    void *p1, *p2;
    uint32_t c1, c2;
    PlatSoundLock(b, 0, cb, &p1, &c1, &p2, &c2);
    uint32_t s = (uint32_t)iSeed * 2654435761u;
    for (uint32_t i = 0; i < c1; i++) {
        s = s * 214013u + 2531011u;
        ((uint8_t*)p1)[i] = (uint8_t)(s >> 16);
    }
    PlatSoundUnlock(b, p1, c1, p2, c2);
    PlatSoundSetVolume(b, -300);
    PlatSoundPlay(b, true);
    return b;
}

void BM_Mixer(benchmark::State& state) {
    int nVoices = (int)state.range(0);
    bool b8Bit = state.range(1) != 0;
    bool bOgg = state.range(2) != 0;
    HlReset();
    PlatSoundOpen();
    std::vector<PLATSOUNDBUF*> a;
    for (int i = 0; i < nVoices; i++) a.push_back(MakeVoice(b8Bit, i));
    Vox* pVox = nullptr;
    if (bOgg) {
        pVox = CreateVox();
        pVox->Open("bgm\\bench.ogg");
        pVox->SetLoop(1000000);
        pVox->Play();
    }
    std::vector<int16_t> as(2 * kSecond);
    for (auto _ : state) {
        MixerRender(as.data(), kSecond);
        benchmark::DoNotOptimize(as.data());
    }
    state.counters["x_realtime"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    if (pVox) pVox->Release();
    for (PLATSOUNDBUF* b : a) PlatSoundRelease(b);
    PlatSoundClose();
}

// The same second, N sources mixed one after another by SDL.
void BM_SdlMixAudioFormat(benchmark::State& state) {
    int nVoices = (int)state.range(0);
    std::vector<std::vector<int16_t>> aSrc(nVoices, std::vector<int16_t>(2 * kSecond));
    for (int v = 0; v < nVoices; v++)
        for (size_t i = 0; i < aSrc[v].size(); i++) aSrc[v][i] = (int16_t)((i * 7919 + v * 104729) & 0x7FFF);
    std::vector<int16_t> as(2 * kSecond);
    for (auto _ : state) {
        memset(as.data(), 0, as.size() * 2);
        for (int v = 0; v < nVoices; v++)
            SDL_MixAudioFormat((Uint8*)as.data(), (const Uint8*)aSrc[v].data(), AUDIO_S16SYS, (Uint32)as.size() * 2,
                               100);
        benchmark::DoNotOptimize(as.data());
    }
    state.counters["x_realtime"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

// A 10 s MS ADPCM voice read from "pac\wsd.qpf" and converted.
void BM_LoadAdpcmVoice(benchmark::State& state) {
    HlReset();
    if (DSInit(5) != 1) abort();
    double dSeconds = 0;
    for (auto _ : state) {
        struct timespec t0, t1;
        clock_gettime(CLOCK_MONOTONIC, &t0);
        if (DSLoadWave(1, "dat\\tz\\23001005.wav", 1) != 0) abort();
        clock_gettime(CLOCK_MONOTONIC, &t1);
        dSeconds += (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) * 1e-9;
    }
    // The share of one 16.7 ms frame a load takes (goal: under 0.25).
    state.counters["frame_share"] = dSeconds / (double)state.iterations() / 0.0167;
    DSReleaseAll();
}

}  // namespace

BENCHMARK(BM_Mixer)
    ->ArgNames({"voices", "8bit", "ogg"})
    ->ArgsProduct({{1, 4, 16, 32}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlMixAudioFormat)->ArgName("voices")->Arg(1)->Arg(4)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAdpcmVoice)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    BenchDir dir;
    g_pDir = &dir;
    std::string sErr;
    std::vector<uint8_t> ab;
    std::vector<int16_t> asTone = ToneChirp(2, 44100, 44100 * 4, 200, 2000, 12000);
    if (!OggEncode(2, 44100, asTone, 0.4f, &ab, &sErr)) return 1;
    WriteFile("bgm/bench.ogg", ab);
    if (!WavEncode(2, 1, 22050, ToneChirp(1, 22050, 22050 * 10, 300, 3000, 12000), &ab, &sErr)) return 1;
    std::vector<uint8_t> abPack;
    if (!QpfBuild({{"dat\\tz\\23001005.wav", ab, false}}, &abPack, &sErr)) return 1;
    WriteFile("pac/wsd.qpf", abPack);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
