// The extras menu (the hub of the bonus screens) and the sound mode.
#pragma once
#include <cstdint>

#include "screens/screens.h"

#define GROUP_EXTRA 205
#define GROUP_SOUND 207

// The music variable the sound mode reads: element k is 1 once track k has
// been heard.
#define VAR_BGM_FLAG 1010

// ---- the extras menu (extras.cpp) ----
#define EXTRA_BUTTONS 6
extern int aiExtraHover[SCR_HOVER_FLAGS];
extern int iExtraPulse, iExtraPulseDir;
extern const SCRPOINT aptExtraButton[EXTRA_BUTTONS];

// ---- the sound mode (sound_mode.cpp) ----
#define BGM_TRACKS 24
#define SOUND_TRACKS 17
extern const char szBgmPath[BGM_TRACKS][64];
// The chosen track 1..17, 0 while none has been chosen since the screen opened.
extern int32_t iSoundTrack;
// 1 stopped (stop lit), 3 playing (play lit).
extern int32_t iSoundPlayState;
extern int32_t aiSoundHover[16];
// Where track k (1..17) is listed.
SCRPOINT SoundTrackPos(int k);
