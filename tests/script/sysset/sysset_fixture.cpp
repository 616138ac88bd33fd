/*
 * Brings the engine up on a short assembled scenario and lets a test step it by hand. SetUp
 * prepares the globals and settings file, Start writes the scenario, loads the configuration,
 * creates the window and runs the start-up, and each Step then runs the main thread once. The
 * tests read the results from engine globals and the headless backend's records.
 */
#include "sysset_fixture.h"

#include "app/config.h"
#include "app/input.h"
#include "app/startup.h"
#include "base/sys.h"
#include "display/display.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "platform/plat_display.h"
#include "platform/plat_window.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/sys_cmd.h"
#include "script/var_store.h"
#include "text/text.h"

void SysSetTest::SetUp() {
    AppResetState();
    // Tests also call SetUp and TearDown inside their case loops, so these values must not carry
    // over from one case to the next.
    bPadEnabled = 0;
    bExclusiveMode = 0;
    iPlacementCount = 0;
    dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
    dir.Write("bin/qorim", std::string());
    g_hl.sProgramPath = dir.Path() + "/bin/qorim";
}

void SysSetTest::TearDown() {
    LayerFreeAll();
    TextFreeReadFlags();
    VarFreeAll();
    ScriptFreeCache();
}

bool SysSetTest::Start(const std::string& sScript, int iWidth, int iHeight) {
    EngineConfigFields cfg;
    cfg.iWidth = iWidth;
    cfg.iHeight = iHeight;
    std::string sErr;
    bool bOk = WriteScenario({{1, sScript + "\n    WAIT FRAMES=1\n"}}, &sErr, &cfg);
    EXPECT_TRUE(bOk) << sErr;
    if (!bOk) return false;
    CfgLoadSettings();
    CfgLoadEngineConfig();
    PlatGetDesktop(&iDesktopWidth, &iDesktopHeight, &iDesktopBits);
    // As the start-up leaves it without DirectDraw.
    bUseDirectDraw = 0;
    bUseDirect3D = 0;
    iBitsPerPixel = iDesktopBits;
    // Centring uses the game size without the frame: 640 on a 1600 desktop gives x = 480.
    hMainWnd =
        PlatCreateWindow(szWindowTitle, WndMainProc, (iDesktopWidth - iWidth) >> 1, (iDesktopHeight - iHeight) >> 1,
                         iWidth + 6, iHeight + 25, PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX);
    EXPECT_NE(hMainWnd, 0u);
    SysInitEngine();
    SysResetGame();
    int r = SysStartup();
    EXPECT_EQ(r, 0) << (g_hl.aBoxes.empty() ? "" : g_hl.aBoxes[0].sText);
    bRedraw = 0;
    // Dropped so that Called and the emptiness checks see only what the tested command did.
    g_hl.aWindowCalls.clear();
    return r == 0;
}

void SysSetTest::Step() const { ScriptRunMain(); }

std::vector<std::string> SysSetTest::Boxes() const { return BoxTexts(); }

bool SysSetTest::Called(const std::string& s) const {
    for (const std::string& c : g_hl.aWindowCalls) {
        if (c == s) return true;
    }
    return false;
}
