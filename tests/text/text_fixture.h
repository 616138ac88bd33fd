// Text tests: text layers made directly in the layer store for the glyph
// renderer and the typewriter, and small assembled scenarios (the sample's
// command names, so messages read "TEXTLAYER[WIDTH]") for the commands.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layer/layer.h"
#include "support/game_dir.h"
#include "text/text.h"

// A test rasteriser: lights the bitmap pixels listed in aLit (relative to
// the position the renderer asks for), whatever the character.
struct LITPIXEL {
    int x, y;
};
extern std::vector<LITPIXEL> aTestLit;
extern int iTestRasterCalls;
extern int iTestRasterHeight;  // the cell height of the last call
bool TestRaster(const uint8_t* pch, int cb, int iHeight, int x, int y, uint8_t* pb, int iSide);
// A rasteriser that draws nothing.
bool BlankRaster(const uint8_t* pch, int cb, int iHeight, int x, int y, uint8_t* pb, int iSide);

class TextTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A black text layer of w x h in cell (g, i), made the active one, with
    // the text mask sized for it (all transparent) and the cursor at the
    // page start.
    LAYER* MakeTextLayer(int g, int i, int w, int h);
    uint8_t* Pixels(int g, int i) const { return LayerPixelsAt(g, i); }
    // Byte offset of layer pixel (x, y) (top-down coordinates) in a w x h layer.
    static size_t At(const LAYER* pl, int x, int y) { return ((size_t)(pl->iHeight - 1 - y) * pl->iWidth + x) * 3; }

    // Appends Shift-JIS bytes to the active layer's queue as the text
    // command does (lead byte + trail byte: two entries), then an end entry.
    void Queue(const std::string& sSjis);
    void QueueBreak() { TextNewLine(TextActiveLayer()); }

    // Assembles the text (Shift-JIS) as script 1 (a final WAIT FRAMES=1 added), starts
    // the engine on it and clears the redraw request. False with the reason
    // in a test failure.
    bool Start(const std::string& sScript, int iSettingsLevel = 3);
    // Runs the main thread up to and including its next tick end.
    void Step();
    bool Run(const std::string& sScript) {
        if (!Start(sScript)) return false;
        Step();
        return true;
    }
    std::vector<std::string> Boxes() const;

    TempGameDir dir;
};
