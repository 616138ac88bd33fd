// System values: keys, clicks, the wheel, the movie, the setup value and the
// date and time.
#include "script/sysvalue.h"

#include "base/config.h"
#include "base/input.h"
#include "movie/movie.h"
#include "platform/plat_input.h"

PLATTIME stStartTime;

// Numbers 73..87, in order.
static const uint8_t abOtherKeys[15] = {
    VK_BACK,
    VK_TAB,
    VK_RETURN,
    VK_SPACE,
    VK_SHIFT,
    VK_CONTROL,
    VK_LEFT,
    VK_RIGHT,
    VK_UP,
    VK_DOWN,
    VK_INSERT,
    VK_DELETE,
    0x2F /* help */,
    0x91 /* scroll lock */,
    0x90 /* num lock */,
};

// The virtual key of numbers 3..87.
static int KeyOfValue(int n) {
    if (n <= 28) return 0x41 + (n - 3);   // A..Z
    if (n <= 38) return 0x30 + (n - 29);  // 0..9
    if (n <= 48) return 0x60 + (n - 39);  // keypad 0..9
    if (n <= 72) return 0x70 + (n - 49);  // F1..F24
    return abOtherKeys[n - 73];
}

int64_t SysValue(int n) {
    if (n >= 3 && n <= 87) {
        // A disabled keyboard or an inactive window is not even queried, so
        // the presses meanwhile stay for the next query.
        if (!bKeyboardEnabled || !bAppActive) return 0;
        return PlatGetAsyncKeyState(KeyOfValue(n)) != 0 ? 1 : 0;
    }
    switch (n) {
    case 1:
        return stSettings.iSetupValue;
    case 88:
        return bLeftClick ? 1 : 0;
    case 89:
        return bRightClick ? 1 : 0;
    case 90:
        return iMiddleClick ? 1 : 0;
    case 91:
        return iWheel == 1 ? 1 : 0;
    case 92:
        return iWheel == -1 ? 1 : 0;
    case 93:
        return cMovieState == 1 ? 1 : 0;
    default:
        return 0;
    }
}

static int64_t DateTimeField(const PLATTIME& st, int64_t i) {
    switch (i) {
    case 0:
        return st.wYear;
    case 1:
        return st.wMonth;
    case 2:
        return st.wDay;
    case 3:
        return st.wDayOfWeek;
    case 4:
        return st.wHour;
    case 5:
        return st.wMinute;
    case 6:
        return st.wSecond;
    default:
        return st.wMilliseconds;
    }
}

int64_t SysDateTimeValue(int64_t iOffset) {
    if (iOffset < 0 || iOffset > 15) return -1;
    if (iOffset >= 8) return DateTimeField(stStartTime, iOffset - 8);
    PLATTIME st;
    PlatGetLocalTime(&st);  // taken anew at every reference
    return DateTimeField(st, iOffset);
}
