/*
 * Brings the engine's globals back to their starting values, so that one process can run the
 * program again and again. The work has two stages: the engine's own release calls free what is on
 * the heap, then the script, layer and shell groups are overwritten in place. The second stage
 * mostly writes zeros, with a few nonzero starts such as save page 1 and music enabled. A global
 * added to the engine needs a line in one of the groups, or its value leaks from one run into the
 * next.
 */
#include "support/engine_state.h"

#include <cstdlib>
#include <cstring>

#include "app/sys.h"
#include "base/config.h"
#include "base/frame_clock.h"
#include "base/input.h"
#include "base/play_counts.h"
#include "blit/blit.h"
#include "display/display.h"
#include "layer/layer.h"
#include "layer/layer_cmd.h"
#include "movie/movie.h"
#include "pack/pack.h"
#include "platform/headless/headless.h"
#include "platform/plat_rand.h"
#include "save/slot.h"
#include "screens/cg_mode.h"
#include "screens/extras.h"
#include "screens/option.h"
#include "screens/replay_menu.h"
#include "screens/saveload.h"
#include "screens/screens.h"
#include "screens/story_screens.h"
#include "script/cmd_args.h"
#include "script/cmd_names.h"
#include "script/cmd_table.h"
#include "script/expr.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/sys_cmd.h"
#include "script/sysvalue.h"
#include "script/var_store.h"
#include "sound/sound.h"
#include "text/read_flag_blocks.h"
#include "text/text.h"

// Takes the object itself: sizeof must see the whole array, and a pointer passed here would have
// just its own bytes cleared. The bytes are written raw, so it suits plain data and not types with
// constructors.
#define ZERO(x) memset(&(x), 0, sizeof(x))

// What the engine owns on the heap goes first, through its own release
// steps, so that nothing is lost when the pointers are cleared below.
static void FreeOwned() {
    LayerFreeAll();
    VarFreeAll();
    ScriptFreeCache();
    TextFreeReadFlags();
    TextFreeFonts();
    SvFreeCaptionMasks();
    // The music player goes first, as in the release; it is freed even
    // where a test turned music off.
    bBgmEnabled = 1;
    VoxRelease();
    DSReleaseAll();
    MovieRelease();
    // The last read's buffer belongs to its caller (at times the caller's
    // own array): forgotten, not freed.
    pPackData = nullptr;
    // Cleared with the pointer, so that no stale length is left beside a null buffer.
    dwPackDataSize = 0;
}

// Overwrites and frees nothing, so whatever these arrays refer to on the heap must have been
// released by FreeOwned beforehand.
static void ResetScriptState() {
    ZERO(apbCode);
    // The replay reads this count as its tick number. If it carried over, the next run would start
    // late and report its early records as missed.
    dwFrameTicksRun = 0;
    // PlayReplay adds these two sets of counters to its totals after each run, so a count left
    // standing would be added twice.
    ZERO(adwOpcodeRuns);
    ZERO(adwModeRuns);
    ZERO(aiCodeSize);
    ZERO(apbArgText);
    ZERO(aiArgTextSize);
    ZERO(aiScriptNo);
    ZERO(aiPc);
    ZERO(aiIfDepth);
    ZERO(aaiIfEndPc);
    ZERO(aiCallDepth);
    ZERO(aaiCallRetPc);
    ZERO(aaiCallRetScript);
    ZERO(aaiCallRetIfDepth);
    ZERO(aaiCallRetMsgNo);
    ZERO(aiWaitFrames);
    ZERO(aiWaitMs);
    ZERO(adwWaitStart);
    ZERO(aiThreadActive);
    ZERO(aiThreadStartScript);
    ZERO(aiThreadStartPc);
    ZERO(aiThreadKey);
    ZERO(acThreadRestart);
    iThread = 0;
    iOpcode = 0;

    iScriptCount = 0;
    iStartScript = 0;
    ZERO(aszCmdName);
    ZERO(aszParamName);
    ZERO(acCmdParamCount);
    // With the handlers null, the command table has to be set up again before a script command can
    // be dispatched.
    ZERO(apfnCmdHandler);

    iArgCount = 0;
    ZERO(aiArgParam);
    ZERO(aiArgKind);
    ZERO(aiArgOp);
    ZERO(aiArgOfs);
    ZERO(aiArgLen);
    ZERO(aiArgValue);
    ZERO(afArgValue);
    ZERO(szArgText);

    ZERO(apfnArgEvalInt);
    ZERO(apfnArgEvalFloat);
    ZERO(aiLastRefIndex);
    cLastRefDims = 0;
    cRefCheckMode = 0;
    iExprErrorCount = 0;

    ZERO(acVarType);
    ZERO(acVarDim);
    ZERO(aiVarDimSize);

    bPadEnabled = 0;
    ZERO(stStartTime);
    PlatSeedRandom(1);  // the generator's state before any seeding
}

