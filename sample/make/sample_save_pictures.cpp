// The save and load screens' pictures, drawn as plates with block-letter
// labels. The frame stands at (152, 8); the plates at (170, 70 + 71k) of
// the screen, the page numbers at (164 + 15(p - 1), 48), the page row's map
// at (168, 53).
#include "sample/make/sample_save_pictures.h"

#include <cstdio>
#include <string>

#include "sample/make/sample_draw.h"

namespace {

constexpr int kFrameW = 336, kFrameH = 464;
constexpr int kPlateW = 300, kPlateH = 70;
constexpr int kArrowW = 40, kArrowH = 40;
constexpr uint32_t kPaper = 0xE8E0C8, kPaperRim = 0x8A7A58;

// The frame: a dark panel with its title, the five light plate places and
// the row of page numbers.
Pic Frame(const char* szTitle) {
    Pic p = Plate(kFrameW, kFrameH, 0, 0, kFrameW, kFrameH, 0x101828, kRim, "", kInk, 3);
    Label(&p, szTitle, kFrameW / 2, 22, 3, kInk);
    for (int k = 0; k < 5; k++) {
        const int x0 = 170 - 152, y0 = 70 - 8 + 71 * k;
        for (int y = y0; y < y0 + kPlateH; y++) {
            for (int x = x0; x < x0 + kPlateW; x++) {
                if (!InPlate(x, y, x0, y0, kPlateW, kPlateH, 4)) continue;
                const bool bRim = !InPlate(x, y, x0 + 2, y0 + 2, kPlateW - 4, kPlateH - 4, 3);
                p.Set(x, y, bRim ? kPaperRim : kPaper);
            }
        }
        // The thumbnail's place: a dark well.
        for (int y = y0 + 4; y < y0 + 64; y++) {
            for (int x = x0 + 4; x < x0 + 84; x++) p.Set(x, y, 0x303030);
        }
    }
    for (int n = 1; n <= 20; n++) {
        char sz[4];
        snprintf(sz, sizeof(sz), "%d", n);
        Label(&p, sz, 12 + 15 * (n - 1) + 7, 48, 1, 0x8090B0);
    }
    return p;
}

// A page arrow (40 x 40): a plate with "<" or ">".
Pic Arrow(bool bNext, uint32_t face, uint32_t rim, uint32_t ink) {
    return Plate(kArrowW, kArrowH, 0, 0, kArrowW, kArrowH, face, rim, bNext ? ">" : "<", ink, 4);
}

void Arrows(Out* o, const std::string& sDir, const char* szWord, bool bNext) {
    const std::string b = sDir + szWord;
    o->Add(b + ".bmp", Arrow(bNext, kFace, kRim, kInk));
    o->Add(b + "_m.bmp", PlateMask(kArrowW, kArrowH, 0, 0, kArrowW, kArrowH));
    o->Add(b + "2.bmp", Arrow(bNext, kHoverFace, kHoverRim, kHoverInk));
    // The end page's arrow: greyed, it leads nowhere.
    o->Add(b + "4.bmp", Arrow(bNext, 0x404040, 0x707070, 0x909090));
}

// The screens' own set under "cg\tip\<dir>\".
void ScreenSet(Out* o, const char* szDir, const char* szFrame, const char* szTitle) {
    const std::string d = std::string("cg\\tip\\") + szDir + "\\";
    o->Add(d + szFrame, Frame(szTitle));
    o->Add(d + "dialog_m.bmp", PlateMask(kFrameW, kFrameH, 0, 0, kFrameW, kFrameH));
    Arrows(o, d, "arrow_go", true);
    Arrows(o, d, "arrow_back", false);
    // The highlight: the paper lit, with a yellow rim.
    Pic lit(kPlateW, kPlateH, 0);
    for (int y = 0; y < kPlateH; y++) {
        for (int x = 0; x < kPlateW; x++) {
            if (!InPlate(x, y, 0, 0, kPlateW, kPlateH, 4)) continue;
            const bool bRim = !InPlate(x, y, 3, 3, kPlateW - 6, kPlateH - 6, 3);
            lit.Set(x, y, bRim ? kHoverRim : 0xFFF6DC);
        }
    }
    for (int y = 4; y < 64; y++) {
        for (int x = 4; x < 84; x++) lit.Set(x, y, 0x303030);
    }
    o->Add(d + "plate.bmp", lit);
    o->Add(d + "plate_m.bmp", PlateMask(kPlateW, kPlateH, 0, 0, kPlateW, kPlateH));
    for (int p = 1; p <= 20; p++) {
        char szName[16], szLabel[16];
        snprintf(szName, sizeof(szName), "L%02d.bmp", p);
        snprintf(szLabel, sizeof(szLabel), "PAGE %02d", p);
        Pic label(96, 24, 0x101828);
        Label(&label, szLabel, 48, 12, 2, kInk);
        o->Add(d + szName, label);
        snprintf(szName, sizeof(szName), "M%02d.bmp", p);
        snprintf(szLabel, sizeof(szLabel), "%d", p);
        Pic mark(15, 16, kHoverRim);
        Label(&mark, szLabel, 7, 8, 1, 0x101828);
        o->Add(d + szName, mark);
    }
    // The page row: page p's number is grey 10p; between them white, which
    // is no page.
    Pic row(300, 10, 0xFFFFFF);
    for (int p = 1; p <= 20; p++) {
        const uint32_t c = (uint32_t)(10 * p) * 0x010101u;
        for (int y = 0; y < 10; y++) {
            for (int x = 15 * (p - 1); x < 15 * (p - 1) + 12; x++) row.Set(x, y, c);
        }
    }
    o->Add(d + "L_m.bmp", row);
    Pic thumb(80, 60, 0x303030);
    o->Add(d + "thumb.bmp", thumb);
}

// A confirmation dialog (450 x 120) and its mask.
void CheckDialog(Out* o, const char* szName, const char* szQuestion) {
    const std::string b = std::string("cg\\tip\\save\\") + szName;
    Pic p = Plate(450, 120, 0, 0, 450, 120, 0x101828, kRim, "", kInk, 3);
    Label(&p, szQuestion, 225, 34, 3, kInk);
    o->Add(b + ".bmp", p);
    o->Add(b + "_m.bmp", PlateMask(450, 120, 0, 0, 450, 120));
}

// Yes or no (80 x 30): normal, hover, glow, the mask of all three, the click map.
void CheckAnswer(Out* o, const char* szWord, const char* szLabel) {
    const std::string b = std::string("cg\\tip\\save\\savecheck_") + szWord;
    o->Add(b + "_off.bmp", Plate(80, 30, 0, 0, 80, 30, kFace, kRim, szLabel, kInk, 2));
    o->Add(b + "_on.bmp", Plate(80, 30, 0, 0, 80, 30, kHoverFace, kHoverRim, szLabel, kHoverInk, 2));
    o->Add(b + "_light.bmp", Plate(80, 30, 0, 0, 80, 30, kGlow, kGlow, szLabel, kHoverFace, 2));
    o->Add(b + "_m.bmp", PlateMask(80, 30, 0, 0, 80, 30));
    o->Add(b + "_c.bmp", PlateMask(80, 30, 0, 0, 80, 30));
}

}  // namespace

std::vector<QPFINPUT> SampleSavePictureEntries() {
    std::vector<QPFINPUT> a;
    Out o{&a};
    ScreenSet(&o, "save", "dialog_save.bmp", "SAVE");
    ScreenSet(&o, "load", "dialog_load.bmp", "LOAD");
    CheckDialog(&o, "savecheck_dialog", "SAVE HERE?");
    CheckDialog(&o, "loadcheck_dialog", "LOAD THIS?");
    CheckAnswer(&o, "yes", "YES");
    CheckAnswer(&o, "no", "NO");
    return a;
}
