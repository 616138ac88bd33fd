// The sample game's way into its story, for the end-to-end tests: a click on
// the title's start button once it takes input, then on the first choice's
// first answer; in the story, a right click on the shift screen and the
// fantasy-scene menu. Call Step from the idle hook of every frame.
#pragma once
#include <cstdint>

struct SAMPLESTART {
    int iStage = 0;            // 0 title, 1 start clicked, 2 choice answered, 3 story running
    int iStoryTick = -1;       // the idle count when the story began
    uint32_t dwStoryStart = 0; // the headless clock then
    int iPausedMode = -1;      // the screen a right click was posted to, once
    void Step(int i);
    bool Running() const { return iStage == 3; }
};

// A click posted at (x, y) of the game area.
void HlClickAt(int x, int y);
