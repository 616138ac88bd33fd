// The CG gallery (mode 13): its cells and its state.
#pragma once

#include "base/engine_vars.h"
#include "base/layer_groups.h"

// The page shown, 0..6; kept between visits.
extern int iCgPage;
// The slot being viewed, its seen pictures and the one showing.
extern int iCgSlot;
extern int iCgViewCount;
extern int iCgView;
extern int iCgPercent;
extern int aiCgHover[16];
extern int iCgPulse, iCgPulseDir;

// Whether slot s of page p has a seen picture.
bool CgSlotUnlocked(int p, int s);
// The share of the gallery's pictures seen, 0..100.
int CgPercentSeen();

void ScrCgMode();
