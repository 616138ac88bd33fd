// Keys by virtual-key number, from SDL scancodes, and the cursor counter.
#include "platform/plat_input.h"
#include "platform/sdl/sdl_private.h"

// SDL scancodes to virtual keys: rows of consecutive scancodes mapped to
// consecutive virtual keys. Scancodes name places on the keyboard, so the
// letters are where they are printed on a US layout.
struct KEYRANGE {
    // Both ends are inclusive, so a row for a single key has scFirst equal to scLast.
    SDL_Scancode scFirst;
    SDL_Scancode scLast;
    int vkFirst;
};

// Read both ways: scancode to key in SdlScancodeToVk, key to scancodes in SdlSetKeyState. Digit 0
// needs its own row because SDL places it after 9, while '0' comes before '1' among the virtual
// keys. The keypad's 0 is split off likewise.
static const KEYRANGE s_aKeyRanges[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A'},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, '1'},
    {SDL_SCANCODE_0, SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, VK_F1},
    {SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_HOME, SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_END, SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, VK_NUMPAD0 + 1},
    {SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_0, VK_NUMPAD0},
};

// The offset within the row carries over: SDL_SCANCODE_C lies 2 past SDL_SCANCODE_A, giving 'A' +
// 2 = 'C'.
int SdlScancodeToVk(int iScancode) {
    for (const KEYRANGE& k : s_aKeyRanges) {
        if (iScancode >= k.scFirst && iScancode <= k.scLast) return k.vkFirst + (iScancode - k.scFirst);
    }
    return 0;
}

static uint8_t s_abScanDown[SDL_NUM_SCANCODES];
static uint8_t s_abVkDown[VK_COUNT];
// Latched by a new press and cleared when PlatGetAsyncKeyState reads it, so a tap that ends
// between two reads still counts.
static uint8_t s_abVkPressed[VK_COUNT];

void SdlSetKeyState(int iScancode, bool bDown, bool bNewPress) {
    if (iScancode <= 0 || iScancode >= SDL_NUM_SCANCODES) return;
    int vk = SdlScancodeToVk(iScancode);
    // Must be stored before the loop below, which works out the shared key's state from this
    // array.
    s_abScanDown[iScancode] = bDown ? 1 : 0;
    if (vk == 0) return;
    if (bNewPress) s_abVkPressed[vk] = 1;
    // Both Shifts (Ctrls, Alts) are one key: up only when neither is down.
    bool bAny = false;
    // For VK_SHIFT both Shift rows match with i = 0; releasing the left one while the right is
    // held leaves the key down.
    for (const KEYRANGE& k : s_aKeyRanges) {
        int i = vk - k.vkFirst;
        if (i >= 0 && i <= k.scLast - k.scFirst && s_abScanDown[k.scFirst + i]) bAny = true;
    }
    s_abVkDown[vk] = bAny ? 1 : 0;
}

// Buttons have no scancode, so their state is written directly, and a press is new only if the
// button was up.
void SdlSetButtonState(int iVirtualKey, bool bDown) {
    if (iVirtualKey <= 0 || iVirtualKey >= VK_COUNT) return;
    if (bDown && !s_abVkDown[iVirtualKey]) s_abVkPressed[iVirtualKey] = 1;
    s_abVkDown[iVirtualKey] = bDown ? 1 : 0;
}

// A key held since before the first read gives 0x8001, then 0x8000; one tapped and released gives
// 1, then 0.
int PlatGetAsyncKeyState(int iVirtualKey) {
    if (iVirtualKey <= 0 || iVirtualKey >= VK_COUNT) return 0;
    int r = (s_abVkDown[iVirtualKey] ? 0x8000 : 0) | (s_abVkPressed[iVirtualKey] ? 1 : 0);
    s_abVkPressed[iVirtualKey] = 0;
    return r;
}

// Before video starts only the counter changes; SdlInitVideo calls this again to apply it.
void SdlApplyCursor() {
    if (g_sdl.bVideo) SDL_ShowCursor(g_sdl.iCursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

// Calls nest: from 0, two hides reach -2 and take two shows to bring the cursor back.
int PlatShowCursor(bool bShow) {
    g_sdl.iCursorCounter += bShow ? 1 : -1;
    SdlApplyCursor();
    return g_sdl.iCursorCounter;
}
