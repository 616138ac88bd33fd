/*
 * Runs script text through the engine in a temporary game folder. SetUp resets the application
 * state, writes the settings and an empty program file, and points the headless platform at it.
 * Start hands the scripts to StartScenario, each Step makes one ScriptRunMain call, and the
 * accessors then read the variables the run left. TearDown frees what the engine holds globally.
 */
#include "scenario_fixture.h"

#include <cstdio>

#include "app/startup.h"
#include "base/config.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "text/text.h"

void ScenarioTest::SetUp() {
    AppResetState();
    dir.Write("qo-rim.dat", SettingsBytes(MakeSettings(3)));
    dir.Write("bin/qorim", std::string());
    g_hl.sProgramPath = dir.Path() + "/bin/qorim";
}

void ScenarioTest::TearDown() {
    LayerFreeAll();
    TextFreeReadFlags();
    VarFreeAll();
    ScriptFreeCache();
}

bool ScenarioTest::Start(const std::string& sScript, const std::vector<std::pair<int, std::string>>& aMore) {
    // The leading line break keeps the added WAIT on its own line when the text ends without one.
    std::vector<std::pair<int, std::string>> aScripts = {{1, sScript + "\n    WAIT FRAMES=1\n"}};
    aScripts.insert(aScripts.end(), aMore.begin(), aMore.end());
    return StartScenario(aScripts);
}

void ScenarioTest::Step() { ScriptRunMain(); }

std::vector<std::string> ScenarioTest::Boxes() const { return BoxTexts(); }

int32_t ScenarioTest::I32(int n, int k) {
    const int32_t* p = VarInt32At(n, k);
    EXPECT_NE(p, nullptr) << "@" << n << "(" << k << ")";
    return p ? *p : 0;
}

double ScenarioTest::F(int n, int k) {
    const double* p = VarFloatAt(n, k);
    EXPECT_NE(p, nullptr) << "@" << n << "(" << k << ")";
    return p ? *p : 0.0;
}

int64_t ScenarioTest::I64(int n, int k) {
    const int64_t* p = VarInt64At(n, k);
    EXPECT_NE(p, nullptr) << "@" << n << "(" << k << ")";
    return p ? *p : 0;
}

std::string WithName(const char* szFormat, const char* szName) {
    char sz[512];
    // A result longer than 511 bytes is cut off.
    snprintf(sz, sizeof(sz), szFormat, szName);
    return sz;
}
