// The saved-state command over a slot file of the tiny game, then a bounded
// run of the runner and the typewriter from wherever it left the thread.
#include "base/frame_clock.h"
#include "fuzz/fuzz_slot.h"
#include "text/text.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "loadstate", {"-max_len=4096"});
    pfnGlyphRaster = FuzzDotRaster;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    static SAVESLOT s_base;
    FuzzSlotBase(&s_base);
    const std::vector<uint8_t> ab = FuzzSlotImage(s_base, pData, cb);
    FuzzWriteFile("save/001.dat", ab.data(), ab.size());
    iLoadSlot = 1;
    // The command where the thread stands: the start script's first
    // instruction head is as good as its own.
    iThread = 0;
    CmdLoadState();
    for (int t = 0; t < 64 && !bQuitRequest; t++) {
        dwFrameTime += 40;
        if (aiWaitFrames[0] > 0 || aiWaitMs[0] > 0) {
            ScriptTickWaits();
            HlAdvance(40);
        } else {
            ScriptRunMain();
        }
        TextTypewriterTick();
    }
    return 0;
}
