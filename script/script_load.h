// The script table and the eight-entry cache of loaded compiled scripts.
#pragma once
#include <cstdint>

#define SCRIPT_CACHE_SIZE 8

// From the script table.
extern int iScriptCount;
extern int iStartScript;

// Cache entries 0 .. iCacheCount - 1 are used; their ages are exactly
// 1 .. iCacheCount (1 = most recently used), 0 marks an empty entry.
extern int iCacheCount;
extern int aiCacheAge[SCRIPT_CACHE_SIZE];
extern int aiCacheScript[SCRIPT_CACHE_SIZE];
extern int aiCacheCodeSize[SCRIPT_CACHE_SIZE];
extern int aiCacheArgTextSize[SCRIPT_CACHE_SIZE];
extern int aiCacheCodeCap[SCRIPT_CACHE_SIZE];
extern int aiCacheArgTextCap[SCRIPT_CACHE_SIZE];
extern uint8_t* apbCacheCode[SCRIPT_CACHE_SIZE];
extern uint8_t* apbCacheArgText[SCRIPT_CACHE_SIZE];

// Reads "qsbin\qst.dat": 0 success, 1 wrong version (reported, quit raised),
// -1 unreadable (the pack reader has reported it). Sets the main thread's
// script number to the start script.
int ScriptLoadTable();
// Attaches script n to thread t: sets its code and argument-text pointers
// and sizes and nothing else. 0, or -1 after the report and the quit
// request (script 0 is the end of the scenario); on failure the thread and
// the cache are as they were.
int ScriptRead(int t, int n);
// ScriptRead for a thread moving to script n: attaches it only when it
// differs from the thread's script number, and stores the number only when
// the attach succeeded, so that number and code always belong together.
int ScriptAttach(int t, int n);

// Empties the eight entries / frees their buffers (and detaches every
// thread, whose code they held).
void ScriptInitCache();
void ScriptFreeCache();
