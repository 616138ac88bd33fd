// The game-mode dispatcher.
#pragma once

extern int iGameMode;
extern int iModeState;
extern int iModeFrame;
extern int iPrevMode;

// Calls the procedure of the current game mode for one frame.
void ScrDispatch();
// Loads and places the option screen's control pictures.
void ScrOptionLoadImages();
