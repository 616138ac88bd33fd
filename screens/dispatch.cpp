// The game-mode dispatcher. No screen exists yet: a mode other than 0 hands
// straight back to the script.
#include "screens/screens.h"

int iGameMode;
int iModeState;
int iModeFrame;
int iPrevMode;

void ScrDispatch() {}
