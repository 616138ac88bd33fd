// The closing road: the last present, the release, the close message.
#include <cstdlib>

#include "app/sys.h"
#include "base/config.h"
#include "display/display.h"
#include "layer/layer.h"
#include "movie/movie.h"
#include "pack/pack_dir.h"
#include "platform/plat_input.h"
#include "platform/plat_time.h"
#include "platform/plat_window.h"
#include "screens/saveload.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "text/text.h"

int bReleaseDone;

void SysShutdown() {
    if (bUseDirectDraw) {
        DdFillBlack();
        DdPresentBack();
    }
    SysReleaseAll();
    PlatPostMessage(hMainWnd, PMSG_CLOSE, 0, 0);
}

void SysReleaseAll() {
    if (bReleaseDone) return;
    bReleaseDone = 1;

    TextFreeReadFlags();
    DSFreeLoadBuffers();
    if (cMovieState > 0) MovieCloseWindow();
    ScriptFreeCache();
    PackForgetDirectories();  // the directories the pack reader keeps between requests
    VarFreeAll();
    if (bFullScreen) {
        bFullScreen = 0;
        DispApplyMode();
    }
    PlatShowCursor(true);
    // The input method switch of the Windows 95 family has no counterpart.
    VoxRelease();
    // The slots and the device go after the music player, whose stream
    // plays through the device.
    DSReleaseAll();
    if (cAviState) MovieRelease();
    LayerFreeAll();
    TextFreeFonts();
    SvFreeCaptionMasks();
    free(pbBacklogMask);  // the backlog's mask, when the game ends with it up
    pbBacklogMask = nullptr;
    D3dReleaseAll();
    DdReleaseAll();
    PlatTimeEndPeriod(1);
}
