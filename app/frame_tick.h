// One frame of the game: input, pacing, script and screens, drawing,
// presenting.
#pragma once

#include "base/frame_clock.h"

void SysFrameTick();
// The pacing step: sleeps when on time, returns 1 when the frame is skipped.
int SysPaceFrame(int bCtrlHeld);
