// The command table: one handler per opcode byte.
#pragma once

typedef void (*PFNCMD)();

#define CMD_TABLE_SIZE 256

extern PFNCMD apfnCmdHandler[CMD_TABLE_SIZE];

// Passes over the instruction: iArgCount := its record count, the position
// past its records (a count of 0 or less moves by the head alone).
void CmdSkip();
// Opcode 4: no effect of its own, passed over as CmdSkip passes over.
void CmdNop();

// Control flow (control_flow.cpp).
void CmdIf();
void CmdElse();
void CmdEndIf();
void CmdGo();
void CmdGoSub();
void CmdEndSub();
void CmdEnd();
void CmdSetMsgNo();
// WAIT (runner.cpp).
void CmdWait();
