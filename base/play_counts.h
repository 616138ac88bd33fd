// Counters a test reads while it plays the game: frame ticks run, the
// instructions the runner executed by opcode, and the frames each game mode's
// screen procedure ran. Plain increments, never read by the game itself.
#pragma once
#include <cstdint>

extern uint32_t dwFrameTicksRun;     // SysFrameTick calls since program load
extern uint32_t adwOpcodeRuns[256];  // by opcode
extern uint32_t adwModeRuns[16];     // by game mode, 1..15 (0 unused)
