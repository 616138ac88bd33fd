// The sound mode frame by frame: the build and its places, the click map's
// codes, every road of the transport as the music player's call log, the
// way out with the menu music, and the chosen track's own pitch in the mix.
#include "extras_fixture.h"

#include <cmath>
#include <cstdio>

#include "support/audio_measure.h"

namespace {

class Sound : public ExtrasTest {
protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        ASSERT_EQ(LayerLoad("cg\\black.bmp", GROUP_SOUND, BONUS_COVER_INDEX), 0);  // as the menu leaves it
        iGameMode = MODE_SOUND;
        iModeState = 0;
        iPrevMode = MODE_EXTRA;
    }
    static void Hear(std::initializer_list<int> ak) {
        for (int k : ak) *VarInt32At(VAR_BGM_FLAG, k) = 1;
    }
    // Built and faded in, the log emptied.
    void Open() {
        Frames(33);
        ASSERT_EQ(iModeState, 3);
        g_hlsnd.aVoxCalls.clear();
    }
    static SCRPOINT TrackAt(int k) {
        const SCRPOINT p = SoundTrackPos(k);
        return {p.x + 140, p.y + 19};
    }
    enum { STOP, PREV, PLAY, NEXT };
    static SCRPOINT ButtonAt(int b) {
        static const SCRPOINT a[4] = {{420, 416}, {463, 415}, {521, 413}, {581, 415}};
        return a[b];
    }
    void ClickTrack(int k) {
        const SCRPOINT p = TrackAt(k);
        Click(p.x, p.y);
        Frame();
    }
    void ClickButton(int b) {
        const SCRPOINT p = ButtonAt(b);
        Click(p.x, p.y);
        Frame();
    }
    // Which transport button is lit (-1 none or several).
    static int Lit() {
        int iLit = -1, n = 0;
        for (int b = 0; b < 4; b++) {
            if (Alpha(GROUP_SOUND, 20 + 10 * b) == 256) {
                iLit = b;
                n++;
            }
        }
        return n == 1 ? iLit : -1;
    }
    // Which track's chosen picture shows (0 none).
    static int Shown() {
        int k0 = 0;
        for (int k = 1; k <= SOUND_TRACKS; k++) {
            if (Alpha(GROUP_SOUND, 120 + k) == 256) k0 = k0 ? -1 : k;
        }
        return k0;
    }
    static CallLog Start(const char* szFile) {
        return {"Close", std::string("Open ") + szFile, "SetLoop 65536", "Play", "SetVolume 0.5"};
    }
};

