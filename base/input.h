// Input values written by the window procedure and the key poll
// (app/input.h).
#pragma once
#include <cstdint>

extern int iMouseX;
extern int iMouseY;
extern uint8_t bLeftClick;      // kept until a consumer clears it
extern uint8_t bRightClick;     // kept until a consumer clears it
extern int iMiddleClick;        // per frame
extern int iWheel;              // per frame: -1 towards the user, +1 away
extern uint8_t bKeyActivity;    // per frame
extern uint8_t bMouseActivity;  // per frame
extern uint8_t bKeyPressed;     // initially 1
extern int bAppActive;
extern uint8_t bKeyboardEnabled;  // initially 1
extern uint8_t bMouseEnabled;     // initially 1

// The keyboard this frame: right, left, down, up, decide, cancel.
enum { KEYIN_RIGHT, KEYIN_LEFT, KEYIN_DOWN, KEYIN_UP, KEYIN_DECIDE, KEYIN_CANCEL, KEYIN_COUNT };
extern uint8_t abKeyInput[KEYIN_COUNT];
// Combined inputs and their held latches, in the same order.
extern uint8_t abInput[KEYIN_COUNT];
extern uint8_t abInputHeld[KEYIN_COUNT];
#define bInputDecide abInput[KEYIN_DECIDE]
#define bInputCancel abInput[KEYIN_CANCEL]
#define bHeldDecide abInputHeld[KEYIN_DECIDE]
#define bHeldCancel abInputHeld[KEYIN_CANCEL]
