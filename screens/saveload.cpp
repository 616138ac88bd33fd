// The save screen (mode 6) and the load screen (mode 7): one machine over
// twenty pages of five plates, run on each screen's own cells and values.
// Saving composes the game without the menus into the plate's thumbnail and
// writes the slot; loading fades to black and hands the checked slot to the
// load step.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/config.h"
#include "base/input.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "save/slot.h"
#include "screens/saveload.h"
#include "screens/screens.h"
#include "sound/sound.h"
#include "text/text.h"

// One state machine, driven by iModeState, serves both screens through a PLATESCREEN record.
// States 0 to 2 load the hidden pictures and fade them in, 3 and 4 take input, 10 to 21 bring up
// the confirmation, 23 carries out a yes, 22 and 30 close the dialog and return to 3, and 5 and 6
// leave. The choice travels from the input step to state 23 in iSavePlate and iSaveSlot, or in
// iLoadSelSlot. Both screens share iSavePage and neither resets it on opening.
int iSavePlate, iSaveSlot;
int iSavePulse, iSavePulseDir;
int aiSaveHover[PLATE_HOVER_FLAGS];
int iLoadSelSlot;
int iLoadPulse, iLoadPulseDir;
int aiLoadHover[PLATE_HOVER_FLAGS];

// What tells the two screens apart.
struct PLATESCREEN {
    int iScreen;  // 0 save, 1 load
    int iGroup;
    const char* szDir;     // the screen's own pictures
    const char* szFrame;   // its frame picture
    const char* szCheck;   // its confirmation dialog
    const char* szCancel;  // the cancel sound on the plates
    // iCheck is the first of three positions in a row: the dialog, yes and no.
    int iBase, iCheck;     // positions in aptScreenPos
    // By index: 0 next arrow, 1 previous arrow, 2 page label, 3 first page number, 4 click map of
    // the page row, 5 first plate, 6 first thumbnail.
    SCRPOINT* aptWidget;
    int* aiDay;
    int* aiUsed;  // null: every plate may be chosen
    int* piPulse;
    int* piPulseDir;
    // Used for the arrows and plates and again for the dialog's two buttons; state 0 clears it.
    int* aiHover;
};

static const PLATESCREEN aPlateScreen[2] = {
    {0, GROUP_SAVE, "cg\\tip\\save\\", "dialog_save.bmp", "cg\\tip\\save\\savecheck_dialog", "dat\\Cancel.wav",
     POS_SAVE_BASE, POS_SAVECHECK, aptSaveWidget, aiPlateDay, nullptr, &iSavePulse, &iSavePulseDir, aiSaveHover},
    {1, GROUP_LOAD, "cg\\tip\\load\\", "dialog_load.bmp", "cg\\tip\\save\\loadcheck_dialog", "dat\\cancel.wav",
     POS_LOAD_BASE, POS_LOADCHECK, aptLoadWidget, aiLoadPlateDay, aiLoadPlateUsed, &iLoadPulse, &iLoadPulseDir,
     aiLoadHover},
};

// Cells of the group.
enum {
    C_FRAME = 10,
    C_FRAME_MASK = 11,
    C_NEXT = 20,
    C_NEXT_MAP = 21,
    C_NEXT_HOVER = 22,
    // Both arrows keep the hover picture at +2 and the end picture at +4; WidgetLook and TurnPage
    // rely on these offsets.
    C_NEXT_LAST = 24,
    C_PREV = 30,
    C_PREV_MAP = 31,
    C_PREV_HOVER = 32,
    C_PREV_FIRST = 34,
    C_PLATE = 40,
    C_PLATE_MAP = 45,
    C_LABEL = 100,
    C_ROW_MAP = 130,
    // Pages count from 1, so the numbers take cells 131 to 150 and 130 stays free for the row's
    // click map.
    C_NUMBER = 130,
    C_THUMB = 160,
    C_CAPTION = 170,
    C_DIALOG = 200,
    C_DIALOG_MASK = 201,
    C_YES = 210,
    C_NO = 220,
};
// W_ROW is also the number of widgets given to ScrHoverInput: two arrows and five plates, 0 to 6.
enum { W_NEXT, W_PREV, W_PLATE0, W_ROW = 7 };

