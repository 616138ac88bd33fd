// The system-setting commands: frame rate, input modes, mouse cursor, window
// title and screen mode.
#pragma once
#include <cstdint>

// Gamepad input accepted. No gamepad is ever opened, so nothing reads it.
extern uint8_t bPadEnabled;

// The longest window title in bytes; a longer one is cut before a whole
// character.
#define WINDOW_TITLE_MAX 255

// The frame rate after operator iOp (0 '=', 1 '+=', 2 '-=', 3 '*=', 4 '/=')
// with operand v, held within 1..256; any other operator keeps the rate.
int FrameRateAfter(int iRate, int iOp, int32_t v);
// Cuts a Shift-JIS title to WINDOW_TITLE_MAX bytes, never inside a character.
void CutWindowTitle(char* szTitle);

void CmdFrameRate();    // opcode 12
void CmdInputMode();    // opcode 23
void CmdMouseCursor();  // opcode 29
void CmdScreenMode();   // opcode 38
