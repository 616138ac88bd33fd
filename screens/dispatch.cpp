// The game-mode dispatcher. No screen procedure exists yet: a mode without
// one hands control straight back to the script, so that a right click or a
// message-window button never leaves the game without a running mode.
#include "screens/screens.h"

int iGameMode;
int iModeState;
int iModeFrame;
int iPrevMode;

void ScrDispatch() { iGameMode = 0; }
