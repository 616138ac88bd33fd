// System-setting command tests: small assembled scenarios run by the engine
// (the sample's command names, so messages read "FRAMERATE[FPS]") with the
// game window on the headless backend, presenting through GDI as it does
// while DirectDraw is unavailable.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app_state.h"
#include "support/game_dir.h"

class SysSetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Assembles the text as script 1 (a final WAIT FRAMES=1 added), creates
    // the window of the game size centred on the desktop, starts the engine
    // on the script and clears the redraw request of the start-up step.
    bool Start(const std::string& sScript, int iWidth = 640, int iHeight = 480);
    // Runs the main thread up to and including its next WAIT.
    void Step() const;
    // Start, then the first step.
    bool Run(const std::string& sScript, int iWidth = 640, int iHeight = 480) {
        if (!Start(sScript, iWidth, iHeight)) return false;
        Step();
        return true;
    }

    std::vector<std::string> Boxes() const;
    bool Called(const std::string& s) const;

    TempGameDir dir;
};
