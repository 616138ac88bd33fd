// The sound mode: the heard tracks listed, a click plays one in a loop, and
// stop, previous, play and next; the menu music starts again on leaving.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/input.h"
#include "base/redraw.h"
#include "layer/layer.h"
#include "screens/bonus_common.h"
#include "screens/extras.h"
#include "sound/sound.h"

const char szBgmPath[BGM_TRACKS][64] = {
    "",
    "bgm\\OP.ogg",
    "bgm\\MorningD.ogg",
    "bgm\\TanoshiiM.ogg",
    "bgm\\WorkingM3.ogg",
    "bgm\\CookingM4.ogg",
    "bgm\\TokkunD.ogg",
    "bgm\\ComicalM6.ogg",
    "bgm\\TownD.ogg",
    "bgm\\TuujouM.ogg",
    "bgm\\RoomD.ogg",
    "bgm\\Boukan01M5.ogg",
    "bgm\\Boukan02M3.ogg",
    "bgm\\LonelyM.ogg",
    "bgm\\Kaisou.ogg",
    "bgm\\H01M.ogg",
    "bgm\\H02M.ogg",
    "bgm\\EDM3-2.ogg",
    "bgm\\ED-InstGM.ogg",  // has no place on this screen
    "",
    "",
    "",
    "",
    "",
};

int32_t iSoundTrack;
int32_t iSoundPlayState;
int32_t aiSoundHover[16];

enum { ST_BUILD, ST_CLOSE, ST_FADE_IN, ST_INPUT, ST_LEAVE, ST_NEXT, ST_PREV };
enum { PLAY_STOPPED = 1, PLAY_PLAYING = 3 };

// The sound mode's entries among the fixed screen places: the list's origin,
// an unused one, stop, previous, play, next and back.
#define POS_SOUND 12
enum { SND_ORIGIN, SND_UNUSED, SND_STOP, SND_PREV, SND_PLAY, SND_NEXT, SND_BACK };

// Cells of the group.
enum {
    CELL_BG = 1,
    CELL_MAP = 2,
    CELL_STOP = 20,
    CELL_PREV = 30,
    CELL_PLAY = 40,
    CELL_NEXT = 50,
    CELL_BACK = 60,
    CELL_BACK_ON = 61,
    CELL_BACK_MAP = 62,
    CELL_TRACK_MASK = 100,
    CELL_TRACK_OFF = 100,  // + k
    CELL_TRACK_ON = 120,   // + k
};

// Click map codes besides the tracks' 10 x k.
enum { CODE_STOP = 276, CODE_PREV = 286, CODE_PLAY = 296, CODE_NEXT = 306 };

static bool Heard(int k) { return BonusFlagSet(VAR_BGM_FLAG, k); }

SCRPOINT SoundTrackPos(int k) {
    // Rows 43 apart, but 44 before the ninth.
    static const int aiRow[10] = {0, 0, 43, 86, 129, 172, 215, 258, 301, 345};
    const SCRPOINT o = aptScreenPos[POS_SOUND + SND_ORIGIN];
    return k <= 9 ? SCRPOINT{o.x, o.y + aiRow[k]} : SCRPOINT{o.x + 294, o.y + aiRow[k - 9]};
}

static SCRPOINT Pos(int i) { return aptScreenPos[POS_SOUND + i]; }

