// The program's entry: the SDL backend around the game's WinMain.
#define SDL_MAIN_HANDLED
#include "app/sys.h"
#include "platform/sdl/sdl_private.h"

int main(int argc, char** argv) {
    SdlBackendStart();
    int iExitCode = WinMain(argc, argv);
    SdlBackendStop();
    return iExitCode;
}
