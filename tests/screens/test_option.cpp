// The option screen frame by frame over the sample's option pictures: the
// control pictures from the game reset, the fade-in and refresh, every
// slider and choice on the live settings (the music heard in the headless
// mix, the typing delay, the page typed again, the display switch and its
// refusal, right click and skip), closing, and the ways back.
#include <algorithm>
#include <cstring>

#include "app/input.h"
#include "base/config.h"
#include "base/sys.h"
#include "display/display.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/plat_display.h"
#include "platform/plat_vox.h"
#include "platform/plat_window.h"
#include "screen_fixture.h"
#include "screens/option.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "text/text.h"
#include "sample/make/sample_option_pictures.h"
#include "tools/media/wav_writer.h"

namespace {

// Loudness of the test tone in 16-bit samples. The volumes used give 16000, 8000 and 4000, far
// enough apart for a tolerance of 800.
#define PEAK 16000

// Lights a square of half the asked height from where the renderer draws
// (one byte a bitmap pixel).
bool BlockRaster(const uint8_t*, int, int iHeight, int x, int y, uint8_t* pb, int iSide) {
    // Both loops stop at the bitmap's edge, so a block that reaches over it is cut off. The
    // character is ignored: every glyph is the same square, and pages differ only by place,
    // quality and stroke weight.
    for (int r = y; r < y + iHeight / 2 && r < iSide; r++) {
        for (int c = x; c < x + iHeight / 2 && c < iSide; c++) pb[(size_t)r * iSide + c] = 255;
    }
    return true;
}

SCRPOINT Plus(SCRPOINT p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
// Each slider row owns two neighbouring widgets, left arrow then right arrow. Row 1 uses widgets 2
// and 3, so its left arrow is clicked at (250, 151).
SCRPOINT LeftArrow(int r) { return Plus(aptOptionWidget[2 * r], 17, 17); }
SCRPOINT RightArrow(int r) { return Plus(aptOptionWidget[2 * r + 1], 17, 17); }
// Steps count from 1 and lie 60 pixels apart. Step 3 of row 0 is clicked at 272 + 120 + 12 = 404.
SCRPOINT Step(int r, int n) { return Plus(aptOptionKnob[r], 60 * (n - 1) + 12, 12); }
SCRPOINT ChoiceAt(int c) { return Plus(aptOptionWidget[6 + c], 20, 15); }
SCRPOINT Back() { return Plus(aptOptionWidget[17], 60, 18); }

// The order must match the widgets from index 6 on, since ChoiceAt adds the value to 6. The groups
// are quality, font, screen, right click and skip.
enum { Q1, Q2, Q3, GOTHIC, MINCHO, FULL, WINDOW, RC_HIDE, RC_MENU, SKIP_ALL, SKIP_READ };

// Prepares what the option screen acts on: a fully typed page of three characters, the option
// pictures on disk and a cover raised to 128. The tests then click at points taken from the layout
// tables and look at settings, cells and page.
class Option : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(Start("    TEXTLAYER GROUP=160, ACTIVE=1\n    TEXT STR=\"あいう\"\n    WAIT FRAMES=1\n"));
        // The renderer is replaced before the script runs and the cache is flushed, so no glyph
        // drawn by another renderer gets onto the page.
        pfnGlyphRaster = BlockRaster;
        TextFlushGlyphCache();
        ScriptRunMain();
        // Lets one tick type the whole page, so no test begins with half a text.
        bTypeAllNow = 1;
        TextTypewriterTick();
        for (const QPFINPUT& e : SampleOptionPictureEntries()) {
            std::string s = e.sName;
            std::replace(s.begin(), s.end(), '\\', '/');
            dir.Write(s, e.abData);
        }
        Pic("cg\\a.bmp", 8, 8);
        Pic("cg\\black.bmp", 640, 480, 0);
        ASSERT_EQ(LayerLoad("cg\\black.bmp", GROUP_COVER, 1), 0);
        // Half raised, so the tests can tell a way back that lowers the cover from one that leaves
        // it alone.
        ScrSetAlpha(GROUP_COVER, 1, 128);
    }
    void TearDown() override {
        // Runs after every test, also after those that never started the player or the sound.
        VoxRelease();
        DSReleaseAll();
        ScreenTest::TearDown();
    }
    // Opens the screen from iPrev and runs it to its first input frame.
    void Open(int iPrev) {
        iGameMode = MODE_OPTION;
        iModeState = 0;
        iPrevMode = iPrev;
        Frames(6);
        // State 3 lights the current values and goes on to 4, yet its frame already takes input,
        // which is why tests can click right after opening. A changed setting leads back to 3.
        ASSERT_EQ(iModeState, 3);
    }
    void ClickAt(SCRPOINT p) {
        Click(p.x, p.y);
        Frame();
    }
    static void SetVar(int n, int v) { *VarInt32At(n, 0) = v; }
    // The active text layer's pixels and mask.
    static std::vector<uint8_t> Page() {
        const LAYER* pl = TextActiveLayer();
        // Three bytes a pixel with no padding between rows; the mask has the same size and follows
        // the pixels in the copy.
        const size_t cb = (size_t)pl->iWidth * pl->iHeight * 3;
        std::vector<uint8_t> a(TextActivePixels(), TextActivePixels() + cb);
        a.insert(a.end(), pbTextMask, pbTextMask + cb);
        return a;
    }
    static size_t PixelAt(int x, int y) {
        const LAYER* pl = TextActiveLayer();
        // Rows are stored bottom up while y counts from the top: on a layer 480 high, y 0 is row
        // 479. The result is the index of the first of the pixel's three bytes.
        return ((size_t)(pl->iHeight - 1 - y) * pl->iWidth + x) * 3;
    }
    static bool HasHalfTones() {
        const LAYER* pl = TextActiveLayer();
        const uint8_t* pb = TextActivePixels();
        for (size_t i = 0; i < (size_t)pl->iWidth * pl->iHeight * 3; i++) {
            // The block renderer yields only full or empty pixels, so any value between comes from
            // smoothing.
            if (pb[i] != 0 && pb[i] != 255) return true;
        }
        return false;
    }
};

