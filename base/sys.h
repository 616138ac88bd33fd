// Process-wide state: the message buffer, the message box helper, the quit
// request and the closing road, the game window and the desktop.
#pragma once
#include <cstdint>

#include "platform/plat_types.h"

extern char szMessage[1024];
extern uint8_t bQuitRequest;
extern uint8_t bClosing;
extern PLATWND hMainWnd;
extern int iDesktopWidth;
extern int iDesktopHeight;
extern int iDesktopBits;

// Formats into szMessage (printf-style, Shift-JIS). The text is cut at 1,023
// bytes, never between the two bytes of a double-byte character. Texts that
// come from files must only ever be passed as %s arguments.
void SysFormatMessage(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
// Shows the text in a box captioned "QO-RIM Info" owned by the game window
// (no owner before it exists). Does not raise the quit request. Returns 0.
int SysMessage(const char* szText);
// The usual failure road of every caller: format, show, raise the quit request.
void SysFail(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));

// Called before every message box when set: the display sets it once it has
// a DirectDraw object, so that exclusive full screen shows the GDI surface
// and the box is seen.
extern void (*pfnSysBeforeMessageBox)();
