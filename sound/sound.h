// Sound slots, the sound commands and the music player.
#pragma once
#include <cstdint>

#include "platform/plat_sound.h"

class Vox;

// ---- sound slots ----

// One loaded slot.
struct SOUNDOBJ {
    uint32_t dwDataSize;        // bytes of PCM
    uint8_t* pData;             // the slot's own copy, to refill a lost buffer
    int iCount;                 // buffers of the slot
    int iCurrent;               // the buffer started last
    PLATSOUNDBUF* apBuffer[1];  // iCount entries: 0 the buffer, the others its duplicates
};

#define SOUND_SLOT_VOICE 1
#define SOUND_SLOT_SYSTEM 2
#define SOUND_SLOT_SE 3
#define SOUND_SLOT_SE_HIGH 4
// Converted PCM may grow up to this size.
#define WAVE_CONV_CAP 2000000
// The most buffers one slot may hold.
#define SOUND_MAX_COPIES 256

extern uint8_t bDSReady;
extern SOUNDOBJ** apSoundObj;
extern int iSoundSlots;
extern PLATWND hSoundWnd;
extern uint8_t* pbWaveFile;
extern uint32_t dwWaveFileSize;
extern uint8_t* pbWaveConv;

// Opens the sound device with iCount slots: 1 on success, 0 on failure.
int DSInit(int iCount);
// Loads a WAV into a slot with that many buffers: 0, or -1..-6.
int DSLoadWave(int iSlot, const char* szName, int iCopies);
int DSPlay(int iSlot, int iLoop);
int DSSetVolume(int iSlot, int32_t lVolume);
int DSStop(int iSlot);
int DSFillBuffer(PLATSOUNDBUF* pBuf, uint32_t dwSize, const uint8_t* pData);
int DSIsValidSlot(int iSlot);
void DSReportAcmError(int iCode);
// Loads a WAV into a slot and plays it once at full volume.
void DSPlaySe(int iSlot, const char* szPath);
// Frees the WAV file image and the conversion buffer of the loader.
void DSFreeLoadBuffers();
// Frees a slot's sound: stops nothing, releases its buffers and copy.
void DSFreeSlot(int iSlot);
// Every slot, the slot table and the device (after the music player).
void DSReleaseAll();

// Parses a PCM WAV image: the "fmt " chunk (at least 16 bytes) and the first
// non-empty "data" chunk. 0, or -2 after the debug text (no message).
int DSParseWave(const uint8_t* pb, uint64_t cb, const uint8_t** ppFmt, uint32_t* pcbFmt, const uint8_t** ppData,
                uint32_t* pcbData);

// ---- sound commands ----

// The file name of voice number n (1000 and above) into szOut; empty when
// the number names no file.
void VoiceFileName(int32_t n, char* szOut, int cbOut);
void CmdSound();      // opcode 52
void CmdStopSound();  // opcode 53

// ---- music ----

#define BGM_FILE_SIZE 512

extern uint8_t bBgmEnabled;
extern uint8_t bBgmOpen;
extern uint8_t cBgmState;
extern char szBgmFile[BGM_FILE_SIZE];
extern Vox* pVox;

// Loads the music player; 0, or -1 when music is off.
int VoxInit();
int VoxRelease();
// Closes the open file (bBgmOpen) and opens szBgmFile.
int BgmOpenCurrent();
// The volume of the current music level, 0..1.
float BgmLevelVolume();
void CmdBgm();  // opcode 0
