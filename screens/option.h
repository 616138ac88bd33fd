// The option screen's cells, its hover flags and its actions on the live
// settings (option.cpp, option_actions.cpp).
#pragma once

#include "base/engine_vars.h"

#define OPTION_HOVER_FLAGS 128
extern int aiOptionHover[OPTION_HOVER_FLAGS];

// Cells of the option group.
enum {
    OPT_DIALOG = 10,
    OPT_DIALOG_MASK = 11,
    OPT_BACK = 110,  // normal, hover, mask and click map
    OPT_SLIDERS = 3,
    OPT_STEPS = 5,
    OPT_CHOICES = 11,
};
// A slider row's cells from its base: the knob, its mask, the click maps of
// the five steps, and the left and right arrows (normal, hover, mask and
// click map from +10 and +20).
#define OPT_KNOB(s) (s)
#define OPT_KNOB_MASK(s) ((s) + 1)
#define OPT_STEP_MAP(s, n) ((s) + 1 + (n))  // steps 1..5
#define OPT_LEFT(s) ((s) + 10)
#define OPT_RIGHT(s) ((s) + 20)
extern const int aiOptionRowBase[OPT_SLIDERS];
// A choice's cells from its base: the "off" picture, the "on" picture shown
// while it is the current value, and the mask that is also the click map.
extern const int aiOptionChoiceBase[OPT_CHOICES];

// What the choices set: the value kinds in table order.
enum { OPT_QUALITY, OPT_FONT, OPT_SCREEN, OPT_RCLICK, OPT_SKIP };

// The actions. Each returns true when it changed a value (the screen then
// refreshes its pictures in the next frame).
// A slider row r (0 music, 1 second slider, 2 message speed): one step to the
// left (-1) or right (+1), stopping at 1 and 5, or a level 1..5 (iStep 0).
bool OptSliderAction(int r, int iStep, int iLevel);
// Choice c of the table (0..10). *pbFailed is set when the full screen
// could not be chosen (the frame then ends at once).
bool OptChoiceAction(int c, bool* pbFailed);
// The whole page of the active text layer typed again at once with the
// current glyph settings, and the answers of a choice that is up.
void OptRetypePage();
