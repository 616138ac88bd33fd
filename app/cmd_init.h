// The command table's wiring: every subsystem's command handlers by opcode.
#pragma once

// Fills all 256 entries with CmdSkip, then sets the handlers.
void CmdInitTable();
