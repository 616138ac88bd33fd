// Clock and sleeping.
#pragma once
#include <cstdint>

// Milliseconds of a free-running 32-bit clock. It wraps after 49.7 days and
// does not start near zero when the program starts.
uint32_t PlatTimeMs();
// Sleeps for at least the given number of milliseconds.
void PlatSleep(uint32_t dwMs);
// Timer-resolution requests around the frame loop; the clock here is fine
// already, so they do nothing.
void PlatTimeBeginPeriod(uint32_t dwMs);
void PlatTimeEndPeriod(uint32_t dwMs);

// Local date and time.
struct PLATTIME {
    uint16_t wYear;
    uint16_t wMonth;      // 1..12
    uint16_t wDayOfWeek;  // 0 = Sunday
    uint16_t wDay;        // 1..31
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};
void PlatGetLocalTime(PLATTIME* pt);
// Seconds since 1970 (the seed of the pseudo-random generator).
int64_t PlatCalendarTime();
