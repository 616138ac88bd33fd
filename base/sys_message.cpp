// The shared message buffer, the message box helper and the game window.
#include <cstdarg>
#include <cstdio>

#include "base/sys.h"
#include "platform/plat_msgbox.h"
#include "platform/plat_text.h"
#include "platform/plat_window.h"

char szMessage[1024];
uint8_t bQuitRequest;
uint8_t bClosing;
PLATWND hMainWnd;
int iDesktopWidth;
int iDesktopHeight;
int iDesktopBits;
void (*pfnSysBeforeMessageBox)();

static void FormatV(const char* szFormat, va_list ap) {
    int n = vsnprintf(szMessage, sizeof(szMessage), szFormat, ap);
    if (n < 0) {
        szMessage[0] = 0;
        return;
    }
    // A text that filled the buffer never ends on a lone lead byte.
    if ((size_t)n >= sizeof(szMessage)) SjisCutToFit(szMessage, sizeof(szMessage) - 1);
}

void SysFormatMessage(const char* szFormat, ...) {
    va_list ap;
    va_start(ap, szFormat);
    FormatV(szFormat, ap);
    va_end(ap);
}

int SysMessage(const char* szText) {
    if (pfnSysBeforeMessageBox) pfnSysBeforeMessageBox();
    PlatMessageBox(PlatIsWindow(hMainWnd) ? hMainWnd : 0, szText, "QO-RIM Info", PMB_OK);
    return 0;
}

void SysFail(const char* szFormat, ...) {
    va_list ap;
    va_start(ap, szFormat);
    FormatV(szFormat, ap);
    va_end(ap);
    SysMessage(szMessage);
    bQuitRequest = 1;
}
