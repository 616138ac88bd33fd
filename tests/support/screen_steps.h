// Runs of the sample's screens by steps: each step waits for the screen it
// is for, then checks it and posts the next input; and the places of the
// sample's buttons those inputs go to.
#pragma once
#include <functional>
#include <vector>

#include "screens/screens.h"

struct SAMPLESTART;

// The sample's buttons, at the points the runs click (a button's corner
// plus half its size).
constexpr SCRPOINT SPOT_TITLE_START{228 + 90, 235 + 18};
constexpr SCRPOINT SPOT_TITLE_OPTION{228 + 90, 335 + 18};
constexpr SCRPOINT SPOT_TITLE_EXIT{228 + 90, 385 + 18};
constexpr SCRPOINT SPOT_WINDOW_MENU{392 + 20, 324 + 10};  // the message window's system menu button
constexpr SCRPOINT SPOT_WINDOW_HIDE{452 + 20, 324 + 10};
constexpr SCRPOINT SPOT_MESSAGE{100, 420};              // on the message: the next one
constexpr SCRPOINT SPOT_MENU_SAVE{246 + 70, 142 + 16};  // the system menu's rows
constexpr SCRPOINT SPOT_MENU_LOAD{246 + 70, 180 + 16};
constexpr SCRPOINT SPOT_MENU_OPTION{246 + 70, 218 + 16};
constexpr SCRPOINT SPOT_MENU_TITLE{246 + 70, 256 + 16};  // the menu button during a replay
constexpr SCRPOINT SPOT_DIALOG_YES{216 + 40, 220 + 15};  // the title check's and the save and load dialogs'
constexpr SCRPOINT SPOT_SAVE_NEXT_PAGE{496 + 20, 46 + 20};
constexpr SCRPOINT SPOT_OPTION_SPEED_RIGHT{542 + 17, 173 + 17};    // the message speed's right arrow
constexpr SCRPOINT SPOT_OPTION_SPEED_5{272 + 240 + 12, 178 + 12};  // its fifth step
constexpr SCRPOINT SPOT_OPTION_BACK{65 + 60, 404 + 18};
constexpr SCRPOINT SPOT_BACKLOG_NEWER{584 + 24, 436 + 18};
constexpr SCRPOINT SPOT_GALLERY_SLOT1{65 + 129 + 60, 121 + 45};
constexpr SCRPOINT SPOT_GALLERY_PREVIOUS{9 + 22, 141 + 100};
// Answer i (from 0) of a choice of cAnswers: their rows 26 apart, the
// first 14 per answer above row 201.
constexpr SCRPOINT SpotAnswer(int cAnswers, int i) { return {300, 201 + 26 * i - 14 * cAnswers + 12}; }
// Plate i (from 0) of the save and load screens' page.
constexpr SCRPOINT SpotPlate(int i) { return {320, 104 + 71 * i}; }

// The mouse moved to pt; moved there and clicked; a right click.
void MoveTo(SCRPOINT pt);
void ClickAt(SCRPOINT pt);
void RightClick();

// True while the game is in iMode and its state iState.
std::function<bool()> InMode(int iMode, int iState);

// One step of a run. fnWaitFor is asked each frame until it holds (none:
// the step runs at once), then fnDo checks the screen and posts the input;
// the next step waits iFramesAfter frames before it is asked.
struct SCREENSTEP {
    std::function<bool()> fnWaitFor;
    std::function<void()> fnDo;
    int iFramesAfter = 0;
};

// Runs the program ("qs") in the current game folder through the steps, at
// most one a frame; with pStart, the sample's start (the title, the first
// choice's first answer) runs before them. Expects the program to end with
// 0 after every step has run.
void PlayScreenSteps(const std::vector<SCREENSTEP>& aSteps, SAMPLESTART* pStart = nullptr);
