// A game folder for the screens' benchmarks: a temporary folder made the
// current directory, holding the sample's picture pack (or the pictures
// given), with the blit tables, a 640 x 480 game and the layer store ready.
// Gone with the object: layers, pack directories and the folder.
#pragma once
#include <string>
#include <vector>

#include "tools/qpf/qpf_writer.h"

class BenchPictureGame {
public:
    // The sample's own pictures.
    explicit BenchPictureGame(const char* szTag);
    BenchPictureGame(const char* szTag, const std::vector<QPFINPUT>& aPictures);
    ~BenchPictureGame();
    BenchPictureGame(const BenchPictureGame&) = delete;
    BenchPictureGame& operator=(const BenchPictureGame&) = delete;

private:
    std::string sDir;
};
