// The shift screen: the schedule picture the scenario opens, shown at full
// opacity on the frame after the build, until a right click or the cancel
// key. The frame after the cancel empties the group and hands back to the
// script, which goes on after its opening command in that same frame.
#include "base/input.h"
#include "base/redraw.h"
#include "layer/layer.h"
#include "screens/screens.h"
#include "screens/story_screens.h"

namespace {

enum { SCHEDULE = 10, SCHEDULE_MASK = 11, SCHEDULE_C = 12, STAMP = 20, STAMP_MASK = 21, FRAME = 30, FRAME_MASK = 31 };

void Build() {
    ScrEndFrame();
    const SCRPOINT ptStamp = aptScreenPos[POS_SHIFT];
    const SCRPOINT ptFrame = aptScreenPos[POS_SHIFT + 1];
    ScrLoadAt("cg\\tip\\shift\\shift1.bmp", GROUP_SHIFT, SCHEDULE, SCHEDULE_MASK, 0, 0, 0);
    ScrLoadAt("cg\\tip\\shift\\shift1_m.bmp", GROUP_SHIFT, SCHEDULE_MASK, 0, 0, 0, 0);
    ScrLoadAt("cg\\tip\\shift\\shift1_c.bmp", GROUP_SHIFT, SCHEDULE_C, 0, 0, 0, 0);
    ScrLoadAt("cg\\tip\\shift\\hanko.bmp", GROUP_SHIFT, STAMP, STAMP_MASK, ptStamp.x, ptStamp.y, 0);
    ScrLoadAt("cg\\tip\\shift\\hanko_m.bmp", GROUP_SHIFT, STAMP_MASK, 0, 0, 0, 0);
    ScrLoadAt("cg\\tip\\shift\\waku.bmp", GROUP_SHIFT, FRAME, FRAME_MASK, ptFrame.x, ptFrame.y, 0);
    ScrLoadAt("cg\\tip\\shift\\waku_on_m.bmp", GROUP_SHIFT, FRAME_MASK, 0, 0, 0, 0);
    ScrSetState(1);
    ScrResetPacing();
}

// No fade: the schedule is up at once, and gone at once.
void Show() {
    ScrSetAlpha(GROUP_SHIFT, SCHEDULE, 256);
    bRedraw = 1;
    ScrSetState(3);
}

void HandBack() {
    LayerFreeGroup(GROUP_SHIFT);
    bRedraw = 1;
    ScrGoMode(MODE_SCENARIO, 0);
}

}  // namespace

void ScrShift() {
    switch (iModeState) {
    case 0:
        Build();
        break;
    case 1:
    case 2:
        Show();
        break;
    case 3:
        // A left click and every other key leave the schedule up.
        if (ScrCancelPressed()) ScrSetState(4);
        break;
    case 4:
        HandBack();
        break;
    default:
        break;
    }
    ScrEndFrame();
}
