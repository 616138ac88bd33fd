/*
 * Returns the program's globals to their starting values and builds game folders for tests to run
 * in. A test resets first, then either starts a few scripts directly, through StartScenario, or
 * lays out the whole sample game for a run through WinMain. Both ways assemble scenario sources
 * into a map of files and write it to the current folder, which therefore has to be the test's
 * game folder already. Failures come back as false, with the reason in a string or as a failed
 * expectation.
 */
#include "support/app_state.h"

#include <cstdlib>
#include <cstring>

#include "app/config.h"
#include "app/sys.h"
#include "base/frame_clock.h"
#include "base/input.h"
#include "display/display.h"
#include "movie/movie.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "sound/sound.h"
#include "support/engine_state.h"
#include "support/source_dir.h"
#include "text/text.h"

// Whatever global is left out here keeps its value from one test to the next, so a new one in the
// program needs its line here too.
void AppResetState() {
    AppResetEngineState();
    HlReset();
    memset(szMessage, 0, sizeof(szMessage));
    bQuitRequest = 0;
    bClosing = 0;
    bRunning = 0;
    hMainWnd = 0;
    bReleaseDone = 0;
    iDesktopWidth = iDesktopHeight = iDesktopBits = 0;

    memset(&stSettings, 0, sizeof(stSettings));
    // The font record is on the heap; setting the pointer to null keeps the next reset from
    // freeing it twice.
    free(plfTextFont);
    plfTextFont = nullptr;
    iScreenWidth = iScreenHeight = 0;
    szWindowTitle[0] = 0;
    bStartFullScreen = 0;
    iDirectXSetting = 0;
    iScreenSetting = 0;

    // Not everything starts at zero: frame skipping, the cursor and its hiding are on, as are the
    // keyboard, the mouse and bKeyPressed further down.
    iFrameRate = 60;
    bFrameSkip = 1;
    dwPeriodAcc = dwLastFrameTime = dwFrameTime = 0;
    iTickCount = iDrawCount = iTicksLastSecond = iFramesLastSecond = 0;
    dwSecondStart = 0;
    bCursorShown = 1;
    bCursorAutoHide = 1;
    iCursorHideDelay = 2500;
    bHideTimerOn = 0;
    dwHideTimerStart = 0;
    iTickMode = 0;

    iMouseX = iMouseY = 0;
    bLeftClick = bRightClick = 0;
    iMiddleClick = iWheel = 0;
    bKeyActivity = bMouseActivity = 0;
    bKeyPressed = 1;
    bAppActive = 0;
    bKeyboardEnabled = bMouseEnabled = 1;
    memset(abKeyInput, 0, sizeof(abKeyInput));
    memset(abInput, 0, sizeof(abInput));
    memset(abInputHeld, 0, sizeof(abInputHeld));

    bRedraw = 0;
    rcPending = rcPresented = DISPRECT{0, 0, 0, 0};
    bUseDirectDraw = 1;
    bUseDirect3D = 1;
    // The handles of an earlier run name nothing in the new machine.
    pDD = pDDSPrimary = pDDSBack = pDDClipper = pDDPalette = 0;
    pD3D = pDDSZBuffer = pD3DDevice = pD3DViewport = 0;
    b8BitMode = 0;
    iD3dFailStage = 0;
    bFullScreen = 0;
    bIgnoreDisplayChange = 0;

    iGameMode = 0;
    cMovieState = 0;
    hMovieWnd = 0;
    bTickEnd = 0;
    bTypeAllNow = 0;
    memset(aiCallDepth, 0, sizeof(aiCallDepth));
    memset(aiWaitFrames, 0, sizeof(aiWaitFrames));
    memset(aiWaitMs, 0, sizeof(aiWaitMs));
    memset(adwWaitStart, 0, sizeof(adwWaitStart));
}

SETTINGS MakeSettings(int iLevel) {
    SETTINGS st;
    // SettingsBytes copies the record raw, so whatever is not set below has to be zero to give the
    // same bytes each time.
    memset(&st, 0, sizeof(st));
    // Options 4 to 7 go no higher than 2. Level 3 gives 3, 3, 3, 3, 2, 2, 2, 2, while level 1
    // gives 1 in all eight.
    for (int i = 0; i < 8; i++) st.aiOption[i] = iLevel > 2 && i >= 4 ? 2 : iLevel;
    return st;
}

std::vector<unsigned char> SettingsBytes(const SETTINGS& st) {
    const unsigned char* p = (const unsigned char*)&st;
    return std::vector<unsigned char>(p, p + sizeof(st));
}

std::vector<unsigned char> EngineConfigBytes(const EngineConfigFields& fields) {
    ENGINECONFIG cfg;
    memset(&cfg, 0, sizeof(cfg));
    cfg.iDirectX = fields.iDirectX;
    cfg.iWidth = fields.iWidth;
    cfg.iHeight = fields.iHeight;
    cfg.iScreenMode = fields.iScreenMode;
    // A shorter title is followed by the zeros from the memset; a longer one is cut at 256 bytes.
    memcpy(cfg.szTitle, fields.sTitle.data(), fields.sTitle.size() < 256 ? fields.sTitle.size() : 256);
    const unsigned char* p = (const unsigned char*)&cfg;
    return std::vector<unsigned char>(p, p + sizeof(cfg));
}