TEST_F(Sound, BuildsTheHeardTracksAndFadesTheCoverOut) {
    Hear({1, 8, 9, 10, 17});
    *VarInt32At(VAR_BGM_FLAG, 2) = 2;  // only 1 counts
    *VarInt32At(VAR_BGM_FLAG, 3) = -1;
    *VarInt32At(VAR_BGM_FLAG, 18) = 1;  // no place here
    Frame();
    EXPECT_EQ(iModeState, 1);
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
    const struct {
        int iCell, x, y, iAlpha, iMask;
    } aCells[] = {
        {1, 0, 0, 256, 0},         {2, 0, 0, 0, 0},          {20, 402, 398, 256, 21},  {21, 402, 398, 0, 0},
        {30, 441, 393, 0, 31},     {31, 441, 393, 0, 0},     {40, 489, 381, 0, 41},    {41, 489, 381, 0, 0},
        {50, 559, 393, 0, 51},     {51, 559, 393, 0, 0},     {60, 2, 420, 256, 62},    {61, 2, 420, 0, 62},
        {62, 2, 420, 0, 0},        {100, 0, 0, 0, 0},        {101, 25, 18, 256, 100},  {102, 25, 61, 0, 100},
        {103, 25, 104, 0, 100},    {108, 25, 319, 256, 100}, {109, 25, 363, 256, 100}, {110, 319, 18, 256, 100},
        {117, 319, 319, 256, 100}, {116, 319, 276, 0, 100},  {121, 25, 18, 0, 100},    {137, 319, 319, 0, 100},
        {256, 0, 0, 256, 0},
    };
    for (const auto& c : aCells) {
        const LAYER* pl = LayerAt(GROUP_SOUND, c.iCell);
        ASSERT_TRUE(pl) << c.iCell;
        EXPECT_EQ(pl->iX, c.x) << c.iCell;
        EXPECT_EQ(pl->iY, c.y) << c.iCell;
        EXPECT_EQ(pl->sAlpha, c.iAlpha) << c.iCell;
        EXPECT_EQ(pl->sMaskIndex, c.iMask) << c.iCell;
    }
    EXPECT_EQ(Count(GROUP_SOUND), 49);
    // Loaded in the screen's order: each takes the next free layer.
    const int aiOrder[] = {1, 2, 100, 101, 117, 121, 137, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61, 62};
    for (size_t i = 1; i < sizeof(aiOrder) / sizeof(aiOrder[0]); i++) {
        EXPECT_LT(aaiLayerCell[GROUP_SOUND][aiOrder[i - 1]], aaiLayerCell[GROUP_SOUND][aiOrder[i]]) << aiOrder[i];
    }
    // The first fade step closes the player; bBgmOpen is left as it was.
    Frame();
    EXPECT_EQ(g_hlsnd.aVoxCalls, (CallLog{"Close"}));
    EXPECT_EQ(bBgmOpen, 1);
    EXPECT_EQ(Alpha(GROUP_SOUND, 256), 248);
    EXPECT_EQ(iModeState, 2);
    Frames(30);
    EXPECT_EQ(iModeState, 2);
    Frame();
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(Alpha(GROUP_SOUND, 256), 0);
    EXPECT_EQ(iSoundTrack, 0);
    EXPECT_EQ(iSoundPlayState, 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Sound, TheClickMapNamesEveryTrackAndButton) {
    Frame();
    for (int k = 1; k <= SOUND_TRACKS; k++) {
        const SCRPOINT p = TrackAt(k);
        MouseAt(p.x, p.y);
        EXPECT_EQ(LayerPixelAtMouse(GROUP_SOUND, 2), 10 * k) << k;
    }
    const int aiCode[4] = {276, 286, 296, 306};  // (0, 1, 20) .. (0, 1, 50)
    for (int b = 0; b < 4; b++) {
        MouseAt(ButtonAt(b).x, ButtonAt(b).y);
        EXPECT_EQ(LayerPixelAtMouse(GROUP_SOUND, 2), aiCode[b]) << b;
    }
    // Between the places the map names nothing.
    MouseAt(310, 100);
    EXPECT_EQ(LayerPixelAtMouse(GROUP_SOUND, 2), 0xFFFFFF);
    // The sample has a track under every name of the list, and row 0 and
    // rows 19..23 are empty.
    for (int k = 1; k <= 18; k++) {
        if (k <= SOUND_TRACKS) {
            EXPECT_TRUE(dir.Exists(Host(szBgmPath[k]))) << k;
        }
        EXPECT_NE(szBgmPath[k][0], 0) << k;
    }
    for (int k : {0, 19, 20, 21, 22, 23}) EXPECT_EQ(szBgmPath[k][0], 0) << k;
    EXPECT_STREQ(szBgmPath[17], "bgm\\EDM3-2.ogg");
    EXPECT_EQ(SoundTrackPos(9).y - SoundTrackPos(8).y, 44);
    EXPECT_EQ(SoundTrackPos(8).y - SoundTrackPos(7).y, 43);
}

// A colour names track k only as 10 x k: the values between, and those
// beyond the last track, do nothing.
TEST_F(Sound, OnlyTensNameATrack) {
    Hear({1, 2, 17});
    Open();
    const int aiCode[] = {15, 11, 9, 175, 180, 10};
    PicFn("cg\\codes.bmp", 60, 10, [&](int x, int) { return (uint32_t)aiCode[x / 10]; });
    ASSERT_EQ(LayerLoad("cg\\codes.bmp", GROUP_SOUND, 2), 0);
    for (int i = 0; i < 5; i++) {
        Click(10 * i + 5, 5);
        Frame();
        EXPECT_EQ(iSoundTrack, 0) << aiCode[i];
        EXPECT_EQ(Shown(), 0) << aiCode[i];
        EXPECT_TRUE(g_hlsnd.aVoxCalls.empty()) << aiCode[i];
    }
    Click(55, 5);
    Frame();
    EXPECT_EQ(iSoundTrack, 1);
}

TEST_F(Sound, ChoosingPlayingAndStopping) {
    Hear({3, 12});
    Open();
    // A track not heard, and play with no track chosen: nothing.
    ClickTrack(4);
    ClickButton(PLAY);
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
    EXPECT_EQ(Lit(), STOP);
    EXPECT_EQ(iSoundTrack, 0);
    // Stop while stopped only lights stop again.
    ClickButton(STOP);
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
    EXPECT_EQ(iSoundPlayState, 1);
    cBgmState = 0;
    ForgetSound();
    ClickTrack(3);
    EXPECT_EQ(g_hlsnd.aVoxCalls, Start("bgm\\TanoshiiM.ogg"));
    EXPECT_EQ(LastSound(), "select");
    EXPECT_STREQ(szBgmFile, "bgm\\TanoshiiM.ogg");
    EXPECT_EQ(cBgmState, 1);
    EXPECT_EQ(iSoundPlayState, 3);
    EXPECT_EQ(Lit(), PLAY);
    EXPECT_EQ(Shown(), 3);
    // The chosen track again: nothing.
    g_hlsnd.aVoxCalls.clear();
    ClickTrack(3);
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
    // Play while playing starts it again from its beginning.
    ClickButton(PLAY);
    EXPECT_EQ(g_hlsnd.aVoxCalls, Start("bgm\\TanoshiiM.ogg"));
    // Stop while playing closes it; bBgmOpen stays 1.
    g_hlsnd.aVoxCalls.clear();
    ClickButton(STOP);
    EXPECT_EQ(g_hlsnd.aVoxCalls, (CallLog{"Close"}));
    EXPECT_EQ(bBgmOpen, 1);
    EXPECT_EQ(iSoundPlayState, 1);
    EXPECT_EQ(Lit(), STOP);
    // After stop the chosen track is still not taken again by a click; play restarts it.
    g_hlsnd.aVoxCalls.clear();
    ClickTrack(3);
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
    cBgmState = 0;
    ClickButton(PLAY);
    EXPECT_EQ(g_hlsnd.aVoxCalls, Start("bgm\\TanoshiiM.ogg"));
    EXPECT_EQ(cBgmState, 0);  // only a track click sets it
    EXPECT_EQ(Lit(), PLAY);
    // Another track while playing: play stays lit.
    g_hlsnd.aVoxCalls.clear();
    ClickTrack(12);
    EXPECT_EQ(g_hlsnd.aVoxCalls, Start("bgm\\Boukan02M3.ogg"));
    EXPECT_EQ(Shown(), 12);
    EXPECT_EQ(Lit(), PLAY);
}

TEST_F(Sound, NextAndPreviousWaitSixteenFramesThenTakeTheNeighbouringHeardTrack) {
    const struct {
        std::vector<int> aHeard;
        int iChosen;  // 0: none
        int iButton;
        int iWant;  // 0: none heard
    } aCases[] = {
        {{2, 7, 15}, 0, NEXT, 2},  {{2, 7, 15}, 0, PREV, 15}, {{2, 7, 15}, 7, NEXT, 15}, {{2, 7, 15}, 7, PREV, 2},
        {{2, 7, 15}, 15, NEXT, 2}, {{2, 7, 15}, 2, PREV, 15}, {{5}, 0, NEXT, 5},         {{5}, 5, NEXT, 5},
        {{5}, 5, PREV, 5},         {{5}, 0, PREV, 5},         {{1, 17}, 17, NEXT, 1},    {{1, 17}, 1, PREV, 17},
        {{}, 0, NEXT, 0},          {{}, 0, PREV, 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.iChosen << (c.iButton == NEXT ? " next " : " prev ") << c.iWant);
        SetUp();
        for (int k : c.aHeard) Hear({k});
        Open();
        if (c.iChosen) ClickTrack(c.iChosen);
        g_hlsnd.aVoxCalls.clear();
        cBgmState = 0;
        ClickButton(c.iButton);
        EXPECT_EQ(iModeState, c.iButton == NEXT ? 5 : 6);
        // The button stays lit and clicks are not read.
        for (int f = 1; f < 16; f++) {
            EXPECT_EQ(Lit(), c.iButton) << f;
            ClickTrack(c.aHeard.empty() ? 1 : c.aHeard[0]);
            bRightClick = 1;
        }
        EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
        EXPECT_EQ(iModeState, c.iButton == NEXT ? 5 : 6);
        Frame();
        EXPECT_EQ(iModeState, 3);
        EXPECT_EQ(cBgmState, 0);
        if (c.iWant) {
            EXPECT_EQ(g_hlsnd.aVoxCalls, Start(szBgmPath[c.iWant]));
            EXPECT_EQ(iSoundTrack, c.iWant);
            EXPECT_EQ(Shown(), c.iWant);
            EXPECT_EQ(Lit(), PLAY);
            EXPECT_EQ(iSoundPlayState, 3);
            // A following stop stops the music.
            g_hlsnd.aVoxCalls.clear();
            ClickButton(STOP);
            EXPECT_EQ(g_hlsnd.aVoxCalls, (CallLog{"Close"}));
        } else {
            // Nothing plays, so stop is lit again.
            EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
            EXPECT_EQ(iSoundTrack, 0);
            EXPECT_EQ(Shown(), 0);
            EXPECT_EQ(Lit(), STOP);
            EXPECT_EQ(iSoundPlayState, 1);
        }
        TearDown();
    }
}

TEST_F(Sound, LeavingStopsAtOnceAndStartsTheMenuMusicInTheLastFrame) {
    Hear({6});
    const struct {
        bool bBackClick, bRight, bNextToo;
    } aCases[] = {{true, false, false}, {false, true, false}, {false, true, true}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.bBackClick << c.bRight << c.bNextToo);
        SetUp();
        Hear({6});
        Open();
        ClickTrack(6);
        g_hlsnd.aVoxCalls.clear();
        ForgetSound();
        if (c.bNextToo) {
            Click(ButtonAt(NEXT).x, ButtonAt(NEXT).y);
        } else if (c.bBackClick) {
            Click(20, 430);
        }
        bRightClick = c.bRight;
        Frame();
        EXPECT_EQ(iModeState, 4);  // a cancel beside next wins
        EXPECT_EQ(g_hlsnd.aVoxCalls, (CallLog{"Close"}));
        EXPECT_EQ(LastSound(), "cancel");
        EXPECT_EQ(bBgmOpen, 1);
        for (int f = 1; f < 32; f++) {
            Frame();
            EXPECT_EQ(Alpha(GROUP_SOUND, 256), 8 * f) << f;
        }
        EXPECT_EQ(g_hlsnd.aVoxCalls.size(), 1u);
        Frame();
        EXPECT_EQ(g_hlsnd.aVoxCalls,
                  (CallLog{"Close", "Close", "Open bgm\\OP2.ogg", "SetLoop 65536", "Play", "SetVolume 0.5"}));
        EXPECT_EQ(iGameMode, MODE_EXTRA);
        EXPECT_EQ(iModeState, 0);
        EXPECT_EQ(iPrevMode, MODE_SOUND);
        EXPECT_EQ(Count(GROUP_SOUND), 0);
        EXPECT_STREQ(szBgmFile, "bgm\\TokkunD.ogg");  // the last track started here
        TearDown();
    }
}

