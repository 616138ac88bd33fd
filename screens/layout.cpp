// The screens' fixed positions and the widget tables built from their bases.
#include "screens/screens.h"

// Read by position through the POS_ indices, so a point inserted or moved here shifts every later
// one.
const SCRPOINT aptScreenPos[SCREEN_POS_COUNT] = {
    {282, 410},                                                                        // side-story menu
    {52, 16},   {588, 141}, {9, 141},   {65, 121},  {275, 432},                        // CG gallery
    {52, 16},   {65, 121},  {275, 432},                                                // fantasy-scene menu
    {52, 16},   {65, 121},  {275, 432},                                                // recollection menu
    {25, 18},   {354, 396}, {402, 398}, {441, 393}, {489, 381}, {559, 393}, {2, 420},  // sound mode
    {100, 130}, {224, 270}, {336, 270},                                                // title's quit dialog
    {124, 134}, {216, 236}, {340, 236},                                                // title-check dialog
    {95, 134},  {216, 236}, {340, 236},                                                // save check dialog
    {95, 134},  {216, 236}, {340, 236},                                                // load check dialog
    {212, 89},  {246, 142}, {246, 180}, {246, 218}, {246, 256},                        // system menu
    {200, 80},  {400, 120},                                                            // shift screen
    {152, 8},   {152, 8},                                                              // save and load bases
    {584, 9},   {584, 436},                                                            // backlog
    {24, 20},                                                                          // option base
};

// These four tables hold no usable positions until ScrLayoutInit has run; ScrOptionLoadImages
// places its pictures from the option ones, so it must come later.
SCRPOINT aptSaveWidget[7];
SCRPOINT aptLoadWidget[7];
SCRPOINT aptOptionKnob[3];
// 0..5 are the left and right arrows of the three sliders in pairs, 6..16 the choices, 17 the back
// button.
SCRPOINT aptOptionWidget[18];

// Relative to the save or load base, so an offset may be negative: -60 from base x 152 gives 92.
static const SCRPOINT aptSlotOffset[7] = {{344, 38}, {-60, 38}, {140, 426}, {12, 40}, {16, 45}, {18, 62}, {22, 66}};
static const SCRPOINT aptOptionOffset[18] = {
    {209, 75},  {518, 75},  {209, 114}, {518, 114}, {209, 153}, {518, 153}, {216, 194}, {332, 194}, {450, 194},
    {216, 233}, {412, 233}, {216, 269}, {412, 269}, {216, 306}, {412, 306}, {216, 343}, {412, 343}, {41, 384},
};

// Both arrays must hold at least n points; nothing is checked here.
static void Offset(SCRPOINT* apt, const SCRPOINT* aOfs, int n, SCRPOINT base) {
    for (int i = 0; i < n; i++) apt[i] = {base.x + aOfs[i].x, base.y + aOfs[i].y};
}

void ScrLayoutInit() {
    Offset(aptSaveWidget, aptSlotOffset, 7, aptScreenPos[POS_SAVE_BASE]);
    Offset(aptLoadWidget, aptSlotOffset, 7, aptScreenPos[POS_LOAD_BASE]);
    const SCRPOINT o = aptScreenPos[POS_OPTION_BASE];
    // Each knob's place at level 1: base {24, 20} gives {272, 100}, {272, 139} and {272, 178}. The
    // 39 matches the row spacing of the arrows in aptOptionOffset, so both must change together.
    // The option screen adds 60 to x per level above 1, putting level 5 at 512.
    for (int r = 0; r < 3; r++) aptOptionKnob[r] = {o.x + 248, o.y + 80 + 39 * r};
    Offset(aptOptionWidget, aptOptionOffset, 18, o);
}
