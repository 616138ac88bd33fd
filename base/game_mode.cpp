// The game mode and its state.
#include "base/game_mode.h"

int iGameMode;
int iModeState;
int iModeFrame;
int iPrevMode;
