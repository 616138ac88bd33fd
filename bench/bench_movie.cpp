// Movie frames at 640 x 480: decode, convert and copy into a game-size
// screen layer, for MJPEG and MPEG-4 AVIs (a key frame every 12) and an
// MPEG-1 movie. Sequential frames, the worst random access (a group's last
// frame right after a seek) and the same frame again, beside a memcpy of the
// screen layer. Counters: "ms" per frame and "frame" its fraction of the
// 16.7 ms frame (Google Benchmark prints both with an "s" after them, as it
// does for every inverted rate). Goals: sequential under 0.25 of the frame,
// the worst random access under 1, the same frame within 1.5 memcpys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "movie/movie.h"
#include "platform/plat_movie.h"
#include "tools/media/movie_writer.h"

namespace {

const int kW = 640, kH = 480, kFrames = 48;

struct BenchMovies {
    std::string sDir;
    BenchMovies() {
        char tmpl[] = "/tmp/qorim-bench-XXXXXX";
        sDir = mkdtemp(tmpl);
        Write("mjpeg.avi", "avi", "mjpeg");
        Write("mpeg4.avi", "avi", "mpeg4");
        Write("mpeg1.mpg", "mpeg", "mpeg1video");
    }
    ~BenchMovies() {
        std::error_code ec;
        std::filesystem::remove_all(sDir, ec);
    }
    void Write(const char* szName, const char* szFormat, const char* szCodec) {
        MOVIEPARAMS movie;
        movie.sFormat = szFormat;
        movie.sCodec = szCodec;
        movie.iWidth = kW;
        movie.iHeight = kH;
        movie.iFrames = kFrames;
        movie.iGop = 12;
        movie.iBitRate = 4000000;
        // Moving gradients, so that the codecs have detail to carry.
        movie.fnDraw = [](int n, uint8_t* pb, int iStride) {
            for (int y = 0; y < kH; y++)
                for (int x = 0; x < kW; x++) {
                    uint8_t* p = pb + (size_t)y * iStride + x * 3;
                    p[0] = (uint8_t)(x + n * 4);
                    p[1] = (uint8_t)(y * 2 + n);
                    p[2] = (uint8_t)((x ^ y) + n * 8);
                }
        };
        std::string sErr;
        if (!WriteMovie(sDir + "/" + szName, movie, &sErr)) {
            fprintf(stderr, "%s: %s\n", szName, sErr.c_str());
            abort();
        }
    }
};

BenchMovies* g_pMovies;
std::vector<uint8_t> g_abScreen((size_t)kW* kH * 3);

void Counters(benchmark::State& state) {
    state.counters["ms"] = benchmark::Counter((double)state.iterations() / 1000.0,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frame"] = benchmark::Counter((double)state.iterations() * 0.0167,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const char* const kNames[3] = {"mjpeg.avi", "mpeg4.avi", "mpeg1.mpg"};

// Mode 0 sequential, 1 a group's last frame after a seek, 2 the same frame.
void BM_Frame(benchmark::State& state) {
    std::string sPath = g_pMovies->sDir + "/" + kNames[state.range(0)];
    PLATMOVIE* pm = PlatMovieOpen(sPath.c_str(), nullptr);
    if (!pm) {
        state.SkipWithError("cannot open");
        return;
    }
    const int32_t iLength = PlatMovieLength(pm);
    PLATMOVIEFRAME f;
    int32_t n = 0;
    PlatMovieFrame(pm, 0, &f);
    for (auto _ : state) {
        switch (state.range(1)) {
        case 0:
            n = (n + 1) % iLength;
            break;
        case 1:
            n = n == 11 ? 35 : 11;
            break;  // each the last of its group, groups apart
        default:
            break;
        }
        PlatMovieFrame(pm, n, &f);
        AviStretchFrame(f, g_abScreen.data(), kW, kH);
        benchmark::DoNotOptimize(g_abScreen.data());
    }
    Counters(state);
    PlatMovieClose(pm);
}

void BM_ScreenMemcpy(benchmark::State& state) {
    std::vector<uint8_t> abSrc(g_abScreen.size(), 7);
    for (auto _ : state) {
        memcpy(g_abScreen.data(), abSrc.data(), abSrc.size());
        benchmark::DoNotOptimize(g_abScreen.data());
    }
    Counters(state);
}

}  // namespace

BENCHMARK(BM_Frame)->ArgNames({"movie", "mode"})->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenMemcpy)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BenchMovies movies;
    g_pMovies = &movies;
    printf(
        "movie: 0 MJPEG AVI, 1 MPEG-4 AVI, 2 MPEG-1; mode: 0 sequential, 1 a group's last frame after a "
        "seek, 2 the same frame again\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
