// The main-thread runner and its waits. No compiled script runs yet: the
// runner has nothing to execute.
#include "script/script_thread.h"

int aiCallDepth[SCRIPT_THREADS];
int aiWaitFrames[SCRIPT_THREADS];
int aiWaitMs[SCRIPT_THREADS];
uint32_t adwWaitStart[SCRIPT_THREADS];

void ScriptRunMain() {}
void ScriptTickWaits() {}
