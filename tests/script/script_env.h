// The fixture of the script tests: a game folder for compiled scripts, the
// engine's script tables in their initial state, the test command names.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "script_builder.h"
#include "support/game_dir.h"

class ScriptEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes script n's loose file.
    void Put(int n, const ScriptBuilder& b) { dir.Write(SbScriptPath(n), b.File()); }
    // Attaches script n (already written) to the main thread at position 0.
    void Start(int n);
    // Writes and attaches.
    void Start(int n, const ScriptBuilder& b) {
        Put(n, b);
        Start(n);
    }
    // One frame tick's script road in game mode 0.
    void Tick();
    // The text of the last message box, "" when none was shown.
    std::string LastBox() const { return g_hl.aBoxes.empty() ? "" : g_hl.aBoxes.back().sText; }
    size_t BoxCount() const { return g_hl.aBoxes.size(); }

    TempGameDir dir;
};
