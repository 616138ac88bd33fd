// The game screens: the mode dispatcher, what every screen repeats, the
// return points, and the screens' procedures.
#pragma once
#include <cstdint>

#include "base/engine_vars.h"
#include "base/game_mode.h"
#include "base/layer_groups.h"

typedef void (*PFNSCREEN)();
extern PFNSCREEN apfnScreenProc[SCREEN_MODES];

// Calls the procedure of the current game mode for one frame; nothing for
// modes outside 1..15.
void ScrDispatch();
// Loads and places the option screen's control pictures.
void ScrOptionLoadImages();

// ---- what every screen repeats (scr_common.cpp) ----

// A button's cells in its screen's group.
struct SCRBUTTON {
    int16_t iNormal;
    int16_t iHover;
    int16_t iGlow;
    int16_t iMap;
};

// The hover glow pulse: 0, 6, ..., 126, 128, 122, ..., 2, 0 (44 frames).
void ScrPulse(int* piPulse, int* piDir);
// The layer in a cell's opacity, when the cell holds one.
void ScrSetAlpha(int iGroup, int iIndex, int iAlpha);
int ScrAlpha(int iGroup, int iIndex);
// One fade step: the new opacity is stored only while it stays in 0..256.
void ScrFadeStep(int iGroup, int iIndex, int iStep);
// A fade step with no range test.
void ScrFadeStepFree(int iGroup, int iIndex, int iStep);
// Counts a frame of a fade (iModeFrame) and asks for a redraw; true in the
// frame that reaches iLength.
bool ScrFadeFrame(int iLength);
// Whether the mouse is over a button: its click map's pixel is pure black.
bool ScrMouseOver(int iGroup, int iMap);
// How many hover flags a click over buttons clears: the flags of a screen
// with its own buttons (the plate screens keep more, but their dialog's
// buttons use only the first).
#define SCR_HOVER_FLAGS 16
// Hover and click over buttons in order; the chosen button (SCR_HOVER_FLAGS
// hover flags cleared, the click sound played when bSound), or -1. A button
// under the mouse takes its hover look, with the glow at iPulse, in every
// frame. A button whose bit is set in dwSkip is neither tested nor hovered.
int ScrButtonsInput(int iGroup, const SCRBUTTON* ab, int n, int* aiHover, int iPulse, bool bSound, uint32_t dwSkip = 0);
// A screen's own look for buttons: the click map cell of button k, and
// button k of the group in its hover or its normal look.
typedef int (*PFNSCRMAP)(int k);
typedef void (*PFNSCRLOOK)(int iGroup, int k, bool bHover);
// Hover and click over buttons 0..n-1 in order, for the screens with a look
// of their own: a button takes its hover look in the frame the mouse comes
// over it and its normal look in the frame the mouse leaves it. A left click
// over one clears the first nClearFlags hover flags (none: the screen does
// it) and gives that button; else -1.
int ScrHoverInput(int iGroup, int n, PFNSCRMAP pfnMap, PFNSCRLOOK pfnLook, int* aiHover, int nClearFlags);
// Normal look: normal 256, hover and glow 0.
void ScrButtonNormal(int iGroup, const SCRBUTTON& b);
// A right click or a fresh cancel key (which is then held).
bool ScrCancelPressed();
// Every layer of a group's indexes 1..256 shown or hidden.
void ScrGroupVisible(int iGroup, int bVisible);
// Every layer of a group's indexes 1..256 at one opacity.
void ScrGroupAlpha(int iGroup, int iAlpha);
// A yes/no dialog in a group: the dialog picture (cells 10, 11) from
// "cg\tip\<szDialogDir>\", yes (cells 20..25) and no (30..35) from
// "cg\tip\<szDir>\", at the given positions, all at opacity 0 with the
// masks and click maps hidden. Cells b..b+5 of an answer: normal, hover,
// normal mask, hover mask, click map, glow.
void ScrBuildDialog(int iGroup, const char* szDir, const char* szDialogDir, int iDialog, int iYes, int iNo);
// Loads a picture and, when loaded, gives it a mask cell, a position and an
// opacity (mask group 0 leaves the mask as it is).
void ScrLoadAt(const char* szName, int iGroup, int iIndex, int iMaskIndex, int x, int y, int iAlpha);
// iModeFrame := 0, iModeState := s.
void ScrSetState(int s);
// Hands over to another mode: state 0, the leaving mode as iPrevMode.
void ScrGoMode(int iMode, int iState);
// The option, save or load screen hands back to iMode (the system menu or
// the title) in its state 3, with MODE_BACK_FROM_MENU as iPrevMode.
void ScrBackFromMenu(int iMode);
// The click values cleared; every screen ends every frame with it.
void ScrEndFrame();
// The pacing base moved to now, after slow loading.
void ScrResetPacing();
// Bounded access to element i of a 32-bit script variable.
int32_t ScrVar(int iNum, int64_t i = 0);
void ScrSetVar(int iNum, int64_t i, int32_t v);

