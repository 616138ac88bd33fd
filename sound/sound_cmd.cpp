// The sound command (effects and voices by number) and the stop command.
#include <cmath>
#include <climits>
#include <cstdio>

#include "script/cmd_args.h"
#include "sound/sound.h"

// Speaker folders by the thousands digit; speakers 1 to 6 are also the
// route codes of the tens-of-thousands digit.
static const char* const aszVoiceFolder[10] = {"", "tz", "pm", "sx", "dv", "ub", "fq", "cq", "wj", "other"};

// Splits n by decimal digits into folder, route and line. With n = 1234567 the digits give iPrefix
// 1, d5 2, d4 3, d3 4 and iLine 567, so the name is dat\dv\01b34567.wav. szOut stays empty when n
// is below 1000, d3 is 0, or d5 is 0 with d4 above 6.
void VoiceFileName(int32_t n, char* szOut, int cbOut) {
    szOut[0] = 0;
    if (n < 1000) return;
    int iPrefix = n / 1000000;
    int d5 = n / 100000 % 10;
    int d4 = n / 10000 % 10;
    int d3 = n / 1000 % 10;
    int iLine = n % 1000;
    if (d3 == 0) return;
    const char* szFolder = aszVoiceFolder[d3];
    if (d5 > 0) {
        snprintf(szOut, (size_t)cbOut, "dat\\%s\\%02d%c%1d%d%03d.wav", szFolder, iPrefix, 'a' + d5 - 1, d4, d3, iLine);
    } else if (d4 == 0) {
        snprintf(szOut, (size_t)cbOut, "dat\\%s\\2300%d%03d.wav", szFolder, d3, iLine);
    } else if (d4 <= 6) {
        snprintf(szOut, (size_t)cbOut, "dat\\%s\\%02d%s%d%03d.wav", szFolder, iPrefix, aszVoiceFolder[d4], d3, iLine);
    }
}

void CmdSound() {
    static const CMDARGDEF aDefs[] = {
        {1, ARG_INT, 1, INT32_MAX, "%s[%s]\n\n設定できる値は 1 ～ です。", nullptr},
        {2, ARG_INT, 0, 1, "%s[%s]\n\n設定できる値は 0 ～ 1 です。", nullptr},
    };
    ARGMAP abArgMap;
    if (!CmdDecodeArgs(aDefs, 2, abArgMap)) return;
    if (abArgMap[1] == ARG_ABSENT || abArgMap[2] == ARG_ABSENT) return;
    int32_t n = aiArgValue[abArgMap[1]];
    int iLoop = aiArgValue[abArgMap[2]];
    char szName[64];
    int iSlot;
    if (n < 1000) {
        // Loading frees what the slot held, so effects that share a slot replace each other.
        iSlot = n < 900 ? SOUND_SLOT_SE : SOUND_SLOT_SE_HIGH;
        snprintf(szName, sizeof(szName), "dat\\se\\se%03d.wav", n);
    } else {
        if (!bDSReady) return;
        iSlot = SOUND_SLOT_VOICE;
        VoiceFileName(n, szName, sizeof(szName));
    }
    if (DSLoadWave(iSlot, szName, 1) < 0) return;
    // -100 x log2(3.3333335), truncated: -173 hundredths of a decibel.
    DSSetVolume(iSlot, (int32_t)(-100.0 * std::log(3.3333335f) / std::log(2.0)));
    // DSPlay loops on exactly 1, so other nonzero values are brought to 1 first.
    DSPlay(iSlot, iLoop != 0 ? 1 : 0);
}

void CmdStopSound() {
    static const CMDARGDEF aDefs[] = {
        {0, ARG_INT, 1, INT32_MAX, "%s[%s]\n\n設定できる値は 1 ～ です。", nullptr},
    };
    ARGMAP abArgMap;
    if (!CmdDecodeArgs(aDefs, 1, abArgMap)) return;
    // DSStop checks the slot itself; a number with no loaded sound does nothing.
    if (abArgMap[0] != ARG_ABSENT) DSStop(aiArgValue[abArgMap[0]]);
}
