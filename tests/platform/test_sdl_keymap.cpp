// The SDL backend's scancode table and the key state built from key events.
#include <gtest/gtest.h>

#include "platform/plat_input.h"
#include "platform/sdl/sdl_private.h"

// Left and right modifiers and both Enter keys fold onto one virtual key, so the mapping is many
// to one and cannot be reversed. A scancode the game does not use maps to 0, and a query for key 0
// also gives 0.
TEST(SdlKeymap, ScancodesGiveTheGamesVirtualKeys) {
    struct {
        SDL_Scancode sc;
        int vk;
    } aCases[] = {
        {SDL_SCANCODE_A, 'A'},
        {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_F1, VK_F1},
        {SDL_SCANCODE_F12, VK_F12},
        {SDL_SCANCODE_RETURN, VK_RETURN},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDL_SCANCODE_SPACE, VK_SPACE},
        {SDL_SCANCODE_TAB, VK_TAB},
        {SDL_SCANCODE_BACKSPACE, VK_BACK},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {SDL_SCANCODE_RSHIFT, VK_SHIFT},
        {SDL_SCANCODE_LCTRL, VK_CONTROL},
        {SDL_SCANCODE_RCTRL, VK_CONTROL},
        {SDL_SCANCODE_LALT, VK_MENU},
        {SDL_SCANCODE_RALT, VK_MENU},
        {SDL_SCANCODE_LEFT, VK_LEFT},
        {SDL_SCANCODE_UP, VK_UP},
        {SDL_SCANCODE_RIGHT, VK_RIGHT},
        {SDL_SCANCODE_DOWN, VK_DOWN},
        {SDL_SCANCODE_KP_0, VK_NUMPAD0},
        {SDL_SCANCODE_KP_2, VK_NUMPAD2},
        {SDL_SCANCODE_KP_4, VK_NUMPAD4},
        {SDL_SCANCODE_KP_6, VK_NUMPAD6},
        {SDL_SCANCODE_KP_8, VK_NUMPAD8},
        {SDL_SCANCODE_KP_9, VK_NUMPAD9},
        {SDL_SCANCODE_INSERT, VK_INSERT},
        {SDL_SCANCODE_DELETE, VK_DELETE},
        {SDL_SCANCODE_HOME, VK_HOME},
        {SDL_SCANCODE_END, VK_END},
        {SDL_SCANCODE_PAGEUP, VK_PRIOR},
        {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
        // Keys the game has no use for.
        {SDL_SCANCODE_UNKNOWN, 0},
        {SDL_SCANCODE_F13, 0},
        {SDL_SCANCODE_KP_PLUS, 0},
        {SDL_SCANCODE_MINUS, 0},
    };
    for (const auto& c : aCases) {
        EXPECT_EQ(SdlScancodeToVk(c.sc), c.vk) << SDL_GetScancodeName(c.sc);
    }
    // -1 and SDL_NUM_SCANCODES lie just outside the scancode range on either side; both must give
    // 0 rather than index past the table.
    EXPECT_EQ(SdlScancodeToVk(-1), 0);
    EXPECT_EQ(SdlScancodeToVk(SDL_NUM_SCANCODES), 0);
}

// Bit 0x8000 means the key is down now, and bit 0x0001 that it went down since the last query. A
// query clears the low bit, so the order and number of queries here are part of the test.
TEST(SdlKeymap, QueryReportsDownNowAndPressedSinceTheLastQuery) {
    EXPECT_EQ(PlatGetAsyncKeyState('Q'), 0);
    SdlSetKeyState(SDL_SCANCODE_Q, true, true);
    EXPECT_EQ(PlatGetAsyncKeyState('Q'), 0x8001);
    EXPECT_EQ(PlatGetAsyncKeyState('Q'), 0x8000);
    // An auto-repeat is no new press.
    SdlSetKeyState(SDL_SCANCODE_Q, true, false);
    EXPECT_EQ(PlatGetAsyncKeyState('Q'), 0x8000);
    SdlSetKeyState(SDL_SCANCODE_Q, false, false);
    EXPECT_EQ(PlatGetAsyncKeyState('Q'), 0);

    // Pressed and released between two queries: seen once.
    SdlSetKeyState(SDL_SCANCODE_W, true, true);
    // The release clears 0x8000 but must leave the press bit, or a tap shorter than the gap
    // between two queries would be lost.
    SdlSetKeyState(SDL_SCANCODE_W, false, false);
    EXPECT_EQ(PlatGetAsyncKeyState('W'), 1);
    EXPECT_EQ(PlatGetAsyncKeyState('W'), 0);

    EXPECT_EQ(PlatGetAsyncKeyState(0), 0);
    EXPECT_EQ(PlatGetAsyncKeyState(VK_COUNT), 0);
    EXPECT_EQ(PlatGetAsyncKeyState(-5), 0);
}

TEST(SdlKeymap, BothShiftsAreOneKeyUpOnlyWhenNeitherIsDown) {
    SdlSetKeyState(SDL_SCANCODE_LSHIFT, true, true);
    SdlSetKeyState(SDL_SCANCODE_RSHIFT, true, true);
    SdlSetKeyState(SDL_SCANCODE_LSHIFT, false, false);
    // The right shift still holds the key down after the left is released, and the two presses
    // merge into one low bit. This query uses up that bit, so the check after the last release
    // gets 0 and not 1.
    EXPECT_EQ(PlatGetAsyncKeyState(VK_SHIFT), 0x8001);
    SdlSetKeyState(SDL_SCANCODE_RSHIFT, false, false);
    EXPECT_EQ(PlatGetAsyncKeyState(VK_SHIFT), 0);
}
