// The three declaration commands: record 0 the target (@ and five digits,
// optionally the sizes), record 1 the initial value.
#pragma once

void CmdVarDeclInt();    // opcode 22, 32-bit integer
void CmdVarDeclFloat();  // opcode 11, FLOAT
void CmdVarDeclInt64();  // opcode 26, 64-bit integer
