/*
 * Builds a miniature game on disk and drives its screens on the headless backend. A test starts a
 * scenario, writes the pictures its screen loads, sets mouse or click globals, runs frames and
 * then reads layers, sounds and message boxes. Pictures are generated as uncompressed BMP files,
 * with game names turned into host paths. The engine's state is global, so it is reset both before
 * and after each test, and input must be set before the frame that is to see it.
 */
#include "screen_fixture.h"

#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "base/config.h"
#include "base/input.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "platform/headless/headless.h"
#include "platform/plat_text.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "support/app_state.h"
#include "text/text.h"
#include "tools/media/wav_writer.h"

// Reports success without writing any coverage, so text can run in tests that do not look at
// glyphs.
static bool BlankGlyphs(const uint8_t*, int, int, int, int, uint8_t*, int) { return true; }

// Fills the 4 x 4 samples in rows and columns 2 to 5 and leaves the rest of the buffer as it came.
// iSide must be at least 6, or the columns would run into the next row.
bool ScreenTest::DotGlyph(const uint8_t*, int, int, int, int, uint8_t* pb, int iSide) {
    for (int r = 2; r < 6; r++) {
        for (int c = 2; c < 6; c++) pb[r * iSide + c] = 255;
    }
    return true;
}

void ScreenTest::SetUp() {
    AppResetState();
    dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
    dir.Write("bin/qorim", std::string());
    g_hl.sProgramPath = dir.Path() + "/bin/qorim";
}

// Runs while dir still exists, since members are destroyed only after TearDown. A derived fixture
// that overrides this must call it.
void ScreenTest::TearDown() { AppResetState(); }

bool ScreenTest::Start(const std::vector<std::pair<int, std::string>>& aScripts) {
    // The tests' literals are Shift-JIS; the assembler reads UTF-8 sources.
    std::vector<std::pair<int, std::string>> aUtf8;
    for (const auto& [n, s] : aScripts) aUtf8.push_back({n, PlatSjisToUtf8(s.c_str())});
    bool bOk = StartScenario(aUtf8);
    // Set after the scenario has started, so it replaces any earlier rasteriser. A test that wants
    // DotGlyph must install it after Start.
    pfnGlyphRaster = BlankGlyphs;
    return bOk;
}

// Works byte by byte, so names must be ASCII: the second byte of a Shift-JIS character can also be
// 0x5C.
static std::string HostName(std::string s) {
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    return s;
}

// Low byte first, as BMP fields are stored; Put32 writes 0x12345678 as 78 56 34 12.
static void Put16(std::vector<unsigned char>& a, uint32_t v) {
    a.push_back((uint8_t)v);
    a.push_back((uint8_t)(v >> 8));
}
static void Put32(std::vector<unsigned char>& a, uint32_t v) {
    Put16(a, v & 0xFFFF);
    Put16(a, v >> 16);
}

// A 24-bit bottom-up BMP; fn gives 0xRRGGBB of pixel (x, y), top row 0.
template <typename F>
static std::vector<unsigned char> Bmp(int w, int h, F fn) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 150 gives 450 bytes of pixels and a
    // stride of 452.
    const int iStride = (w * 3 + 3) & ~3;
    std::vector<unsigned char> a;
    a.push_back('B');
    a.push_back('M');
    Put32(a, 54 + iStride * h);
    Put32(a, 0);
    Put32(a, 54);
    Put32(a, 40);
    Put32(a, (uint32_t)w);
    // A positive height marks the rows as bottom-up, so the loop below has to write the last row
    // first.
    Put32(a, (uint32_t)h);
    Put16(a, 1);
    Put16(a, 24);
    Put32(a, 0);
    Put32(a, iStride * h);
    Put32(a, 2835);
    Put32(a, 2835);
    Put32(a, 0);
    Put32(a, 0);
    for (int r = h - 1; r >= 0; r--) {
        for (int x = 0; x < w; x++) {
            uint32_t v = fn(x, r);
            // Pixels are stored blue, green, red: 0x4060A0 becomes A0 60 40.
            a.push_back((uint8_t)v);
            a.push_back((uint8_t)(v >> 8));
            a.push_back((uint8_t)(v >> 16));
        }
        for (int p = w * 3; p < iStride; p++) a.push_back(0);
    }
    return a;
}

