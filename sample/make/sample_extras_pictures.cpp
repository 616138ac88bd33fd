// The extras menu's six buttons (normal 184 x 36, back 120 x 36; hover and
// glow 38 or 14 pixels left of and 8 above the anchor) over its background,
// and the sound mode: the background with the dark transport buttons, the
// click map in the screen's colour codes, 17 track plates of 280 x 38 with
// their one mask, and the lit transport buttons.
#include "sample/make/sample_extras_pictures.h"

#include <cstdio>
#include <string>

#include "sample/make/sample_draw.h"

namespace {

// A picture pasted into another at (x, y); black pixels are left out.
void Paste(Pic* pDst, const Pic& src, int x, int y) {
    for (int sy = 0; sy < src.h; sy++) {
        for (int sx = 0; sx < src.w; sx++) {
            const uint32_t c = src.a[(size_t)sy * src.w + sx];
            if (c) pDst->Set(x + sx, y + sy, c);
        }
    }
}

// Black where the picture is not, white elsewhere.
Pic MaskOf(const Pic& p) {
    Pic m(p.w, p.h, 0xFFFFFF);
    for (size_t i = 0; i < p.a.size(); i++) {
        if (p.a[i]) m.a[i] = 0;
    }
    return m;
}

// A night sky, darker at the top.
Pic Sky(uint32_t top, uint32_t bottom) {
    Pic p(640, 480);
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            const int t = y * 256 / 480;
            auto ch = [&](int s) {
                const int a = (int)(top >> s) & 255, b = (int)(bottom >> s) & 255;
                return (uint32_t)(a + (b - a) * t / 256) << s;
            };
            p.Set(x, y, ch(16) | ch(8) | ch(0));
        }
    }
    return p;
}

// ---- the extras menu ----

void ExtraButton(Out* o, const char* szWord, const char* szLabel, int w, int dx) {
    const std::string b = std::string("cg\\tip\\omake\\") + szWord;
    o->Add(b + "_off.bmp", Plate(w, 36, 0, 0, w, 36, kFace, kRim, szLabel, kInk, 2));
    o->Add(b + "_off_m.bmp", PlateMask(w, 36, 0, 0, w, 36));
    o->Add(b + "_c.bmp", PlateMask(w, 36, 0, 0, w, 36));
    const int hw = w + 2 * dx, hh = 52;
    Pic hover = Plate(hw, hh, dx, 8, w, 36, kHoverFace, kHoverRim, szLabel, kHoverInk, 2);
    for (int y = 12; y < 40; y++) {  // a pointer mark left of the plate
        for (int x = dx - 24; x < dx - 24 + (y < 26 ? y - 12 : 40 - y); x++) hover.Set(x, y, kHoverRim);
    }
    o->Add(b + "_on.bmp", hover);
    o->Add(b + "_on_m.bmp", MaskOf(hover));
    o->Add(b + "_on_light.bmp", Halo(hw, hh, dx, 8, w, 36, kGlow));
}

void ExtrasMenu(Out* o) {
    Pic bg = Sky(0x000000, 0x202020);
    Label(&bg, "OMAKE", 320, 240, 8, 0x606060);
    o->Add("cg\\tip\\omake\\omake_bg.bmp", bg);
    Pic bg2 = Sky(0x0A0E2A, 0x3A2450);
    uint32_t s = 12345;  // stars, by the C library's generator rule
    for (int i = 0; i < 80; i++) {
        s = s * 214013u + 2531011u;
        const int x = (int)((s >> 16) & 0x7FFF) % 640;
        s = s * 214013u + 2531011u;
        bg2.Set(x, (int)((s >> 16) & 0x7FFF) % 140, 0xFFF0C0);
    }
    Label(&bg2, "EXTRAS", 320, 90, 6, kHoverRim);
    o->Add("cg\\tip\\omake\\omake_bg2.bmp", bg2);
    ExtraButton(o, "cg", "CG GALLERY", 184, 38);
    ExtraButton(o, "kaisou", "RECOLLECTION", 184, 38);
    ExtraButton(o, "mousou", "FANTASY", 184, 38);
    ExtraButton(o, "sound", "SOUND", 184, 38);
    ExtraButton(o, "another", "SIDE STORY", 184, 38);
    ExtraButton(o, "back", "BACK", 120, 14);
}

// The title's background under everything on the way back from the extras:
// a bell under the night sky.
Pic Bell() {
    Pic p = Sky(0x101838, 0x402848);
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            const int dx = x - 320, dy = y - 200;
            // The bell's dome, its flared body and its clapper.
            const bool bDome = dx * dx + (dy + 60) * (dy + 60) < 60 * 60 && dy < -40;
            const int half = 40 + (dy + 40) * (dy + 40) / 60;
            const bool bBody = dy >= -60 && dy < 60 && dx > -half && dx < half;
            const bool bClapper = dx * dx + (dy - 72) * (dy - 72) < 14 * 14;
            if (bDome || bBody) p.Set(x, y, Shade(0xD8B040, 200 + (dx < 0 ? -dx : dx) / 2));
            if (bClapper) p.Set(x, y, 0xA08030);
        }
    }
    return p;
}

