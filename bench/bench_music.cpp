// The music player's Open of hostile files: a valid Ogg header followed by
// 64 MB, 256 MB or 2 GB of zeros (the files are sparse, so the run writes
// next to nothing) or by 16 MB of random bytes or false page starts, beside
// the Open of a normal 4 s track. Goal: each Open of a hostile file returns
// within 50 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "platform/headless/headless.h"
#include "platform/plat_sound.h"
#include "platform/plat_vox.h"
#include "tools/media/wav_writer.h"

namespace {

std::vector<uint8_t> g_abTrack;

// Writes the bytes and stretches the file to cbTotal with a hole of zeros.
void WriteFile(const char* szPath, const std::vector<uint8_t>& ab, off_t cbTotal) {
    int fd = open(szPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, ab.data(), ab.size()) != (ssize_t)ab.size()) abort();
    if (cbTotal > (off_t)ab.size() && ftruncate(fd, cbTotal) != 0) abort();
    close(fd);
}

// The track's pages before its first page of sound.
std::vector<uint8_t> Header() {
    return std::vector<uint8_t>(g_abTrack.begin(), g_abTrack.begin() + (long)OggHeaderSize(g_abTrack));
}

void TimeOpen(benchmark::State& state, const char* szName) {
    HlReset();
    PlatSoundOpen();
    Vox* pVox = CreateVox();
    for (auto _ : state) {
        pVox->Open(szName);
        pVox->Close();
    }
    pVox->Release();
    PlatSoundClose();
}

// The header, then zeros to range(0) MB; the file lives for this benchmark only.
void BM_OpenZeroTail(benchmark::State& state) {
    std::vector<uint8_t> abHeader = Header();
    WriteFile("bgm/zeros.ogg", abHeader, (off_t)state.range(0) << 20);
    TimeOpen(state, "bgm\\zeros.ogg");
    remove("bgm/zeros.ogg");
}

// The header, then 16 MB of random bytes (range(0) 0), of "OggS" over and
// over (1), each a page start whose checksum must be computed to be refused,
// or of 'O' (2), each a possible page start to look at.
void BM_OpenJunkTail(benchmark::State& state) {
    std::vector<uint8_t> ab = Header();
    uint32_t s = 12345;
    for (size_t i = 0; i < (16u << 20); i++) {
        s = s * 214013u + 2531011u;
        uint8_t b = state.range(0) == 0 ? (uint8_t)(s >> 16) : state.range(0) == 1 ? (uint8_t) "OggS"[i % 4] : 'O';
        ab.push_back(b);
    }
    WriteFile("bgm/junk.ogg", ab, 0);
    TimeOpen(state, "bgm\\junk.ogg");
    remove("bgm/junk.ogg");
}

void BM_OpenTrack(benchmark::State& state) {
    WriteFile("bgm/track.ogg", g_abTrack, 0);
    TimeOpen(state, "bgm\\track.ogg");
}

}  // namespace

BENCHMARK(BM_OpenZeroTail)->ArgName("MB")->Arg(64)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenJunkTail)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTrack)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    BenchDir dir;
    std::filesystem::create_directories("bgm");
    std::string sErr;
    std::vector<int16_t> asTone = ToneChirp(2, 44100, 44100 * 4, 200, 2000, 12000);
    if (!OggEncode(2, 44100, asTone, 0.4f, &g_abTrack, &sErr)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
