// The backlog screen: the kept messages one page at a time on a dialog,
// paged older and newer with two buttons or the wheel; its own text layer
// and mask exist only while it is up.
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/input.h"
#include "app/sys.h"
#include "display/display.h"
#include "layer/layer.h"
#include "screens/screens.h"
#include "text/text.h"

int iBacklogView;
int aiBacklogHover[SCR_HOVER_FLAGS];

namespace {

enum { DIALOG = 10, DIALOG_MASK = 11 };
enum { PAGE_NONE, PAGE_OLDER, PAGE_NEWER };

const int kLayerX = 50, kLayerW = 520, kLayerH = 480;
const int kShownTop = BACKLOG_SHOWN_TOP, kShownBottom = BACKLOG_SHOWN_BOTTOM;

// Older then newer: normal, hover, normal mask (also the click map), hover mask.
struct BLBUTTON {
    int iNormal, iHover, iMap, iHoverMask;
    const char* szWord;
    int iPos;
};
const BLBUTTON kaButton[2] = {{20, 21, 22, 23, "prev", POS_BACKLOG}, {30, 31, 32, 33, "next", POS_BACKLOG + 1}};

size_t LayerBytes() { return (size_t)kLayerW * kLayerH * 3; }

void LoadPictures() {
    ScrLoadAt("cg\\tip\\backlog\\dialog.bmp", GROUP_BACKLOG, DIALOG, DIALOG_MASK, 1, 0, 0);
    ScrLoadAt("cg\\tip\\backlog\\dialog_m.bmp", GROUP_BACKLOG, DIALOG_MASK, 0, 1, 0, 0);
    for (const BLBUTTON& b : kaButton) {
        const SCRPOINT pt = aptScreenPos[b.iPos];
        const std::string sBase = std::string("cg\\tip\\backlog\\") + b.szWord;
        ScrLoadAt((sBase + "_off.bmp").c_str(), GROUP_BACKLOG, b.iNormal, b.iMap, pt.x, pt.y, 0);
        ScrLoadAt((sBase + "_on.bmp").c_str(), GROUP_BACKLOG, b.iHover, b.iHoverMask, pt.x, pt.y, 0);
        ScrLoadAt((sBase + "_off_m.bmp").c_str(), GROUP_BACKLOG, b.iMap, 0, pt.x, pt.y, 0);
        ScrLoadAt((sBase + "_on_m.bmp").c_str(), GROUP_BACKLOG, b.iHoverMask, 0, pt.x, pt.y, 0);
    }
}

// The text layer in (227,1) with its mask: black, 520 x 480 at (50, 0).
// False after the report (nothing is left half made).
bool BuildTextLayer() {
    static const char* const aszNoMemory[3] = {"[ログバッファエラー１]\n\nメモリ不足です。",
                                               "[ログバッファエラー２]\n\nメモリ不足です。",
                                               "[ログバッファエラー３]\n\nメモリ不足です。"};
    LAYER* pl = LayerBuildOwnMaskText(GROUP_BACKLOG_TEXT, 1, kLayerW, kLayerH, &pbBacklogMask, aszNoMemory);
    if (!pl) return false;
    pl->iX = kLayerX;
    pl->iY = 0;
    pl->cCharWidth = 20;
    pl->cCharHeight = 20;
    return true;
}

// Rows outside the shown band made transparent again.
void HideMargins() {
    if (!pbBacklogMask) return;
    const size_t cbRow = (size_t)kLayerW * 3;
    // Bottom-up rows: layer row y is stored at row kLayerH - 1 - y.
    memset(pbBacklogMask, 0xFF, cbRow * (size_t)(kLayerH - kShownBottom));
    memset(pbBacklogMask + cbRow * (size_t)(kLayerH - kShownTop), 0xFF, cbRow * (size_t)kShownTop);
}

void NewPage() {
    if (uint8_t* pb = LayerPixelsAt(GROUP_BACKLOG_TEXT, 1)) memset(pb, 0, LayerBytes());
    if (pbBacklogMask) memset(pbBacklogMask, 0xFF, LayerBytes());
    BlDrawPage();
    HideMargins();
    bRedraw = 1;
}

void Build() {
    ScrEndFrame();
    memset(aiBacklogHover, 0, sizeof(aiBacklogHover));
    LoadPictures();
    if (!BuildTextLayer()) return;
    iBacklogView = 0;
    NewPage();
    ScrResetPacing();
    ScrSetState(1);
}

// One frame of a fade of the dialog and the buttons' normal pictures; true
// in its last frame (the fourth).
bool Fade(int iStep) {
    ScrFadeStep(GROUP_BACKLOG, DIALOG, iStep);
    for (const BLBUTTON& b : kaButton) ScrFadeStep(GROUP_BACKLOG, b.iNormal, iStep);
    return ScrFadeFrame(4);
}

int ButtonMap(int k) { return kaButton[k].iMap; }
void ButtonLook(int g, int k, bool bHover) {
    ScrSetAlpha(g, kaButton[k].iNormal, bHover ? 0 : 256);
    ScrSetAlpha(g, kaButton[k].iHover, bHover ? 256 : 0);
}

// The buttons' hover; the page a left click asks for.
int Buttons() {
    const int k = ScrHoverInput(GROUP_BACKLOG, 2, ButtonMap, ButtonLook, aiBacklogHover, SCR_HOVER_FLAGS);
    return k < 0 ? PAGE_NONE : (k == 0 ? PAGE_OLDER : PAGE_NEWER);
}

void Close() { ScrSetState(5); }

// The view of the next older page: the nearest one that shows a message
// older than this page's oldest, so that no older page repeats this one's
// text; -1 when this page shows the oldest kept message.
int OlderView() {
    const int iPast = iBacklogView + BlPageSize(iBacklogView);  // the age just older than this page
    if (iPast >= iBacklogCount || iPast >= BACKLOG_ENTRIES) return -1;
    int v = iBacklogView + 1;
    while (v + BlPageSize(v) <= iPast) v++;
    return v;
}

void Input() {
    int iPage = PAGE_NONE;
    // The buttons are left alone only in a frame in which the wheel asked for
    // a page (the key-accepting test alone holds in nearly every frame).
    if (bKeyboardEnabled && bAppActive && bKeyPressed && (iWheel == 1 || iWheel == -1)) {
        iPage = iWheel == 1 ? PAGE_OLDER : PAGE_NEWER;
    } else {
        iPage = Buttons();
    }
    const bool bClose = ScrCancelPressed();
    if (iPage == PAGE_OLDER) {
        const int v = OlderView();
        if (v >= 0) {
            iBacklogView = v;
            NewPage();
        } else if (iBacklogCount < BACKLOG_ENTRIES) {
            // On the oldest page of a ring not yet full the request ends the
            // frame, close request and all; a full ring's only ignores it.
            return;
        }
    } else if (iPage == PAGE_NEWER) {
        if (iBacklogView == 0) {
            Close();
        } else {
            iBacklogView--;
            NewPage();
        }
    }
    if (bClose) Close();
}

void Leave() {
    LayerFreeGroup(GROUP_BACKLOG);
    LayerFree(GROUP_BACKLOG_TEXT, 1);
    free(pbBacklogMask);
    pbBacklogMask = nullptr;
    ScrEndFrame();
    iModeFrame = 0;
    iPrevMode = MODE_BACKLOG;
    if (ScrVar(VAR_CHOICE_ACTIVE) == 1) {
        iGameMode = MODE_CHOICE;
        iModeState = 3;
    } else {
        iGameMode = MODE_SCENARIO;
        iModeState = 0;
    }
}

}  // namespace

void ScrBacklog() {
    switch (iModeState) {
    case 0:
        Build();
        break;
    case 1:
        ScrSetState(2);
        if (Fade(64)) ScrSetState(3);
        break;
    case 2:
        if (Fade(64)) ScrSetState(3);
        break;
    case 3:
        bRedraw = 1;
        ScrSetState(4);
        Input();
        break;
    case 4:
        Input();
        break;
    case 5:
        if (Fade(-64)) Leave();
        break;
    default:
        break;
    }
    ScrEndFrame();
}
