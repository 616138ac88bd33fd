// The variable commands: the assignment with its compound operators, the
// mathematical functions and the random number. Each names its target as
// "@" and five digits with an optional subscript list, e.g. @01000(2,3).
#pragma once

void CmdVarLet();   // opcode 25
void CmdVarMath();  // opcode 28
void CmdVarRand();  // opcode 35