// ---- layout (layout.cpp) ----
struct SCRPOINT {
    int32_t x, y;
};
enum {
    POS_ENDCHECK_DIALOG = 19,
    POS_ENDCHECK_YES,
    POS_ENDCHECK_NO,
    POS_TITLECHECK_DIALOG,
    POS_TITLECHECK_YES,
    POS_TITLECHECK_NO,
    POS_SAVECHECK = 25,
    POS_LOADCHECK = 28,
    POS_SYSMENU_DIALOG = 31,
    POS_SYSMENU_SAVE,
    POS_SYSMENU_LOAD,
    POS_SYSMENU_OPTION,
    POS_SYSMENU_TITLE,
    POS_SHIFT = 36,
    POS_SAVE_BASE = 38,
    POS_LOAD_BASE,
    POS_BACKLOG = 40,
    POS_OPTION_BASE = 42,
    SCREEN_POS_COUNT = 43,
};
extern const SCRPOINT aptScreenPos[SCREEN_POS_COUNT];
extern SCRPOINT aptSaveWidget[7];
extern SCRPOINT aptLoadWidget[7];
extern SCRPOINT aptOptionKnob[3];
extern SCRPOINT aptOptionWidget[18];
void ScrLayoutInit();

// ---- return points and the opening commands (retpoint.cpp) ----
#define RETPOINTS 16
extern int32_t aiRetPc[RETPOINTS];
extern int32_t aiRetScript[RETPOINTS];
extern int32_t aiRetIfDepth[RETPOINTS];
extern int32_t aiRetCallDepth[RETPOINTS];
void RetPointMark(int k);
// Moves the running thread to point k; the thread is moved only when its
// script could be attached. False after the loader's report.
bool RetPointRestore(int k);
void CmdOpenTitle();     // 46
void CmdOpenShift();     // 48
void CmdBackToMousou();  // 49
void CmdOpenMousou();    // 50
void CmdBackToKaisou();  // 51
void CmdMarkReturn1();   // 55
void CmdMarkReturn2();   // 56
void CmdMarkReturn4();   // 58
void CmdReturnTo6();     // 59

// ---- the screens ----
void ScrTitle();       // title.cpp
void ScrSysMenu();     // sysmenu.cpp
void ScrHideWindow();  // hide_window.cpp
void ScrChoice();      // choice.cpp
void ScrOption();      // option.cpp
void ScrBacklog();     // backlog.cpp
void ScrExtra();       // extras.cpp
void ScrSound();       // sound_mode.cpp

// ---- choices (choice.cpp) ----
#define CHOICE_MAX 6
#define CHOICE_TEXT_SIZE 1024
#define CHOICE_TEXT_MAX 28
extern int iChoiceId;
extern int iChoiceCount;
extern char aszChoiceText[CHOICE_MAX][CHOICE_TEXT_SIZE];
extern int aiChoiceHover[SCR_HOVER_FLAGS];
extern int8_t cChoiceSelected;
void CmdChoice();  // 54
// The page of the active text layer and the backlog emptied (its entries
// and count), the pending page marks and the typing clock cleared (also the
// load's step).
void ScrEmptyPageAndBacklog();
// The answers' texts drawn into the active text layer, as the panel shows them.
void ScrChoiceDrawTexts();

// ---- the backlog (backlog.cpp, backlog_page.cpp) ----
// How many entries the page is moved back from the newest, 0..127.
extern int iBacklogView;
extern int aiBacklogHover[SCR_HOVER_FLAGS];
// The backlog text layer's mask (520 x 480, laid out like the text mask);
// only while the screen is up.
extern uint8_t* pbBacklogMask;
// The rows of the backlog layer in which its text shows; the mask hides the rest.
#define BACKLOG_SHOWN_TOP 50
#define BACKLOG_SHOWN_BOTTOM 440
// Lays out and draws the page iBacklogView selects into the backlog layer:
// the message that many back from the newest, last, under as many whole
// older ones as fit the shown rows, from their top.
void BlDrawPage();
// How many kept messages the page of a view shows (0 when none).
int BlPageSize(int iView);
// One character into the backlog layer at (x, y) in the backlog's style,
// opening its mask. 0 drawn (or no backlog layer), 1 failure (reported).
int BlDrawGlyph(const uint8_t* pch, int cb, uint32_t dwColor, int iSize, int x, int y);

// ---- title and system menu state ----
extern int iTitlePulse, iTitlePulseDir;
extern int aiTitleHover[SCR_HOVER_FLAGS];
extern SCRPOINT aptTitleButton[5];
extern int iSysMenuPulse, iSysMenuPulseDir;
extern int aiSysMenuHover[SCR_HOVER_FLAGS];
