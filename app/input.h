// The window procedure and the key poll, which write the input values.
#pragma once
#include <cstdint>

#include "base/input.h"
#include "platform/plat_types.h"

int64_t WndMainProc(PLATWND hwnd, uint32_t uMsg, uint64_t wParam, int64_t lParam);
void WndEscapeClose(int iVirtualKey, PLATWND hwnd);
void InputPoll();
// Queries virtual keys 1..127 once, which forgets the presses meanwhile.
void InputFlushKeys();
