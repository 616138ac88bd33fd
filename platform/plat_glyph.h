// The glyph service: one character drawn white on black into an 8-bit
// square bitmap, as the text renderer asks for it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/plat_font.h"

// Draws one Shift-JIS character (1 or 2 bytes) with the font described by
// plf (face name, weight, height as a cell height: ascent + descent) so that
// its cell's top-left lies at (x, y) of the iSide x iSide bitmap pb (top-down
// rows, one byte a pixel, 0 black, 255 white). Only lit pixels are written;
// the glyph is clipped to the bitmap. A character the code page or the font
// lacks draws nothing. False when no face can be opened at all.
bool PlatDrawGlyph(const PLATFONTDESC* plf, const uint8_t* pch, int cb, int x, int y, uint8_t* pb, int iSide);

// Draws with a font file image instead of the system faces from now on.
// False when the image is no font the renderer can open (the system faces
// stay). The image must stay valid until PlatGlyphDropMemoryFace.
bool PlatGlyphUseMemoryFace(const uint8_t* pbData, size_t cbData);
// Back to the system faces; closes the font file's face.
void PlatGlyphDropMemoryFace();
// Which face draws now: 0 the system faces, else a number that changes
// with every font file taken (for caches of drawn glyphs).
uint32_t PlatGlyphFaceGeneration();
// The working bitmap a glyph is drawn into: at least cb bytes, kept and
// grown between calls. Null when it cannot be had (out of memory).
uint8_t* PlatGlyphBitmap(size_t cb);
// Closes every face and the code-page converter and frees the working
// bitmap (shutdown).
void PlatGlyphShutdown();
