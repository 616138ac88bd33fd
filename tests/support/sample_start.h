// The sample game's way through its story, for the end-to-end tests: a click
// on the title's start button once it takes input, then on the first
// choice's first answer; in the story, a click on each message once it is
// typed whole (the ending's caption too), a right click on the shift screen
// and the fantasy-scene menu; back at the title, its exit and yes. Call Step
// from the idle hook of every frame.
#pragma once
#include <cstdint>

struct SAMPLESTART {
    int iStage = 0;             // 0 title, 1 start clicked, 2 choice answered, 3 story running,
                                // 4 exit clicked at the title, 5 yes clicked
    int iStoryTick = -1;        // the idle count when the story began
    uint32_t dwStoryStart = 0;  // the headless clock then
    int iPausedMode = -1;       // the screen a right click was posted to, once
    int iClickedAt = -1;        // the idle count of the last click on a message
    void Step(int i);
    bool Running() const { return iStage >= 3; }
};

// A click posted at (x, y) of the game area.
void HlClickAt(int x, int y);
