// The runner with the player's input: fuzz_script's run (fuzz/fuzz_script_run.h)
// with clicks, keys, the wheel and the mouse position taken from the input
// for each frame, a slot file in save/001.dat for the saved-state
// command (the load handler's slot), and a main window and the movie for the
// full-window movie command.
// Input: a byte n, then n events of 5 bytes, used in turn and again from the
// first, each: flags (bit 0 left click, 1 right click, 2 the decide key, 3
// the cancel key, 4-5 the wheel: none, away, towards, none, 6 a key pressed
// since the last frame, 7 skipping allowed), then the mouse's x and y,
// 16-bit little-endian; then a byte m and m bytes of slot patches as
// fuzz/fuzz_slot.h takes them (none: the slot as the game wrote it, its
// thread at the start of the message window's script); the rest is the
// script.
#include <filesystem>

#include "base/input.h"
#include "fuzz/fuzz_script_run.h"
#include "fuzz/fuzz_slot.h"
#include "movie/movie.h"
#include "platform/plat_window.h"

#define MAX_STEPS 1024
#define MAX_FRAMES 256
#define EVENT_SIZE 5
#define SLOT_SCRIPT 7

static SAVESLOT s_base;
static const uint8_t* s_pEvents;
static size_t s_cEvents, s_iEvent;

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "script-input", {"-max_len=16384", "-dict=" QO_SOURCE_DIR "/fuzz/fuzz_script.dict"});
    // The slot a save in the message window's script would write.
    if (FuzzRunStartup() != 0 || ScriptRead(0, SLOT_SCRIPT) != 0) abort();
    aiScriptNo[0] = SLOT_SCRIPT;
    aiPc[0] = 0;
    aiIfDepth[0] = 0;
    aiCallDepth[0] = 0;
    memset(&s_base, 0, sizeof(s_base));
    SvFillSlot(&s_base);
    return 0;
}

static int64_t Proc(PLATWND, uint32_t, uint64_t, int64_t) { return 0; }

static void NextEvent(bool bStart) {
    // The window the full-window movie opens in.
    if (bStart && !(hMainWnd = PlatCreateWindow("fuzz", Proc, 0, 0, 640, 480, PWS_POPUP))) abort();
    bAppActive = 1;
    bKeyboardEnabled = 1;
    if (s_cEvents == 0) return;
    const uint8_t* e = s_pEvents + EVENT_SIZE * (s_iEvent++ % s_cEvents);
    bLeftClick = e[0] & 1;
    bRightClick = e[0] >> 1 & 1;
    bInputDecide = e[0] >> 2 & 1;
    bInputCancel = e[0] >> 3 & 1;
    static const int aiWheel[4] = {0, 1, -1, 0};
    iWheel = aiWheel[e[0] >> 4 & 3];
    bKeyPressed = e[0] >> 6 & 1;
    if (int32_t* p = VarInt32Cell(1006)) *p = e[0] >> 7;
    iMouseX = (int16_t)(e[1] | e[2] << 8);
    iMouseY = (int16_t)(e[3] | e[4] << 8);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    size_t i = 0;
    const size_t n = cb > 0 ? pData[i++] : 0;
    s_cEvents = std::min(n, (cb - i) / EVENT_SIZE);
    s_pEvents = pData + i;
    s_iEvent = 0;
    i += EVENT_SIZE * s_cEvents;
    size_t m = 0;
    if (i < cb) {
        m = pData[i];
        i++;
        m = std::min(m, cb - i);
    }
    const std::vector<uint8_t> ab = FuzzSlotImage(s_base, pData + i, m);
    i += m;
    FuzzWriteFile("save/001.dat", ab.data(), ab.size());
    iLoadSlot = 1;
    FuzzRunScript(pData + i, cb - i, MAX_STEPS, MAX_FRAMES, NextEvent);
    // Its decoders go with it; the next input's machine has no window.
    MovieCloseWindow();
    return 0;
}