static void ResetLayerState() {
    ZERO(aaiLayerCell);
    ZERO(aiGroupLayerCount);
    iScreenGroup = 0;
    ZERO(aiFxType);
    ZERO(aaiFxParam);
    iFxCount = 0;

    // An empty rectangle and a zero count together, so no old damage is carried into the next
    // run's first picture.
    rcDirty = DISPRECT{0, 0, 0, 0};
    iDirtyCount = 0;
    cTextMaskSel = 0;
    bTextVisible = 0;
    iComposeStartGroup = iComposeStartIndex = iComposeGroupCount = 0;
    ZERO(aiComposeLayerCount);

    ZERO(asAlpha256);
    ZERO(asDiv255);
    ZERO(apfnLayerBlt);
    BltSetVectorLevel(BLT_VEC_SSE2);  // the row loops' choice before the set-up
}

static void ResetShellState() {
    iBgmVolumeLevel = iSlider2Level = iMessageSpeedLevel = iGlyphQuality = 0;
    iFontKind = iRightClickAction = iSkipMode = 0;
    iCharDelay = 0;
    ZERO(szWindowTitle);
    iWindowsVersion = 0;
    iModeFrame = iModeState = iPrevMode = 0;
    ZERO(aiRetPc);
    ZERO(aiRetScript);
    ZERO(aiRetIfDepth);
    ZERO(aiRetCallDepth);
    iTitlePulse = iTitlePulseDir = iSysMenuPulse = iSysMenuPulseDir = 0;
    ZERO(aiTitleHover);
    ZERO(aiSysMenuHover);
    ZERO(aptTitleButton);
    iChoiceId = iChoiceCount = 0;
    ZERO(aszChoiceText);
    ZERO(aiChoiceHover);
    cChoiceSelected = 0;
    // Starts at 1, unlike the plate and slot numbers around it, and so stays out of the chained
    // zero assignments.
    iSavePage = 1;
    ZERO(abPlateCaption);
    ZERO(abPlateCaptionKind);
    iCaptionPlate = 0;
    ZERO(aiPlateDay);
    ZERO(aiLoadPlateDay);
    ZERO(aiLoadPlateUsed);
    iSavePlate = iSaveSlot = iSavePulse = iSavePulseDir = 0;
    ZERO(aiSaveHover);
    iLoadSelSlot = iLoadPulse = iLoadPulseDir = 0;
    ZERO(aiLoadHover);
    ZERO(aiOptionHover);
    iBacklogView = 0;
    iKaisouScene = iKaisouPercent = iKaisouPulse = iKaisouPulseDir = 0;
    ZERO(aiKaisouHover);
    iMousouScene = iMousouPercent = iMousouPulse = iMousouPulseDir = 0;
    ZERO(aiMousouHover);
    ZERO(aiBacklogHover);
    // This one buffer is freed here and not in FreeOwned. free accepts null, and clearing the
    // pointer afterwards keeps a second reset from freeing the same block twice.
    free(pbBacklogMask);
    pbBacklogMask = nullptr;
    ZERO(aiExtraHover);
    iExtraPulse = iExtraPulseDir = 0;
    iSoundTrack = iSoundPlayState = 0;
    ZERO(aiSoundHover);
    iCgPage = iCgSlot = iCgViewCount = iCgView = iCgPercent = iCgPulse = iCgPulseDir = 0;
    ZERO(aiCgHover);

    iBitsPerPixel = 0;
    iD3dFailStage = 0;
    bExclusiveMode = 0;
    ZERO(aPlacementSave);
    iPlacementCount = 0;
    ZERO(abScreenBmpHeader);
    ZERO(abDibBmpHeader);
    pbmiScreen = pbmiDib = nullptr;
    rcBlit = DISPRECT{0, 0, 0, 0};

    cAviState = 0;
    bBgmEnabled = 1;  // music is on until the player cannot be made
    bBgmOpen = 0;
    cBgmState = 0;
    ZERO(szBgmFile);
    bDSReady = 0;

    bMsgWasRead = 0;
    bPendingNewLine = bPendingPageClear = 0;
    iMsgNo = 0;
    ZERO(acTextKind);
    bWaitTyping = 0;
    dwTypeTime = 0;
    sTextLayerGroup = sTextLayerIndex = 0;

    // The failure counts restart, so that a test sees the file failures of its own run alone.
    g_iPlatWriteFailures = 0;
    g_iPlatReadFailures = 0;
    iLoadSlot = 0;
    iAnotherChoice = iAnotherPulse = iAnotherPulseDir = 0;
    ZERO(aiAnotherHover);
}

// The release has to come first, while the pointers still stand. The three clears after it write
// separate globals.
void AppResetEngineState() {
    FreeOwned();
    ResetScriptState();
    ResetLayerState();
    ResetShellState();
}
