// Layer store and compositor tests: a small game size, the blit tables, a
// black screen layer loaded into cell (0, 0) as the game reset does, and
// layers made straight in cells with the counts a constructor keeps.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layer/layer.h"
#include "support/game_dir.h"

typedef std::vector<uint8_t> Bytes;

class LayerTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // A picture layer of w x h at (x, y) in cell (g, i), every byte v, with
    // the LayerLoad defaults; counted in its group. Returns the id.
    int32_t Put(int g, int i, int x, int y, int w, int h, uint8_t v = 0x80);
    // The same with the given pixels (bottom-up BGR).
    int32_t PutPixels(int g, int i, int x, int y, int w, int h, const Bytes& ab);
    LAYER* L(int g, int i) { return LayerAt(g, i); }

    Bytes Screen() const;
    void FillScreen(uint8_t v);
    std::vector<std::string> Boxes() const;

    int iWidth = 16;
    int iHeight = 8;
    std::unique_ptr<TempGameDir> pDir;
};

// A 24-bit BMP of w x h whose pixel (x, y), top row first, is 0xRRGGBB
// value base + y * 16 + x.
Bytes Bmp24(int w, int h, uint32_t base);
// The bottom-up BGR buffer the decoders make of Bmp24.
Bytes Bmp24Pixels(int w, int h, uint32_t base);
