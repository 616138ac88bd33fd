// Clock, sleeping and local time.
#include <time.h>

#include <cerrno>
#include <ctime>

#include "platform/plat_time.h"

static int64_t MonotonicMs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

// The clock starts half-way round its 32-bit range, so it is far from zero
// and wraps like a Windows millisecond timer whatever the system's uptime.
uint32_t PlatTimeMs() {
    static const int64_t s_llBase = MonotonicMs();
    return (uint32_t)(MonotonicMs() - s_llBase + 0x80000000LL);
}

void PlatSleep(uint32_t dwMs) {
    struct timespec ts;
    ts.tv_sec = dwMs / 1000;
    ts.tv_nsec = (long)(dwMs % 1000) * 1000000L;
    // A signal (the close request) must not cut the sleep short.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void PlatTimeBeginPeriod(uint32_t) {}
void PlatTimeEndPeriod(uint32_t) {}

void PlatGetLocalTime(PLATTIME* pt) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t t = ts.tv_sec;
    struct tm tmLocal;
    if (!localtime_r(&t, &tmLocal)) {
        *pt = PLATTIME{1970, 1, 4, 1, 0, 0, 0, 0};
        return;
    }
    pt->wYear = (uint16_t)(tmLocal.tm_year + 1900);
    pt->wMonth = (uint16_t)(tmLocal.tm_mon + 1);
    pt->wDayOfWeek = (uint16_t)tmLocal.tm_wday;
    pt->wDay = (uint16_t)tmLocal.tm_mday;
    pt->wHour = (uint16_t)tmLocal.tm_hour;
    pt->wMinute = (uint16_t)tmLocal.tm_min;
    // A leap second shows as 59, as Windows never reports 60.
    pt->wSecond = (uint16_t)(tmLocal.tm_sec > 59 ? 59 : tmLocal.tm_sec);
    pt->wMilliseconds = (uint16_t)(ts.tv_nsec / 1000000);
}

int64_t PlatCalendarTime() { return (int64_t)time(nullptr); }
