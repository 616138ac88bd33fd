// The one float-to-integer conversion. A cast of a NaN or of a value
// outside the target's range is undefined in C++, so those are tested first.
#include "script/float_int.h"

#include <cmath>

int32_t FloatToInt32(double d) {
    // The range test runs on the truncated value: -2147483648.9 still fits.
    double t = std::trunc(d);
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) return INT32_MIN;
    return (int32_t)t;
}

int64_t FloatToInt64(double d) {
    // 2^63 is exact in a double; every double below it fits.
    double t = std::trunc(d);
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) return INT64_MIN;
    return (int64_t)t;
}
