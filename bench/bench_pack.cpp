// A picture request from a pack of 100,000 entries: with the directory read
// on every request (as when nothing is kept) and with the kept directory.
// The picture is a small BMP stored plain near the end of the directory.
// Then the reader's own cost: the same bytes asked of the kept pack and of a
// loose file, beside an open, read and close of the loose file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/sys.h"
#include "bench/bench_times.h"
#include "image/image.h"
#include "layer/layer.h"
#include "pack/pack.h"
#include "pack/pack_dir.h"
#include "pack/pack_format.h"
#include "platform/headless/headless.h"
#include "platform/plat_file.h"

namespace {

const int kEntries = 100000;
const int kPicture = kEntries - 10;

void Put32(std::vector<uint8_t>* p, size_t iPos, uint32_t v) {
    for (int i = 0; i < 4; i++) (*p)[iPos + i] = (uint8_t)(v >> (8 * i));
}

// An 8 x 6 24-bit BMP.
std::vector<uint8_t> SmallBmp() {
    const int w = 8, h = 6, cbRow = w * 3;
    std::vector<uint8_t> ab(54 + (size_t)cbRow * h, 0x40);
    ab[0] = 'B';
    ab[1] = 'M';
    Put32(&ab, 2, (uint32_t)ab.size());
    Put32(&ab, 6, 0);
    Put32(&ab, 10, 54);
    Put32(&ab, 14, 40);
    Put32(&ab, 18, w);
    Put32(&ab, 22, h);
    Put32(&ab, 26, 1 | (24 << 16));
    Put32(&ab, 30, 0);
    Put32(&ab, 34, (uint32_t)(cbRow * h));
    for (size_t i = 38; i < 54; i++) ab[i] = 0;
    return ab;
}

// "pac/cg.qpf" of kEntries plain entries of a few bytes each, the picture
// at kPicture, in a game folder of its own, with the same picture loose as
// "cg/loose.bmp".
class BigPack {
public:
    BigPack() {
        sDir = (std::filesystem::temp_directory_path() / "qorim-bench-pack-XXXXXX").string();
        if (!mkdtemp(sDir.data()) || chdir(sDir.c_str()) != 0) abort();
        std::filesystem::create_directory("pac");
        std::vector<uint8_t> abBmp = SmallBmp();
        std::vector<uint8_t> ab(PACK_HEADER_SIZE + (size_t)kEntries * PACK_ENTRY_SIZE, 0);
        Put32(&ab, 8, kEntries);
        for (int i = 0; i < kEntries; i++) {
            size_t iRec = PACK_HEADER_SIZE + (size_t)i * PACK_ENTRY_SIZE;
            std::vector<uint8_t> abData;
            if (i == kPicture) {
                abData = abBmp;
                snprintf((char*)&ab[iRec], PACK_NAME_SIZE, "cg\\picture.bmp");
            } else {
                snprintf((char*)&ab[iRec], PACK_NAME_SIZE, "cg\\ev%06d_%c.bmp", i, 'a' + i % 26);
                abData.assign(4, (uint8_t)i);
            }
            Put32(&ab, iRec + 272, (uint32_t)abData.size());
            Put32(&ab, iRec + 276, (uint32_t)abData.size());
            Put32(&ab, iRec + 280, (uint32_t)ab.size());
            ab.insert(ab.end(), abData.begin(), abData.end());
        }
        FILE* fp = fopen("pac/cg.qpf", "wb");
        if (!fp || fwrite(ab.data(), 1, ab.size(), fp) != ab.size() || fclose(fp) != 0) abort();
        std::filesystem::create_directory("cg");
        fp = fopen("cg/loose.bmp", "wb");
        if (!fp || fwrite(abBmp.data(), 1, abBmp.size(), fp) != abBmp.size() || fclose(fp) != 0) abort();
    }
    ~BigPack() {
        if (chdir("/") == 0) std::filesystem::remove_all(sDir);
    }

private:
    std::string sDir;
};

void RequestPicture(benchmark::State& state) {
    static LAYER s_layer;
    memset(&s_layer, 0, sizeof s_layer);
    apLayer[0] = &s_layer;
    if (ImgLoadBmp("cg\\picture.bmp", 0) != 0) state.SkipWithError("picture not loaded");
    free(apbLayerPixels[0]);
    apbLayerPixels[0] = nullptr;
    apLayer[0] = nullptr;
}

void BM_PictureDirectoryReadEveryTime(benchmark::State& state) {
    HlReset();
    for (auto _ : state) {
        PackForgetDirectories();
        RequestPicture(state);
    }
    PackForgetDirectories();
}
BENCHMARK(BM_PictureDirectoryReadEveryTime)->Unit(benchmark::kMicrosecond);

void BM_PictureDirectoryKept(benchmark::State& state) {
    HlReset();
    PackForgetDirectories();
    for (auto _ : state) RequestPicture(state);
    PackForgetDirectories();
}
BENCHMARK(BM_PictureDirectoryKept)->Unit(benchmark::kMicrosecond);

// System calls per request of the last run, by benchmark, counted by the
// platform's own file calls.
std::map<std::string, double> s_mapCalls;

// The picture's bytes into the caller's buffer, as the reader's callers ask.
// The first request opens the pack and reads its directory.
void RequestBytes(benchmark::State& state, const char* szBench, const char* szName) {
    HlReset();
    PackForgetDirectories();
    uint8_t ab[256];
    if (PackReadFile(szName, PACK_CG, 0, 0, ab, sizeof ab, 1) != 0) state.SkipWithError("not read");
    uint64_t cCalls = g_cPlatFileCalls;
    for (auto _ : state) {
        if (PackReadFile(szName, PACK_CG, 0, 0, ab, sizeof ab, 1) != 0 || dwPackDataSize != 198) {
            state.SkipWithError("not read");
            break;
        }
        benchmark::DoNotOptimize(ab);
    }
    double dCalls = (double)(g_cPlatFileCalls - cCalls) / (double)(state.iterations() ? state.iterations() : 1);
    state.counters["calls"] = dCalls;
    s_mapCalls[szBench] = dCalls;
    PackForgetDirectories();
}

void BM_RequestFromKeptPack(benchmark::State& state) {
    RequestBytes(state, "BM_RequestFromKeptPack", "cg\\picture.bmp");
}
BENCHMARK(BM_RequestFromKeptPack)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_RequestLooseFile(benchmark::State& state) { RequestBytes(state, "BM_RequestLooseFile", "cg\\loose.bmp"); }
BENCHMARK(BM_RequestLooseFile)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The yardstick: the same 198 bytes by open, read and close of the loose file.
void BM_OpenReadClose(benchmark::State& state) {
    uint8_t ab[256];
    for (auto _ : state) {
        int fd = open("cg/loose.bmp", O_RDONLY | O_CLOEXEC);
        if (fd < 0 || read(fd, ab, sizeof ab) != 198) {
            state.SkipWithError("not read");
            break;
        }
        close(fd);
        benchmark::DoNotOptimize(ab);
    }
    state.counters["calls"] = 3;
}
BENCHMARK(BM_OpenReadClose)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BigPack pack;  // the current directory until the end
    BenchTimes rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    const double dBase = rep.Get("BM_OpenReadClose");
    printf("\n%-26s %10s %10s %8s %14s\n", "198 bytes, median", "us", "baseline", "ratio", "calls/request");
    for (const char* sz : {"BM_RequestFromKeptPack", "BM_RequestLooseFile"}) {
        const double d = rep.Get(sz);
        if (d < 0) continue;
        const double dCalls = s_mapCalls.count(sz) ? s_mapCalls[sz] : -1;
        printf("%-26s %10.2f %10.2f %7.2fx %14.1f\n", sz + 3, d, dBase, dBase > 0 ? d / dBase : 0.0, dCalls);
    }
    printf("baseline: open, read and close of the loose file's 198 bytes (3 system calls).\n");
    benchmark::Shutdown();
    return 0;
}
