// The frame clock's values: the rate, the pacing's times, the counts of
// the last second, the cursor's auto-hide and the tick mode.
#pragma once
#include <cstdint>

extern int iFrameRate;      // 1..256, initially 60
extern uint8_t bFrameSkip;  // initially 1
extern uint32_t dwPeriodAcc;
extern uint32_t dwLastFrameTime;
extern uint32_t dwFrameTime;
extern int iTickCount;
extern int iDrawCount;
extern int iTicksLastSecond;
extern int iFramesLastSecond;
extern uint32_t dwSecondStart;
extern uint8_t bCursorShown;     // initially 1
extern uint8_t bCursorAutoHide;  // initially 1
extern int iCursorHideDelay;     // initially 2500 ms
extern uint8_t bHideTimerOn;
extern uint32_t dwHideTimerStart;
extern int iTickMode;  // 0 before the reset, 1 start-up pending, 2 running