// The fourth entry skips to +4, the click map, because +3 holds the mask of the first three
// pictures.
static const SCRBUTTON aDialogButton[2] = {{C_YES, C_YES + 1, C_YES + 2, C_YES + 4},
                                           {C_NO, C_NO + 1, C_NO + 2, C_NO + 4}};

// The last argument of ScrLoadAt is the alpha: everything loaded here starts hidden until a fade
// or a look function brings it up.
static void Load(const char* szDir, const char* szFile, int g, int i, int iMask, int x, int y) {
    char szName[96];
    snprintf(szName, sizeof(szName), "%s%s", szDir, szFile);
    ScrLoadAt(szName, g, i, iMask, x, y, 0);
}

static void LoadPictures(const PLATESCREEN& s) {
    const int g = s.iGroup;
    const SCRPOINT b = aptScreenPos[s.iBase];
    const SCRPOINT* w = s.aptWidget;
    Load(s.szDir, s.szFrame, g, C_FRAME, C_FRAME_MASK, b.x, b.y);
    Load(s.szDir, "dialog_m.bmp", g, C_FRAME_MASK, 0, b.x, b.y);
    // Starts 8 to the right of its place. State 2 moves it left by 1 in each of eight frames, so
    // it ends exactly on its mask and hover picture, which are loaded at the final place. The
    // previous arrow mirrors this from the left.
    Load(s.szDir, "arrow_go.bmp", g, C_NEXT, C_NEXT_MAP, w[0].x + 8, w[0].y);
    Load(s.szDir, "arrow_go_m.bmp", g, C_NEXT_MAP, 0, w[0].x, w[0].y);
    Load(s.szDir, "arrow_go2.bmp", g, C_NEXT_HOVER, C_NEXT_MAP, w[0].x, w[0].y);
    Load(s.szDir, "arrow_go4.bmp", g, C_NEXT_LAST, C_NEXT_MAP, w[0].x + 8, w[0].y);
    Load(s.szDir, "arrow_back.bmp", g, C_PREV, C_PREV_MAP, w[1].x - 8, w[1].y);
    Load(s.szDir, "arrow_back_m.bmp", g, C_PREV_MAP, 0, w[1].x, w[1].y);
    Load(s.szDir, "arrow_back2.bmp", g, C_PREV_HOVER, C_PREV_MAP, w[1].x, w[1].y);
    Load(s.szDir, "arrow_back4.bmp", g, C_PREV_FIRST, C_PREV_MAP, w[1].x - 8, w[1].y);
    for (int k = 0; k < PLATES; k++) {
        Load(s.szDir, "plate.bmp", g, C_PLATE + k, 0, w[5].x, w[5].y + 71 * k);
        Load(s.szDir, "plate_m.bmp", g, C_PLATE_MAP + k, 0, w[5].x, w[5].y + 71 * k);
    }
    char szFile[32];
    for (int p = 1; p <= SAVE_PAGES; p++) {
        snprintf(szFile, sizeof(szFile), "L%02d.bmp", p);
        Load(s.szDir, szFile, g, C_LABEL + p, 0, w[2].x, w[2].y);
    }
    Load(s.szDir, "L_m.bmp", g, C_ROW_MAP, 0, w[4].x, w[4].y);
    for (int p = 1; p <= SAVE_PAGES; p++) {
        snprintf(szFile, sizeof(szFile), "M%02d.bmp", p);
        // Numbers stand 15 apart, so page 20 starts 15 * 19 = 285 right of page 1.
        Load(s.szDir, szFile, g, C_NUMBER + p, 0, w[3].x + 15 * (p - 1), w[3].y);
    }
    for (int k = 0; k < PLATES; k++) Load(s.szDir, "thumb.bmp", g, C_THUMB + k, 0, w[6].x, w[6].y + 71 * k);
}

