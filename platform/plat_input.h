// Keyboard state and the mouse cursor.
#pragma once
#include <cstdint>

// Virtual-key numbers used by the game code.
enum : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    // '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A
    VK_NUMPAD0 = 0x60,
    VK_NUMPAD2 = 0x62,
    VK_NUMPAD4 = 0x64,
    VK_NUMPAD6 = 0x66,
    VK_NUMPAD8 = 0x68,
    VK_NUMPAD9 = 0x69,
    VK_F1 = 0x70,
    VK_F12 = 0x7B,
    VK_COUNT = 256,
};

// Asynchronous key query: bit 0x8000 while the key is down now, bit 1 when
// it went down since the last query of that key. The query clears bit 1.
int PlatGetAsyncKeyState(int iVirtualKey);

// Cursor display counter: the cursor shows while the counter is 0 or more.
// Returns the new counter.
int PlatShowCursor(bool bShow);
