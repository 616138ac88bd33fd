// The game mode, its state and the modes by name.
#pragma once

extern int iGameMode;
extern int iModeState;
extern int iModeFrame;
extern int iPrevMode;

// Game modes.
enum {
    MODE_SCENARIO = 0,
    MODE_TITLE = 1,
    MODE_SYSMENU = 2,
    MODE_HIDEWINDOW = 3,
    MODE_OPTION = 4,
    MODE_CHOICE = 5,
    MODE_SAVE = 6,
    MODE_LOAD = 7,
    MODE_EXTRA = 8,
    MODE_SOUND = 9,
    MODE_BACKLOG = 10,
    MODE_SHIFT = 11,
    MODE_ANOTHER = 12,
    MODE_CGMODE = 13,
    MODE_KAISOU = 14,
    MODE_MOUSOU = 15,
    SCREEN_MODES = 16,
};
