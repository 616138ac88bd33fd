/*
 * Packs the pictures in memory, writes them as a pack file in a fresh folder, then sets up the
 * drawing state; the current directory and layer store are process-wide, so two live objects would
 * disturb each other.
 */
#include "bench/support/picture_game.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "base/config.h"
#include "blit/blit.h"
#include "layer/layer.h"
#include "pack/pack_dir.h"
#include "sample/make/sample_pictures.h"

BenchPictureGame::BenchPictureGame(const char* szTag) : BenchPictureGame(szTag, SamplePictureEntries()) {}

BenchPictureGame::BenchPictureGame(const char* szTag, const std::vector<QPFINPUT>& aPictures) {
    sDir = (std::filesystem::temp_directory_path() / (std::string("qorim-bench-") + szTag + "-XXXXXX")).string();
    // mkdtemp replaces the six X's inside sDir itself, so the destructor later removes the real
    // folder; the relative paths below depend on this chdir.
    if (!mkdtemp(sDir.data()) || chdir(sDir.c_str()) != 0) abort();
    std::filesystem::create_directory("pac");
    std::vector<uint8_t> ab;
    std::string sErr;
    if (!QpfBuild(aPictures, &ab, &sErr)) abort();
    FILE* fp = fopen("pac/cg.qpf", "wb");
    if (!fp || fwrite(ab.data(), 1, ab.size(), fp) != ab.size()) abort();
    fclose(fp);
    BltInitBlendTables();
    BltInitRoutineTable();
    iScreenWidth = 640;
    iScreenHeight = 480;
    LayerInitStore();
}

BenchPictureGame::~BenchPictureGame() {
    LayerFreeAll();
    PackForgetDirectories();
    // Steps out of the folder first; if that fails, the folder stays on disk.
    if (chdir("/") == 0) std::filesystem::remove_all(sDir);
}
