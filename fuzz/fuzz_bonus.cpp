// The extras menu and the bonus screens (modes 8, 9 and 11 to 15, through
// the dispatcher) over a global save image and a script of input, for a
// bounded number of frames. After every frame every layer's opacity lies in
// 0..256 and every group's layer count matches the layers in its cells.
//
// Input: a little-endian 16-bit length n, n bytes of the global save image
// (zero-filled to the file's size), then four bytes a frame: mouse x / 2,
// mouse y / 2, buttons and keys (bit 0 left click, 1 right click, 2 the
// cancel key, 3 the decide key), and the screen to enter when none is up
// (bits 0..2 the screen, 3..4 the entry state).
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "base/frame_clock.h"
#include "base/input.h"
#include "fuzz/fuzz_game.h"
#include "layer/layer.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "sample/make/sample_pictures.h"

namespace {

const size_t kGlobalSaveSize = 4384;
const int kMaxFrames = 400;
const int kModes[8] = {MODE_EXTRA,  MODE_SOUND,  MODE_SHIFT,  MODE_ANOTHER,
                       MODE_CGMODE, MODE_KAISOU, MODE_MOUSOU, MODE_EXTRA};
const int kEntryStates[4] = {0, 1000, 2000, 0};

// The sample's pictures as loose files under their game names, so that the
// screens build with their real pictures and click maps.
void WriteSamplePictures() {
    for (const QPFINPUT& e : SamplePictureEntries()) {
        std::string s = e.sName;
        for (char& c : s)
            if (c == '\\') c = '/';
        std::filesystem::create_directories(std::filesystem::path(s).parent_path());
        FuzzWriteFile(s.c_str(), e.abData.data(), e.abData.size());
    }
}

// Every frame looks at all 66,049 cells: straight from the store's tables,
// a group of empty cells passed in one comparison, and without coverage
// hooks of its own, so that the check does not outweigh the screens it
// checks.
__attribute__((no_sanitize("coverage"))) void CheckLayers() {
    static int32_t s_aiEmpty[LAYER_INDEXES];
    if (s_aiEmpty[0] == 0) memset(s_aiEmpty, 0xFF, sizeof(s_aiEmpty));
    for (int g = 0; g < LAYER_GROUPS; g++) {
        if (aiGroupLayerCount[g] == 0 && memcmp(aaiLayerCell[g], s_aiEmpty, sizeof(s_aiEmpty)) == 0) continue;
        int n = 0;
        for (int i = 0; i < LAYER_INDEXES; i++) {
            const int32_t id = aaiLayerCell[g][i];
            const LAYER* pl = id >= 0 && id < LAYER_IDS ? apLayer[id] : nullptr;
            if (!pl) continue;
            n++;
            if (pl->sAlpha < 0 || pl->sAlpha > 256) {
                fprintf(stderr, "opacity %d in (%d, %d), mode %d state %d\n", pl->sAlpha, g, i, iGameMode, iModeState);
                abort();
            }
        }
        if (n != aiGroupLayerCount[g]) {
            fprintf(stderr, "group %d: %d layers, count %d\n", g, n, aiGroupLayerCount[g]);
            abort();
        }
    }
}

// A bonus screen entered in one of the states the menus and the commands
// enter it in.
void Enter(uint8_t b) {
    iGameMode = kModes[b & 7];
    iModeState = kEntryStates[(b >> 3) & 3];
    iModeFrame = 0;
    if (iModeState == 2000) {
        // The story's opening: result 10 set, point 6 where the thread is.
        ScrSetVar(VAR_SCREEN_RESULT, 10, 1);
        RetPointMark(6);
    }
}

}  // namespace

// The screens load the same 640 x 480 pictures at every entry: each is
// decoded from its file once and handed out again from memory, so that
// the decoder does not outweigh the screens (the target links with
// --wrap for it; a picture that fails is read every time, for its message).
extern "C" int __real__Z10ImgLoadBmpPKci(const char* szName, int iLayerId);
extern "C" int __wrap__Z10ImgLoadBmpPKci(const char* szName, int iLayerId) {
    struct PICTURE {
        int32_t iWidth, iHeight;
        std::vector<uint8_t> abPixels;
    };
    static std::map<std::string, PICTURE> s_mapKept;
    const auto it = s_mapKept.find(szName);
    if (it == s_mapKept.end() || iLayerId < 0 || iLayerId >= LAYER_IDS || !apLayer[iLayerId]) {
        const int r = __real__Z10ImgLoadBmpPKci(szName, iLayerId);
        if (r == 0) {
            const LAYER* pl = apLayer[iLayerId];
            const uint8_t* pb = apbLayerPixels[iLayerId];
            s_mapKept[szName] = {pl->iWidth, pl->iHeight,
                                 std::vector<uint8_t>(pb, pb + (size_t)pl->iWidth * pl->iHeight * 3)};
        }
        return r;
    }
    uint8_t* pb = (uint8_t*)malloc(it->second.abPixels.size());
    if (!pb) abort();
    memcpy(pb, it->second.abPixels.data(), it->second.abPixels.size());
    apbLayerPixels[iLayerId] = pb;
    apLayer[iLayerId]->iWidth = it->second.iWidth;
    apLayer[iLayerId]->iHeight = it->second.iHeight;
    return 0;
}

namespace {

bool InBonusScreen() { return iGameMode >= MODE_EXTRA && iGameMode <= MODE_MOUSOU && iGameMode != MODE_BACKLOG; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "bonus", {"-max_len=6000"});
    WriteSamplePictures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    if (cb < 2) return 0;
    size_t n = (size_t)pData[0] | (size_t)pData[1] << 8;
    if (n > cb - 2) n = cb - 2;
    if (n > kGlobalSaveSize) n = kGlobalSaveSize;
    std::vector<uint8_t> abSave(kGlobalSaveSize, 0);
    memcpy(abSave.data(), pData + 2, n);
    FuzzWriteFile("save/save000.dat", abSave.data(), abSave.size());
    if (FuzzRunStartup() != 0) abort();  // the rest of the game is sound
    FuzzFreeLayers();
    // Every return point where the main thread stands: scenes resume there.
    for (int k = 0; k < RETPOINTS; k++) RetPointMark(k);
    iGameMode = 0;
    const uint8_t* p = pData + 2 + n;
    const size_t cFrames = (cb - 2 - n) / 4;
    for (size_t f = 0; f < cFrames && (int)f < kMaxFrames && !bQuitRequest; f++, p += 4) {
        iMouseX = p[0] * 2;
        iMouseY = p[1] * 2;
        bLeftClick = p[2] & 1;
        bRightClick = (p[2] >> 1) & 1;
        bInputCancel = (p[2] >> 2) & 1;
        if (!bInputCancel) bHeldCancel = 0;
        bInputDecide = (p[2] >> 3) & 1;
        if (!InBonusScreen()) Enter(p[3]);
        dwFrameTime += 16;
        HlAdvance(16);
        ScrDispatch();
        ScrEndFrame();
        CheckLayers();
    }
    // Each input gives back what it took, so that libFuzzer's leak check
    // (run again on an input whose allocations and releases differ) keeps out.
    FuzzFreeLayers();
    return 0;
}
