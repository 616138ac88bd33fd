// The redraw request: the flag and the pending rectangle the layers and
// screens set and the frame tick draws and presents.
#pragma once
#include <cstdint>

// A rectangle in the engine's own order: left, right, top, bottom.
struct DISPRECT {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

extern uint8_t bRedraw;
extern DISPRECT rcPending;
