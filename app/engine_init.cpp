// Engine initialisation and the game reset, both run once at start-up.
#include <cstring>

#include "app/cmd_init.h"
#include "app/startup.h"
#include "base/config.h"
#include "base/frame_clock.h"
#include "base/sys.h"
#include "blit/blit.h"
#include "display/display.h"
#include "layer/layer.h"
#include "layer/layer_cmd.h"
#include "layer/layer_fx.h"
#include "movie/movie.h"
#include "platform/plat_rand.h"
#include "platform/plat_time.h"
#include "screens/screens.h"
#include "script/cmd_table.h"
#include "script/expr.h"
#include "script/script_thread.h"
#include "script/sysvalue.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "text/text.h"

// Brings the engine's tables and the game's state to their starting values. WinMain runs the two
// routines in this order, after the window and the drawing devices are set up and before the
// message loop. The engine configuration must be loaded by then, because the blit rectangle is
// taken from the screen size.
void SysInitEngine() {
    ScriptInitCache();
    LayerInitStore();
    LayerClearEffects();
    strcpy(szMessage, "0119revmiroq");
    PlatSeedRandom((uint32_t)PlatCalendarTime());
    ScriptInitThreads();
    VarInitAll();
    BmpMakeScreenHeader();
    BltInitBlendTables();
    LayerFxInitPerm();
    // A 640 x 480 game gets {0, 640, 0, 480}.
    rcBlit = DISPRECT{0, iScreenWidth, 0, iScreenHeight};
    ExprInitTables();
    CmdInitTable();
    ScrLayoutInit();
    BltInitRoutineTable();
}

void SysResetGame() {
    iGameMode = 0;
    memset(aiMsgButtonHover, 0, sizeof(aiMsgButtonHover));
    cMovieState = 0;
    iTickCount = 0;
    iDrawCount = 0;
    iTicksLastSecond = 0;
    iFramesLastSecond = 0;
    dwSecondStart = 0;
    // Makes the first SysFrameTick run SysStartup, which moves the mode on to 2 once it succeeds.
    iTickMode = 1;
    AviReset();  // the stream closes with its state
    dwFrameTime = 0;
    cBgmState = 0;
    DispRequestFullRedraw();
    TextResetState();
    BacklogClear();
    LayerLoad("", iScreenGroup, 0);
    ScrOptionLoadImages();
    PlatGetLocalTime(&stStartTime);
}
