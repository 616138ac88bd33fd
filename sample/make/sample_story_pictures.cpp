// The shift screen's and the side-story menu's pictures, the story's ending
// picture, and the title's background after the extras, drawn with the
// screens' plates and labels.
#include "sample/make/sample_story_pictures.h"

#include <cstdint>
#include <string>

#include "sample/make/sample_draw.h"

namespace {

const int kW = 640, kH = 480;

// The schedule: a week of seven columns and four shifts on a sheet, the
// one cell the frame marks at (400, 120) of the screen.
const int kGridX = 40, kGridY = 90, kCellW = 80, kCellH = 60, kDays = 7, kRows = 4;

Pic Schedule(uint32_t sheet, uint32_t ink) {
    Pic p(kW, kH, 0x10141C);
    for (int y = 20; y < kH - 20; y++)
        for (int x = 20; x < kW - 20; x++) p.Set(x, y, Shade(sheet, 256 - (y - 20) / 8));
    Label(&p, "SHIFT", kW / 2, 50, 4, ink);
    const char* const aszDay[kDays] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    for (int d = 0; d < kDays; d++) Label(&p, aszDay[d], kGridX + d * kCellW + kCellW / 2, kGridY - 12, 2, ink);
    for (int r = 0; r <= kRows; r++)
        for (int x = kGridX; x <= kGridX + kDays * kCellW; x++) p.Set(x, kGridY + r * kCellH, ink);
    for (int d = 0; d <= kDays; d++)
        for (int y = kGridY; y <= kGridY + kRows * kCellH; y++) p.Set(kGridX + d * kCellW, y, ink);
    // Shifts taken: a few cells filled.
    for (int d = 0; d < kDays; d++) {
        const int r = (d * 3 + 1) % kRows;
        for (int y = 4; y < kCellH - 3; y++)
            for (int x = 4; x < kCellW - 3; x++)
                p.Set(kGridX + d * kCellW + x, kGridY + r * kCellH + y, Shade(ink, 96));
    }
    Label(&p, "RIGHT CLICK: BACK", kW / 2, kH - 50, 2, ink);
    return p;
}

// The sheet shown, its dark surround hidden.
Pic SheetMask() {
    Pic m(kW, kH, 0xFFFFFF);
    for (int y = 20; y < kH - 20; y++)
        for (int x = 20; x < kW - 20; x++) m.Set(x, y, 0);
    return m;
}

bool InRing(int x, int y, int c, int r0, int r1) {
    const int d = (x - c) * (x - c) + (y - c) * (y - c);
    return d < r1 * r1 && d >= r0 * r0;
}

void Shift(Out* o) {
    const std::string s = "cg\\tip\\shift\\";
    o->Add(s + "shift1.bmp", Schedule(0xE8E0C8, 0x303848));
    o->Add(s + "shift1_m.bmp", SheetMask());
    o->Add(s + "shift1_c.bmp", Schedule(0xC8D8E8, 0x483030));
    // The stamp: a red ring with a mark, 80 x 80, round in its mask.
    Pic hanko(80, 80, 0xFFFFFF), hankoMask(80, 80, 0xFFFFFF);
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 80; x++) {
            if (InRing(x, y, 40, 0, 38)) hankoMask.Set(x, y, 0);
            if (InRing(x, y, 40, 30, 38)) hanko.Set(x, y, 0xC02020);
        }
    Label(&hanko, "OK", 40, 40, 4, 0xC02020);
    o->Add(s + "hanko.bmp", hanko);
    o->Add(s + "hanko_m.bmp", hankoMask);
    // The frame around one cell: its border shown, its inside clear.
    const int fw = kCellW, fh = kCellH, t = 4;
    Pic waku(fw, fh, 0xFFE070), wakuMask(fw, fh, 0xFFFFFF);
    for (int y = 0; y < fh; y++)
        for (int x = 0; x < fw; x++)
            if (x < t || y < t || x >= fw - t || y >= fh - t) wakuMask.Set(x, y, 0);
    o->Add(s + "waku.bmp", waku);
    o->Add(s + "waku_on_m.bmp", wakuMask);
}

// The entries' plates: 408 x 120.
const int kEntryW = 408, kEntryH = 120;
const uint32_t kLockedFace = 0x303038, kLockedRim = 0x606068, kLockedInk = 0x909098;

void Entry(Out* o, const char* szName, const char* szLabel) {
    const std::string s = std::string("cg\\tip\\another\\") + szName;
    o->Add(s + ".bmp", Plate(kEntryW, kEntryH, 0, 0, kEntryW, kEntryH, kFace, kRim, szLabel, kInk, 4));
    Pic na = Plate(kEntryW, kEntryH, 0, 0, kEntryW, kEntryH, kLockedFace, kLockedRim, "LOCKED", kLockedInk, 4);
    o->Add(s + "_NA.bmp", na);
    o->Add(s + "_m.bmp", PlateMask(kEntryW, kEntryH, 0, 0, kEntryW, kEntryH));
    o->Add(s + "_light.bmp", Halo(kEntryW, kEntryH, 0, 0, kEntryW, kEntryH, kGlow));
}

void Another(Out* o) {
    Pic bg(kW, kH);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) bg.Set(x, y, Shade(0x283860, 128 + y / 4));
    Label(&bg, "SIDE STORY", kW / 2, 50, 4, kRim);
    o->Add("cg\\tip\\another\\bg.bmp", bg);
    Entry(o, "cosmel", "COSMEL");
    Entry(o, "welda", "WELDA");
}

// The ending: an evening sky over a hill, the sun half set, "THE END", and a
// dark band at the bottom that the caption is typed on (screen y 340 to 420).
Pic Ending() {
    Pic p(kW, kH);
    const int kHorizon = 300;
    for (int y = 0; y < kH; y++) {
        const uint32_t sky = Shade(0x203058, 96 + y * 160 / kHorizon);
        for (int x = 0; x < kW; x++) {
            uint32_t c = y < kHorizon ? sky : 0x182818;
            const int dx = x - 320, dy = y - kHorizon + 40;
            if (y < kHorizon && dx * dx + dy * dy < 60 * 60) c = 0xF0A050;
            // The hill's ridge, low and wide.
            if (y >= kHorizon - 40 + dx * dx / 2400 && y < kHorizon) c = 0x203020;
            if (y >= 340 && y < 420) c = Shade(c, 96);
            p.Set(x, y, c);
        }
    }
    Label(&p, "THE END", kW / 2, 120, 5, 0xF8E8C8);
    return p;
}

}  // namespace

std::vector<QPFINPUT> SampleStoryPictureEntries() {
    std::vector<QPFINPUT> a;
    Out o{&a};
    Shift(&o);
    Another(&o);
    o.Add("cg\\ending.bmp", Ending());
    return a;
}
