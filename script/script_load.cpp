// The script table and the eight-entry cache of compiled scripts. A thread
// borrows the buffers of the entry it is attached to; only the main thread
// is ever attached, and its script is always the most recently used entry,
// so the entry that a miss reuses (the oldest) is never one in use.
#include "script/script_load.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "pack/pack.h"
#include "script/script_file.h"
#include "script/script_thread.h"

#define SCRIPT_COUNT_WARN 512
// One read-flag block per script, and the game holds 512 of them.
#define SCRIPT_COUNT_MAX 512
#define SCRIPT_MSG_READ "[読込エラー]\n\n%s ファイルが\n読み込めませんでした。"

int iScriptCount;
int iStartScript;
int iCacheCount;
int aiCacheAge[SCRIPT_CACHE_SIZE];
int aiCacheScript[SCRIPT_CACHE_SIZE];
int aiCacheCodeSize[SCRIPT_CACHE_SIZE];
int aiCacheArgTextSize[SCRIPT_CACHE_SIZE];
int aiCacheCodeCap[SCRIPT_CACHE_SIZE];
int aiCacheArgTextCap[SCRIPT_CACHE_SIZE];
uint8_t* apbCacheCode[SCRIPT_CACHE_SIZE];
uint8_t* apbCacheArgText[SCRIPT_CACHE_SIZE];

