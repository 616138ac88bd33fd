// The script threads' state.
#include "script/script_thread.h"

#include <cstring>

// Holds the interpreter state that the script loader, the runner and the commands share: a script
// read fills a thread's code and argument-text entries, the runner fetches at aiPc, and commands
// move that position and set the waits.
const uint8_t* apbCode[SCRIPT_THREADS];
int aiCodeSize[SCRIPT_THREADS];
const uint8_t* apbArgText[SCRIPT_THREADS];
int aiArgTextSize[SCRIPT_THREADS];
int aiScriptNo[SCRIPT_THREADS];
int aiPc[SCRIPT_THREADS];
int aiIfDepth[SCRIPT_THREADS];
int aaiIfEndPc[SCRIPT_THREADS][SCRIPT_MAX_DEPTH];
int aiCallDepth[SCRIPT_THREADS];
int aaiCallRetPc[SCRIPT_THREADS][SCRIPT_MAX_DEPTH];
int aaiCallRetScript[SCRIPT_THREADS][SCRIPT_MAX_DEPTH];
int aaiCallRetIfDepth[SCRIPT_THREADS][SCRIPT_MAX_DEPTH];
int aaiCallRetMsgNo[SCRIPT_THREADS][SCRIPT_MAX_DEPTH];
int aiWaitFrames[SCRIPT_THREADS];
int aiWaitMs[SCRIPT_THREADS];
uint32_t adwWaitStart[SCRIPT_THREADS];
int aiThreadActive[SCRIPT_THREADS];
int aiThreadStartScript[SCRIPT_THREADS];
int aiThreadStartPc[SCRIPT_THREADS];
int64_t aiThreadKey[SCRIPT_THREADS];
uint8_t acThreadRestart[SCRIPT_THREADS];
int iThread;
int iOpcode;

// Must run before ScriptLoadTable, which puts the start script's number into aiScriptNo[0]; a
// later call would wipe it.
void ScriptInitThreads() {
    for (int t = 0; t < SCRIPT_THREADS; t++) {
        apbCode[t] = nullptr;
        apbArgText[t] = nullptr;
        // With size 0 even position 0 counts as past the end, so a step taken before a script is
        // attached raises the quit request and never reads through the null code pointer.
        aiCodeSize[t] = 0;
        aiArgTextSize[t] = 0;
        aiScriptNo[t] = 0;
        aiPc[t] = 0;
        aiIfDepth[t] = 0;
        aiCallDepth[t] = 0;
        aiWaitFrames[t] = 0;
        aiWaitMs[t] = 0;
        adwWaitStart[t] = 0;
        aiThreadActive[t] = 0;
        aiThreadStartScript[t] = 0;
        aiThreadStartPc[t] = 0;
        aiThreadKey[t] = 0;
        acThreadRestart[t] = 1;
    }
    memset(aaiIfEndPc, 0, sizeof(aaiIfEndPc));
    memset(aaiCallRetPc, 0, sizeof(aaiCallRetPc));
    memset(aaiCallRetScript, 0, sizeof(aaiCallRetScript));
    memset(aaiCallRetIfDepth, 0, sizeof(aaiCallRetIfDepth));
    memset(aaiCallRetMsgNo, 0, sizeof(aaiCallRetMsgNo));
    iThread = 0;
    iOpcode = 0;
}
