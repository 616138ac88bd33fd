/*
 * Puts the engine's script state back to its starting values around each test and drives thread 0
 * by hand. Start attaches a script at position 0, and each Tick then either serves a running wait
 * or runs commands.
 */
#include "script_env.h"

#include "app/cmd_init.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "script/cmd_names.h"
#include "script/cmd_table.h"
#include "script/expr.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "support/app_state.h"
#include "text/text.h"

void ScriptEnv::SetUp() {
    AppResetState();
    LayerInitStore();
    ScriptFreeCache();
    ScriptInitThreads();
    ExprInitTables();
    CmdInitTable();
    bPendingNewLine = bPendingPageClear = 0;
    bWaitTyping = 0;
    dwTypeTime = 0;
    sTextLayerGroup = sTextLayerIndex = 0;
    for (uint8_t& c : acTextKind) c = 0;
    iMsgNo = 1;
    std::vector<uint8_t> ab = SbCommandNames(SbTestNames());
    // The loader gets the data from byte 4 on, with the entry count passed separately.
    ASSERT_EQ(CmdLoadNames(ab.data() + 4, ab.size() - 4, (int)SbTestNames().size()), 0);
}

void ScriptEnv::TearDown() {
    ScriptFreeCache();
    LayerInitStore();
}

void ScriptEnv::Start(int n) {
    aiScriptNo[0] = n;
    aiPc[0] = 0;
    ASSERT_EQ(ScriptRead(0, n), 0) << LastBox();
}

void ScriptEnv::Tick() {
    if (aiWaitFrames[0] > 0 || aiWaitMs[0] > 0) {
        ScriptTickWaits();
    } else {
        ScriptRunMain();
    }
}
