// The eight-slot cache of compiled scripts.
#include "script/script_thread.h"

void ScriptInitCache() {}
void ScriptFreeCache() {}
