// The once-per-tick key poll and the held latches.
#include "app/input.h"

#include <cstring>

#include "platform/plat_input.h"

void InputFlushKeys() {
    for (int vk = 1; vk < 128; vk++) PlatGetAsyncKeyState(vk);
}

static bool KeyHit(int vk) { return PlatGetAsyncKeyState(vk) != 0; }

void InputPoll() {
    if (bKeyboardEnabled && bAppActive && bKeyPressed) {
        if (KeyHit(VK_RIGHT) || KeyHit(VK_NUMPAD6)) abKeyInput[KEYIN_RIGHT] = 1;
        if (KeyHit(VK_LEFT) || KeyHit(VK_NUMPAD4)) abKeyInput[KEYIN_LEFT] = 1;
        if (KeyHit(VK_DOWN) || KeyHit(VK_NUMPAD2)) abKeyInput[KEYIN_DOWN] = 1;
        if (KeyHit(VK_UP) || KeyHit(VK_NUMPAD8)) abKeyInput[KEYIN_UP] = 1;
        if (KeyHit(VK_RETURN)) abKeyInput[KEYIN_DECIDE] = 1;
    }
    // The wheel towards the player and the middle button are mouse inputs:
    // they decide whatever the keyboard's state.
    if (iWheel == -1 || iMiddleClick) abKeyInput[KEYIN_DECIDE] = 1;

    for (int i = 0; i < KEYIN_COUNT; i++) {
        abInput[i] = abKeyInput[i];
        if (abInput[i] == 0) abInputHeld[i] = 0;
    }
}
