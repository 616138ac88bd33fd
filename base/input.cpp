// The input values.
#include "base/input.h"

int iMouseX;
int iMouseY;
uint8_t bLeftClick;
uint8_t bRightClick;
int iMiddleClick;
int iWheel;
uint8_t bKeyActivity;
uint8_t bMouseActivity;
uint8_t bKeyPressed = 1;
int bAppActive;
uint8_t bKeyboardEnabled = 1;
uint8_t bMouseEnabled = 1;

uint8_t abKeyInput[KEYIN_COUNT];
// The header's macros name elements of these two arrays: bInputDecide is abInput[4] and
// bHeldCancel is abInputHeld[5].
uint8_t abInput[KEYIN_COUNT];
uint8_t abInputHeld[KEYIN_COUNT];
