// Small layer set-ups for the blit tests: a screen layer of the game size in
// cell (0, 0) and layers put straight into the store's cells.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "layer/layer.h"

typedef std::vector<uint8_t> Bytes;

class BlitWorld {
public:
    BlitWorld();
    ~BlitWorld();
    // Empties every cell used so far and frees the layers.
    void Clear();
    // The screen layer, W x H, with the given pixels (bottom-up BGR).
    void Screen(int iWidth, int iHeight, const Bytes& abPixels);
    // A layer at (x, y) of w x h with the given pixels in cell (group, index);
    // its record has the defaults of a loaded picture. Returns the id.
    int32_t Add(int iGroup, int iIndex, int iX, int iY, int iWidth, int iHeight, const Bytes& abPixels);
    // Gives a layer a text mask (kept by the world) of the given size.
    void SetTextMask(int32_t id, int iWidth, int iHeight, const Bytes& abMask);
    LAYER* Layer(int32_t id) { return apLayer[id]; }
    Bytes ScreenBytes() const;
    Bytes LayerBytes(int32_t id) const;

private:
    int32_t iNextId = 1;
    std::vector<int32_t> aiIds;
    std::vector<std::pair<int, int>> aCells;
    std::vector<Bytes*> apMasks;
};

// A w x h buffer with every byte v.
Bytes Fill(int iWidth, int iHeight, int v);
