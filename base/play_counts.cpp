/*
 * Defines the counters, all starting at zero; adwModeRuns has no element for SCREEN_MODES (16).
 */
#include "base/play_counts.h"

uint32_t dwFrameTicksRun;
uint32_t adwOpcodeRuns[256];
uint32_t adwModeRuns[16];