TEST_F(Sound, TheBackButtonLightsUnderTheMouse) {
    Open();
    MouseAt(20, 430);
    Frame();
    EXPECT_EQ(aiSoundHover[0], 1);
    EXPECT_EQ(Alpha(GROUP_SOUND, 61), 256);
    EXPECT_EQ(Alpha(GROUP_SOUND, 60), 256);
    MouseAt(300, 300);
    Frame();
    EXPECT_EQ(aiSoundHover[0], 0);
    EXPECT_EQ(Alpha(GROUP_SOUND, 61), 0);
    EXPECT_EQ(Alpha(GROUP_SOUND, 60), 256);
    EXPECT_EQ(iModeState, 3);
}

// The strongest frequency of the last 200 ms of the captured frames [f0, f1):
// the track's root. The measure's coarse scan is made for spans that short.
double Pitch(size_t f0, size_t f1) { return AudioDominantHz(AudioRange(std::max(f0, f1 - 8820), f1)); }

TEST_F(Sound, TheMixPlaysTheChosenTracksOwnPitch) {
    Hear({4, 11});
    Open();
    auto Listen = [](uint32_t dwMs) {
        HlSoundCatchUp();
        const size_t f0 = g_hlsnd.asCapture.size() / 2;
        HlAdvance(dwMs);
        HlSoundCatchUp();
        return std::pair<size_t, size_t>{f0 + 2205, g_hlsnd.asCapture.size() / 2};  // past the start
    };
    auto [a0, a1] = Listen(100);
    int iPeak = 0;
    for (size_t f = a0; f < a1; f++) iPeak = std::max(iPeak, std::abs((int)g_hlsnd.asCapture[2 * f]));
    EXPECT_LT(iPeak, 600);  // the player was closed: silence apart from the clicks
    ClickTrack(4);
    auto [b0, b1] = Listen(1500);  // past the loop's seam
    EXPECT_NEAR(Pitch(b0, b1), SampleTrackHertz(4), 4);
    ClickButton(NEXT);
    Frames(16);
    auto [c0, c1] = Listen(500);
    EXPECT_NEAR(Pitch(c0, c1), SampleTrackHertz(11), 4);
    // The menu music after the way out.
    bRightClick = 1;
    Frames(33);
    ASSERT_EQ(iGameMode, MODE_EXTRA);
    auto [d0, d1] = Listen(500);
    EXPECT_NEAR(Pitch(d0, d1), SampleTrackHertz(0), 8);
}

TEST_F(Sound, AMissingPictureIsReportedAndTheScreenGoesOnWithoutIt) {
    for (const char* sz : {"cg/tip/sound/play_on.bmp", "cg/tip/sound/03_on.bmp", "cg/tip/sound/03_off.bmp"}) {
        ASSERT_EQ(std::remove((dir.Path() + "/" + sz).c_str()), 0) << sz;
    }
    Hear({3});
    Frame();
    EXPECT_FALSE(Boxes().empty());
    EXPECT_EQ(Count(GROUP_SOUND), 46);
    Frames(32);
    g_hlsnd.aVoxCalls.clear();
    ClickTrack(3);  // still chosen by the click map, without its pictures
    EXPECT_EQ(g_hlsnd.aVoxCalls, Start("bgm\\TanoshiiM.ogg"));
    EXPECT_TRUE(Empty(GROUP_SOUND, 40));
    EXPECT_EQ(Alpha(GROUP_SOUND, 20), 0);
    bRightClick = 1;
    Frames(33);
    EXPECT_EQ(iGameMode, MODE_EXTRA);
}

}  // namespace
