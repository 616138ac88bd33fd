// The extras menu's and the sound mode's tests: the sample's own pictures
// and tracks written as loose files, the music player and the mixer open,
// the menu music playing as the title leaves it.
#pragma once
#include <string>
#include <vector>

#include "base/config.h"
#include "base/input.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "screen_fixture.h"
#include "screens/bonus_common.h"
#include "screens/extras.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "sample/make/sample_extras_pictures.h"
#include "sample/make/sample_option_pictures.h"
#include "sample/make/sample_tracks.h"
#include "tools/media/wav_writer.h"

typedef std::vector<std::string> CallLog;

class ExtrasTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(Start("    WAIT FRAMES=1"));
        auto Put = [&](const std::vector<QPFINPUT>& a) {
            for (const QPFINPUT& e : a) dir.Write(Host(e.sName), e.abData);
        };
        // Drawn once for the whole program.
        static const std::vector<QPFINPUT> aExtras = SampleExtrasPictureEntries();
        static const std::vector<QPFINPUT> aOption = SampleOptionPictureEntries();
        Put(aExtras);
        Put(aOption);
        Pic("cg\\black.bmp", 640, 480, 0);
        const std::vector<SAMPLETRACK>* pTracks = nullptr;
        std::string sErr;
        ASSERT_TRUE(SampleBuildTracks(&pTracks, &sErr)) << sErr;
        for (const SAMPLETRACK& t : *pTracks) dir.Write(t.sHostName, t.abOgg);
        ClickSounds();
        ASSERT_EQ(VoxInit(), 0);
        *VarInt32At(1011, 3) = 128;
        iBgmVolumeLevel = 3;
        BonusMenuMusicRestart();
        g_hlsnd.aVoxCalls.clear();
    }
    static std::string Host(std::string s) {
        for (char& c : s) {
            if (c == '\\') c = '/';
        }
        return s;
    }
    static void ForgetSound() {
        if (apSoundObj && apSoundObj[SOUND_SLOT_SYSTEM]) DSFreeSlot(SOUND_SLOT_SYSTEM);
    }
    static int Count(int g) { return aiGroupLayerCount[g]; }
};
