// A picture request from a pack of 100,000 entries: with the directory read
// on every request (as when nothing is kept) and with the kept directory.
// The picture is a small BMP stored plain near the end of the directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sys.h"
#include "image/image.h"
#include "layer/layer.h"
#include "pack/pack_dir.h"
#include "pack/pack_format.h"
#include "platform/headless/headless.h"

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
// at kPicture, in a game folder of its own.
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BigPack pack;  // the current directory until the end
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
