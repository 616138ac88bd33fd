// A small game folder for the fuzz targets: the sample's scenario as loose
// files (scripts, command names, declarations, script table, engine
// configuration), a settings file, the save folder, and pictures a few
// pixels in size under the sample's picture names (backgrounds, characters
// with masks of their size, rules of the backgrounds' size) in
// "pac\cg.qpf", with two loose PNGs ("cg\pic.png" RGB, "cg\pal.png" with a
// palette) of the backgrounds' size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#define TINY_GAME_WIDTH 8
#define TINY_GAME_HEIGHT 6

// Writes it into sGameDir (which must exist); the engine configuration
// gives the backgrounds' size as the game size. False with the reason.
bool TinyGameWrite(const std::string& sScenarioDir, const std::string& sGameDir, std::string* pErr);

// The pictures alone, as BMP and PNG bytes.
std::vector<uint8_t> TinyBmp24(int iWidth, int iHeight, uint8_t bSeed);
std::vector<uint8_t> TinyBmp8Grey(int iWidth, int iHeight, uint8_t bSeed);
std::vector<uint8_t> TinyPng(int iWidth, int iHeight, bool bPalette, uint8_t bSeed);