TEST_F(Option, TheResetLoadsTheControlsPlacedAndHidden) {
    int iCells = 0;
    for (int i = 1; i < LAYER_INDEXES; i++) iCells += !Empty(GROUP_OPTION, i);
    // No frame of the option screen has run yet; the cells come from the reset alone.
    EXPECT_EQ(iCells, 75);
    for (int i = 1; i < LAYER_INDEXES; i++) {
        if (!Empty(GROUP_OPTION, i)) {
            EXPECT_EQ(Alpha(GROUP_OPTION, i), 0) << i;
        }
    }
    // The dialog picture is not among them. It is loaded on opening and freed on closing, while
    // the controls stay loaded.
    EXPECT_TRUE(Empty(GROUP_OPTION, OPT_DIALOG));
    for (int r = 0; r < 3; r++) {
        const int s = aiOptionRowBase[r];
        const LAYER* pk = LayerAt(GROUP_OPTION, s);
        EXPECT_EQ(pk->iX, aptOptionKnob[r].x + 68 * 2) << "68 pixels a step at level 3";
        EXPECT_EQ(pk->sMaskIndex, s + 1);
        // The first and the fifth step cell of the row. They are 228 pixels apart and begin 2
        // pixels left of and above the knob's own base.
        EXPECT_EQ(LayerAt(GROUP_OPTION, s + 2)->iX, aptOptionKnob[r].x - 2);
        EXPECT_EQ(LayerAt(GROUP_OPTION, s + 6)->iX, aptOptionKnob[r].x + 226);
        EXPECT_EQ(LayerAt(GROUP_OPTION, s + 6)->iY, aptOptionKnob[r].y - 2);
        EXPECT_EQ(LayerAt(GROUP_OPTION, s + 21)->sMaskIndex, s + 22);
        EXPECT_EQ(LayerAt(GROUP_OPTION, s + 20)->iX, aptOptionWidget[2 * r + 1].x);
    }
    for (int c = 0; c < OPT_CHOICES; c++) {
        const int b = aiOptionChoiceBase[c];
        // The two looks of a choice, plain and lit, share the mask in the third cell.
        for (int j : {0, 1}) EXPECT_EQ(LayerAt(GROUP_OPTION, b + j)->sMaskIndex, b + 2) << c;
        EXPECT_EQ(LayerAt(GROUP_OPTION, b + 2)->iX, aptOptionWidget[6 + c].x) << c;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Option, FadesInRefreshesAndHoversTheArrowsOnly) {
    Open(MODE_SYSMENU);
    EXPECT_EQ(Alpha(GROUP_OPTION, OPT_DIALOG), 256);
    // An open screen places the knob by 60 pixels a step, so level 3 is at 392; the reset had put
    // it at 408.
    EXPECT_EQ(LayerAt(GROUP_OPTION, 20)->iX, 272 + 120);
    // The knobs, arrows, back button and choices in their plain look. Their second looks are still
    // hidden, even for the settings in force.
    for (int i : {20, 50, 80, 30, 40, 110, 130, 140, 150, 230}) EXPECT_EQ(Alpha(GROUP_OPTION, i), 256) << i;
    for (int i : {31, 41, 111, 131, 141, 151}) EXPECT_EQ(Alpha(GROUP_OPTION, i), 0) << i;
    Frame();  // the refresh lights the current values
    EXPECT_EQ(iModeState, 4);
    // One lit choice per group: quality 3, mincho, window, menu on right click, skip only read
    // text.
    for (int i : {151, 171, 191, 211, 231}) EXPECT_EQ(Alpha(GROUP_OPTION, i), 256) << i;
    for (int i : {131, 141, 161, 181, 201, 221}) EXPECT_EQ(Alpha(GROUP_OPTION, i), 0) << i;
    MouseAt(LeftArrow(1).x, LeftArrow(1).y);
    Frame();
    // The hover flags run on through all rows: the left arrow of row 1 is entry 7 and its step 2
    // is entry 9.
    EXPECT_EQ(aiOptionHover[7], 1);
    EXPECT_EQ(Alpha(GROUP_OPTION, 60), 0);
    EXPECT_EQ(Alpha(GROUP_OPTION, 61), 256);
    MouseAt(Step(1, 2).x, Step(1, 2).y);  // a step has no hover look
    Frame();
    EXPECT_EQ(aiOptionHover[7], 0);
    EXPECT_EQ(aiOptionHover[9], 1);
    EXPECT_EQ(Alpha(GROUP_OPTION, 60), 256);
    EXPECT_EQ(Alpha(GROUP_OPTION, 61), 0);
    // A click on an arrow leaves it looking normal until the mouse is seen on it again.
    ClickAt(RightArrow(1));
    EXPECT_EQ(iSlider2Level, 4);
    EXPECT_EQ(Alpha(GROUP_OPTION, 71), 0);
    Frame();
    EXPECT_EQ(Alpha(GROUP_OPTION, 71), 256);
    // Level 4 is three steps from the left end, 3 x 60 = 180.
    EXPECT_EQ(LayerAt(GROUP_OPTION, 50)->iX, 272 + 180);
}

TEST_F(Option, SlidersStepAndStopAtTheirEnds) {
    Open(MODE_SYSMENU);
    // Any volume change would end the silence, so the flag shows whether clicks at the ends of row
    // 0 really did nothing.
    SetVar(VAR_BGM_SILENCED, 1);
    struct Case {
        int iRow;
        // Because 1 stands for the right arrow, a case uses the steps from 2 up.
        int iWhere;  // -1 left arrow, +1 right arrow, else the step
        int iFrom, iWant;
        bool bChanged;
    } aCases[] = {
        {0, -1, 1, 1, false}, {0, 1, 5, 5, false}, {1, -1, 1, 1, false}, {1, 1, 5, 5, false},
        {2, -1, 1, 1, false}, {2, 1, 5, 5, false}, {1, -1, 3, 2, true},  {1, 1, 4, 5, true},
        {1, 5, 1, 5, true},   {1, 2, 4, 2, true},  {2, 1, 2, 3, true},   {2, 3, 1, 3, true},
    };
    // The three settings in row order, so a case can set and read its level by row number.
    int* apiLevel[3] = {&iBgmVolumeLevel, &iSlider2Level, &iMessageSpeedLevel};
    for (const Case& c : aCases) {
        *apiLevel[c.iRow] = c.iFrom;
        // Set to 4 so that a change is visible: it sends the screen to 3 for a refresh, and a
        // click without effect leaves 4.
        iModeState = 4;
        ClickAt(c.iWhere == -1 ? LeftArrow(c.iRow) : (c.iWhere == 1 ? RightArrow(c.iRow) : Step(c.iRow, c.iWhere)));
        EXPECT_EQ(*apiLevel[c.iRow], c.iWant) << c.iRow << " " << c.iWhere << " from " << c.iFrom;
        EXPECT_EQ(iModeState, c.bChanged ? 3 : 4) << c.iRow << " " << c.iWhere << " from " << c.iFrom;
    }
    // The arrows at the ends left the silenced music alone.
    EXPECT_EQ(Var(VAR_BGM_SILENCED), 1);
    for (int n = 1; n <= 5; n++) {
        ClickAt(Step(2, n));
        // Each level takes 15 off the delay: 60, 45, 30, 15 and 0 for levels 1 to 5.
        EXPECT_EQ(iCharDelay, 75 - 15 * n);
    }
    EXPECT_EQ(iCharDelay, 0);
    ClickAt(LeftArrow(2));
    // From level 5 back to 4: 75 - 60.
    EXPECT_EQ(iCharDelay, 15);
}

TEST_F(Option, TheMusicVolumeIsHeardAtOnceAndASilencedTrackStops) {
    // The two calls report success differently: DSInit with 1, VoxInit with 0.
    ASSERT_EQ(DSInit(5), 1);
    ASSERT_EQ(VoxInit(), 0);
    std::vector<uint8_t> ab;
    std::string sErr;
    ASSERT_TRUE(OggEncode(2, 44100, ToneSine(2, 44100, 44100 * 3, 441, PEAK), 0.4f, &ab, &sErr)) << sErr;
    dir.Write("bgm/a.ogg", ab);
    // The volume table of levels 1 to 5: 0, 64, 128, 192 and 256, where 256 is full.
    for (int i = 1; i <= 5; i++) *VarInt32At(1011, i) = 64 * (i - 1);
    iBgmVolumeLevel = 5;
    // The track is started by hand with the flag set, the way the option screen expects running
    // music. It loops, so it cannot end during the measurements.
    pVox->Open("bgm\\a.ogg");
    bBgmOpen = 1;
    pVox->SetLoop(65536);
    pVox->Play();
    pVox->SetVolume(BgmLevelVolume());
    auto Peak = [](uint32_t dwMs) {
        // Brings the capture up to now first, so that everything recorded afterwards was mixed
        // with the new volume.
        HlSoundCatchUp();
        // The capture holds two samples per frame. Skipping 882 frames, 20 ms at 44100, keeps
        // sound from around the change out of the peak.
        const size_t f0 = g_hlsnd.asCapture.size() / 2 + 441 * 2;  // past the change
        HlAdvance(dwMs);
        HlSoundCatchUp();
        int p = 0;
        for (size_t i = f0; i < g_hlsnd.asCapture.size() / 2; i++)
            p = std::max(p, std::abs((int)g_hlsnd.asCapture[2 * i]));
        return p;
    };
    EXPECT_NEAR(Peak(200), PEAK, PEAK / 20);
    Open(MODE_SYSMENU);
    // The knob's step sets the level directly, and the new volume must be audible without closing
    // the screen.
    ClickAt(Step(0, 3));  // 128 of 256
    EXPECT_EQ(iBgmVolumeLevel, 3);
    EXPECT_EQ(Var(VAR_BGM_VOLUME_MIRROR), 3);
    EXPECT_NEAR(Peak(200), PEAK / 2, PEAK / 20);
    ClickAt(LeftArrow(0));  // 64
    EXPECT_NEAR(Peak(200), PEAK / 4, PEAK / 20);
    // The current step while the music is silenced stops it for good.
    SetVar(VAR_BGM_SILENCED, 1);
    g_hlsnd.aVoxCalls.clear();
    // The level is already 2. Unlike an arrow at its end, a step clicked at its current level
    // still applies the volume, and with the silence flag set it also closes the track.
    ClickAt(Step(0, 2));
    EXPECT_EQ(g_hlsnd.aVoxCalls, (std::vector<std::string>{"Pause", "Close", "SetVolume 0.25"}));
    EXPECT_EQ(Var(VAR_BGM_SILENCED), 0);
    EXPECT_EQ(bBgmOpen, 0);
    // The volume is 0.25 again, so silence here means that the track is really gone.
    EXPECT_EQ(Peak(200), 0);
}

TEST_F(Option, QualityAndFontTypeThePageAgain) {
    const std::vector<uint8_t> aFirst = Page();  // quality 3, mincho
    ASSERT_FALSE(HasHalfTones());
    const LAYER* pl = TextActiveLayer();
    // Position and end are equal when the page is typed out; the same check below shows that
    // retyping leaves no rest for the typewriter.
    ASSERT_EQ(pl->sTextPos, pl->sTextEnd);
    Open(MODE_SYSMENU);
    ClickAt(ChoiceAt(Q1));
    EXPECT_EQ(iGlyphQuality, 1);
    EXPECT_EQ(Var(VAR_GLYPH_QUALITY_MIRROR), 1);
    EXPECT_TRUE(HasHalfTones());
    EXPECT_EQ(pl->sTextPos, pl->sTextEnd);
    // The retype borrows this flag to type in one go and must give it back, or the next page would
    // appear at once.
    EXPECT_EQ(bTypeAllNow, 0);
    EXPECT_EQ(bTextVisible, 1);
    ClickAt(ChoiceAt(Q3));
    EXPECT_EQ(Page(), aFirst);
    // The same quality again still types the page anew.
    TextActivePixels()[PixelAt(5, 5)] = 77;
    ClickAt(ChoiceAt(Q3));
    EXPECT_EQ(Page(), aFirst);
    EXPECT_EQ(iModeState, 3);

    // The heavier mincho strokes: the column right of the first block.
    const int x = 11, y = 352 + 2;  // at size 24 the block is 11 pixels wide from x 0
    // Quality 3 with mincho's weight of 700 widens the strokes by this column; gothic at 400
    // leaves it unlit.
    EXPECT_EQ(TextActivePixels()[PixelAt(x, y)], 255);
    ClickAt(ChoiceAt(GOTHIC));
    EXPECT_EQ(iFontKind, 1);
    EXPECT_STREQ(plfTextFont->szFaceName, "標準ゴシック");
    EXPECT_EQ(plfTextFont->iWeight, 400);
    EXPECT_EQ(plfTextFont->bCharSet, 128);
    EXPECT_NE(TextActivePixels()[PixelAt(x, y)], 255);
    EXPECT_NE(Page(), aFirst);
    // The font already set does nothing at all.
    iModeState = 4;
    TextActivePixels()[PixelAt(5, 5)] = 77;
    ClickAt(ChoiceAt(GOTHIC));
    EXPECT_EQ(TextActivePixels()[PixelAt(5, 5)], 77);
    EXPECT_EQ(iModeState, 4);
    ClickAt(ChoiceAt(MINCHO));
    EXPECT_STREQ(plfTextFont->szFaceName, "標準明朝");
    EXPECT_EQ(plfTextFont->iWeight, 700);
    EXPECT_EQ(Page(), aFirst);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Option, TheRetypeRedrawsAChoiceUpAndNeedsATextLayer) {
    // Two answers of different length, marked as being on screen, so the page carries a choice
    // that a retype has to draw again.
    strcpy(aszChoiceText[0], "あい");
    strcpy(aszChoiceText[1], "う");
    iChoiceCount = 2;
    SetVar(VAR_CHOICE_ACTIVE, 1);
    Open(MODE_SYSMENU);
    const int yPanel = 192 - 14 * 2;
    // Opening the screen does not draw the answers; they appear only through the retype.
    EXPECT_EQ(TextActivePixels()[PixelAt(130 + 20 + 2, yPanel + 10 + 2)], 0);
    ClickAt(ChoiceAt(Q3));
    EXPECT_EQ(TextActivePixels()[PixelAt(130 + 20 + 2, yPanel + 10 + 2)], 255);     // answer 1, character 2
    EXPECT_EQ(TextActivePixels()[PixelAt(130 + 2, yPanel + 10 + 26 + 2)], 255);     // answer 2
    EXPECT_EQ(TextActivePixels()[PixelAt(130 + 20 + 2, yPanel + 10 + 26 + 2)], 0);  // it has one

    // Without an active text layer the settings are still stored, but there is nothing to type,
    // and that is no error.
    sTextLayerGroup = 0;
    iModeState = 4;
    ClickAt(ChoiceAt(Q1));
    EXPECT_EQ(iGlyphQuality, 1);
    ClickAt(ChoiceAt(GOTHIC));
    EXPECT_EQ(iFontKind, 1);
    EXPECT_EQ(bTypeAllNow, 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(bQuitRequest, 0);
}

TEST_F(Option, TheScreenSwitchesBothWaysAndClearsARightClick) {
    // The game's window, presenting through GDI as the start-up leaves it.
    PlatGetDesktop(&iDesktopWidth, &iDesktopHeight, &iDesktopBits);
    bUseDirectDraw = 0;
    bUseDirect3D = 0;
    iBitsPerPixel = iDesktopBits;
    // The switch works on the main window, so this test needs one; the others do without.
    hMainWnd =
        PlatCreateWindow(szWindowTitle, WndMainProc, 10, 10, 646, 505, PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX);
    ASSERT_NE(hMainWnd, 0u);
    Open(MODE_SYSMENU);
    Frame();
    // The fields run left, right, top, bottom. The area shown last is made pending again by the
    // switch, since the changed screen has to be painted anew.
    rcPresented = DISPRECT{3, 40, 5, 60};
    Click(ChoiceAt(FULL).x, ChoiceAt(FULL).y);
    bRightClick = 1;
    Frame();
    EXPECT_EQ(iScreenSetting, 1);
    EXPECT_EQ(bFullScreen, 1);
    EXPECT_TRUE(g_hl.bFullScreen);
    EXPECT_EQ(bRedraw, 1);
    EXPECT_EQ(rcPending.right, 40);
    EXPECT_EQ(rcPending.bottom, 60);
    EXPECT_EQ(iModeState, 3) << "the right click of the frame does not close";
    // Full screen chosen again only stores the setting.
    iScreenSetting = 2;
    ClickAt(ChoiceAt(FULL));
    EXPECT_EQ(iScreenSetting, 1);
    Click(ChoiceAt(WINDOW).x, ChoiceAt(WINDOW).y);
    bRightClick = 1;
    Frame();
    EXPECT_EQ(iScreenSetting, 2);
    EXPECT_EQ(bFullScreen, 0);
    EXPECT_FALSE(g_hl.bFullScreen);
    EXPECT_EQ(iModeState, 3);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Option, FullScreenAtAnotherSizeSaysSoAndStaysInTheWindow) {
    Open(MODE_SYSMENU);
    // 800 and 480 each occur in the list of sizes but not as a pair, so width and height must be
    // checked together.
    iScreenWidth = 800;
    iScreenHeight = 480;
    const std::string sTail =
        "\n\nフルスクリーンに設定するには、ウィンドウサイズが\n640x480, 800x600, 1024x768, 1280x1024 である必要があります。";
    struct Case {
        int iOp;
        // The message begins with the script command being run and its name comes from the opcode;
        // opcode 3 has no name to show and gives empty brackets.
        std::string sHead;
    } aCases[] = {{38, "SCREENMODE[FULLSCREEN]"}, {42, "WAIT[]"}, {3, "[]"}};
    for (const Case& c : aCases) {
        g_hl.aBoxes.clear();
        iOpcode = c.iOp;
        iModeState = 4;
        Click(ChoiceAt(FULL).x, ChoiceAt(FULL).y);
        bRightClick = 1;
        Frame();
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.sHead + sTail});
        // A refusal only informs: the game goes on, the setting keeps its old value, and the right
        // click of the same frame does not close the screen.
        EXPECT_EQ(bQuitRequest, 0);
        EXPECT_EQ(bFullScreen, 0);
        EXPECT_EQ(iScreenSetting, 2);
        EXPECT_EQ(iGameMode, MODE_OPTION);
        EXPECT_NE(iModeState, 5);
    }
}