static void LoadDialog(const PLATESCREEN& s) {
    const int g = s.iGroup;
    const SCRPOINT d = aptScreenPos[s.iCheck], y = aptScreenPos[s.iCheck + 1], n = aptScreenPos[s.iCheck + 2];
    char szName[96];
    snprintf(szName, sizeof(szName), "%s.bmp", s.szCheck);
    ScrLoadAt(szName, g, C_DIALOG, C_DIALOG_MASK, d.x, d.y, 0);
    snprintf(szName, sizeof(szName), "%s_m.bmp", s.szCheck);
    ScrLoadAt(szName, g, C_DIALOG_MASK, 0, d.x, d.y, 0);
    static const char* const aszSuffix[5] = {"off", "on", "light", "m", "c"};
    for (int a = 0; a < 2; a++) {
        const int c = a == 0 ? C_YES : C_NO;
        const SCRPOINT p = a == 0 ? y : n;
        // Suffix j goes to cell c + j, so the order of aszSuffix must agree with aDialogButton.
        // The first three pictures take c + 3 as their mask; the mask and the click map take none.
        for (int j = 0; j < 5; j++) {
            snprintf(szName, sizeof(szName), "cg\\tip\\save\\savecheck_%s_%s.bmp", a == 0 ? "yes" : "no", aszSuffix[j]);
            ScrLoadAt(szName, g, c + j, j < 3 ? c + 3 : 0, p.x, p.y, 0);
        }
    }
}

static void MoveX(int g, int i, int dx) {
    if (LAYER* pl = LayerAt(g, i)) pl->iX += dx;
}
static void MoveY(int g, int i, int dy) {
    if (LAYER* pl = LayerAt(g, i)) pl->iY += dy;
}

// The thumbnail and caption layers must exist first, since SvReadPlate fills them. On the load
// screen this also refreshes the used flags that Input checks.
static void ReadPage(const PLATESCREEN& s) {
    for (int k = 0; k < PLATES; k++) SvReadPlate(s.iScreen, k);
}

// Works on the current iSavePage, so the old marks must be hidden before the page changes and the
// new ones shown after it; otherwise the old label stays lit.
static void ShowPageMarks(const PLATESCREEN& s, int iAlpha) {
    ScrSetAlpha(s.iGroup, C_LABEL + iSavePage, iAlpha);
    ScrSetAlpha(s.iGroup, C_NUMBER + iSavePage, iAlpha);
}

// The arrows' looks for the current page: the end pictures on the end pages.
static void ArrowsForPage(const PLATESCREEN& s) {
    const int g = s.iGroup;
    const bool bLast = iSavePage == SAVE_PAGES, bFirst = iSavePage == 1;
    ScrSetAlpha(g, C_NEXT, bLast ? 0 : 256);
    ScrSetAlpha(g, C_NEXT_HOVER, 0);
    ScrSetAlpha(g, C_NEXT_LAST, bLast ? 256 : 0);
    ScrSetAlpha(g, C_PREV, bFirst ? 0 : 256);
    ScrSetAlpha(g, C_PREV_HOVER, 0);
    ScrSetAlpha(g, C_PREV_FIRST, bFirst ? 256 : 0);
}

static int WidgetMap(int w) {
    return w == W_NEXT ? C_NEXT_MAP : (w == W_PREV ? C_PREV_MAP : C_PLATE_MAP + w - W_PLATE0);
}

// On its end page an arrow gets neither the normal nor the hover picture, so hovering cannot light
// it over the end picture. A plate has a single picture, shown only under the mouse.
static void WidgetLook(int g, int w, bool bHover) {
    if (w == W_NEXT || w == W_PREV) {
        const bool bEnd = w == W_NEXT ? iSavePage == SAVE_PAGES : iSavePage == 1;
        const int c = w == W_NEXT ? C_NEXT : C_PREV;
        ScrSetAlpha(g, c, bEnd || bHover ? 0 : 256);
        ScrSetAlpha(g, c + 2, bEnd || !bHover ? 0 : 256);
    } else {
        ScrSetAlpha(g, C_PLATE + w - W_PLATE0, bHover ? 256 : 0);
    }
}

// A click on the page row: grey 10p picks page p.
static void PageRowClick(const PLATESCREEN& s) {
    const int32_t c = LayerPixelAtMouse(s.iGroup, C_ROW_MAP);
    if (!bLeftClick || c <= 0) return;
    DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
    bRedraw = 1;
    ShowPageMarks(s, 0);
    for (int p = 1; p <= SAVE_PAGES; p++) {
        // Page 3 is 30 * 0x010101 = 0x1E1E1E and page 20 is 0xC8C8C8. The scheme holds up to page
        // 25, whose 250 still fits in one colour byte.
        if (c != 10 * p * 0x010101) continue;
        iSavePage = p;
        ShowPageMarks(s, 256);
        ArrowsForPage(s);
        ReadPage(s);
        return;
    }
    // The colour belongs to no page: the marks hidden above come back and the page stays.
    ShowPageMarks(s, 256);
}

