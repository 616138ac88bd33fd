/*
 * Gives each test a fresh engine over a temporary game folder. SetUp resets the application state
 * before it writes the settings and pictures, Start assembles a script and Step runs it to its
 * next WAIT. TearDown frees what the run loaded, so tests can call TearDown and SetUp again
 * between their cases.
 */
#include "layer_cmd_fixture.h"

#include "app/startup.h"
#include "base/config.h"
#include "base/redraw.h"
#include "image/image_fixture.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "text/text.h"

static BYTES SolidBmp(int w, int h, uint32_t rgb) {
    BMPDESC desc;
    desc.iWidth = w;
    desc.iHeight = h;
    desc.abData = BmpRows(w, h, 24, std::vector<uint32_t>((size_t)w * h, rgb));
    return Bmp(desc);
}

void LayerCmdTest::SetUp() {
    AppResetState();
    dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
    dir.Write("bin/qorim", std::string());
    g_hl.sProgramPath = dir.Path() + "/bin/qorim";
    dir.Write("cg/a.bmp", SolidBmp(4, 2, 0x102030));
    dir.Write("cg/b.bmp", SolidBmp(6, 3, 0x405060));
}

void LayerCmdTest::TearDown() {
    LayerFreeAll();
    TextFreeReadFlags();
    VarFreeAll();
    ScriptFreeCache();
}

// The newline in front of WAIT ends the script's last instruction, which callers pass without one.
bool LayerCmdTest::Start(const std::string& sScript) { return StartScenario({{1, sScript + "\n    WAIT FRAMES=1\n"}}); }

void LayerCmdTest::Step() { ScriptRunMain(); }

std::vector<std::string> LayerCmdTest::Boxes() const { return BoxTexts(); }

int LayerCmdTest::ScriptLayerCount() const {
    int n = 0;
    // The option screen's control pictures stay loaded from the game reset on.
    for (int g = 1; g < LAYER_GROUPS; g++) n += g == GROUP_OPTION ? 0 : aiGroupLayerCount[g];
    return n;
}
