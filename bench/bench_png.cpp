// Decoding a 4096 x 4096 RGB PNG (a few hundred kilobytes of zeros), plain
// and interlaced: time per picture, and how far one decode (in a child
// process of its own) raises the resident memory beyond the picture's own
// 48 MiB.
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "image/image.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"

namespace {

const int kSide = 4096;

// Written row by row, so that making the file does not raise the peak.
void WritePng(const char* szPath, bool bInterlaced) {
    FILE* fp = fopen(szPath, "wb");
    if (!fp) abort();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) abort();
    png_init_io(png, fp);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB,
                 bInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> abRow((size_t)kSide * 3, 0);
    int iPasses = png_set_interlace_handling(png);
    for (int p = 0; p < iPasses; p++) {
        for (int r = 0; r < kSide; r++) png_write_row(png, abRow.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(fp);
}

LAYER s_layer;

bool DecodeOnce(const char* szName) {
    memset(&s_layer, 0, sizeof s_layer);
    apLayer[0] = &s_layer;
    bool bOk = ImgLoadPng(szName, 0) == 0;
    free(apbLayerPixels[0]);
    apbLayerPixels[0] = nullptr;
    apLayer[0] = nullptr;
    return bOk;
}

long ResidentKiB() {
    long lPages = 0, lResident = 0;
    FILE* fp = fopen("/proc/self/statm", "r");
    if (!fp || fscanf(fp, "%ld %ld", &lPages, &lResident) != 2) abort();
    fclose(fp);
    return lResident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The child's peak resident memory over what it had at the fork, in MiB.
double PeakGrowthMiB(const char* szName) {
    long lAtFork = ResidentKiB();
    pid_t pid = fork();
    if (pid == 0) _exit(DecodeOnce(szName) ? 0 : 1);
    int iStatus = 0;
    struct rusage ru;
    if (pid < 0 || wait4(pid, &iStatus, 0, &ru) != pid || !WIFEXITED(iStatus) || WEXITSTATUS(iStatus) != 0) return -1;
    return (double)(ru.ru_maxrss - lAtFork) / 1024.0;
}

void Decode(benchmark::State& state, const char* szName) {
    HlReset();
    state.counters["peak_over_picture_MiB"] = PeakGrowthMiB(szName) - (double)kSide * kSide * 3 / (1 << 20);
    for (auto _ : state) {
        if (!DecodeOnce(szName)) state.SkipWithError("not decoded");
    }
}

void BM_PngPlain(benchmark::State& state) { Decode(state, "plain.png"); }
void BM_PngInterlaced(benchmark::State& state) { Decode(state, "adam7.png"); }
BENCHMARK(BM_PngPlain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PngInterlaced)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string sDir = (std::filesystem::temp_directory_path() / "qorim-bench-png-XXXXXX").string();
    if (!mkdtemp(sDir.data()) || chdir(sDir.c_str()) != 0) abort();
    WritePng("plain.png", false);
    WritePng("adam7.png", true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (chdir("/") == 0) std::filesystem::remove_all(sDir);
    return 0;
}