// The range is not checked here: the caller makes sure that iSavePage + d stays within 1 to
// SAVE_PAGES. The clicked arrow keeps its hover look unless the new page is an end page.
static void TurnPage(const PLATESCREEN& s, int d) {
    bRedraw = 1;
    DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
    ShowPageMarks(s, 0);
    iSavePage += d;
    ShowPageMarks(s, 256);
    const int g = s.iGroup;
    // The arrow pointing back to where we came from is back in its normal look.
    const int c = d > 0 ? C_PREV : C_NEXT;
    ScrSetAlpha(g, c, 256);
    ScrSetAlpha(g, c + 2, 0);
    ScrSetAlpha(g, c + 4, 0);
    const bool bEnd = d > 0 ? iSavePage == SAVE_PAGES : iSavePage == 1;
    if (bEnd) {
        const int e = d > 0 ? C_NEXT : C_PREV;
        ScrSetAlpha(g, e, 0);
        ScrSetAlpha(g, e + 2, 0);
        ScrSetAlpha(g, e + 4, 256);
    }
    ReadPage(s);
}

static void Input(const PLATESCREEN& s) {
    const int iClicked = ScrHoverInput(s.iGroup, W_ROW, WidgetMap, WidgetLook, s.aiHover, PLATE_HOVER_FLAGS);
    if (iClicked < 0) PageRowClick(s);
    const bool bCancel = ScrCancelPressed();
    if (iClicked >= W_PLATE0) {
        const int k = iClicked - W_PLATE0;
        // An empty plate cannot be loaded.
        if (!s.aiUsed || s.aiUsed[k]) {
            DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
            // The same numbering as in SvReadPlate: k = 1 on page 3 is 5 * 2 + 1 + 1 = slot 12,
            // and the last plate of page 20 is slot 100.
            const int n = 5 * (iSavePage - 1) + k + 1;
            if (s.iScreen == 0) {
                iSavePlate = k;
                iSaveSlot = n;
            } else {
                iLoadSelSlot = n;
            }
            ScrSetState(10);
        }
    } else if (iClicked == W_NEXT && iSavePage < SAVE_PAGES) {
        TurnPage(s, 1);
    } else if (iClicked == W_PREV && iSavePage > 1) {
        TurnPage(s, -1);
    }
    // Comes after the click handling, so a cancel in the same frame as a picked plate replaces
    // state 10 with 5 and no dialog opens.
    if (bCancel) {
        bRedraw = 1;
        DSPlaySe(SOUND_SLOT_SYSTEM, s.szCancel);
        // State 5 fades the normal and end pictures only; a lit hover picture would stay until the
        // group is freed.
        ScrSetAlpha(s.iGroup, C_NEXT_HOVER, 0);
        ScrSetAlpha(s.iGroup, C_PREV_HOVER, 0);
        ScrSetState(5);
        if (s.iScreen == 1 && iPrevMode == MODE_TITLE) {
            // The title's continue button in its normal look.
            ScrSetAlpha(GROUP_TITLE, 60, 256);
            ScrSetAlpha(GROUP_TITLE, 61, 0);
            ScrSetAlpha(GROUP_TITLE, 62, 0);
        }
    }
}

static void DialogInput(const PLATESCREEN& s) {
    int k = ScrButtonsInput(s.iGroup, aDialogButton, 2, s.aiHover, *s.piPulse, false);
    // A cancel counts as no, but only when neither button was clicked in this frame.
    if (k < 0 && ScrCancelPressed()) k = 1;
    if (k == 0) {
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
        // Must start at alpha 0: the load screen fades it up in state 23, and ComposeThumbnail
        // does not hide this group, so a visible black would darken a saved thumbnail.
        ScrLoadAt("cg\\black.bmp", GROUP_FADE, 1, 0, 0, 0, 0);
        // CloseDialog fades the unlit pictures only, so the lit yes goes out now in case the load
        // is refused.
        if (s.iScreen == 1) ScrSetAlpha(s.iGroup, C_YES + 1, 0);
        ScrSetState(23);
    } else if (k == 1) {
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\cancel.wav");
        ScrSetAlpha(s.iGroup, C_NO + 1, 0);
        ScrSetState(22);
    }
}

