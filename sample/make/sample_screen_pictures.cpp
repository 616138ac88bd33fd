// The screens' pictures, drawn as plates with block-letter labels.
#include "sample/make/sample_screen_pictures.h"

#include "sample/make/sample_draw.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A title button: normal and click map at the anchor (184 x 36), hover and
// glow 38 pixels left and 8 up (260 x 52, the plate at (38, 8)).
void TitleButton(Out* o, const char* szWord, const char* szLabel) {
    const std::string b = std::string("cg\\tip\\title\\") + szWord;
    o->Add(b + "_off.bmp", Plate(184, 36, 0, 0, 184, 36, kFace, kRim, szLabel, kInk, 3));
    o->Add(b + "_off_m.bmp", PlateMask(184, 36, 0, 0, 184, 36));
    o->Add(b + "_c.bmp", PlateMask(184, 36, 0, 0, 184, 36));
    Pic hover = Plate(260, 52, 38, 8, 184, 36, kHoverFace, kHoverRim, szLabel, kHoverInk, 3);
    for (int y = 12; y < 40; y++) {  // a pointer mark left of the plate
        for (int x = 14; x < 14 + (y < 26 ? y - 12 : 40 - y); x++) hover.Set(x, y, kHoverRim);
    }
    o->Add(b + "_on.bmp", hover);
    Pic hoverMask(260, 52, 0xFFFFFF);
    for (int y = 0; y < 52; y++) {
        for (int x = 0; x < 260; x++) {
            if (hover.a[(size_t)y * 260 + x] != 0) hoverMask.Set(x, y, 0);
        }
    }
    o->Add(b + "_on_m.bmp", hoverMask);
    o->Add(b + "_on_light.bmp", Halo(260, 52, 38, 8, 184, 36, kGlow));
}

// A dialog's yes or no (80 x 30): normal, hover, glow, the two masks, the click map.
void Answer(Out* o, const std::string& sDir, const char* szWord, const char* szLabel) {
    const std::string b = "cg\\tip\\" + sDir + "\\" + szWord;
    o->Add(b + "1.bmp", Plate(80, 30, 0, 0, 80, 30, kFace, kRim, szLabel, kInk, 2));
    o->Add(b + "2.bmp", Plate(80, 30, 0, 0, 80, 30, kHoverFace, kHoverRim, szLabel, kHoverInk, 2));
    Pic glow = Plate(80, 30, 0, 0, 80, 30, kGlow, kGlow, szLabel, kHoverFace, 2);
    o->Add(b + "3.bmp", glow);
    o->Add(b + "1_m.bmp", PlateMask(80, 30, 0, 0, 80, 30));
    o->Add(b + "2_m.bmp", PlateMask(80, 30, 0, 0, 80, 30));
    o->Add(b + "_m.bmp", PlateMask(80, 30, 0, 0, 80, 30));
}

// A dialog panel of w x h with its question near the top.
void Dialog(Out* o, const std::string& sDir, int w, int h, const char* szQuestion) {
    Pic p = Plate(w, h, 0, 0, w, h, 0x101828, kRim, "", kInk, 3);
    Label(&p, szQuestion, w / 2, 44, 3, kInk);
    o->Add("cg\\tip\\" + sDir + "\\dialog.bmp", p);
    o->Add("cg\\tip\\" + sDir + "\\dialog_m.bmp", PlateMask(w, h, 0, 0, w, h));
}

// A system-menu button (148 x 32): normal, hover, glow, the mask that is also
// its click map; disabled save and load in grey.
void MenuButton(Out* o, const char* szWord, const char* szLabel, bool bDisabled) {
    const std::string b = std::string("cg\\tip\\submenu\\") + szWord;
    o->Add(b + ".bmp", Plate(148, 32, 0, 0, 148, 32, kFace, kRim, szLabel, kInk, 2));
    o->Add(b + "2.bmp", Plate(148, 32, 0, 0, 148, 32, kHoverFace, kHoverRim, szLabel, kHoverInk, 2));
    o->Add(b + "3.bmp", Plate(148, 32, 0, 0, 148, 32, kGlow, kGlow, szLabel, kHoverFace, 2));
    o->Add(b + "_m.bmp", PlateMask(148, 32, 0, 0, 148, 32));
    if (bDisabled) o->Add(b + "_NA.bmp", Plate(148, 32, 0, 0, 148, 32, 0x404040, 0x707070, szLabel, 0x909090, 2));
}

}  // namespace

