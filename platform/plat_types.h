// Basic types shared by the platform layer and the game code.
#pragma once
#include <cstddef>
#include <cstdint>

// A window handle; 0 is "no window". The game has one window.
typedef uint32_t PLATWND;

// A rectangle in the platform's own order (left, top, right, bottom).
struct PLATRECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
