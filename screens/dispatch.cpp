// The game-mode dispatcher. No screen procedure exists yet, so nothing is
// called; nothing sets a mode other than 0 until the screens arrive.
#include "screens/screens.h"

int iGameMode;
int iModeState;
int iModeFrame;
int iPrevMode;

void ScrDispatch() {}
