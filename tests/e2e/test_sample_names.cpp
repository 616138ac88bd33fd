// Every name of the engine's own tables found and decoded in the built
// sample, as the game loads them: the gallery's pictures and the thumbnails
// its pages read, the replay menus' thumbnails (through the layer loader,
// that is the pack reader and the picture decoder), the sound mode's tracks
// and the extras' music (through the music player into the mix, each heard
// at its pitch); and every picture each screen's build asks for, collected
// by running the builds over the sample with nothing unlocked and with
// everything unlocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/startup.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "platform/audio/vox_vorbis.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/plat_sound.h"
#include "platform/plat_text.h"
#include "screens/cg_mode.h"
#include "screens/cg_tables.h"
#include "screens/extras.h"
#include "screens/replay_menu.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "support/app_state.h"
#include "support/audio_measure.h"
#include "support/game_dir.h"
#include "support/screen_names.h"
#include "sample/make/sample_tracks.h"

namespace {

// The cell the table names are loaded into, one after another.
constexpr int kScratchGroup = 250;

class SampleNames : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        std::string sErr;
        ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
        CfgLoadSettings();
        CfgLoadEngineConfig();
        // Every picture asked for from here on, the game reset's included.
        s_aAsked.clear();
        s_aFailed.clear();
        pfnLayerLoadSeen = [](const char* szName, int, int, int r) {
            s_aAsked.insert(szName);
            if (r != 0) s_aFailed.push_back(szName);
        };
        SysInitEngine();
        SysResetGame();
        ASSERT_EQ(SysStartup(), 0) << Boxes();
    }
    void TearDown() override {
        pfnLayerLoadSeen = nullptr;
        AppResetState();
    }
    // The message boxes shown so far, readable.
    static std::string Boxes() {
        std::string s;
        for (const std::string& t : BoxTexts()) s += PlatSjisToUtf8(t.c_str()) + "\n";
        return s;
    }
    // The name loaded into the scratch cell: empty when it decoded into a
    // picture, else what went wrong.
    static std::string Decode(const char* szName) {
        g_hl.aBoxes.clear();
        bQuitRequest = 0;
        const int r = LayerLoad(szName, kScratchGroup, 1);
        const LAYER* pl = LayerAt(kScratchGroup, 1);
        std::string sWhy;
        if (r != 0 || !pl || !LayerPixelsAt(kScratchGroup, 1)) {
            sWhy = "not loaded: " + Boxes();
        } else if (pl->iWidth <= 0 || pl->iHeight <= 0) {
            sWhy = "empty picture";
        }
        LayerFree(kScratchGroup, 1);
        bQuitRequest = 0;
        return sWhy;
    }
    static std::set<std::string> s_aAsked;
    static std::vector<std::string> s_aFailed;
    TempGameDir dir;
};
std::set<std::string> SampleNames::s_aAsked;
std::vector<std::string> SampleNames::s_aFailed;

TEST_F(SampleNames, EveryPictureOfTheFixedTablesDecodes) {
    // The gallery's pictures, the thumbnail rows its pages read (each slot's
    // first picture) and the replay menus' thumbnails.
    std::vector<std::string> aNames = GalleryPictureNames();
    for (const std::vector<std::string>& a : {GalleryThumbNames(), KaisouThumbNames(), MousouThumbNames()}) {
        for (const std::string& sz : a) {
            EXPECT_NE(sz, "") << "a slot or scene has no thumbnail row";
            aNames.push_back(sz);
        }
    }
    EXPECT_EQ(aNames.size(), (size_t)(CG_PICTURES + CG_PAGES * CG_SLOTS + 2 * REPLAY_SCENES));
    for (const std::string& s : aNames) {
        const std::string sWhy = Decode(s.c_str());
        EXPECT_EQ(sWhy, "") << s;
    }
}

TEST_F(SampleNames, EveryTrackPlaysAtItsOwnPitch) {
    ASSERT_TRUE(PlatSoundIsOpen() || PlatSoundOpen());
    // The sound mode's rows 1..17, then the extras' own music (pitch of row 0).
    std::vector<std::pair<std::string, int>> aTrack;
    int k = 1;
    for (const std::string& sName : SoundModeTrackNames()) aTrack.push_back({sName, k++});
    aTrack.push_back({"bgm\\OP2.ogg", 0});
    Vox* pv = VoxVorbisCreate();
    for (const auto& [sName, k] : aTrack) {
        SCOPED_TRACE(sName);
        HlSoundCatchUp();
        const size_t f0 = g_hlsnd.asCapture.size() / 2;
        pv->Open(sName.c_str());
        pv->Play();
        HlAdvance(300);
        HlSoundCatchUp();
        pv->Close();
        const size_t f1 = g_hlsnd.asCapture.size() / 2;
        ASSERT_GT(f1, f0 + 10000) << "the mix did not run";
        // Past the first few milliseconds the mixer may still be starting.
        int iPeak = 0;
        for (size_t f = f0 + 2000; f < f1; f++) iPeak = std::max(iPeak, std::abs((int)g_hlsnd.asCapture[2 * f]));
        EXPECT_GT(iPeak, SAMPLE_TRACK_PEAK / 2) << "silent: not found or not decoded";
        EXPECT_NEAR(AudioDominantHz(AudioRange(f0 + 2000, f1)), SampleTrackHertz(k), 8);
    }
    pv->Release();
}

class SampleScreenNames : public SampleNames, public ::testing::WithParamInterface<bool> {};

TEST_P(SampleScreenNames, EveryPictureAScreenBuildsWithDecodes) {
    if (GetParam()) ScreenUnlockEverything();
    // Each screen from its build, two frames, as a hand-over from the story.
    for (const SCREENPICTURES& sc : ScreenPicturesCollect()) {
        for (const SCREENPICTURE& p : sc.aPictures) {
            s_aAsked.insert(p.sName);
            if (p.iResult != 0) s_aFailed.push_back(p.sName);
        }
    }
    pfnLayerLoadSeen = nullptr;
    EXPECT_TRUE(s_aFailed.empty()) << [&] {
        std::string s;
        for (const std::string& n : s_aFailed) s += n + "\n";
        return s;
    }();
    EXPECT_EQ(Boxes(), "");
    // The builds ran: a picture of each screen's own folder was asked for.
    for (const char* sz : {"cg\\tip\\title\\start_off.bmp", "cg\\tip\\submenu\\dialog.bmp", "cg\\tip\\select\\6a.bmp",
                           "cg\\tip\\save\\plate.bmp", "cg\\tip\\load\\plate.bmp", "cg\\tip\\omake\\omake_bg.bmp",
                           "cg\\tip\\sound\\bg.bmp", "cg\\tip\\backlog\\dialog.bmp", "cg\\tip\\shift\\shift1.bmp",
                           "cg\\tip\\another\\bg.bmp", "cg\\tip\\cgmode\\bg.bmp", "cg\\tip\\cgmode\\bg2.bmp",
                           "cg\\tip\\option\\maru.bmp", "cg\\tip\\option\\dialog.bmp"}) {
        EXPECT_TRUE(s_aAsked.count(sz)) << sz;
    }
    if (GetParam()) {
        EXPECT_TRUE(s_aAsked.count(szCgThumbPath[0])) << "the gallery's first page shows its thumbnails";
        EXPECT_TRUE(s_aAsked.count(szKaisouThumb[0]));
        EXPECT_TRUE(s_aAsked.count(szMousouThumb[0]));
    }
}

INSTANTIATE_TEST_SUITE_P(Unlocked, SampleScreenNames, ::testing::Bool());

}  // namespace
