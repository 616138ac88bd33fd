// The first frame's start-up step and the game's engine set-up.
#pragma once

// Reads the scenario's tables and attaches the first script; 0 on success,
// 1 after a failure, -1 when the read-flag file or the global save is there
// but cannot be read. Every failure has shown its message and raised the
// quit request.
int SysStartup();
// Puts every engine table into its empty state, once.
void SysInitEngine();
// Puts the game state into its power-on state and creates the screen layer.
void SysResetGame();