TEST_F(Option, RightClickAndSkipChoices) {
    Open(MODE_SYSMENU);
    ClickAt(ChoiceAt(RC_HIDE));
    EXPECT_EQ(iRightClickAction, 1);
    ClickAt(ChoiceAt(RC_MENU));
    EXPECT_EQ(iRightClickAction, 2);
    for (int bRead : {0, 1}) {
        bMsgWasRead = bRead;
        // A value that no choice writes, so a 0 or 1 afterwards must come from the click.
        SetVar(VAR_SKIP_ALLOWED, 7);
        ClickAt(ChoiceAt(SKIP_READ));
        EXPECT_EQ(iSkipMode, 2);
        // Skipping only read text takes effect at once for the message on screen: it is allowed if
        // that message was read. Skipping all allows it either way.
        EXPECT_EQ(Var(VAR_SKIP_ALLOWED), bRead);
        ClickAt(ChoiceAt(SKIP_ALL));
        EXPECT_EQ(iSkipMode, 1);
        EXPECT_EQ(Var(VAR_SKIP_ALLOWED), 1);
    }
    ClickAt(Plus(aptOptionWidget[6], -30, 0));  // between the controls
    EXPECT_EQ(iModeState, 4);
}

TEST_F(Option, ARightClickOrTheCancelKeyCloses) {
    // 0 is a right click, 1 a fresh cancel key, 2 a key held since before, which must not close.
    for (int iHow : {0, 1, 2}) {
        if (iHow) SetUp();
        Open(MODE_SYSMENU);
        if (iHow == 0) {
            Click(Step(0, 5).x, Step(0, 5).y);  // also on a control
            bRightClick = 1;
        } else {
            bInputCancel = 1;
            bHeldCancel = iHow == 2;
        }
        Frame();
        EXPECT_EQ(iModeState, iHow == 2 ? 4 : 5) << iHow;
        if (iHow == 0) {
            // The click on the control counts as well: the level changes in the same frame that
            // begins to close the screen.
            EXPECT_EQ(iBgmVolumeLevel, 5);
        }
        if (iHow == 1) {
            EXPECT_EQ(bHeldCancel, 1);
        }
        bInputCancel = 0;
        bHeldCancel = 0;
    }
}

