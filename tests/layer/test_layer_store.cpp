// The store's cell operations, group counts and the pixel under the mouse.
#include <climits>

#include "base/input.h"
#include "layer_fixture.h"

namespace {

class LayerStoreTest : public LayerTest {};

TEST_F(LayerStoreTest, FreeUnlinkAndGroupFreeKeepCountsExact) {
    int32_t a = Put(2, 1, 0, 0, 1, 1);
    int32_t b = Put(2, 7, 0, 0, 1, 1);
    int32_t c = Put(2, 0, 0, 0, 1, 1);  // index 0: outside the script's cells
    Put(3, 1, 0, 0, 1, 1);
    EXPECT_EQ(aiGroupLayerCount[2], 3);

    LayerFree(2, 1);
    EXPECT_EQ(aaiLayerCell[2][1], -1);
    EXPECT_EQ(apbLayerPixels[a], nullptr);
    EXPECT_EQ(apLayer[a], nullptr);
    EXPECT_EQ(aiGroupLayerCount[2], 2);
    EXPECT_EQ(LayerFindFreeId(), a);
    // An empty cell: nothing.
    LayerFree(2, 1);
    LayerUnlink(2, 1);
    EXPECT_EQ(aiGroupLayerCount[2], 2);

    LayerUnlink(2, 7);
    EXPECT_EQ(aaiLayerCell[2][7], -1);
    EXPECT_EQ(apbLayerPixels[b], nullptr);
    EXPECT_EQ(aiGroupLayerCount[2], 1);

    // Group freeing takes indexes 1..256 only.
    Put(2, 256, 0, 0, 1, 1);
    Put(2, 100, 0, 0, 1, 1);
    EXPECT_EQ(aiGroupLayerCount[2], 3);
    LayerFreeGroup(2);
    EXPECT_EQ(aiGroupLayerCount[2], 1);
    EXPECT_EQ(aaiLayerCell[2][0], c);
    EXPECT_EQ(aaiLayerCell[2][256], -1);
    EXPECT_EQ(aiGroupLayerCount[3], 1);
}

TEST_F(LayerStoreTest, UnlinkKeepsAnIdThatASecondCellHolds) {
    int32_t id = Put(4, 1, 0, 0, 1, 1);
    aaiLayerCell[9][200] = id;
    LayerUnlink(4, 1);
    EXPECT_EQ(aaiLayerCell[4][1], -1);
    EXPECT_EQ(aaiLayerCell[9][200], id);
    EXPECT_NE(apbLayerPixels[id], nullptr);
    // The last holder frees it.
    LayerUnlink(9, 200);
    EXPECT_EQ(apbLayerPixels[id], nullptr);

    // A cell of group 0 or index 0 is no holder: the screen layer's id in a
    // script cell as well does not keep (0, 0) from freeing it.
    int32_t idScreen = aaiLayerCell[0][0];
    aaiLayerCell[1][1] = idScreen;
    LayerUnlink(0, 0);
    EXPECT_EQ(aaiLayerCell[0][0], -1);
    EXPECT_EQ(apbLayerPixels[idScreen], nullptr);
    aaiLayerCell[1][1] = -1;
}

TEST_F(LayerStoreTest, FindFreeIdIsTheLowestWithoutPixels) {
    EXPECT_EQ(LayerFindFreeId(), 1);
    Put(1, 1, 0, 0, 1, 1);
    Put(1, 2, 0, 0, 1, 1);
    Put(1, 3, 0, 0, 1, 1);
    LayerFree(1, 2);
    EXPECT_EQ(LayerFindFreeId(), 2);
}

// A 20 x 10 layer at (100, 50) whose pixel (x, y), top row first, is
// 0x00RRGGBB = 0x010000 * y + 0x000100 * x + 0x40.
Bytes Gradient(int w, int h) {
    Bytes ab;
    for (int r = 0; r < h; r++) {
        int y = h - 1 - r;
        for (int x = 0; x < w; x++) ab.insert(ab.end(), {0x40, (uint8_t)x, (uint8_t)y});
    }
    return ab;
}

TEST_F(LayerStoreTest, PixelAtMouse) {
    PutPixels(5, 5, 100, 50, 20, 10, Gradient(20, 10));
    struct {
        int mx, my;
        int32_t iExpected;
    } aCases[] = {
        {100, 50, 0x000040},  // the picture's top row: the buffer's last row
        {119, 59, 0x091340},  // bottom right: the buffer's first row
        {105, 52, 0x020540}, {120, 59, -1}, {100, 60, -1}, {99, 50, -1}, {100, 49, -1},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.mx << ", " << c.my);
        iMouseX = c.mx;
        iMouseY = c.my;
        EXPECT_EQ(LayerPixelAtMouse(5, 5), c.iExpected);
    }
    iMouseX = 100;
    iMouseY = 50;
    EXPECT_EQ(LayerPixelAtMouse(5, 6), -1) << "empty cell";
    EXPECT_EQ(LayerPixelAtMouse(300, 1), -1) << "outside the table";
    // A pure black pixel answers 0, the buttons' hit.
    Put(5, 7, 100, 50, 2, 2, 0);
    EXPECT_EQ(LayerPixelAtMouse(5, 7), 0);
    // No pixel of a layer of width or height 0 answers.
    Put(5, 8, 100, 50, 0, 10);
    Put(5, 9, 100, 50, 10, 0);
    EXPECT_EQ(LayerPixelAtMouse(5, 8), -1);
    EXPECT_EQ(LayerPixelAtMouse(5, 9), -1);
}

TEST_F(LayerStoreTest, PixelAtMouseNearTheEndsOfTheRange) {
    // Edge sums past 32 bits neither wrap nor let the mouse in.
    PutPixels(6, 1, INT_MAX - 5, INT_MIN, 20, 10, Gradient(20, 10));
    iMouseX = INT_MAX;
    iMouseY = INT_MIN + 3;
    EXPECT_EQ(LayerPixelAtMouse(6, 1), 0x030540);
    iMouseX = INT_MIN;
    EXPECT_EQ(LayerPixelAtMouse(6, 1), -1);
    LAYER* pl = L(6, 1);
    pl->iX = INT_MIN;
    pl->iY = INT_MAX;
    iMouseX = INT_MIN + 19;
    iMouseY = INT_MAX;
    EXPECT_EQ(LayerPixelAtMouse(6, 1), 0x001340);
    iMouseY = INT_MAX - 1;
    EXPECT_EQ(LayerPixelAtMouse(6, 1), -1);
}

TEST_F(LayerStoreTest, SaturatedSums) {
    EXPECT_EQ(LayerSat32((int64_t)INT_MAX + 1), INT_MAX);
    EXPECT_EQ(LayerSat32((int64_t)INT_MIN - 1), INT_MIN);
    EXPECT_EQ(LayerSat32((int64_t)INT_MAX * 2), INT_MAX);
    EXPECT_EQ(LayerSat32(-7), -7);
}

TEST_F(LayerStoreTest, FreeAllEmptiesEveryCell) {
    Put(1, 1, 0, 0, 1, 1);
    Put(256, 256, 0, 0, 1, 1);
    LayerFreeAll();
    EXPECT_EQ(aaiLayerCell[0][0], -1);
    EXPECT_EQ(aaiLayerCell[1][1], -1);
    EXPECT_EQ(aaiLayerCell[256][256], -1);
    EXPECT_EQ(aiGroupLayerCount[0], 0);
    EXPECT_EQ(aiGroupLayerCount[1], 0);
    EXPECT_EQ(aiGroupLayerCount[256], 0);
    EXPECT_EQ(LayerFindFreeId(), 0);
}

}  // namespace
