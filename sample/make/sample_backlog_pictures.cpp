// The backlog screen's pictures, drawn as plates like the other screens'.
#include "sample/make/sample_backlog_pictures.h"

#include <cstdint>
#include <string>

#include "sample/make/sample_draw.h"

namespace {

// The dialog stands at (1, 0) of the screen: 638 x 480.
const int kDialogW = 638, kDialogH = 480;
// The band the page's text shows in, in the dialog's pixels (screen x 50..569, y 50..439).
const int kTextX0 = 49, kTextY0 = 50, kTextX1 = 569, kTextY1 = 440;
// The message window's top edge.
const int kWindowY = 322;
// The buttons: 48 x 36 at (584, 9) and (584, 436).
const int kButtonW = 48, kButtonH = 36;

// An arrow pointing up (or down) in the middle of a button.
void Arrow(Pic* p, bool bUp, uint32_t c) {
    for (int r = 0; r < 12; r++) {
        const int y = bUp ? 12 + r : 23 - r;
        for (int x = 24 - r; x <= 23 + r; x++) p->Set(x, y, c);
    }
}

void Button(Out* o, const char* szWord, bool bUp) {
    const std::string b = std::string("cg\\tip\\backlog\\") + szWord;
    Pic off = Plate(kButtonW, kButtonH, 0, 0, kButtonW, kButtonH, kFace, kRim, "", kInk, 2);
    Arrow(&off, bUp, kInk);
    o->Add(b + "_off.bmp", off);
    Pic on = Plate(kButtonW, kButtonH, 0, 0, kButtonW, kButtonH, kHoverFace, kHoverRim, "", kHoverInk, 2);
    Arrow(&on, bUp, kHoverInk);
    o->Add(b + "_on.bmp", on);
    // The normal picture's mask is also the click map: black where the plate is.
    o->Add(b + "_off_m.bmp", PlateMask(kButtonW, kButtonH, 0, 0, kButtonW, kButtonH));
    o->Add(b + "_on_m.bmp", PlateMask(kButtonW, kButtonH, 0, 0, kButtonW, kButtonH));
}

void Dialog(Out* o) {
    Pic p = Plate(kDialogW, kDialogH, 0, 0, kDialogW, kDialogH, 0x0C1430, kRim, "", kInk, 2);
    Label(&p, "BACKLOG", kDialogW / 2, 25, 2, kRim);
    // A thin frame around the text band.
    const uint32_t kFrame = Shade(kRim, 160);
    for (int x = kTextX0 - 4; x <= kTextX1 + 3; x++) {
        p.Set(x, kTextY0 - 4, kFrame);
        p.Set(x, kTextY1 + 3, kFrame);
    }
    for (int y = kTextY0 - 4; y <= kTextY1 + 3; y++) {
        p.Set(kTextX0 - 4, y, kFrame);
        p.Set(kTextX1 + 3, y, kFrame);
    }
    o->Add("cg\\tip\\backlog\\dialog.bmp", p);
    // Mostly the dialog, a little of the scene through it; none outside the
    // corners. Over the message window (screen y 322 down) it is opaque: the
    // current message would show through under the older ones.
    Pic m = PlateMask(kDialogW, kDialogH, 0, 0, kDialogW, kDialogH);
    for (int y = 0; y < kWindowY; y++) {
        for (int x = 0; x < kDialogW; x++) {
            uint32_t& c = m.a[(size_t)y * kDialogW + x];
            if (c == 0) c = 0x303030;
        }
    }
    o->Add("cg\\tip\\backlog\\dialog_m.bmp", m);
}

}  // namespace

std::vector<QPFINPUT> SampleBacklogPictureEntries() {
    std::vector<QPFINPUT> a;
    Out o{&a};
    Dialog(&o);
    Button(&o, "prev", true);
    Button(&o, "next", false);
    return a;
}