static void Build() {
    ScrEndFrame();
    iSoundTrack = 0;
    iSoundPlayState = PLAY_STOPPED;
    memset(aiSoundHover, 0, sizeof(aiSoundHover));
    const int g = GROUP_SOUND;
    ScrLoadAt("cg\\tip\\sound\\bg.bmp", g, CELL_BG, 0, 0, 0, 256);
    ScrLoadAt("cg\\tip\\sound\\bg_c.bmp", g, CELL_MAP, 0, 0, 0, 0);
    ScrLoadAt("cg\\tip\\sound\\00_m.bmp", g, CELL_TRACK_MASK, 0, 0, 0, 0);
    char szName[64];
    for (int k = 1; k <= SOUND_TRACKS; k++) {
        const SCRPOINT p = SoundTrackPos(k);
        snprintf(szName, sizeof(szName), "cg\\tip\\sound\\%02d_off.bmp", k);
        ScrLoadAt(szName, g, CELL_TRACK_OFF + k, CELL_TRACK_MASK, p.x, p.y, Heard(k) ? 256 : 0);
    }
    for (int k = 1; k <= SOUND_TRACKS; k++) {
        const SCRPOINT p = SoundTrackPos(k);
        snprintf(szName, sizeof(szName), "cg\\tip\\sound\\%02d_on.bmp", k);
        ScrLoadAt(szName, g, CELL_TRACK_ON + k, CELL_TRACK_MASK, p.x, p.y, 0);
    }
    static const struct {
        const char* szWord;
        int iCell, iPos;
    } aTransport[4] = {{"stop", CELL_STOP, SND_STOP},
                       {"prev", CELL_PREV, SND_PREV},
                       {"play", CELL_PLAY, SND_PLAY},
                       {"next", CELL_NEXT, SND_NEXT}};
    for (const auto& t : aTransport) {
        const SCRPOINT p = Pos(t.iPos);
        snprintf(szName, sizeof(szName), "cg\\tip\\sound\\%s_on.bmp", t.szWord);
        ScrLoadAt(szName, g, t.iCell, t.iCell + 1, p.x, p.y, t.iCell == CELL_STOP ? 256 : 0);
        snprintf(szName, sizeof(szName), "cg\\tip\\sound\\%s_on_m.bmp", t.szWord);
        ScrLoadAt(szName, g, t.iCell + 1, 0, p.x, p.y, 0);
    }
    const SCRPOINT b = Pos(SND_BACK);
    ScrLoadAt("cg\\tip\\option\\back_off.bmp", g, CELL_BACK, CELL_BACK_MAP, b.x, b.y, 256);
    ScrLoadAt("cg\\tip\\option\\back_on.bmp", g, CELL_BACK_ON, CELL_BACK_MAP, b.x, b.y, 0);
    ScrLoadAt("cg\\tip\\option\\back_m.bmp", g, CELL_BACK_MAP, 0, b.x, b.y, 0);
    ScrSetState(ST_CLOSE);
    ScrResetPacing();
}

// One transport button lit, the other three dark.
static void Light(int iCell) {
    for (int c : {CELL_STOP, CELL_PREV, CELL_PLAY, CELL_NEXT}) ScrSetAlpha(GROUP_SOUND, c, c == iCell ? 256 : 0);
}

// Only track k's chosen picture shown.
static void ShowChosen(int k) {
    for (int i = 1; i <= SOUND_TRACKS; i++) ScrSetAlpha(GROUP_SOUND, CELL_TRACK_ON + i, i == k ? 256 : 0);
}

// From its beginning, looped; the name stays in szBgmFile.
static void StartTrack(int k) {
    snprintf(szBgmFile, sizeof(szBgmFile), "%s", szBgmPath[k]);
    BonusMusicStart(szBgmFile);
}

static void Choose(int k) {
    if (k < 1 || k > SOUND_TRACKS || !Heard(k) || k == iSoundTrack) return;
    iSoundTrack = k;
    DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\select.wav");
    ShowChosen(k);
    bRedraw = 1;
    StartTrack(k);
    cBgmState = 1;
    if (iSoundPlayState == PLAY_STOPPED) {
        Light(CELL_PLAY);
        iSoundPlayState = PLAY_PLAYING;
    }
}

