// Collects the pictures the screens' builds ask for, by cell, through the
// layer-load hook; and the fixed tables' names.
#include "support/screen_names.h"

#include <algorithm>
#include <map>
#include <utility>

#include "layer/layer.h"
#include "screens/cg_mode.h"
#include "screens/cg_tables.h"
#include "screens/extras.h"
#include "screens/replay_menu.h"
#include "screens/screens.h"
#include "script/var_store.h"

namespace {

// The record that Seen fills, null while no build is being recorded. It may point into a vector
// element, so it has to be set again after that vector grows.
SCREENPICTURES* s_pCurrent;

// The layer-load hook. A repeat of the same name in the same cell only updates the result, so the
// list keeps first-request order; the same name in another cell gets its own entry.
void Seen(const char* szName, int iGroup, int iIndex, int iResult) {
    if (!s_pCurrent) return;
    for (SCREENPICTURE& p : s_pCurrent->aPictures) {
        if (p.sName == szName && p.iGroup == iGroup && p.iIndex == iIndex) {
            p.iResult = iResult;
            return;
        }
    }
    SCREENPICTURE p;
    p.sName = szName;
    p.iGroup = iGroup;
    p.iIndex = iIndex;
    p.iResult = iResult;
    s_pCurrent->aPictures.push_back(p);
}

// Positions and mask links as the build left them; a cell loaded more than
// once tells only of the last picture loaded into it.
void ReadCells(SCREENPICTURES* ps) {
    std::map<std::pair<int, int>, size_t> aLast;
    for (size_t k = 0; k < ps->aPictures.size(); k++) {
        // Later entries overwrite earlier ones, so each cell ends up with its highest index in
        // aPictures.
        aLast[{ps->aPictures[k].iGroup, ps->aPictures[k].iIndex}] = k;
    }
    for (const auto& [cell, k] : aLast) {
        SCREENPICTURE& p = ps->aPictures[k];
        const LAYER* pl = LayerAt(cell.first, cell.second);
        // A failed load or a cell without a layer keeps the position 0, 0 and adds no mask link.
        if (p.iResult != 0 || !pl) continue;
        p.x = pl->iX;
        p.y = pl->iY;
        if (pl->sMaskGroup <= 0) continue;
        auto it = aLast.find({pl->sMaskGroup, pl->sMaskIndex});
        if (it == aLast.end()) continue;
        std::vector<std::string>& a = ps->aPictures[it->second].asMaskOf;
        // The link is stored on the mask's entry, naming the picture that uses it. The choice
        // screen is read once per answer count into one record, so without the search a name could
        // be added repeatedly.
        if (std::find(a.begin(), a.end(), p.sName) == a.end()) a.push_back(p.sName);
    }
}

}  // namespace

std::vector<SCREENPICTURES> ScreenPicturesCollect() {
    std::vector<SCREENPICTURES> aScreens;
    auto pfnOld = pfnLayerLoadSeen;
    pfnLayerLoadSeen = Seen;
    auto Build = [&](int iMode) {
        iGameMode = iMode;
        iModeState = 0;
        iModeFrame = 0;
        iPrevMode = MODE_SCENARIO;
        // A dispatch may switch the game mode; stopping then keeps another screen's loads out of
        // this record.
        for (int f = 0; f < 2 && iGameMode == iMode; f++) ScrDispatch();
    };
    for (int iMode = MODE_TITLE; iMode < SCREEN_MODES; iMode++) {
        aScreens.push_back(SCREENPICTURES{iMode, {}});
        // Taken after the push_back, which may move the elements, and dropped before the next one.
        s_pCurrent = &aScreens.back();
        if (iMode == MODE_CHOICE) {
            for (int n = 1; n <= CHOICE_MAX; n++) {
                iChoiceCount = n;
                Build(iMode);
                // Each count's panel reuses the cells: read them per count.
                ReadCells(s_pCurrent);
            }
        } else {
            Build(iMode);
            ReadCells(s_pCurrent);
        }
        s_pCurrent = nullptr;
    }
    pfnLayerLoadSeen = pfnOld;
    return aScreens;
}

// iMode only labels the record; the game's own mode is left as it is. The previous hook is put
// back once the cells are read.
SCREENPICTURES ScreenPicturesOf(int iMode, void (*pfnLoad)()) {
    SCREENPICTURES sc{iMode, {}};
    auto pfnOld = pfnLayerLoadSeen;
    pfnLayerLoadSeen = Seen;
    s_pCurrent = &sc;
    pfnLoad();
    ReadCells(&sc);
    s_pCurrent = nullptr;
    pfnLayerLoadSeen = pfnOld;
    return sc;
}

// Writes straight through the pointers VarInt32At returns, so the flag variables must exist before
// the call. Numbering starts at 1 for the clear, track and scene flags, and the gallery ranges
// include both ends.
void ScreenUnlockEverything() {
    for (int i = 1; i <= 6; i++) *VarInt32At(VAR_CLEAR_FLAG, i) = 1;
    for (int k = 1; k <= SOUND_TRACKS; k++) *VarInt32At(VAR_BGM_FLAG, k) = 1;
    for (const CGFLAGRANGE& r : aCgFlagRange) {
        for (int f = r.iFirst; f <= r.iLast; f++) *VarInt32At(VAR_CG_FLAG, f) = 1;
    }
    for (int n = 1; n <= REPLAY_SCENES; n++) *VarInt32At(VAR_KAISOU_FLAG, n) = *VarInt32At(VAR_MOUSOU_FLAG, n) = 1;
}

const char* ScreenModeName(int iMode) {
    // Indexed by mode number, so the order must follow the modes' values.
    static const char* const asz[SCREEN_MODES] = {
        "story",
        "title",
        "system menu",
        "hidden window",
        "option",
        "choice",
        "save",
        "load",
        "extras",
        "sound mode",
        "backlog",
        "shift",
        "side stories",
        "CG gallery",
        "recollection menu",
        "fantasy-scene menu",
    };
    // A mode out of range gives an empty string, never null.
    return iMode >= 0 && iMode < SCREEN_MODES ? asz[iMode] : "";
}

std::vector<std::string> GalleryPictureNames() {
    std::vector<std::string> a;
    for (int i = 0; i < CG_PICTURES; i++) a.push_back(szCgPath[i]);
    return a;
}

std::vector<std::string> GalleryThumbNames() {
    std::vector<std::string> a;
    for (int p = 0; p < CG_PAGES; p++) {
        // One name per slot of each page, repeats included.
        for (int s = 0; s < CG_SLOTS; s++) a.push_back(szCgThumbPath[CgRunningIndex(p, s, 0)]);
    }
    return a;
}

std::vector<std::string> KaisouThumbNames() { return {std::begin(szKaisouThumb), std::end(szKaisouThumb)}; }

std::vector<std::string> MousouThumbNames() { return {std::begin(szMousouThumb), std::end(szMousouThumb)}; }

std::vector<std::string> SoundModeTrackNames() {
    std::vector<std::string> a;
    // Row 0 of the table is skipped.
    for (int k = 1; k <= SOUND_TRACKS; k++) a.push_back(szBgmPath[k]);
    return a;
}
