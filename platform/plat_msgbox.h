// Modal message boxes.
#pragma once
#include "platform/plat_types.h"

enum : uint32_t {
    PMB_OK = 0x0,
    PMB_YESNO = 0x4,
    PMB_ICONINFORMATION = 0x40,
};
enum : int {
    PID_OK = 1,
    PID_YES = 6,
    PID_NO = 7,
};

// Shows a Shift-JIS text and caption and waits for the answer. Where no box
// can be shown the text goes to standard error and the answer is the
// affirmative one (PID_OK or PID_YES).
int PlatMessageBox(PLATWND hwndOwner, const char* szText, const char* szCaption, uint32_t dwFlags);
