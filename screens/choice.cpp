// The choice command and its screen: a panel of two to six answers over the
// scene, picked with the mouse; the answer goes into the result table and
// the page and the backlog are emptied.
#include <cstdio>
#include <cstring>

#include "app/input.h"
#include "display/display.h"
#include "layer/layer.h"
#include "screens/screens.h"
#include "script/cmd_args.h"
#include "text/text.h"

int iChoiceId;
int iChoiceCount;
char aszChoiceText[CHOICE_MAX][CHOICE_TEXT_SIZE];
int aiChoiceHover[SCR_HOVER_FLAGS];
int8_t cChoiceSelected;

enum { PANEL = 10, PANEL_MASK = 11 };

static int BarCell(int k) { return 20 + 10 * k; }
static int MapCell(int k) { return 21 + 10 * k; }
// An answer's bar shows only while the mouse is over it.
static void BarLook(int g, int k, bool bHover) { ScrSetAlpha(g, BarCell(k), bHover ? 256 : 0); }
static int PanelY() { return 192 - 14 * iChoiceCount; }

void CmdChoice() {
    static char aszStage[CHOICE_MAX][CMD_MAX_TEXT];
    CMDARGDEF aDefs[2 + CHOICE_MAX] = {
        {0, ARG_INT, 0, 16, "%s[%s]\n\n設定できる値は 0 ～ 16 です。", nullptr},
        {1, ARG_INT, 1, 6, "%s[%s]\n\n設定できる値は 1 ～ 6 です。", nullptr},
    };
    for (int i = 0; i < CHOICE_MAX; i++) aDefs[2 + i] = {2 + i, ARG_TEXT, 0, 0, nullptr, aszStage[i]};
    ARGMAP abArgMap;
    if (!CmdDecodeArgs(aDefs, 2 + CHOICE_MAX, abArgMap)) return;
    // Without a count the screen would wait for ever: the count's range error.
    if (abArgMap[1] == ARG_ABSENT) {
        CmdError("%s[%s]\n\n設定できる値は 1 ～ 6 です。", 1);
        return;
    }
    // A text is measured before it is copied: a refused one keeps its buffer.
    for (int i = 0; i < CHOICE_MAX; i++) {
        // A text left out of the command leaves its row's buffer as it was.
        if (abArgMap[2 + i] == ARG_ABSENT) continue;
        if (strlen(aszStage[i]) > CHOICE_TEXT_MAX) {
            SysFail("[%s]\n\n選択肢文字列が長すぎます。全角１４文字以内にしてください。", aszStage[i]);
            return;
        }
        memset(aszChoiceText[i], 0, CHOICE_TEXT_SIZE);
        strcpy(aszChoiceText[i], aszStage[i]);
    }
    // The mode changes only after every check has passed, so a refused command does not open the
    // screen.
    iGameMode = MODE_CHOICE;
    iModeState = 0;
    // While this is 1, leaving the hidden-window mode returns to state 3 here, straight to input
    // without a rebuild.
    ScrSetVar(VAR_CHOICE_ACTIVE, 0, 1);
    iChoiceId = abArgMap[0] == ARG_ABSENT ? 0 : aiArgValue[abArgMap[0]];
    iChoiceCount = aiArgValue[abArgMap[1]];
}

static void Build() {
    ScrEndFrame();
    ScrSetState(1);
    memset(aiChoiceHover, 0, sizeof(aiChoiceHover));
    const int n = iChoiceCount;
    const int y = PanelY();
    // One answer has no panel picture: its bar, click map and text stand alone.
    if (n >= 2 && n <= CHOICE_MAX) {
        char szName[64];
        snprintf(szName, sizeof(szName), "cg\\tip\\select\\%da.bmp", n);
        ScrLoadAt(szName, GROUP_CHOICE, PANEL, 0, 136, y, 0);
        snprintf(szName, sizeof(szName), "cg\\tip\\select\\%da_m.bmp", n);
        ScrLoadAt(szName, GROUP_CHOICE, PANEL_MASK, 0, 0, 0, 0);
        // The panel was loaded without a mask cell, so the mask is attached here by hand.
        if (LAYER* pl = LayerAt(GROUP_CHOICE, PANEL)) {
            pl->sMaskGroup = GROUP_CHOICE;
            pl->sMaskIndex = PANEL_MASK;
        }
    }
    // All six rows are loaded whatever the count; input tests only the first n. With 2 answers the
    // rows start at 173 and 199, the first 9 below the panel's top.
    for (int k = 0; k < CHOICE_MAX; k++) {
        const int yb = 201 + 26 * k - 14 * n;
        ScrLoadAt("cg\\tip\\select\\mask1.bmp", GROUP_CHOICE, BarCell(k), 0, 158, yb, 0);
        ScrLoadAt("cg\\tip\\select\\mask1_m.bmp", GROUP_CHOICE, MapCell(k), 0, 158, yb, 0);
    }
    ScrResetPacing();
}

