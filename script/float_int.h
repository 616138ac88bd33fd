// The one float-to-integer conversion of the engine: truncation toward
// zero; NaN and values outside the target's range give the most negative
// value of the width (a plain cast would be undefined there).
#pragma once
#include <cstdint>

int32_t FloatToInt32(double d);
int64_t FloatToInt64(double d);
