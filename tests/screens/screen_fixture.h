// Screen tests: a small scenario started on the headless backend, pictures
// written as loose solid-colour files under the names the screens load, and
// frames run by calling the dispatcher (and the script where a test needs it).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layer/layer.h"
#include "support/game_dir.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Assembles the scripts ((number, text), Shift-JIS as the literals are) and starts the engine on them.
    bool Start(const std::vector<std::pair<int, std::string>>& aScripts);
    bool Start(const std::string& sScript) { return Start({{1, sScript}}); }

    // A loose 24-bit picture of w x h, every pixel rgb, under a game name.
    void Pic(const std::string& sGameName, int w, int h, uint32_t rgb = 0x808080);
    // A click map: black where (x0, y0)-(x1, y1) (exclusive), white elsewhere.
    void Map(const std::string& sGameName, int w, int h, int x0, int y0, int x1, int y1);
    // A loose picture whose pixel (x, y), top row 0, is fn(x, y).
    void PicFn(const std::string& sGameName, int w, int h, const std::function<uint32_t(int, int)>& fn);
    // A full click map (all black).
    void Map(const std::string& sGameName, int w, int h) { Map(sGameName, w, h, 0, 0, w, h); }

    // The title's, the system menu's, the dialogs', the choice's pictures.
    void TitlePictures();
    void SysMenuPictures();
    void ChoicePictures();
    // The save and load screens' pictures (sizes as the sample's); the page
    // row map is grey 10p over page p's 12 x 10 cell, white between.
    void SaveLoadPictures();

    // A glyph rasteriser giving full coverage on the output pixel at the
    // glyph's origin only: each glyph then opens a small block of the text
    // mask (in its own row x - 1 to x + 1), from which its place can be read.
    static bool DotGlyph(const uint8_t* pch, int cb, int iHeight, int x, int y, uint8_t* pb, int iSide);

    // One screen frame (the dispatcher) then the frame's input cleared.
    void Frame();
    void Frames(int n) {
        for (int i = 0; i < n; i++) Frame();
    }
    static void MouseAt(int x, int y);
    static void Click(int x, int y);

    // The click sounds told apart by their lengths, and the sound device
    // opened with five slots.
    void ClickSounds();
    // The sound last loaded on the system slot: "select", "cancel", "?" or "".
    static std::string LastSound();
    // Whether a slot's first buffer plays.
    static bool SlotPlaying(int iSlot);
    static constexpr uint32_t kSelectFrames = 300, kCancelFrames = 700;

    // A script variable's element; a missing one fails the test and gives a
    // spare cell, so that a broken check never ends the whole program.
    static int32_t& Var(int n, int i = 0);

    static int Alpha(int g, int i);
    static bool Empty(int g, int i) { return LayerAt(g, i) == nullptr; }
    // The message boxes shown so far (Shift-JIS).
    std::vector<std::string> Boxes() const;

    TempGameDir dir;
};
