// Layer command tests: small assembled scenarios run by the engine itself
// (the sample's command names, so messages read "LAYER[ALPHA]"), with two
// small pictures as loose files.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layer/layer.h"
#include "support/game_dir.h"

// The pictures every test finds: "cg\a.bmp" 4 x 2 and "cg\b.bmp" 6 x 3.
#define PIC_A "cg\\a.bmp"
#define PIC_B "cg\\b.bmp"

class LayerCmdTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Assembles the text as script 1 (a final WAIT FRAMES=1 added, so that
    // the last step ends on a wait), starts the engine on it and clears the
    // redraw request that the start-up step raises. False with the reason
    // in a test failure.
    bool Start(const std::string& sScript);
    // Runs the main thread up to and including its next WAIT.
    void Step();
    // Start, then the first step.
    bool Run(const std::string& sScript) {
        if (!Start(sScript)) return false;
        Step();
        return true;
    }

    std::vector<std::string> Boxes() const;
    // Layers standing in groups 1..256.
    int ScriptLayerCount() const;

    TempGameDir dir;
};
