// A small game folder for the fuzz targets: the sample's scenario as loose
// files (scripts, command names, declarations, script table, engine
// configuration), a settings file, the save folder, and pictures a few
// pixels in size under the sample's picture names (backgrounds, characters
// with masks of their size, rules of the backgrounds' size) in
// "pac\cg.qpf", with two loose PNGs ("cg\pic.png" RGB, "cg\pal.png" with a
// palette) of the backgrounds' size. Beside them the game's other pictures at
// an 80th of their size, the sample's sounds ("pac\wsd.qpf"), a quarter second
// of Ogg under the scenario's track names, a four-frame AVI of the game's
// size as "movie\bars.avi" (and as "movie\velorand.mpg" for the full-window
// movie) and the IPA faces in "pac\font.qpf".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/qpf/qpf_writer.h"

#define TINY_GAME_WIDTH 8
#define TINY_GAME_HEIGHT 6

// Writes it into sGameDir (which must exist); the engine configuration
// gives the backgrounds' size as the game size. False with the reason.
bool TinyGameWrite(const std::string& sScenarioDir, const std::string& sGameDir, std::string* pErr);

// The media part: the sounds, music, movie and fonts into sGameDir, the
// shrunk pictures added to *pPictures (names already there are kept).
bool TinyGameWriteMedia(const std::string& sGameDir, std::vector<QPFINPUT>* pPictures, std::string* pErr);

// The pictures alone, as BMP and PNG bytes.
std::vector<uint8_t> TinyBmp24(int iWidth, int iHeight, uint8_t bSeed);
std::vector<uint8_t> TinyBmp8Grey(int iWidth, int iHeight, uint8_t bSeed);
std::vector<uint8_t> TinyPng(int iWidth, int iHeight, bool bPalette, uint8_t bSeed);