std::vector<QPFINPUT> SampleScreenPictureEntries() {
    std::vector<QPFINPUT> a;
    Out o{&a};
    o.Add("cg\\black.bmp", Pic(640, 480, 0));
    TitleButton(&o, "start", "START");
    TitleButton(&o, "continue", "CONTINUE");
    TitleButton(&o, "option", "OPTION");
    TitleButton(&o, "omake", "OMAKE");
    TitleButton(&o, "exit", "EXIT");
    Dialog(&o, "endcheck", 440, 220, "QUIT THE GAME?");
    Answer(&o, "endcheck", "yes", "YES");
    Answer(&o, "endcheck", "no", "NO");

    // The menu's dialog holds its four buttons (at 34, 53 + 38k of it).
    Pic menu = Plate(216, 220, 0, 0, 216, 220, 0x101828, kRim, "", kInk, 2);
    Label(&menu, "MENU", 108, 26, 3, kInk);
    o.Add("cg\\tip\\submenu\\dialog.bmp", menu);
    o.Add("cg\\tip\\submenu\\dialog_m.bmp", PlateMask(216, 220, 0, 0, 216, 220));
    MenuButton(&o, "save", "SAVE", true);
    MenuButton(&o, "load", "LOAD", true);
    MenuButton(&o, "option", "OPTION", false);
    MenuButton(&o, "title", "TITLE", false);
    MenuButton(&o, "menu", "BACK", false);
    Dialog(&o, "titlecheck", 392, 200, "BACK TO TITLE?");
    Dialog(&o, "menucheck", 392, 200, "BACK TO MENU?");
    Answer(&o, "titlecheck", "yes", "YES");
    Answer(&o, "titlecheck", "no", "NO");

    // Choice panels for n answers at (136, 192 - 14n): the bars stand at
    // (22, 9 + 26k) of them, 324 x 24.
    for (int n = 2; n <= 6; n++) {
        const int h = 26 * n + 18;
        Pic p(368, h, 0);
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < 368; x++) {
                if (!InPlate(x, y, 0, 0, 368, h, 8)) continue;
                const bool bRim = !InPlate(x, y, 2, 2, 364, h - 4, 6);
                p.Set(x, y, bRim ? kRim : 0x0C1830);
            }
        }
        o.Add("cg\\tip\\select\\" + std::to_string(n) + "a.bmp", p);
        o.Add("cg\\tip\\select\\" + std::to_string(n) + "a_m.bmp", PlateMask(368, h, 0, 0, 368, h));
    }
    Pic bar(324, 24, 0);
    for (int y = 0; y < 24; y++) {
        for (int x = 0; x < 324; x++) bar.Set(x, y, Shade(0x5A4A10, 256 + 96 - 8 * (y > 12 ? y - 12 : 12 - y)));
    }
    o.Add("cg\\tip\\select\\mask1.bmp", bar);
    o.Add("cg\\tip\\select\\mask1_m.bmp", PlateMask(324, 24, 0, 0, 324, 24));

    // The title's background and its twinkle, animated by the scenario.
    Pic bg(640, 480, 0);
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++)
            bg.Set(x, y, (uint32_t)(16 + y / 12) << 16 | (uint32_t)(24 + y / 10) << 8 | (uint32_t)(64 + y / 5));
    }
    uint32_t s = 12345;
    for (int i = 0; i < 120; i++) {
        s = s * 214013u + 2531011u;
        const int x = (int)((s >> 16) % 640);
        s = s * 214013u + 2531011u;
        const int y = (int)((s >> 16) % 200);
        bg.Set(x, y, 0xC0C8FF);
    }
    Label(&bg, "SAMPLE", 320, 120, 8, 0xFFFFFF);
    Label(&bg, "A QORIM STORY", 320, 180, 3, 0xB0C0F0);
    o.Add("cg\\title.bmp", bg);
    Pic star(640, 220, 0);
    Label(&star, "SAMPLE", 320, 120, 8, 0xFFE070);
    o.Add("cg\\titlelit.bmp", star);
    Pic starMask(640, 220, 0xFFFFFF);
    for (size_t i = 0; i < star.a.size(); i++) {
        if (star.a[i] != 0) starMask.a[i] = 0;
    }
    o.Add("cg\\titlelit_m.bmp", starMask);
    return a;
}