void ScreenTest::Pic(const std::string& sGameName, int w, int h, uint32_t rgb) {
    dir.Write(HostName(sGameName), Bmp(w, h, [&](int, int) { return rgb; }));
}

void ScreenTest::PicFn(const std::string& sGameName, int w, int h, const std::function<uint32_t(int, int)>& fn) {
    dir.Write(HostName(sGameName), Bmp(w, h, fn));
}

void ScreenTest::Map(const std::string& sGameName, int w, int h, int x0, int y0, int x1, int y1) {
    dir.Write(HostName(sGameName),
              Bmp(w, h, [&](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1 ? 0u : 0xFFFFFFu; }));
}

// Title buttons 100 x 30; the hover and glow pictures are as large.
void ScreenTest::TitlePictures() {
    for (const char* w : {"start", "continue", "option", "omake", "exit"}) {
        const std::string b = std::string("cg\\tip\\title\\") + w;
        for (const char* s : {"_off", "_on", "_on_light", "_off_m", "_on_m"}) Pic(b + s + ".bmp", 100, 30);
        Map(b + "_c.bmp", 100, 30);
    }
    Pic("cg\\tip\\endcheck\\dialog.bmp", 440, 220);
    Pic("cg\\tip\\endcheck\\dialog_m.bmp", 440, 220);
    for (const char* w : {"yes", "no"}) {
        const std::string b = std::string("cg\\tip\\endcheck\\") + w;
        for (const char* s : {"1", "2", "3", "1_m", "2_m"}) Pic(b + s + ".bmp", 80, 30);
        Map(b + "_m.bmp", 80, 30);
    }
    Pic("cg\\black.bmp", 640, 480, 0);
}

// Menu buttons 150 x 30 with a black mask that is also the click map.
void ScreenTest::SysMenuPictures() {
    Pic("cg\\tip\\submenu\\dialog.bmp", 216, 220);
    Pic("cg\\tip\\submenu\\dialog_m.bmp", 216, 220);
    for (const char* w : {"save", "load", "option", "title", "menu"}) {
        const std::string b = std::string("cg\\tip\\submenu\\") + w;
        for (const char* s : {"", "2", "3", "_NA"}) Pic(b + s + ".bmp", 150, 30);
        Map(b + "_m.bmp", 150, 30);
    }
    for (const char* d : {"titlecheck", "menucheck"}) {
        Pic(std::string("cg\\tip\\") + d + "\\dialog.bmp", 392, 200);
        Pic(std::string("cg\\tip\\") + d + "\\dialog_m.bmp", 392, 200);
    }
    // The buttons are written under titlecheck alone; menucheck gets just its dialog and mask.
    for (const char* w : {"yes", "no"}) {
        const std::string b = std::string("cg\\tip\\titlecheck\\") + w;
        for (const char* s : {"1", "2", "3", "1_m", "2_m"}) Pic(b + s + ".bmp", 80, 30);
        Map(b + "_m.bmp", 80, 30);
    }
    Pic("cg\\black.bmp", 640, 480, 0);
}

// Bars of 320 x 24 whose click maps are black in their top 20 rows.
void ScreenTest::ChoicePictures() {
    for (int n = 2; n <= 6; n++) {
        // The height grows by 26 rows per choice, from 92 for two to 196 for six.
        Pic("cg\\tip\\select\\" + std::to_string(n) + "a.bmp", 368, 40 + 26 * n);
        Pic("cg\\tip\\select\\" + std::to_string(n) + "a_m.bmp", 368, 40 + 26 * n);
    }
    Pic("cg\\tip\\select\\mask1.bmp", 320, 24, 0x4060A0);
    // The bar's lowest four rows, 20 to 23, stay white in the map, so a test can point at the bar
    // without hitting its click area.
    Map("cg\\tip\\select\\mask1_m.bmp", 320, 24, 0, 0, 320, 20);
}