// ---- the sound mode ----

const char* const kSound = "cg\\tip\\sound\\";
constexpr int kTrackW = 280, kTrackH = 38;

// Where the screen lists track k, as the screen places it.
void TrackPos(int k, int* px, int* py) {
    static const int aiRow[10] = {0, 0, 43, 86, 129, 172, 215, 258, 301, 345};
    *px = k <= 9 ? 25 : 25 + 294;
    *py = 18 + aiRow[k <= 9 ? k : k - 9];
}

struct TRANSPORT {
    const char* szWord;
    const char* szLabel;
    int x, y, d;      // place and size (square)
    uint32_t dwCode;  // the click map's colour
};
const TRANSPORT kTransport[4] = {
    {"stop", "STOP", 402, 398, 36, 0x000114},
    {"prev", "<<", 441, 393, 44, 0x00011E},
    {"play", ">", 489, 381, 64, 0x000128},
    {"next", ">>", 559, 393, 44, 0x000132},
};

const char* const kTrackName[18] = {"",         "OP",      "MORNING", "TANOSHII", "WORKING", "COOKING",
                                    "TOKKUN",   "COMICAL", "TOWN",    "TUUJOU",   "ROOM",    "BOUKAN 1",
                                    "BOUKAN 2", "LONELY",  "KAISOU",  "H 1",      "H 2",     "ENDING"};

void SoundMode(Out* o) {
    Pic bg = Sky(0x101828, 0x283048);
    Label(&bg, "SOUND MODE", 500, 463, 2, kRim);
    for (int k = 1; k <= 17; k++) {  // empty places of the tracks not heard yet
        int x, y;
        TrackPos(k, &x, &y);
        Paste(&bg, Plate(kTrackW, kTrackH, 0, 0, kTrackW, kTrackH, 0x182030, 0x303C58, "- - -", 0x404C68, 2), x, y);
    }
    for (const TRANSPORT& t : kTransport) {
        Paste(&bg, Plate(t.d, t.d, 0, 0, t.d, t.d, 0x182030, kRim, t.szLabel, kRim, t.d / 20), t.x, t.y);
        Pic on = Plate(t.d, t.d, 0, 0, t.d, t.d, kHoverFace, kHoverRim, t.szLabel, kHoverInk, t.d / 20);
        o->Add(std::string(kSound) + t.szWord + "_on.bmp", on);
        o->Add(std::string(kSound) + t.szWord + "_on_m.bmp", PlateMask(t.d, t.d, 0, 0, t.d, t.d));
    }
    o->Add(std::string(kSound) + "bg.bmp", bg);

    // The click map: track k in (0, 0, 10k), the transport in (0, 1, 20..50).
    Pic map(640, 480, 0xFFFFFF);
    for (int k = 1; k <= 17; k++) {
        int x0, y0;
        TrackPos(k, &x0, &y0);
        for (int y = y0; y < y0 + kTrackH; y++) {
            for (int x = x0; x < x0 + kTrackW; x++) map.Set(x, y, (uint32_t)(10 * k));
        }
    }
    for (const TRANSPORT& t : kTransport) {
        for (int y = t.y; y < t.y + t.d; y++) {
            for (int x = t.x; x < t.x + t.d; x++) {
                if (InPlate(x, y, t.x, t.y, t.d, t.d, 6)) map.Set(x, y, t.dwCode);
            }
        }
    }
    o->Add(std::string(kSound) + "bg_c.bmp", map);

    o->Add(std::string(kSound) + "00_m.bmp", PlateMask(kTrackW, kTrackH, 0, 0, kTrackW, kTrackH));
    for (int k = 1; k <= 17; k++) {
        char szName[64], szLabel[32];
        snprintf(szLabel, sizeof(szLabel), "%02d %s", k, kTrackName[k]);
        snprintf(szName, sizeof(szName), "%s%02d_off.bmp", kSound, k);
        o->Add(szName, Plate(kTrackW, kTrackH, 0, 0, kTrackW, kTrackH, kFace, kRim, szLabel, kInk, 2));
        snprintf(szName, sizeof(szName), "%s%02d_on.bmp", kSound, k);
        o->Add(szName, Plate(kTrackW, kTrackH, 0, 0, kTrackW, kTrackH, kHoverFace, kHoverRim, szLabel, kHoverInk, 2));
    }
}

}  // namespace

std::vector<QPFINPUT> SampleExtrasPictureEntries() {
    std::vector<QPFINPUT> a;
    Out o{&a};
    ExtrasMenu(&o);
    o.Add("cg\\bg\\bbell_ex2.bmp", Bell());
    SoundMode(&o);
    return a;
}
