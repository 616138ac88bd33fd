// Fuzzes a font file taken as the text face: the input is the file, opened
// as the renderer's memory face, and one glyph is drawn at each quality.
#include <vector>

#include "fuzz/fuzz_text.h"
#include "platform/plat_glyph.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzTextInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    // The face reads the image while it is open: a copy that outlives it.
    std::vector<uint8_t> ab(pData, pData + cb);
    FuzzTextLayer(64, 64);
    TextFlushGlyphCache();
    PlatGlyphUseMemoryFace(ab.data(), ab.size());
    static const uint8_t aChars[3][2] = {{0x88, 0xEA}, {'A', 0}, {0x82, 0xA0}};
    for (int q = 1; q <= 3; q++) {
        iGlyphQuality = q;
        iFontKind = q == 2 ? 2 : 1;
        CfgSetFontKind(plfTextFont, iFontKind);
        TextDrawGlyph(aChars[q - 1], q == 2 ? 1 : 2, 0xFFFFFF, 24, 8, 8);
    }
    PlatGlyphDropMemoryFace();
    TextFlushGlyphCache();
    return 0;
}
