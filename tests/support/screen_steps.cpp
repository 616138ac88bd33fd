/*
 * Posts mouse input to the headless backend and plays a list of steps from its idle hook. An
 * optional start sequence consumes the idle calls until its story runs; then the steps go in
 * order, each held back by its wait and condition. The hook uses locals by reference, so it is
 * cleared before they go.
 */
#include "support/screen_steps.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "screens/screens.h"
#include "support/app_state.h"
#include "support/sample_start.h"

void MoveTo(SCRPOINT pt) { HlPost(PMSG_MOUSEMOVE, 0, (int64_t)pt.x | (int64_t)pt.y << 16); }

void ClickAt(SCRPOINT pt) { HlClickAt(pt.x, pt.y); }

void RightClick() {
    HlPost(PMSG_RBUTTONDOWN, 0, 0);
    HlPost(PMSG_RBUTTONUP, 0, 0);
}

std::function<bool()> InMode(int iMode, int iState) {
    return [=] { return iGameMode == iMode && iModeState == iState; };
}

void PlayScreenSteps(const std::vector<SCREENSTEP>& aSteps, SAMPLESTART* pStart) {
    size_t iStep = 0;
    int iWait = 0;
    g_hl.fnIdle = [&](int i) {
        if (pStart && !pStart->Running()) {
            pStart->Step(i);
            return;
        }
        if (iWait > 0) {
            iWait--;
            return;
        }
        if (iStep == aSteps.size()) return;
        const SCREENSTEP& step = aSteps[iStep];
        if (step.fnWaitFor && !step.fnWaitFor()) return;
        step.fnDo();
        iStep++;
        // With 2 here, two idle calls pass unused and the third asks the next step.
        iWait = step.iFramesAfter;
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    g_hl.fnIdle = nullptr;
    EXPECT_EQ(iStep, aSteps.size()) << "the run stopped waiting at step " << iStep;
}