// The dialog's fade-out; then its cells are freed and the plates unlit.
static void CloseDialog(const PLATESCREEN& s) {
    const int g = s.iGroup;
    // Four steps of 64 take 256 down to 0. The cells are freed only after the last step, and the
    // next yes or no loads them anew through state 10.
    for (int c : {C_DIALOG, C_YES, C_NO}) ScrFadeStep(g, c, -64);
    if (!ScrFadeFrame(4)) return;
    LayerFree(g, C_DIALOG);
    LayerFree(g, C_DIALOG_MASK);
    for (int j = 0; j < 5; j++) {
        LayerFree(g, C_YES + j);
        LayerFree(g, C_NO + j);
    }
    for (int k = 0; k < PLATES; k++) ScrSetAlpha(g, C_PLATE + k, 0);
    ScrSetState(3);
}

// The game as it stands under the menus, shrunk into the slot's thumbnail.
static void ComposeThumbnail(uint8_t* pbThumb) {
    static const int aiGroup[2] = {GROUP_SAVE, GROUP_SYSMENU};
    for (int g : aiGroup) ScrGroupVisible(g, 0);
    LAYER* pc = LayerAt(GROUP_COVER, 1);
    if (pc) pc->bVisible = 0;
    LayerCompose();
    for (int g : aiGroup) ScrGroupVisible(g, 1);
    if (pc) pc->bVisible = 1;
    // The composed picture is in cell 0 of iScreenGroup. Making the menus visible again does not
    // alter those pixels, so they can still be read here without the menus.
    const LAYER* ps = LayerAt(iScreenGroup, 0);
    const uint8_t* pbScreen = LayerPixelsAt(iScreenGroup, 0);
    if (ps && pbScreen && ps->iWidth > 0 && ps->iHeight > 0) {
        SvMakeThumbnail(pbScreen, ps->iWidth, ps->iHeight, pbThumb);
    } else {
        memset(pbThumb, 0, (size_t)SLOT_THUMB_W * SLOT_THUMB_H * 3);
    }
}

static void WriteSlot() {
    static uint8_t abThumb[SLOT_THUMB_W * SLOT_THUMB_H * 3];
    const int k = iSavePlate;
    ComposeThumbnail(abThumb);
    ScrSetAlpha(GROUP_SAVE, C_THUMB + k, 256);
    const LAYER* pt = LayerAt(GROUP_SAVE, C_THUMB + k);
    uint8_t* pbThumb = LayerPixelsAt(GROUP_SAVE, C_THUMB + k);
    // The copy is always a full thumbnail, so a layer of any other size must be left alone or the
    // copy would not match its pixels.
    if (pt && pbThumb && pt->iWidth == SLOT_THUMB_W && pt->iHeight == SLOT_THUMB_H) {
        memcpy(pbThumb, abThumb, sizeof(abThumb));
    }
    aiPlateDay[k] = ScrVar(VAR_GAME_DAY);
    SvClearCaption(0, k);
    memcpy(abPlateCaption[k], acTextChar, sizeof(abPlateCaption[k]));
    memcpy(abPlateCaptionKind[k], acTextKind, sizeof(abPlateCaptionKind[k]));
    // SvDrawCaption is given only the screen and the day, so the plate number and its caption
    // arrays have to be set before the call.
    iCaptionPlate = k;
    SvDrawCaption(0, aiPlateDay[k]);
    // A failed write has shown its message and left the old slot: the plate
    // shows that again.
    if (!SvSaveSlot(iSaveSlot, abThumb)) SvReadPlate(0, k);
    bRedraw = 1;
    ScrSetState(30);
}

static void LoadSlot() {
    // On success the state is left alone and the black stays up.
    if (SvLoadSlot(iLoadSelSlot) == 0) return;
    // Refused: the dialog closes as no does, and the black goes again.
    LayerFree(GROUP_FADE, 1);
    ScrSetState(22);
}

