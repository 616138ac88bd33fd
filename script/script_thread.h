// Per-thread interpreter state over 256 thread slots; slot 0 is the main
// thread, the only one that runs.
#pragma once
#include <cstdint>

#define SCRIPT_THREADS 256

extern int aiCallDepth[SCRIPT_THREADS];
extern int aiWaitFrames[SCRIPT_THREADS];
extern int aiWaitMs[SCRIPT_THREADS];
extern uint32_t adwWaitStart[SCRIPT_THREADS];

// The main-thread runner and the count-down of its waits.
void ScriptRunMain();
void ScriptTickWaits();
// Empties the eight slots of the script cache / frees their buffers.
void ScriptInitCache();
void ScriptFreeCache();
