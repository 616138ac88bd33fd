// What the bonus screens share: the 4 x 3 grid of the gallery and the
// replay menus, counting the flags that are set, the completion display in
// digit pictures, and the music calls they make.
#pragma once
#include "screens/screens.h"

#define BONUS_GRID_SLOTS 12
// The black cover every bonus screen fades, in its own group.
#define BONUS_COVER_INDEX 256

// The top-left of grid slot i (0..11): four columns, three rows.
SCRPOINT BonusGridPos(int i);
// How many elements iFirst..iLast of a 32-bit script variable hold exactly 1
// (any other value, and an element the variable lacks, is not set).
int BonusCountSet(int iVar, int iFirst, int iLast);
// Whether element i of a 32-bit script variable holds exactly 1.
bool BonusFlagSet(int iVar, int i);
// The share seen, 0..100, in digit pictures in cells 150..200 of a group.
void BonusShowCompletion(int iGroup, int iPercent);

// The music calls, each made only while there is a music player.
void BonusMusicClose();
// Closes what is open, opens szPath, loops it and plays it at the volume
// of the current volume step.
void BonusMusicStart(const char* szPath);
// The bonus menus' own music ("bgm\OP2.ogg"), when the extras come back.
void BonusMenuMusicRestart();