TEST_F(Option, BackToTheTitleLowersTheCover) {
    for (int i : {160, 161, 162}) {
        ASSERT_EQ(LayerLoad("cg\\a.bmp", GROUP_TITLE, i), 0);
        // The title's option button as it is left when clicked: normal picture hidden, hover and
        // glow shown. Closing has to restore its normal look.
        ScrSetAlpha(GROUP_TITLE, i, i == 160 ? 0 : 256);
    }
    Open(MODE_TITLE);
    ClickAt(Back());
    EXPECT_EQ(iModeState, 5);
    EXPECT_EQ(Alpha(GROUP_TITLE, 160), 256);
    EXPECT_EQ(Alpha(GROUP_TITLE, 161), 0);
    EXPECT_EQ(Alpha(GROUP_TITLE, 162), 0);
    Frames(3);
    // The dialog loses 64 a frame, so three frames bring it from 256 to 64 and the fourth ends the
    // fade.
    EXPECT_EQ(Alpha(GROUP_OPTION, OPT_DIALOG), 64);
    Frame();
    EXPECT_EQ(iModeState, 6);
    EXPECT_TRUE(Empty(GROUP_OPTION, OPT_DIALOG));
    EXPECT_TRUE(Empty(GROUP_OPTION, OPT_DIALOG_MASK));
    // The controls are hidden but not freed, so the next opening finds all 75 again.
    for (int i : {20, 110, 131, 151, 171}) EXPECT_EQ(Alpha(GROUP_OPTION, i), 0) << i;
    Frames(7);
    // The cover loses 16 a frame: 128 - 7 x 16 = 16. The mode changes only with the eighth step.
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 16);
    EXPECT_EQ(iGameMode, MODE_OPTION);
    Frame();
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 0);
    EXPECT_EQ(iGameMode, MODE_TITLE);
    // The title resumes in state 3 and does not start over from 0.
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(iPrevMode, MODE_OPTION);
    int iCells = 0;
    for (int i = 1; i < LAYER_INDEXES; i++) iCells += !Empty(GROUP_OPTION, i);
    EXPECT_EQ(iCells, 75);
}

TEST_F(Option, BackToTheSystemMenuAtOnceAfterTheFade) {
    Open(MODE_SYSMENU);
    ClickAt(Back());
    Frames(3);
    EXPECT_EQ(iGameMode, MODE_OPTION);
    // The fourth frame of the fade hands over by itself; the step that lowers the cover belongs to
    // the way back to the title.
    Frame();
    EXPECT_EQ(iGameMode, MODE_SYSMENU);
    EXPECT_EQ(iModeState, 3);
    EXPECT_EQ(iPrevMode, MODE_OPTION);
    // Untouched, since the cover stays in use behind the system menu.
    EXPECT_EQ(Alpha(GROUP_COVER, 1), 128);
    EXPECT_TRUE(Empty(GROUP_OPTION, OPT_DIALOG));
}

}  // namespace