void ScreenTest::SaveLoadPictures() {
    for (const char* d : {"save", "load"}) {
        const std::string b = std::string("cg\\tip\\") + d + "\\";
        Pic(b + "dialog_" + d + ".bmp", 336, 464, 0x101828);
        Pic(b + "dialog_m.bmp", 336, 464, 0);
        for (const char* w : {"arrow_go", "arrow_back"}) {
            for (const char* s : {"", "2", "4"}) Pic(b + w + s + ".bmp", 40, 40, 0x3060C0);
            Map(b + w + "_m.bmp", 40, 40);
        }
        Pic(b + "plate.bmp", 300, 68, 0xFFF0C0);
        Map(b + "plate_m.bmp", 300, 68);
        for (int p = 1; p <= 20; p++) {
            char sz[8];
            snprintf(sz, sizeof(sz), "%02d", p);
            Pic(b + "L" + sz + ".bmp", 96, 24, 0x202020);
            Pic(b + "M" + sz + ".bmp", 15, 16, 0xFFE070);
        }
        // Twenty cells of 15 columns, the last 3 of each white. Multiplying by 0x010101 copies the
        // grey to all three channels: x 0 to 11 gives 10, x 15 to 26 gives 20, and x 285 to 296
        // gives 200.
        PicFn(b + "L_m.bmp", 300, 10,
              [](int x, int) { return x % 15 < 12 ? (uint32_t)(10 * (x / 15 + 1)) * 0x010101u : 0xFFFFFFu; });
        Pic(b + "thumb.bmp", 80, 60, 0x303030);
    }
    for (const char* d : {"savecheck_dialog", "loadcheck_dialog"}) {
        Pic(std::string("cg\\tip\\save\\") + d + ".bmp", 450, 180, 0x101828);
        Pic(std::string("cg\\tip\\save\\") + d + "_m.bmp", 450, 180, 0);
    }
    for (const char* w : {"yes", "no"}) {
        const std::string b = std::string("cg\\tip\\save\\savecheck_") + w;
        for (const char* s : {"_off", "_on", "_light"}) Pic(b + s + ".bmp", 80, 30, 0x3060C0);
        Pic(b + "_m.bmp", 80, 30, 0);
        Map(b + "_c.bmp", 80, 30);
    }
    Pic("cg\\black.bmp", 640, 480, 0);
}

// With iGameMode 0 no screen is dispatched, but the frame still ends and its input is cleared.
void ScreenTest::Frame() {
    if (iGameMode != 0) ScrDispatch();
    ScrEndFrame();
}

void ScreenTest::MouseAt(int x, int y) {
    iMouseX = x;
    iMouseY = y;
}

// Only sets the input; nothing reacts until the next Frame, and a second click needs a new call.
void ScreenTest::Click(int x, int y) {
    MouseAt(x, y);
    bLeftClick = 1;
}

void ScreenTest::ClickSounds() {
    dir.Write("dat/select.wav", WavPcm16(1, 44100, std::vector<int16_t>(kSelectFrames, 1000)));
    dir.Write("dat/cancel.wav", WavPcm16(1, 44100, std::vector<int16_t>(kCancelFrames, 1000)));
    ASSERT_EQ(DSInit(5), 1);
}

// The samples are 16-bit mono, so 300 frames load as 600 bytes and 700 as 1400. The two lengths
// must stay different for this to work.
std::string ScreenTest::LastSound() {
    if (!apSoundObj || !apSoundObj[SOUND_SLOT_SYSTEM]) return "";
    const uint32_t cb = apSoundObj[SOUND_SLOT_SYSTEM]->dwDataSize;
    return cb == 2 * kSelectFrames ? "select" : (cb == 2 * kCancelFrames ? "cancel" : "?");
}

bool ScreenTest::SlotPlaying(int iSlot) {
    if (!DSIsValidSlot(iSlot)) return false;
    // Starts at 0 so that a status call that stores nothing reads as not playing.
    uint32_t dw = 0;
    PlatSoundGetStatus(apSoundObj[iSlot]->apBuffer[0], &dw);
    return (dw & PLATSND_PLAYING) != 0;
}

int32_t& ScreenTest::Var(int n, int i) {
    if (int32_t* p = VarInt32At(n, i)) return *p;
    ADD_FAILURE() << "no variable #" << n << "(" << i << ")";
    static int32_t iSpare;
    // Cleared on every miss, so a value written through an earlier spare reference is not read
    // back as a result.
    iSpare = 0;
    return iSpare;
}

int ScreenTest::Alpha(int g, int i) {
    const LAYER* pl = LayerAt(g, i);
    // -1 tells a missing layer from one that exists with alpha 0.
    return pl ? pl->sAlpha : -1;
}

std::vector<std::string> ScreenTest::Boxes() const {
    std::vector<std::string> a;
    for (const HLMSGBOX& b : g_hl.aBoxes) a.push_back(b.sText);
    return a;
}