static void Input() {
    const int32_t v = LayerPixelAtMouse(GROUP_SOUND, CELL_MAP);
    bool bNext = false, bPrev = false, bCancel = false;
    if (bLeftClick) {
        if (v > 0 && v % 10 == 0 && v <= 10 * SOUND_TRACKS) {
            Choose(v / 10);
        } else if (v == CODE_STOP) {
            if (iSoundPlayState == PLAY_PLAYING) {
                if (bBgmOpen == 1) BonusMusicClose();  // bBgmOpen stays 1
                iSoundPlayState = PLAY_STOPPED;
            }
            Light(CELL_STOP);
            bRedraw = 1;
        } else if (v == CODE_PREV) {
            Light(CELL_PREV);
            bRedraw = 1;
            bPrev = true;
        } else if (v == CODE_PLAY) {
            if (iSoundTrack > 0) {
                Light(CELL_PLAY);
                iSoundPlayState = PLAY_PLAYING;
                StartTrack(iSoundTrack);  // again from its beginning
                bRedraw = 1;
            }
        } else if (v == CODE_NEXT) {
            Light(CELL_NEXT);
            bRedraw = 1;
            bNext = true;
        }
    }
    if (ScrMouseOver(GROUP_SOUND, CELL_BACK_MAP)) {
        aiSoundHover[0] = 1;
        bRedraw = 1;
        ScrSetAlpha(GROUP_SOUND, CELL_BACK_ON, 256);
        if (bLeftClick) {
            memset(aiSoundHover, 0, sizeof(aiSoundHover));
            bCancel = true;
        }
    } else if (aiSoundHover[0] == 1) {
        aiSoundHover[0] = 0;
        bRedraw = 1;
        ScrSetAlpha(GROUP_SOUND, CELL_BACK_ON, 0);
    }
    if (ScrCancelPressed()) bCancel = true;
    if (bNext) ScrSetState(ST_NEXT);
    if (bPrev) ScrSetState(ST_PREV);
    if (bCancel) {
        // The music stops at once; the screen fades out in silence.
        DSPlaySe(SOUND_SLOT_SYSTEM, "dat\\cancel.wav");
        ScrSetState(ST_LEAVE);
        BonusMusicClose();
    }
}

// The lowest heard track above the chosen one, else from the first track on.
static int NextHeard() {
    for (int k = iSoundTrack + 1; k <= SOUND_TRACKS; k++) {
        if (Heard(k)) return k;
    }
    for (int k = 1; k <= iSoundTrack; k++) {
        if (Heard(k)) return k;
    }
    return 0;
}

// The highest heard track below the chosen one, else from the last one down.
static int PrevHeard() {
    for (int k = iSoundTrack - 1; k >= 1; k--) {
        if (Heard(k)) return k;
    }
    for (int k = SOUND_TRACKS; k >= (iSoundTrack > 0 ? iSoundTrack : 1); k--) {
        if (Heard(k)) return k;
    }
    return 0;
}

// After 16 frames with the button lit, the next or previous heard track.
static void Step(int iCell, int (*pfnFind)()) {
    if (++iModeFrame < 16) return;
    const int k = pfnFind();
    ScrSetAlpha(GROUP_SOUND, iCell, 0);
    bRedraw = 1;
    if (k == 0) {
        // No heard track: nothing plays, so stop shows the true state again.
        Light(CELL_STOP);
        ScrSetState(ST_INPUT);
        return;
    }
    ScrSetAlpha(GROUP_SOUND, CELL_PLAY, 256);
    ShowChosen(k);
    iSoundTrack = k;
    StartTrack(k);
    iSoundPlayState = PLAY_PLAYING;
    ScrSetState(ST_INPUT);
}

static bool CoverStep(int iStep) {
    ScrFadeStep(GROUP_SOUND, BONUS_COVER_INDEX, iStep);
    return ScrFadeFrame(32);
}

void ScrSound() {
    switch (iModeState) {
    case ST_BUILD:
        Build();
        break;
    case ST_CLOSE:
        // Ends whatever the player still holds; bBgmOpen is left as it is.
        BonusMusicClose();
        iModeState = ST_FADE_IN;
        [[fallthrough]];
    case ST_FADE_IN:
        if (CoverStep(-8)) ScrSetState(ST_INPUT);
        break;
    case ST_INPUT:
        Input();
        break;
    case ST_LEAVE:
        if (CoverStep(8)) {
            BonusMenuMusicRestart();
            LayerFreeGroup(GROUP_SOUND);
            ScrGoMode(MODE_EXTRA, 0);
        }
        break;
    case ST_NEXT:
        Step(CELL_NEXT, NextHeard);
        break;
    case ST_PREV:
        Step(CELL_PREV, PrevHeard);
        break;
    default:
        break;
    }
    ScrEndFrame();
}
