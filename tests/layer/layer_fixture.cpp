/*
 * Builds the small game each layer test runs in and takes it down again. SetUp resets the state,
 * sets the screen size and the blit tables, then loads the screen layer into cell (0, 0), whose
 * buffer Screen and FillScreen use directly. Put goes through PutPixels, which writes record,
 * pixels, cell and group count by hand. Bmp24 and Bmp24Pixels describe one picture as a file and
 * as decoded bytes, both through Value.
 */
#include "layer_fixture.h"

#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "base/input.h"
#include "base/sys.h"
#include "blit/blit.h"
#include "image/image_fixture.h"
#include "platform/headless/headless.h"
#include "script/cmd_names.h"
#include "support/app_state.h"
#include "text/text.h"

void LayerTest::SetUp() {
    AppResetState();
    pDir = std::make_unique<TempGameDir>();
    iScreenWidth = iWidth;
    iScreenHeight = iHeight;
    LayerInitStore();
    BltInitBlendTables();
    BltInitRoutineTable();
    bTextVisible = 0;
    cTextMaskSel = 0;
    sTextLayerGroup = sTextLayerIndex = 0;
    rcDirty = DISPRECT{0, 0, 0, 0};
    iDirtyCount = 0;
    strcpy(aszCmdName[1], "LAYER");
    ASSERT_EQ(LayerLoad("", 0, 0), 0);
}

// Must leave a state that SetUp can start from, since tests with case tables call the pair again
// for each case.
void LayerTest::TearDown() {
    LayerFreeAll();
    aszCmdName[1][0] = 0;
    pDir.reset();
}

// Expects cell (g, i) to be empty: the id there is overwritten and the group count rises on each
// call.
int32_t LayerTest::PutPixels(int g, int i, int x, int y, int w, int h, const Bytes& ab) {
    int32_t id = LayerFindFreeId();
    if (!apLayer[id]) apLayer[id] = (LAYER*)malloc(sizeof(LAYER));
    LayerInitRecord(apLayer[id]);
    LAYER* pl = apLayer[id];
    pl->iX = x;
    pl->iY = y;
    pl->iWidth = w;
    pl->iHeight = h;
    size_t cb = (size_t)w * h * 3;
    // malloc(0) may return null, so a layer of no size gets one byte and still counts as having
    // pixels.
    apbLayerPixels[id] = (uint8_t*)malloc(cb ? cb : 1);
    if (cb) memcpy(apbLayerPixels[id], ab.data(), cb);
    aaiLayerCell[g][i] = id;
    aiGroupLayerCount[g]++;
    return id;
}

int32_t LayerTest::Put(int g, int i, int x, int y, int w, int h, uint8_t v) {
    return PutPixels(g, i, x, y, w, h, Bytes((size_t)w * h * 3, v));
}

Bytes LayerTest::Screen() const {
    const uint8_t* pb = LayerPixelsAt(0, 0);
    return Bytes(pb, pb + (size_t)iScreenWidth * iScreenHeight * 3);
}

void LayerTest::FillScreen(uint8_t v) { memset(LayerPixelsAt(0, 0), v, (size_t)iScreenWidth * iScreenHeight * 3); }

std::vector<std::string> LayerTest::Boxes() const { return BoxTexts(); }

static uint32_t Value(int x, int y, uint32_t base) { return base + (uint32_t)(y * 16 + x); }

Bytes Bmp24(int w, int h, uint32_t base) {
    std::vector<uint32_t> a;
    for (int r = 0; r < h; r++) {
        // r runs from the bottom row: with h = 2, r = 0 takes y = 1 and so base + 16.
        for (int x = 0; x < w; x++) a.push_back(Value(x, h - 1 - r, base));
    }
    BMPDESC desc;
    desc.iWidth = w;
    desc.iHeight = h;
    desc.abData = BmpRows(w, h, 24, a);
    return Bmp(desc);
}

Bytes Bmp24Pixels(int w, int h, uint32_t base) {
    Bytes ab;
    for (int r = 0; r < h; r++) {
        for (int x = 0; x < w; x++) {
            uint32_t v = Value(x, h - 1 - r, base);
            ab.insert(ab.end(), {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16)});
        }
    }
    return ab;
}
