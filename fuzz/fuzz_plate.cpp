// A plate's preview over one slot file of the tiny game: the read, the
// thumbnail, the date line and the caption of the save or load screen.
// Input: one byte of set-up (bit 0 the load screen, bits 1-3 the plate,
// taken modulo 5, bits 4-5 what stands at the slot's name: a file, nothing
// or a folder, bits 6-7 the page, 1 to 4), then the slot file as
// fuzz/fuzz_slot.h makes it. Plates 0 to 3 have a thumbnail layer of the
// slot's thumbnail size, plate 4 one of the game size. A valid slot is
// shown whole; anything else leaves an empty plate, and only a slot the
// game cannot open as a file says so.
#include <filesystem>

#include "fuzz/fuzz_slot.h"
#include "save/save_paths.h"
#include "screens/saveload.h"
#include "text/text.h"

static SAVESLOT s_base;

// The two screens' thumbnail and caption layers, as their builds leave them.
static void BuildPlates() {
    for (int iScreen = 0; iScreen < 2; iScreen++) {
        const int g = iScreen == 0 ? GROUP_SAVE : GROUP_LOAD;
        for (int k = 0; k < PLATES; k++) {
            if (LayerLoad(k < 4 ? "cg\\fuzz_thumb.bmp" : "", g, 160 + k) != 0) abort();
        }
        if (!SvBuildCaptionLayers(iScreen)) abort();
    }
}

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "plate", {"-max_len=4096"});
    pfnGlyphRaster = FuzzDotRaster;
    const std::vector<uint8_t> abThumb = TinyBmp24(SLOT_THUMB_W, SLOT_THUMB_H, 7);
    FuzzWriteFile("cg/fuzz_thumb.bmp", abThumb.data(), abThumb.size());
    FuzzSlotBase(&s_base);
    BuildPlates();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    const uint8_t bSetUp = cb > 0 ? pData[0] : 0;
    const int iScreen = bSetUp & 1, k = (bSetUp >> 1 & 7) % PLATES, iWhat = bSetUp >> 4 & 3;
    iSavePage = 1 + (bSetUp >> 6);
    const int n = 5 * (iSavePage - 1) + k + 1;
    char szName[32];
    snprintf(szName, sizeof(szName), "save/%03d.dat", n);
    std::error_code ec;
    std::filesystem::remove_all(szName, ec);
    const std::vector<uint8_t> ab = FuzzSlotImage(s_base, cb > 0 ? pData + 1 : pData, cb > 0 ? cb - 1 : 0);
    if (iWhat < 2) FuzzWriteFile(szName, ab.data(), ab.size());
    if (iWhat == 3) std::filesystem::create_directory(szName);
    g_hl.aBoxes.clear();
    bQuitRequest = 0;

    SvReadPlate(iScreen, k);

    const int g = iScreen == 0 ? GROUP_SAVE : GROUP_LOAD;
    const bool bShown = iWhat < 2 && ab.size() == sizeof(SAVESLOT) && SvCheckSlot((const SAVESLOT*)ab.data());
    const LAYER* pl = LayerAt(g, 160 + k);
    if (!pl || pl->sAlpha != (bShown ? 256 : 0)) abort();
    if (iScreen == 1 && aiLoadPlateUsed[k] != (bShown ? 1 : 0)) abort();
    // Only the folder is a name that cannot be opened; nothing stops the game.
    if (g_hl.aBoxes.size() != (iWhat == 3 ? 1u : 0u) || bQuitRequest) abort();
    if (bShown) {
        const int iDay = (iScreen == 0 ? aiPlateDay : aiLoadPlateDay)[k];
        if (iDay != ((const SAVESLOT*)ab.data())->iDay) abort();
        if (k < 4 && memcmp(LayerPixelsAt(g, 160 + k), ((const SAVESLOT*)ab.data())->abThumb, 14400) != 0) abort();
    }
    std::filesystem::remove_all(szName, ec);
    return 0;
}
