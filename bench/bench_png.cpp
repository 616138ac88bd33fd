// Decoding a 4096 x 4096 RGB PNG (a few hundred kilobytes of zeros), plain
// and interlaced: time per picture, and how far the heap of one decode rises
// above the picture's own 48 MiB, counted by an allocator that wraps the C
// library's.
#include <benchmark/benchmark.h>
#include <png.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>

#include <cerrno>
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
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, bInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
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

// Every heap allocation of the process goes through these, libpng's and
// zlib's included, so that one decode's peak is counted byte for byte.
std::atomic<int64_t> g_cbHeap{0};
std::atomic<int64_t> g_cbPeak{0};

void CountAlloc(void* pv) {
    if (!pv) return;
    int64_t cb = g_cbHeap.fetch_add((int64_t)malloc_usable_size(pv)) + (int64_t)malloc_usable_size(pv);
    int64_t iPeak = g_cbPeak.load();
    while (cb > iPeak && !g_cbPeak.compare_exchange_weak(iPeak, cb)) {
    }
}

void CountFree(void* pv) {
    if (pv) g_cbHeap.fetch_sub((int64_t)malloc_usable_size(pv));
}

// The heap held at the decode's worst moment above what was held before it,
// against the decoded picture's own bytes.
void Decode(benchmark::State& state, const char* szName) {
    HlReset();
    const double dPicture = (double)kSide * kSide * 3;
    const int64_t cbBefore = g_cbHeap.load();
    g_cbPeak.store(cbBefore);
    if (!DecodeOnce(szName)) state.SkipWithError("not decoded");
    const double dPeak = (double)(g_cbPeak.load() - cbBefore);
    state.counters["peak_over_picture_MiB"] = (dPeak - dPicture) / (1 << 20);
    state.counters["peak_per_picture"] = dPeak / dPicture;
    for (auto _ : state) {
        if (!DecodeOnce(szName)) state.SkipWithError("not decoded");
    }
}

void BM_PngPlain(benchmark::State& state) { Decode(state, "plain.png"); }
void BM_PngInterlaced(benchmark::State& state) { Decode(state, "adam7.png"); }
BENCHMARK(BM_PngPlain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PngInterlaced)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t cb) {
    void* pv = __libc_malloc(cb);
    CountAlloc(pv);
    return pv;
}
void* calloc(size_t n, size_t cb) {
    void* pv = __libc_calloc(n, cb);
    CountAlloc(pv);
    return pv;
}
void* realloc(void* pvOld, size_t cb) {
    CountFree(pvOld);
    void* pv = __libc_realloc(pvOld, cb);
    // A failed realloc keeps the old block.
    CountAlloc(pv ? pv : (cb ? pvOld : nullptr));
    return pv;
}
void* memalign(size_t cbAlign, size_t cb) {
    void* pv = __libc_memalign(cbAlign, cb);
    CountAlloc(pv);
    return pv;
}
void* aligned_alloc(size_t cbAlign, size_t cb) { return memalign(cbAlign, cb); }
int posix_memalign(void** ppv, size_t cbAlign, size_t cb) {
    void* pv = memalign(cbAlign, cb);
    if (!pv) return ENOMEM;
    *ppv = pv;
    return 0;
}
void free(void* pv) {
    CountFree(pv);
    __libc_free(pv);
}
}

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