static void RunScreen(const PLATESCREEN& s) {
    const int g = s.iGroup;
    ScrPulse(s.piPulse, s.piPulseDir);
    switch (iModeState) {
    case 0:
        ScrEndFrame();
        memset(s.aiHover, 0, PLATE_HOVER_FLAGS * sizeof(int));
        LoadPictures(s);
        // The pictures come first: SvReadPlate copies into the thumbnail layers and raises their
        // alpha, which a later load at alpha 0 would undo. Without caption layers the plates are
        // not read.
        if (SvBuildCaptionLayers(s.iScreen)) ReadPage(s);
        ScrResetPacing();
        ScrSetState(1);
        break;
    case 1:
        ScrSetState(2);
        [[fallthrough]];
    case 2:
        ScrFadeStep(g, C_FRAME, 32);
        MoveX(g, C_NEXT, -1);
        ScrFadeStep(g, C_NEXT, 32);
        MoveX(g, C_PREV, 1);
        ScrFadeStep(g, C_PREV, 32);
        // The end pictures move along even while hidden, so they are already in place when a later
        // page turn shows them.
        MoveX(g, C_NEXT_LAST, -1);
        if (iSavePage == SAVE_PAGES) ScrFadeStep(g, C_NEXT_LAST, 32);
        MoveX(g, C_PREV_FIRST, 1);
        if (iSavePage == 1) ScrFadeStep(g, C_PREV_FIRST, 32);
        if (ScrFadeFrame(8)) ScrSetState(3);
        break;
    case 3:
        // Also reached after each closed dialog, not only after the opening fade.
        ShowPageMarks(s, 256);
        bRedraw = 1;
        ScrSetState(4);
        [[fallthrough]];
    case 4:
        Input(s);
        break;
    case 5:
        for (int k = 0; k < PLATES; k++) {
            ScrSetAlpha(g, C_THUMB + k, 0);
            ScrSetAlpha(g, C_CAPTION + k, 0);
            ScrSetAlpha(g, C_PLATE + k, 0);
        }
        ShowPageMarks(s, 0);
        ScrFadeStep(g, C_FRAME, -32);
        for (int c : {C_NEXT, C_NEXT_LAST}) {
            MoveX(g, c, 1);
            ScrFadeStep(g, c, -32);
        }
        for (int c : {C_PREV, C_PREV_FIRST}) {
            MoveX(g, c, -1);
            ScrFadeStep(g, c, -32);
        }
        if (!ScrFadeFrame(8)) break;
        LayerFreeGroup(g);
        if (s.iScreen == 0) SvFreeCaptionMasks();
        // Opened from the title, the load screen first takes 8 * 16 = 128 off the cover's alpha in
        // state 6; otherwise it returns to the system menu at once.
        if (s.iScreen == 1 && iPrevMode == MODE_TITLE) {
            ScrSetState(6);
        } else {
            ScrBackFromMenu(MODE_SYSMENU);
        }
        break;
    case 6:
        ScrFadeStep(GROUP_COVER, 1, -16);
        if (ScrFadeFrame(8)) ScrBackFromMenu(MODE_TITLE);
        break;
    case 10:
        LoadDialog(s);
        bRedraw = 1;
        ScrSetState(20);
        break;
    case 20:
        ScrFadeStep(g, C_DIALOG, 32);
        // Eight steps of 2 lower the dialog by 16 while the buttons rise by 16. The click map at c
        // + 4 moves with the button pictures, so clicks land where the buttons are seen.
        MoveY(g, C_DIALOG, 2);
        for (int c : {C_YES, C_NO}) {
            ScrFadeStep(g, c, 32);
            for (int j : {0, 1, 2, 4}) MoveY(g, c + j, -2);
        }
        if (ScrFadeFrame(8)) ScrSetState(21);
        break;
    case 21:
        DialogInput(s);
        break;
    // State 22 follows a no, a cancel or a refused load, and 30 follows a save; both close the
    // same way.
    case 22:
    case 30:
        CloseDialog(s);
        break;
    case 23:
        if (s.iScreen == 0) {
            // Done in a single frame: WriteSlot itself moves on to state 30, so one yes writes the
            // slot once.
            WriteSlot();
            break;
        }
        // Sixteen steps of 16 bring the black to 256, so the slot is loaded only once the screen
        // is fully covered.
        ScrFadeStep(GROUP_FADE, 1, 16);
        if (ScrFadeFrame(16)) LoadSlot();
        break;
    default:
        break;
    }
    ScrEndFrame();
}

void ScrSave() { RunScreen(aPlateScreen[0]); }
void ScrLoad() { RunScreen(aPlateScreen[1]); }
