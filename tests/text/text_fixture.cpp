/*
 * Prepares the engine's global text state for a test and offers two ways to use it: a text layer
 * built by hand in the layer store, or an assembled scenario that is run one tick at a time.
 * Glyphs are drawn through pfnGlyphRaster, which SetUp points at a rasteriser that draws nothing,
 * so a test that looks at pixels installs TestRaster and fills aTestLit itself. Since this state
 * is global, SetUp resets it and TearDown releases it.
 */
#include "text_fixture.h"

#include <cstdlib>
#include <cstring>

#include "app/startup.h"
#include "base/config.h"
#include "base/redraw.h"
#include "platform/headless/headless.h"
#include "platform/plat_text.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "support/app_state.h"

std::vector<LITPIXEL> aTestLit;
int iTestRasterCalls;
int iTestRasterHeight;

bool TestRaster(const uint8_t*, int, int iHeight, int x, int y, uint8_t* pb, int iSide) {
    iTestRasterCalls++;
    iTestRasterHeight = iHeight;
    for (const LITPIXEL& p : aTestLit) {
        int px = x + p.x, py = y + p.y;
        // Offsets may be negative or reach past the edge, so pixels outside the iSide square are
        // dropped: y = 2 with p.y = -3 gives row -1.
        if (px >= 0 && py >= 0 && px < iSide && py < iSide) pb[py * iSide + px] = 255;
    }
    return true;
}

bool BlankRaster(const uint8_t*, int, int, int, int, uint8_t*, int) { return true; }

void TextTest::SetUp() {
    AppResetState();
    LayerInitStore();
    TextResetState();
    BacklogClear();
    dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
    dir.Write("bin/qorim", std::string());
    g_hl.sProgramPath = dir.Path() + "/bin/qorim";
    pfnGlyphRaster = BlankRaster;
    aTestLit.clear();
    iTestRasterCalls = 0;
    iTestRasterHeight = 0;
    iGlyphQuality = 1;
    iFontKind = 1;
    iCharDelay = 0;
    bTypeAllNow = bTypeNoDelay = 0;
    bTickEnd = 0;
    bTextVisible = 0;
    bMsgHook = 0;
    iMsgNo = 0;
}

void TextTest::TearDown() {
    LayerFreeAll();
    TextFreeFonts();
    TextFreeReadFlags();
    VarFreeAll();
    ScriptFreeCache();
    pfnGlyphRaster = TextRasterSystem;
}

LAYER* TextTest::MakeTextLayer(int g, int i, int w, int h) {
    int32_t id = LayerFindFreeId();
    LAYER* pl = (LAYER*)calloc(1, sizeof(LAYER));
    LayerInitTextRecord(pl, w, h, (int16_t)iTextPageX, (int16_t)iTextPageY);
    apLayer[id] = pl;
    apbLayerPixels[id] = (uint8_t*)calloc((size_t)w * h * 3, 1);
    aaiLayerCell[g][i] = id;
    aiGroupLayerCount[g]++;
    free(pbTextMask);
    pbTextMask = (uint8_t*)malloc((size_t)w * h * 3);
    memset(pbTextMask, 0xFF, (size_t)w * h * 3);
    iTextMaskWidth = w;
    iTextMaskHeight = h;
    // The layer points at the same buffer as pbTextMask, so a write through either is seen by
    // both.
    pl->pbLayerMask = pbTextMask;
    pl->iMaskWidth = w;
    pl->iMaskHeight = h;
    sTextLayerGroup = (int16_t)g;
    sTextLayerIndex = (int16_t)i;
    return pl;
}

void TextTest::Queue(const std::string& s) {
    LAYER* pl = TextActiveLayer();
    ASSERT_NE(pl, nullptr);
    auto Put = [&](uint8_t c, uint8_t k) {
        int e = pl->sTextEnd++;
        acTextChar[e] = c;
        acTextKind[e] = k;
        aiTextColor[e] = (int32_t)pl->dwTextColor;
        acTextWidth[e] = pl->cCharWidth;
        acTextHeight[e] = pl->cCharHeight;
        awTextDelay[e] = (uint16_t)iCharDelay;
    };
    for (size_t i = 0; i < s.size(); i++) {
        uint8_t c = (uint8_t)s[i];
        // A lead byte takes the next byte with it, so 0x93 0xFA fills two entries. A lead byte
        // that ends the string has no partner and is queued as a single character.
        if (((c >= 0x81 && c <= 0x9F) || c >= 0xE0) && i + 1 < s.size()) {
            Put(c, TEXT_KIND_DOUBLE);
            Put((uint8_t)s[++i], TEXT_KIND_END);
        } else {
            Put(c, TEXT_KIND_SINGLE);
        }
    }
    // The end entry does not advance sTextEnd, so the next Queue call writes over it and the texts
    // join.
    acTextChar[pl->sTextEnd] = 0;
    acTextKind[pl->sTextEnd] = TEXT_KIND_END;
}

bool TextTest::Start(const std::string& sScript, int iSettingsLevel) {
    // Replaces the level 3 settings file that SetUp wrote.
    dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(iSettingsLevel)));
    // The test's texts are Shift-JIS; the assembler reads UTF-8 sources.
    return StartScenario({{1, PlatSjisToUtf8(sScript.c_str()) + "\n    WAIT FRAMES=1\n"}});
}

void TextTest::Step() { ScriptRunMain(); }

std::vector<std::string> TextTest::Boxes() const { return BoxTexts(); }
