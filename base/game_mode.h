// The game mode, its state and the modes by name.
#pragma once

extern int iGameMode;
extern int iModeState;
extern int iModeFrame;
extern int iPrevMode;

// Game modes: the screen each runs and its file.
enum {
    MODE_SCENARIO = 0,    // the story: the script runs, no screen of its own (script/, text/)
    MODE_TITLE = 1,       // the title screen (title.cpp)
    MODE_SYSMENU = 2,     // the system menu over the story (sysmenu.cpp)
    MODE_HIDEWINDOW = 3,  // the message window hidden until a click (hide_window.cpp)
    MODE_OPTION = 4,      // the option screen (option.cpp, option_actions.cpp)
    MODE_CHOICE = 5,      // the answers of a choice (choice.cpp)
    MODE_SAVE = 6,        // the save screen (saveload.cpp)
    MODE_LOAD = 7,        // the load screen (saveload.cpp)
    MODE_EXTRA = 8,       // the extras menu (extras.cpp)
    MODE_SOUND = 9,       // the sound mode, the music player (sound_mode.cpp)
    MODE_BACKLOG = 10,    // the backlog of past messages (backlog.cpp, backlog_page.cpp)
    MODE_SHIFT = 11,      // the shift screen, the schedule picture (shift.cpp)
    MODE_ANOTHER = 12,    // the side-story menu (another.cpp)
    MODE_CGMODE = 13,     // the CG gallery (cg_mode.cpp)
    MODE_KAISOU = 14,     // the recollection menu, replayed scenes (replay_menu.cpp)
    MODE_MOUSOU = 15,     // the fantasy-scene menu, replayed scenes (replay_menu.cpp)
    SCREEN_MODES = 16,
};
// What the option, save and load screens all leave in iPrevMode when they
// hand back to the system menu or the title: the option screen's number,
// whichever of the three it was; nothing after them tells them apart.
#define MODE_BACK_FROM_MENU MODE_OPTION
