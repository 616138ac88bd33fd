// Fuzzes the WAV loader: the input is an entry of "pac\wsd.qpf", loaded into
// a slot with two buffers (the chunk walk, the PCM road and the conversion
// road), played and mixed for a moment.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/sys.h"
#include "fuzz/fuzz_env.h"
#include "pack/pack_format.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "sound/sound.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzSetUp(pArgc, pArgv, "wave");
    std::filesystem::create_directories("pac");
    HlReset();
    g_hlsnd.bNoCapture = true;
    if (DSInit(5) != 1) abort();
    return 0;
}

// A pack of one stored entry, "t.wav".
static void WritePack(const uint8_t* pData, size_t cb) {
    PACKHEADER h{};
    h.iEntryCount = 1;
    PACKENTRY e{};
    strcpy(e.szName, "t.wav");
    e.dwUnpackedSize = e.dwStoredSize = (uint32_t)cb;
    e.dwOffset = PACK_HEADER_SIZE + PACK_ENTRY_SIZE;
    FILE* fp = fopen("pac/wsd.qpf", "wb");
    if (!fp) abort();
    fwrite(&h, sizeof(h), 1, fp);
    fwrite(&e, sizeof(e), 1, fp);
    if (cb) fwrite(pData, 1, cb, fp);
    fclose(fp);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    WritePack(pData, cb);
    g_hl.aBoxes.clear();
    g_hlsnd.aDebugTexts.clear();
    bQuitRequest = 0;
    if (DSLoadWave(3, "t.wav", 2) == 0) {
        DSSetVolume(3, -600);
        DSPlay(3, 1);
        DSPlay(3, 0);
        HlAdvance(30);
        HlSoundCatchUp();
        DSStop(3);
    }
    return 0;
}