static int32_t ReadI32(const uint8_t* p) {
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

int ScriptLoadTable() {
    // A table shorter than its 16 bytes reads as version 0.
    uint8_t ab[sizeof(SCRIPTTABLE)] = {};
    if (PackReadFile(SCRIPT_TABLE_FILE, PACK_QSBIN, 0, (int)sizeof(ab), ab, (int)sizeof(ab), 1) != 0) return -1;
    iScriptCount = ReadI32(ab + offsetof(SCRIPTTABLE, iScriptCount));
    iStartScript = ReadI32(ab + offsetof(SCRIPTTABLE, iStartScript));
    aiScriptNo[0] = iStartScript;
    if (ReadI32(ab + offsetof(SCRIPTTABLE, iVersion)) != SCRIPT_VERSION) {
        SysFail("スクリプトのバージョンが違います。");
        return 1;
    }
    // A count that no read-flag file can hold is a table the game cannot
    // read: the read flags written on the way out follow it.
    if (iScriptCount < 0 || iScriptCount > SCRIPT_COUNT_MAX) {
        SysFail(SCRIPT_MSG_READ, SCRIPT_TABLE_FILE);
        return -1;
    }
    if (iScriptCount >= SCRIPT_COUNT_WARN) {
        // A warning only: the game goes on.
        SysFormatMessage("総qstファイル数が 512個 を超えました。\n\nバッファサイズを増やしてください。");
        SysMessage(szMessage);
    }
    return 0;
}

static void AttachEntry(int t, int e) {
    apbCode[t] = apbCacheCode[e];
    aiCodeSize[t] = aiCacheCodeSize[e];
    apbArgText[t] = apbCacheArgText[e];
    aiArgTextSize[t] = aiCacheArgTextSize[e];
}

// Makes an entry's buffer hold at least cb bytes; it never shrinks.
static bool GrowBuffer(uint8_t** ppb, int* piCap, int cb) {
    if (*piCap >= cb) return true;
    uint8_t* p = (uint8_t*)realloc(*ppb, (size_t)cb);
    if (!p) return false;
    *ppb = p;
    *piCap = cb;
    return true;
}

// Reads script n's file into entry e. The entry is changed only when the
// whole file is good.
static bool ReadIntoEntry(int e, int n) {
    char szName[64];
    snprintf(szName, sizeof(szName), SCRIPT_FILE_FMT, n);
    bool bOk = PackReadFile(szName, PACK_QSBIN, 0, 0, nullptr, 0, 0) == 0;
    uint8_t* pbFile = bOk ? pPackData : nullptr;
    int64_t cbFile = bOk ? (int64_t)dwPackDataSize : 0;
    if (bOk) {
        // Both areas must lie inside the file.
        int64_t cbCode = 0, cbArgs = 0;
        if (cbFile < (int64_t)sizeof(SCRIPTHEADER)) {
            bOk = false;
        } else {
            SCRIPTHEADER head;
            memcpy(&head, pbFile, sizeof(head));
            cbCode = head.dwCodeSize;
            cbArgs = head.dwArgTextSize;
            bOk = (int64_t)sizeof(SCRIPTHEADER) + cbCode + cbArgs <= cbFile;
        }
        bOk = bOk && GrowBuffer(&apbCacheCode[e], &aiCacheCodeCap[e], (int)cbCode) &&
              GrowBuffer(&apbCacheArgText[e], &aiCacheArgTextCap[e], (int)cbArgs);
        if (bOk) {
            if (cbCode > 0) memcpy(apbCacheCode[e], pbFile + sizeof(SCRIPTHEADER), (size_t)cbCode);
            if (cbArgs > 0) memcpy(apbCacheArgText[e], pbFile + sizeof(SCRIPTHEADER) + cbCode, (size_t)cbArgs);
            aiCacheScript[e] = n;
            aiCacheCodeSize[e] = (int)cbCode;
            aiCacheArgTextSize[e] = (int)cbArgs;
        }
    }
    free(pbFile);
    if (!bOk) SysFail(SCRIPT_MSG_READ, szName);
    return bOk;
}

int ScriptRead(int t, int n) {
    if (t < 0 || t >= SCRIPT_THREADS) return -1;
    if (n == 0) {
        // A jump or return to script 0 is how a scenario ends.
        SysFail("[スクリプトエンド]\n\n終了します。");
        return -1;
    }
    for (int h = 0; h < iCacheCount; h++) {
        if (aiCacheAge[h] <= 0 || aiCacheScript[h] != n) continue;
        int a = aiCacheAge[h];
        for (int i = 0; i < iCacheCount; i++) {
            if (aiCacheAge[i] < a) aiCacheAge[i]++;
        }
        aiCacheAge[h] = 1;
        AttachEntry(t, h);
        return 0;
    }

    // A miss: a new entry while there is room, else the least recently used.
    int e = iCacheCount;
    if (iCacheCount >= SCRIPT_CACHE_SIZE) {
        for (int i = 0; i < SCRIPT_CACHE_SIZE; i++) {
            if (aiCacheAge[i] == SCRIPT_CACHE_SIZE) e = i;
        }
        if (e >= SCRIPT_CACHE_SIZE) e = 0;  // ages are always a permutation; never reached
    }
    // The ages change only once the file is in, so that a failed read
    // leaves the cache as it was.
    if (!ReadIntoEntry(e, n)) return -1;
    if (e == iCacheCount) {
        for (int i = 0; i < iCacheCount; i++) aiCacheAge[i]++;
        iCacheCount++;
    } else {
        for (int i = 0; i < SCRIPT_CACHE_SIZE; i++) {
            if (i != e) aiCacheAge[i]++;
        }
    }
    aiCacheAge[e] = 1;
    AttachEntry(t, e);
    return 0;
}

int ScriptAttach(int t, int n) {
    if (t < 0 || t >= SCRIPT_THREADS) return -1;
    if (n == aiScriptNo[t]) return 0;
    if (ScriptRead(t, n) != 0) return -1;
    aiScriptNo[t] = n;
    return 0;
}

void ScriptInitCache() {
    for (int e = 0; e < SCRIPT_CACHE_SIZE; e++) {
        aiCacheAge[e] = 0;
        aiCacheScript[e] = 0;
        aiCacheCodeSize[e] = 0;
        aiCacheArgTextSize[e] = 0;
        aiCacheCodeCap[e] = 0;
        aiCacheArgTextCap[e] = 0;
        apbCacheCode[e] = nullptr;
        apbCacheArgText[e] = nullptr;
    }
    iCacheCount = 0;
}

void ScriptFreeCache() {
    for (int e = 0; e < SCRIPT_CACHE_SIZE; e++) {
        free(apbCacheCode[e]);
        free(apbCacheArgText[e]);
    }
    ScriptInitCache();
    for (int t = 0; t < SCRIPT_THREADS; t++) {
        apbCode[t] = nullptr;
        apbArgText[t] = nullptr;
        aiCodeSize[t] = 0;
        aiArgTextSize[t] = 0;
    }
}
