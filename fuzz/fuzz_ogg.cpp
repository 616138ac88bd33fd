// Fuzzes the music player's opener: the input is an Ogg file, opened,
// played looping and mixed for two seconds of output.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_env.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/plat_sound.h"
#include "platform/plat_vox.h"

static Vox* s_pVox;

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzSetUp(pArgc, pArgv, "ogg");
    std::filesystem::create_directories("bgm");
    HlReset();
    g_hlsnd.bNoCapture = true;
    if (!PlatSoundOpen()) abort();
    s_pVox = CreateVox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FILE* fp = fopen("bgm/t.ogg", "wb");
    if (!fp) abort();
    if (cb) fwrite(pData, 1, cb, fp);
    fclose(fp);
    g_hlsnd.aVoxCalls.clear();
    s_pVox->Open("bgm\\t.ogg");
    s_pVox->SetLoop(2);
    s_pVox->Fade(0.0f, 1.0f, 500);
    s_pVox->Play();
    HlAdvance(2000);
    HlSoundCatchUp();
    s_pVox->Close();
    return 0;
}
