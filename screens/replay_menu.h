// The two replay menus: the recollection menu (mode 14) and the
// fantasy-scene menu (mode 15). They are one screen; a record says what
// differs between them (group, pictures, flags, results, their own state).
#pragma once
#include <cstdint>

#include "screens/screens.h"

#define REPLAY_SCENES 12
#define GROUP_MOUSOU 209
#define GROUP_KAISOU 210
#define VAR_KAISOU_FLAG 1018
#define VAR_MOUSOU_FLAG 1019

// The thumbnail of scene i + 1 at row i.
extern const char szKaisouThumb[REPLAY_SCENES][64];
extern const char szMousouThumb[REPLAY_SCENES][64];

// Each menu's own state: the scene chosen (1..12), the share unlocked, the
// hover flags of its 13 buttons (scenes 1..12, back) and the glow pulse.
extern int iKaisouScene, iKaisouPercent, iKaisouPulse, iKaisouPulseDir;
extern int aiKaisouHover[SCR_HOVER_FLAGS];
extern int iMousouScene, iMousouPercent, iMousouPulse, iMousouPulseDir;
extern int aiMousouHover[SCR_HOVER_FLAGS];

void ScrKaisou();
void ScrMousou();
