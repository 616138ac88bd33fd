// The engine's read-only values behind the numbers below 1000 of the
// integer evaluator: input, movie state, a setting, the clock.
#pragma once
#include <cstdint>

#include "platform/plat_time.h"

// The local date and time taken at the game reset.
extern PLATTIME stStartTime;

// '@' n without subscripts, n below 1000 (0 for numbers without a value).
int64_t SysValue(int n);
// '@' 0 with subscripts: offsets 0..7 the current date and time, 8..15 the
// same of stStartTime; any other offset -1.
int64_t SysDateTimeValue(int64_t iOffset);
