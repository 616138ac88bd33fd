// The music player object and the BGM command.
#include <climits>
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "platform/plat_vox.h"
#include "script/cmd_args.h"
#include "script/var_store.h"
#include "sound/sound.h"

// Drives one music player object through open, play, pause, fade and stop on behalf of the BGM
// command. VoxInit creates the player and must come before CmdBgm has any effect; VoxRelease
// closes and destroys it. cBgmState is 0 when stopped, 1 when playing and 2 when paused, and
// decides which requests apply. szBgmFile remembers the last accepted name so that a stop can open
// the same file again.
uint8_t bBgmEnabled = 1;
uint8_t bBgmOpen;
uint8_t cBgmState;
char szBgmFile[BGM_FILE_SIZE];
Vox* pVox;

int VoxInit() {
    if (!bBgmEnabled) return -1;
    pVox = CreateVox();
    if (!pVox) {
        // Clearing the flag makes later BGM commands return after decoding their arguments,
        // without touching the missing player.
        bBgmEnabled = 0;
        return -1;
    }
    bBgmOpen = 0;
    return 0;
}

int VoxRelease() {
    if (!bBgmEnabled) return -1;
    if (!pVox) return 0;
    if (bBgmOpen == 1) {
        bBgmOpen = 0;
        pVox->Close();
    }
    pVox->Release();
    pVox = nullptr;
    return 0;
}

// Does not set bBgmOpen; the callers do that after the call.
int BgmOpenCurrent() {
    if (bBgmOpen) pVox->Close();
    pVox->Open(szBgmFile);
    return 0;
}

float BgmLevelVolume() {
    // Variable 1011 has at least 6 cells, one per level from 0. A cell of 128 gives 0.5, and a
    // level outside the block gives silence.
    int32_t* p = VarInt32At(1011, iBgmVolumeLevel);
    return p ? (float)*p / 256.0f : 0.0f;
}

// Needs cb of at least 4, or the comparison would start before the string. Case counts: ".OGG"
// does not match ".ogg".
static bool EndsWith(const char* sz, size_t cb, const char* szEnd) { return memcmp(sz + cb - 4, szEnd, 4) == 0; }

// Stop and reset: the same file opened again, ready to play from its start.
static void BgmStopAndReopen() {
    if (int32_t* p = VarInt32At(1039, 0)) *p = 0;
    pVox->Pause();
    pVox->Close();
    // Cleared after the close, so that BgmOpenCurrent does not close the file a second time.
    bBgmOpen = 0;
    BgmOpenCurrent();
    bBgmOpen = 1;
    cBgmState = 0;
}

// The records act in a fixed order, so one command can open a file, play it and set its volume.
// abArgMap turns a record number into its index in aiArgValue, and must be compared with
// ARG_ABSENT before it is used so.
void CmdBgm() {
    static char szFile[CMD_MAX_TEXT];
    static const CMDARGDEF aDefs[] = {
        {0, ARG_TEXT, 0, 0, nullptr, szFile},
        {1, ARG_INT, 0, 1, "%s[%s]\n\n設定できる値は 0 ～ 1 です。", nullptr},
        {2, ARG_INT, 0, 1, "%s[%s]\n\n設定できる値は 0 ～ 1 です。", nullptr},
        {3, ARG_INT, 0, 1, "%s[%s]\n\n設定できる停止値は 0 ～ 1 です。", nullptr},
        {4, ARG_INT, 0, 1, "%s[%s]\n\n設定できる値は 0 ～ 1 です。", nullptr},
        {5, ARG_INT, 0, 1, "%s[%s]\n\n設定できる値は 0 ～ 1 です。", nullptr},
        {6, ARG_INT, 0, 256, "%s[%s]\n\n設定できる音量の値は 0 ～ 256 です。", nullptr},
        {7, ARG_INT, 0, 256, "%s[%s]\n\n設定できる音量の値は 0 ～ 256 です。", nullptr},
        {8, ARG_INT, 0, INT32_MAX, "%s[%s]\n\n設定できるタイム値は 正の数 です。", nullptr},
        {9, ARG_INT, 0, 1, "%s[%s]\n\n設定できる値は 0 ～ 1 です。", nullptr},
        {10, ARG_INT, 0, 256, "%s[%s]\n\n設定できる値は 0 ～ 256 です。", nullptr},
    };
    ARGMAP abArgMap;
    if (!CmdDecodeArgs(aDefs, 11, abArgMap)) return;
    if (!bBgmEnabled || !pVox) return;

    if (abArgMap[0] != ARG_ABSENT) {
        size_t cb = strlen(szFile);
        // A name that does not fit szBgmFile is refused as a short one is.
        if (cb < 4 || cb >= BGM_FILE_SIZE) {
            SysFail("ファイル名が短すぎます。\n拡張子も含め正確に記述してください。");
            return;
        }
        if (EndsWith(szFile, cb, ".wav")) {
            bBgmOpen = 0;
            SysFail(
                "ごめんなさい。現バージョンでは ogg ファイルのみしか扱えません。\n近日中のバージョンアップをお待ちください。");
            return;
        }
        if (EndsWith(szFile, cb, ".ogg")) {
            memcpy(szBgmFile, szFile, cb + 1);
            if (bBgmOpen) pVox->Close();
            BgmOpenCurrent();
            bBgmOpen = 1;
        }
    }
    if (abArgMap[1] != ARG_ABSENT && szBgmFile[0]) {
        if (abArgMap[9] != ARG_ABSENT && aiArgValue[abArgMap[9]] != 0) pVox->SetLoop(65536);
        pVox->Play();
        cBgmState = 1;
    }
    if (abArgMap[2] != ARG_ABSENT && cBgmState == 1) {
        pVox->Pause();
        cBgmState = 2;
    }
    if (abArgMap[3] != ARG_ABSENT && cBgmState != 0) BgmStopAndReopen();
    if (abArgMap[4] != ARG_ABSENT) BgmStopAndReopen();
    if (abArgMap[5] != ARG_ABSENT) {
        int iMs = abArgMap[8] != ARG_ABSENT ? aiArgValue[abArgMap[8]] : 2000;
        // A fade-in starts only from the stopped state and a fade-out only while playing; paused
        // music ignores record 5. The time is 2000 unless record 8 gives one.
        if (cBgmState == 0 && szBgmFile[0]) {
            pVox->Play();
            pVox->Fade(0.0f, BgmLevelVolume(), iMs);
            cBgmState = 1;
        } else if (cBgmState == 1) {
            pVox->Fade(BgmLevelVolume(), 0.0f, iMs);
        }
    }
    // Comes last, after any fade has been started; 64 sets a volume of 0.25.
    if (abArgMap[10] != ARG_ABSENT) pVox->SetVolume((float)aiArgValue[abArgMap[10]] / 256.0f);
}
