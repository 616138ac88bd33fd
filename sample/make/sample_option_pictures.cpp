// The option screen's pictures. The dialog stands at (24, 20); the controls
// at the screen's fixed widget places, so the sizes here keep them apart:
// arrows 34 x 34, the knob 24 x 24 on a track of five steps 60 pixels
// apart, step click maps 28 high (the end steps 44 wide, the middle ones 60),
// choices 108 x 30 (quality) and 160 x 30 (the rest), back 120 x 36.
#include "sample/make/sample_option_pictures.h"

#include <string>

#include "sample/make/sample_draw.h"

namespace {

const char* const kDir = "cg\\tip\\option\\";

// The dialog's origin on the screen, and the widget places in its frame.
constexpr int kDialogX = 24, kDialogY = 20, kDialogW = 592, kDialogH = 440;
constexpr int kKnob = 24;
constexpr int kArrow = 34;
constexpr int kChoiceH = 30;
const int kSliderY[3] = {100, 139, 178};  // the knobs' top rows
const int kChoiceY[5] = {214, 253, 289, 326, 363};

std::string Name(const char* szWord) { return std::string(kDir) + szWord; }

// A filled disc of diameter d: c inside, outside the given background.
Pic Disc(int d, uint32_t c, uint32_t rim, uint32_t back) {
    Pic p(d, d, back);
    const int r2 = d * d;  // in quarter pixels: (2x + 1 - d)^2 + (2y + 1 - d)^2 <= d^2
    for (int y = 0; y < d; y++) {
        for (int x = 0; x < d; x++) {
            const int dx = 2 * x + 1 - d, dy = 2 * y + 1 - d;
            const int e = dx * dx + dy * dy;
            if (e <= r2) p.Set(x, y, e >= (d - 4) * (d - 4) ? rim : c);
        }
    }
    return p;
}

Pic Dialog() {
    Pic p = Plate(kDialogW, kDialogH, 0, 0, kDialogW, kDialogH, 0x101828, kRim, "", kInk, 3);
    Label(&p, "OPTION", kDialogW / 2, 30, 3, kInk);
    static const char* const aszSlider[3] = {"MUSIC", "LEVEL 2", "TEXT SPEED"};
    static const char* const aszChoice[5] = {"QUALITY", "FONT", "SCREEN", "RIGHT CLICK", "SKIP"};
    for (int r = 0; r < 3; r++) {
        const int ky = kSliderY[r] - kDialogY;
        Label(&p, aszSlider[r], 110, ky + kKnob / 2, 2, kInk);
        // The track from the first knob's centre to the last, with a notch per step.
        const int x0 = 272 - kDialogX + kKnob / 2, x1 = x0 + 240;
        for (int x = x0; x <= x1; x++) {
            for (int y = ky + kKnob / 2 - 2; y < ky + kKnob / 2 + 2; y++) p.Set(x, y, 0x4A5A80);
        }
        for (int n = 0; n < 5; n++) {
            for (int y = ky + 4; y < ky + kKnob - 4; y++) {
                p.Set(x0 + 60 * n, y, kRim);
                p.Set(x0 + 60 * n + 1, y, kRim);
            }
        }
    }
    for (int c = 0; c < 5; c++) Label(&p, aszChoice[c], 110, kChoiceY[c] - kDialogY + kChoiceH / 2, 2, kInk);
    return p;
}

// An arrow, back or choice: its "off" and "on" pictures and their mask, which
// is also the click map (black on the plate).
void Control(Out* o, const std::string& sOff, const std::string& sOn, const std::string& sMask, int w, int h,
             const char* szLabel, bool bMask = true) {
    o->Add(Name(sOff.c_str()), Plate(w, h, 0, 0, w, h, kFace, kRim, szLabel, kInk, 2));
    o->Add(Name(sOn.c_str()), Plate(w, h, 0, 0, w, h, kHoverFace, kHoverRim, szLabel, kHoverInk, 2));
    if (bMask) o->Add(Name(sMask.c_str()), PlateMask(w, h, 0, 0, w, h));
}

}  // namespace

std::vector<QPFINPUT> SampleOptionPictureEntries() {
    std::vector<QPFINPUT> a;
    Out o{&a};
    o.Add(Name("dialog.bmp"), Dialog());
    o.Add(Name("dialog_m.bmp"), PlateMask(kDialogW, kDialogH, 0, 0, kDialogW, kDialogH));
    o.Add(Name("maru.bmp"), Disc(kKnob, kHoverFace, kHoverRim, 0));
    o.Add(Name("maru_m.bmp"), Disc(kKnob, 0, 0, 0xFFFFFF));
    // The step maps react over their whole step: the knob's place and half
    // the way to each neighbour.
    o.Add(Name("gauge1_m.bmp"), Pic(60, kKnob + 4, 0));
    o.Add(Name("gauge2_m.bmp"), Pic(44, kKnob + 4, 0));
    Control(&o, "arrow_left_off.bmp", "arrow_left_on.bmp", "arrow_left_m.bmp", kArrow, kArrow, "<");
    Control(&o, "arrow_right_off.bmp", "arrow_right_on.bmp", "arrow_right_m.bmp", kArrow, kArrow, ">");
    Control(&o, "back_off.bmp", "back_on.bmp", "back_m.bmp", 120, 36, "BACK");
    Control(&o, "kouka_kirei_off.bmp", "kouka_kirei_on.bmp", "kouka_kirei_m.bmp", 108, kChoiceH, "FINE");
    Control(&o, "kouka_futuu_off.bmp", "kouka_futuu_on.bmp", "kouka_futuu_m.bmp", 108, kChoiceH, "NORMAL");
    Control(&o, "kouka_kaiteki_off.bmp", "kouka_kaiteki_on.bmp", "kouka_kaiteki_m.bmp", 108, kChoiceH, "FAST");
    // The two-way choices share one mask.
    o.Add(Name("button1_m.bmp"), PlateMask(160, kChoiceH, 0, 0, 160, kChoiceH));
    static const char* const aszWord[8][2] = {
        {"font_gothic", "GOTHIC"}, {"font_minchou", "MINCHO"}, {"gamen_full", "FULL"}, {"gamen_window", "WINDOW"},
        {"rclick_close", "HIDE"},  {"rclick_menu", "MENU"},    {"skip_all", "ALL"},    {"skip_kidoku", "READ"},
    };
    for (const auto& w : aszWord) {
        const std::string s = w[0];
        Control(&o, s + "_off.bmp", s + "_on.bmp", "", 160, kChoiceH, w[1], false);
    }
    return a;
}