void ScrChoiceDrawTexts() {
    const int y = PanelY();
    for (int i = 0; i < iChoiceCount && i < CHOICE_MAX; i++) {
        const size_t cb = strlen(aszChoiceText[i]);
        // Text is taken as two-byte characters, each advancing 20 pixels: the fourth starts at
        // byte 6, so at x 190.
        for (size_t p = 0; p < cb; p += 2) {
            const uint8_t ach[3] = {(uint8_t)aszChoiceText[i][p], (uint8_t)aszChoiceText[i][p + 1], 0};
            TextDrawGlyph(ach, 2, 0xFFFFFF, 22, 130 + 10 * (int)p, y + 10 + 26 * i);
        }
    }
}

static void FadeIn() {
    ScrFadeStep(GROUP_CHOICE, PANEL, 16);
    if (ScrFadeFrame(16)) {
        ScrChoiceDrawTexts();
        ScrSetState(3);
    }
}

static void Input() {
    const int n = iChoiceCount < CHOICE_MAX ? iChoiceCount : CHOICE_MAX;
    cChoiceSelected = (int8_t)(ScrHoverInput(GROUP_CHOICE, n, MapCell, BarLook, aiChoiceHover, SCR_HOVER_FLAGS) + 1);
    if (cChoiceSelected != 0) {
        ScrSetAlpha(GROUP_CHOICE, 10 + 10 * cChoiceSelected, 0);
        ScrSetState(4);
    }
}

static void FadeOut() {
    if (ScrAlpha(GROUP_CHOICE, PANEL) >= 64) ScrSetAlpha(GROUP_CHOICE, PANEL, ScrAlpha(GROUP_CHOICE, PANEL) - 32);
    if (ScrFadeFrame(8)) ScrSetState(6);
}

void ScrEmptyPageAndBacklog() {
    // Only a cell that holds a text layer is cleared.
    TextClearPage(TextActiveLayer());
    memset(aszBacklogText, 0, sizeof(aszBacklogText));
    memset(aszBacklogKind, 0, sizeof(aszBacklogKind));
    iBacklogPos = 0;
    // None kept: cleared entries counted as messages would stand as blank
    // messages at the top of the backlog's page.
    iBacklogCount = 0;
    bPendingNewLine = 0;
    bPendingPageClear = 0;
    dwTypeTime = 0;
    bTypeNoDelay = 0;
    bWaitTyping = 0;
}

static void ClearPage() {
    ScrEmptyPageAndBacklog();
    ScrSetState(5);
    FadeOut();
}

static void HandBack() {
    bRedraw = 1;
    LayerFreeGroup(GROUP_CHOICE);
    iGameMode = MODE_SCENARIO;
    ScrSetState(0);
    bTickEnd = 0;
    ScrSetVar(VAR_CHOICE_ACTIVE, 0, 0);
    // The index is taken in 64 bits; an element outside the table is not written.
    ScrSetVar(VAR_CHOICE_RESULT, (int64_t)ScrVar(VAR_GAME_DAY) * 32 + iChoiceId, cChoiceSelected);
}

void ScrChoice() {
    switch (iModeState) {
    case 0:
        Build();
        break;
    case 1:
        ScrSetState(2);
        FadeIn();
        break;
    case 2:
        FadeIn();
        break;
    case 3:
        Input();
        break;
    case 4:
        ClearPage();
        break;
    case 5:
        FadeOut();
        break;
    case 6:
        HandBack();
        break;
    default:
        break;
    }
    ScrEndFrame();
}
