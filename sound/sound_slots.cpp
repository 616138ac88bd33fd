// Sound slots: one loaded WAV per slot as a static buffer and its
// duplicates, played, stopped and turned down by slot number.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "platform/plat_sound.h"
#include "sound/sound.h"

// Plays loaded sounds by slot number from a table of SOUNDOBJ pointers, where null marks an empty
// slot. DSInit opens the device and creates the table, and has to succeed before the other calls
// do anything useful. Playing, stopping and volume changes go through DSIsValidSlot first, and
// DSReleaseAll takes everything down in reverse order.
uint8_t bDSReady;
SOUNDOBJ** apSoundObj;
int iSoundSlots;
PLATWND hSoundWnd;

int DSInit(int iCount) {
    // The game's one window stands for the active one.
    hSoundWnd = hMainWnd;
    // The count is tested before the device is opened, so a bad count leaves nothing to close.
    if (iCount <= 0 || !PlatSoundOpen()) return 0;
    SOUNDOBJ** ap = (SOUNDOBJ**)calloc((size_t)iCount, sizeof(SOUNDOBJ*));
    if (!ap) {
        PlatSoundClose();
        return 0;
    }
    apSoundObj = ap;
    iSoundSlots = iCount;
    return 1;
}

int DSIsValidSlot(int iSlot) {
    // The table pointer and the range are tested before the entry is read; the order matters.
    return PlatSoundIsOpen() && apSoundObj && iSlot >= 0 && iSlot < iSoundSlots && apSoundObj[iSlot] ? 1 : 0;
}

int DSFillBuffer(PLATSOUNDBUF* pBuf, uint32_t dwSize, const uint8_t* pData) {
    if (!pBuf || dwSize == 0 || !pData) {
        SysMessage("[エラー]\n\nDSFillBuffer : 有効な引数ではありません。");
        return 0;
    }
    void *pv1, *pv2;
    uint32_t cb1, cb2;
    if (PlatSoundLock(pBuf, 0, dwSize, &pv1, &cb1, &pv2, &cb2) != PLATSND_OK) {
        SysMessage("[エラー]\n\nDSFillBuffer : バッファのロックに失敗しました。");
        return 0;
    }
    memcpy(pv1, pData, cb1);
    // A lock may return its range in two pieces. If 1000 bytes come back as 600 and 400, the
    // second copy continues from byte 600 of the source.
    if (pv2) memcpy(pv2, pData + cb1, cb2);
    PlatSoundUnlock(pBuf, pv1, cb1, pv2, cb2);
    return 1;
}

int DSPlay(int iSlot, int iLoop) {
    if (!DSIsValidSlot(iSlot)) return 0;
    SOUNDOBJ* so = apSoundObj[iSlot];
    PLATSOUNDBUF* b = so->apBuffer[so->iCurrent];
    if (!b) return 0;
    uint32_t dwStatus;
    if (PlatSoundGetStatus(b, &dwStatus) != PLATSND_OK) {
        SysMessage("DSPlay : ステータスの取得に失敗しました。");
        return 0;
    }
    if (dwStatus & PLATSND_PLAYING) {
        // A slot with a single buffer lets the running sound finish instead of restarting it, and
        // still reports success.
        if (so->iCount == 1) return 1;
        // Moves on to the next duplicate so that sounds can overlap. With three buffers, index 2
        // wraps round to 0; if that one is playing too, it is cut off and rewound below.
        so->iCurrent = (so->iCurrent + 1) % so->iCount;
        PlatDebugText("iCurrent++\n");
        b = so->apBuffer[so->iCurrent];
        if (!b) {
            SysMessage("DSPlay : サウンドバッファオブジェクトが見つかりません。");
            return 0;
        }
        if (PlatSoundGetStatus(b, &dwStatus) != PLATSND_OK) {
            SysMessage("DSPlay : ステータスの取得に失敗しました。");
            return 0;
        }
        if (dwStatus & PLATSND_PLAYING) {
            PlatSoundStop(b);
            PlatSoundSetPosition(b, 0);
        }
    }
    if (dwStatus == PLATSND_LOST) {
        if (PlatSoundRestore(b) != PLATSND_OK) return 1;
        // Restoring brings back the buffer but not its samples, so they are copied again from the
        // slot's own PCM data.
        if (!DSFillBuffer(b, so->dwDataSize, so->pData)) return 1;
    }
    PlatSoundPlay(b, iLoop == 1);
    return 1;
}

int DSSetVolume(int iSlot, int32_t lVolume) {
    if (!DSIsValidSlot(iSlot)) return 0;
    PlatSoundSetVolume(apSoundObj[iSlot]->apBuffer[0], lVolume);
    return 1;
}

int DSStop(int iSlot) {
    if (!DSIsValidSlot(iSlot)) return 0;
    SOUNDOBJ* so = apSoundObj[iSlot];
    // Goes through all the buffers, because duplicates may be sounding at the same time.
    for (int i = 0; i < so->iCount; i++) {
        if (!so->apBuffer[i]) continue;
        PlatSoundStop(so->apBuffer[i]);
        PlatSoundSetPosition(so->apBuffer[i], 0);
    }
    return 1;
}

void DSFreeSlot(int iSlot) {
    if (!apSoundObj || iSlot < 0 || iSlot >= iSoundSlots || !apSoundObj[iSlot]) return;
    SOUNDOBJ* so = apSoundObj[iSlot];
    // The buffers and the PCM copy are reached through the slot object, so that is freed last. The
    // table entry then becomes null, and freeing the slot again does nothing.
    for (int i = 0; i < so->iCount; i++) PlatSoundRelease(so->apBuffer[i]);
    free(so->pData);
    free(so);
    apSoundObj[iSlot] = nullptr;
}

// If the slot is empty after the load, the volume and play calls both return 0 and nothing sounds.
void DSPlaySe(int iSlot, const char* szPath) {
    DSLoadWave(iSlot, szPath, 1);
    // -100 x log2(1.0): full volume.
    DSSetVolume(iSlot, (int32_t)(-100.0 * std::log(1.0) / std::log(2.0)));
    DSPlay(iSlot, 0);
}

void DSReleaseAll() {
    DSFreeLoadBuffers();
    if (apSoundObj) {
        // Slots go before the table that DSFreeSlot looks them up in, and before the device that
        // their buffers belong to.
        for (int i = 0; i < iSoundSlots; i++) DSFreeSlot(i);
        free(apSoundObj);
        apSoundObj = nullptr;
    }
    iSoundSlots = 0;
    PlatSoundClose();
}
