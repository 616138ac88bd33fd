// Modal message boxes through SDL; standard error where none can be shown.
#include <cstdio>
#include <string>

#include "platform/plat_msgbox.h"
#include "platform/plat_text.h"
#include "platform/sdl/sdl_private.h"

static void PrintBox(const std::string& sCaption, const std::string& sText) {
    fprintf(stderr, "%s: %s\n", sCaption.c_str(), sText.c_str());
    fflush(stderr);
}

int PlatMessageBox(PLATWND hwndOwner, const char* szText, const char* szCaption, uint32_t dwFlags) {
    std::string sText = PlatSjisToUtf8(szText ? szText : "");
    std::string sCaption = PlatSjisToUtf8(szCaption ? szCaption : "");
    bool bYesNo = (dwFlags & PMB_YESNO) == PMB_YESNO;
    int iYes = bYesNo ? PID_YES : PID_OK;
    // SDL would still try a real display without its video initialised.
    if (SdlVideoIsOffscreen()) {
        PrintBox(sCaption, sText);
        return iYes;
    }

    // What reached the window before the box opened is the game's; what
    // arrives while it is open is dropped afterwards.
    SdlPumpEvents();

    SDL_MessageBoxButtonData aButtons[2];
    int cButtons = 0;
    // The buttons speak the game's language, as the questions do.
    if (bYesNo) {
        aButtons[cButtons++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, PID_YES, "はい"};
        aButtons[cButtons++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, PID_NO, "いいえ"};
    } else {
        aButtons[cButtons++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                PID_OK, "OK"};
    }
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = (PlatIsWindow(hwndOwner) && g_sdl.pWindow) ? g_sdl.pWindow : nullptr;
    box.title = sCaption.c_str();
    box.message = sText.c_str();
    box.numbuttons = cButtons;
    box.buttons = aButtons;
    int iAnswer = -1;
    if (SDL_ShowMessageBox(&box, &iAnswer) != 0) {
        PrintBox(sCaption, sText);
        return iYes;
    }
    SdlDropInputDuringBox();
    // Closing the box without a button is its negative answer.
    if (iAnswer != PID_YES && iAnswer != PID_NO && iAnswer != PID_OK) return bYesNo ? PID_NO : PID_OK;
    return iAnswer;
}
