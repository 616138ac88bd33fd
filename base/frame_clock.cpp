// The frame clock's values.
#include "base/frame_clock.h"

// Holds the pacing, counting and cursor-hiding state that SysFrameTick works on, starting at rate
// 60 with frame skipping on.
int iFrameRate = 60;
uint8_t bFrameSkip = 1;
uint32_t dwPeriodAcc;
uint32_t dwLastFrameTime;
uint32_t dwFrameTime;
int iTickCount;
int iDrawCount;
int iTicksLastSecond;
int iFramesLastSecond;
uint32_t dwSecondStart;
uint8_t bCursorShown = 1;
uint8_t bCursorAutoHide = 1;
int iCursorHideDelay = 2500;
uint8_t bHideTimerOn;
uint32_t dwHideTimerStart;
int iTickMode;