int RunWinMain(const char* szArg) {
    // argv takes pointers to writable characters, so the name and the argument are local copies,
    // which live until WinMain returns.
    char szProg[] = "qorim";
    std::string sArg = szArg ? szArg : "";
    char* argv[3] = {szProg, sArg.data(), nullptr};
    // Only a null szArg leaves the argument out. An empty string is passed on as an argument, with
    // a count of 2.
    return WinMain(szArg ? 2 : 1, argv);
}

#include <cstdlib>

#include "tools/qsasm/qsasm.h"
#include "sample/make/sample_option_pictures.h"

void AddOptionControlPictures(std::map<std::string, std::vector<uint8_t>>* pFiles) {
    // Drawn once per test program; the dialog comes with the screen, not the reset.
    static const std::vector<QPFINPUT> aPictures = SampleOptionPictureEntries();
    for (const QPFINPUT& e : aPictures) {
        if (e.sName.find("\\dialog") == std::string::npos) (*pFiles)[e.sName] = e.abData;
    }
}

bool WriteScenario(const std::vector<std::pair<int, std::string>>& aScripts, std::string* pErr,
                   const EngineConfigFields* pConfig) {
    const std::string sSample = SourceDir() + "/sample/scenario";
    QSGAMESRC src;
    if (!QsLoadScenarioDir(sSample, &src, pErr)) return false;
    // Only the sample's scripts are dropped. Its command names and declarations stay, so the given
    // scripts can be assembled against them.
    src.aScripts.clear();
    for (const auto& s : aScripts) src.aScripts.push_back(QSSCRIPTSRC{s.first, "test", s.second});
    src.bConfig = pConfig != nullptr;
    QSFILES files;
    if (!QsAssembleGame(src, &files, pErr)) return false;
    // Replaces the assembled configuration with the caller's own bytes, so the title is stored
    // exactly as given.
    if (pConfig) files["qsbin\\qscfg.dat"] = EngineConfigBytes(*pConfig);
    AddOptionControlPictures(&files);
    return QsWriteLooseFiles(files, ".", pErr);
}

#include <gtest/gtest.h>

#include "app/startup.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "support/game_dir.h"
#include "sample/make/sample_movies.h"
#include "sample/make/sample_pictures.h"
#include "sample/make/sample_sounds.h"
#include "sample/make/sample_tracks.h"

bool WriteSampleGame(TempGameDir& dir, std::string* pErr) {
    QSGAMESRC src;
    if (!QsLoadScenarioDir(SourceDir() + "/sample/scenario", &src, pErr)) return false;
    src.stConfig.sTitle = "Sample";
    QSFILES files;
    // These files go to the current folder and the later ones through dir, so both have to be the
    // same place.
    if (!QsAssembleGame(src, &files, pErr) || !QsWriteLooseFiles(files, ".", pErr)) return false;
    std::vector<uint8_t> abPictures;
    if (!SampleBuildPicturePack(&abPictures, pErr)) return false;
    dir.Write("pac/cg.qpf", abPictures);
    std::vector<uint8_t> abSound;
    if (!SampleBuildSoundPack(&abSound, pErr)) return false;
    dir.Write("pac/wsd.qpf", abSound);
    if (!SampleBuildBgm(&abSound, pErr)) return false;
    dir.Write(SAMPLE_BGM_FILE, abSound);
    const std::vector<SAMPLETRACK>* pTracks = nullptr;
    if (!SampleBuildTracks(&pTracks, pErr)) return false;
    for (const SAMPLETRACK& t : *pTracks) dir.Write(t.sHostName, t.abOgg);
    if (!SampleWriteLayerMovie(dir.Path(), pErr) || !SampleWriteFullMovie(dir.Path(), pErr)) return false;
    dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
    dir.Write("bin/qorim", std::string());
    // The program file is empty; it is its place that counts, one folder below the game's files.
    g_hl.sProgramPath = dir.Path() + "/bin/qorim";
    return true;
}

// The order matters: the files must exist before the configuration is loaded, and the engine is
// set up and reset before the start-up step runs.
bool StartScenario(const std::vector<std::pair<int, std::string>>& aScripts) {
    EngineConfigFields cfg;
    std::string sErr;
    bool bOk = WriteScenario(aScripts, &sErr, &cfg);
    EXPECT_TRUE(bOk) << sErr;
    // EXPECT_TRUE records the failure but does not leave the function, so the return is needed.
    if (!bOk) return false;
    CfgLoadSettings();
    CfgLoadEngineConfig();
    SysInitEngine();
    SysResetGame();
    int r = SysStartup();
    EXPECT_EQ(r, 0) << (g_hl.aBoxes.empty() ? "" : g_hl.aBoxes[0].sText);
    // Clears the redraw request left by the start-up, so that a test sees only those its own steps
    // make.
    bRedraw = 0;
    return r == 0;
}

std::vector<std::string> BoxTexts() {
    std::vector<std::string> a;
    for (const HLMSGBOX& box : g_hl.aBoxes) a.push_back(box.sText);
    return a;
}
