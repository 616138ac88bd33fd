// Drawing for the sample's pictures: a picture record, its BMP file, a
// 5 x 7 block font for labels (capitals, digits, a few signs) and the
// rounded plates, masks and halos the screens are made of. Integer
// arithmetic only, so every build draws the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/qpf/qpf_writer.h"

struct Pic {
    int w, h;
    std::vector<uint32_t> a;  // 0xRRGGBB, top row first
    Pic(int cw, int ch, uint32_t c = 0) : w(cw), h(ch), a((size_t)cw * ch, c) {}
    void Set(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) a[(size_t)y * w + x] = c;
    }
};

// A 24-bit bottom-up BMP file of the picture.
std::vector<uint8_t> Bmp(const Pic& p);
// The 35 dots of a character (row by row, '#' set), or null for a space or
// a character the font lacks.
const char* Glyph(char ch);
int LabelWidth(const char* sz, int s);
// The label centred on (cx, cy), s pixels per font dot.
void Label(Pic* p, const char* sz, int cx, int cy, int s, uint32_t c);
// Inside a plate of w x h at (x0, y0) with corners cut by r.
bool InPlate(int x, int y, int x0, int y0, int w, int h, int r);
// The colour scaled by t / 256 (t: 0..512, 256 unchanged).
uint32_t Shade(uint32_t c, int t);
// A plate with a two-pixel rim, a vertical shade and its label.
Pic Plate(int w, int h, int x0, int y0, int pw, int ph, uint32_t face, uint32_t rim, const char* szLabel, uint32_t ink,
          int s);
// Black (0: shown, reacting) inside the plate, white elsewhere.
Pic PlateMask(int w, int h, int x0, int y0, int pw, int ph);
// A halo: brightest on the plate's rim, fading outwards over the margin.
Pic Halo(int w, int h, int x0, int y0, int pw, int ph, uint32_t c);

// The screens' colours: plate face, rim and ink; their hover looks; glows.
inline constexpr uint32_t kFace = 0x1C3466, kRim = 0x8FA8D8, kInk = 0xFFFFFF;
inline constexpr uint32_t kHoverFace = 0x3A64B4, kHoverRim = 0xFFE070, kHoverInk = 0xFFE070;
inline constexpr uint32_t kGlow = 0xFFF0A0;

// Collects pictures as pack entries under their names.
struct Out {
    std::vector<QPFINPUT>* pa;
    void Add(const std::string& s, const Pic& p) { pa->push_back(QPFINPUT{s, Bmp(p), true}); }
};
