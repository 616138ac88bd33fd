// Small assembled scenarios run by the engine itself, with the sample's
// command names (so messages read "LET[TARGET]", "THREAD[MODE]") and
// declarations. Shared by the variable-command and thread tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/game_dir.h"

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Assembles the text as script 1 (a final WAIT FRAMES=1 added, so that
    // the step ends on a wait) with further scripts, and starts the engine
    // on it. False with the reason in a test failure.
    bool Start(const std::string& sScript, const std::vector<std::pair<int, std::string>>& aMore = {});
    // Runs the main thread up to and including its next WAIT, or until the
    // quit request.
    void Step();
    bool Run(const std::string& sScript) {
        if (!Start(sScript)) return false;
        Step();
        return true;
    }
    // Back to a fresh game folder for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }

    std::vector<std::string> Boxes() const;
    // Element k of a variable's block of each kind (the test fails and 0
    // comes back when there is none).
    static int32_t I32(int n, int k = 0);
    static double F(int n, int k = 0);
    static int64_t I64(int n, int k = 0);

    TempGameDir dir;
};

// A message with the command's name put in for its %s.
std::string WithName(const char* szFormat, const char* szName);
