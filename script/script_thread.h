// Per-thread interpreter state over 256 thread slots, as parallel arrays
// indexed by thread number; slot 0 is the main thread, the only one that
// runs and the only one ever attached to a script.
#pragma once
#include <cstdint>

#include "script/script_load.h"

#define SCRIPT_THREADS 256
#define SCRIPT_MAX_DEPTH 256  // IF blocks and GOSUB frames per thread

// The attached script, borrowed from the script cache.
extern const uint8_t* apbCode[SCRIPT_THREADS];
extern int aiCodeSize[SCRIPT_THREADS];
extern const uint8_t* apbArgText[SCRIPT_THREADS];
extern int aiArgTextSize[SCRIPT_THREADS];
extern int aiScriptNo[SCRIPT_THREADS];
// Byte offset of the next instruction in the code; at or past aiCodeSize
// the scenario has ended.
extern int aiPc[SCRIPT_THREADS];

// IF blocks: entry d is the position past the ENDIF of the block opened at
// depth d (0 = none).
extern int aiIfDepth[SCRIPT_THREADS];
extern int aaiIfEndPc[SCRIPT_THREADS][SCRIPT_MAX_DEPTH];

// GOSUB frames.
extern int aiCallDepth[SCRIPT_THREADS];
extern int aaiCallRetPc[SCRIPT_THREADS][SCRIPT_MAX_DEPTH];
extern int aaiCallRetScript[SCRIPT_THREADS][SCRIPT_MAX_DEPTH];
extern int aaiCallRetIfDepth[SCRIPT_THREADS][SCRIPT_MAX_DEPTH];
extern int aaiCallRetMsgNo[SCRIPT_THREADS][SCRIPT_MAX_DEPTH];

// Waits: frames still to wait, milliseconds to wait and the timer value at
// the first count-down tick (0 = not started).
extern int aiWaitFrames[SCRIPT_THREADS];
extern int aiWaitMs[SCRIPT_THREADS];
extern uint32_t adwWaitStart[SCRIPT_THREADS];

// Registration table of threads 1..255 (recorded, never run).
extern int aiThreadActive[SCRIPT_THREADS];
extern int aiThreadStartScript[SCRIPT_THREADS];
extern int aiThreadStartPc[SCRIPT_THREADS];
extern int64_t aiThreadKey[SCRIPT_THREADS];
extern uint8_t acThreadRestart[SCRIPT_THREADS];

// The thread command (opcode 40): registers (MODE 0) or unregisters (MODE 1)
// the thread that starts at a label, by its key; thread_cmd.cpp.
void CmdThread();
// A registered thread's identity: start script x 10,000,000,000 + start
// position, wrapping in 64 bits.
int64_t ThreadKey(uint32_t dwScript, uint32_t dwPc);

// Pushes a call frame of thread t (return position, script, IF depth,
// message number), starts the message numbers at 1 and counts the depth.
// False when the depth limit is reached (the frame is pushed only when a
// slot is left for it).
bool ScriptPushCall(int t, int iRetPc);

// The thread whose instruction runs (always 0) and that instruction's opcode.
extern int iThread;
extern int iOpcode;

// All threads to their state after the engine initialisation: everything 0,
// the restart marks 1.
void ScriptInitThreads();

// The main-thread runner and the count-down of its waits.
void ScriptRunMain();
void ScriptTickWaits();
// Executes the one instruction at the main thread's position, with the
// fetch checks of the runner; false when the scenario has ended or the quit
// request is raised. The runner's tick-end rules are not applied.
bool ScriptStep();
