// Engine initialisation and the game reset, both run once at start-up.
#include <cstring>

#include "app/config.h"
#include "app/frame_tick.h"
#include "app/startup.h"
#include "app/sys.h"
#include "display/display.h"
#include "layer/layer.h"
#include "movie/movie.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"

void SysInitEngine() {
    ScriptInitCache();
    LayerInitStore();
    strcpy(szMessage, "0119revmiroq");
    VarInitAll();
    BmpMakeScreenHeader();
    rcBlit = DISPRECT{0, iScreenWidth, 0, iScreenHeight};
}

void SysResetGame() {
    iGameMode = 0;
    cMovieState = 0;
    iTickCount = 0;
    iDrawCount = 0;
    iTicksLastSecond = 0;
    iFramesLastSecond = 0;
    dwSecondStart = 0;
    iTickMode = 1;
    cAviState = 0;
    dwFrameTime = 0;
    cBgmState = 0;
    DispRequestFullRedraw();
    ScrOptionLoadImages();
}
