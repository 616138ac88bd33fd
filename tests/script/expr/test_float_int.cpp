// The float-to-integer helper: truncation toward zero, the most negative
// value for NaN and everything outside the width.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "script/float_int.h"

// Both widths are tested on the same inputs because their limits differ: 2147483648.0 is refused
// in 32 bits but exact in 64. Truncation comes before the range test, so 2147483647.9 still fits
// as INT32_MAX. The refusal value is also a valid result: -2147483648.9 truncates to INT32_MIN, so
// a caller cannot tell the two apart from the result.
TEST(FloatToInt, TruncatesTowardZeroAndRefusesOutOfRange) {
    const double dInf = std::numeric_limits<double>::infinity();
    // NaN compares false with everything, so a range test has to be written so that NaN falls on
    // the refusing side, whatever its sign.
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    struct {
        double d;
        int32_t i32;
        int64_t i64;
    } aCases[] = {
        {0.0, 0, 0},
        {-0.0, 0, 0},
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {0.999999, 0, 0},
        {-0.5, 0, 0},
        {2147483647.0, INT32_MAX, 2147483647LL},
        {2147483647.9, INT32_MAX, 2147483647LL},
        {2147483648.0, INT32_MIN, 2147483648LL},
        {-2147483648.9, INT32_MIN, -2147483648LL},
        {-2147483649.0, INT32_MIN, -2147483649LL},
        {4294967296.0, INT32_MIN, 4294967296LL},
        {9223372036854774784.0, INT32_MIN, 9223372036854774784LL},  // the largest double below 2^63
        {9223372036854775808.0, INT32_MIN, INT64_MIN},
        {-9223372036854775808.0, INT32_MIN, INT64_MIN},
        {-9223372036854777856.0, INT32_MIN, INT64_MIN},
        {1e300, INT32_MIN, INT64_MIN},
        {dInf, INT32_MIN, INT64_MIN},
        {-dInf, INT32_MIN, INT64_MIN},
        {dNaN, INT32_MIN, INT64_MIN},
        {-dNaN, INT32_MIN, INT64_MIN},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(FloatToInt32(c.d), c.i32);
        EXPECT_EQ(FloatToInt64(c.d), c.i64);
    }
    // Single-precision values go through the same helper.
    EXPECT_EQ(FloatToInt32(16777217.0f), 16777216);
    EXPECT_EQ(FloatToInt64(-1.5f), -1);
}
