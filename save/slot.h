// The slot save file "save\NNN.dat" (slots 1..100): one fixed record of
// 109,840 bytes, little-endian, written and read whole.
#pragma once
#include <cstddef>
#include <cstdint>

#define SLOT_COUNT 100
#define SLOT_VERSION 3
#define SLOT_THUMB_W 80
#define SLOT_THUMB_H 60
#define SLOT_CAPTION_SIZE 1024
#define SLOT_DEPTH 256
#define SLOT_QUEUE 8192

#pragma pack(push, 1)
struct SAVESLOT {
    int32_t iSaveVersion;
    uint8_t abThumb[SLOT_THUMB_W * SLOT_THUMB_H * 3];  // bottom-up BGR rows of 240 bytes
    int32_t iDay;
    uint8_t abCaption[SLOT_CAPTION_SIZE];
    uint8_t abCaptionKind[SLOT_CAPTION_SIZE];
    // The main thread.
    int32_t iPc;
    int32_t iScriptNo;
    int32_t iIfDepth;
    int32_t iCallDepth;
    int32_t aiIfEndPc[SLOT_DEPTH];
    int32_t aiCallRetIfDepth[SLOT_DEPTH];
    int32_t aiCallRetPc[SLOT_DEPTH];
    int32_t aiCallRetScript[SLOT_DEPTH];
    int32_t aiCallRetMsgNo[SLOT_DEPTH];
    // The text queue.
    uint8_t acChar[SLOT_QUEUE];
    uint8_t acKind[SLOT_QUEUE];
    int32_t aiColor[SLOT_QUEUE];
    uint8_t acWidth[SLOT_QUEUE];
    uint8_t acHeight[SLOT_QUEUE];
    uint16_t awDelay[SLOT_QUEUE];
    // Script variables, 32-bit elements.
    int32_t aiVar1000[128];
    int32_t aiVar1001[256];
    int32_t aiVar1002[32];
    int32_t aiVar1004[1024];
    int32_t iVar1005;
    int32_t iVar1006;
    int32_t aiVar1009[16];
    int32_t aiVar1012To1015[4];
    int32_t aiVar1017To1019[3];
    int32_t aiVar1020[16];
    int32_t iVar1021;
    int32_t aiVar1022To1026[5][16];
    int32_t aiVar1027To1040[14];
    int32_t aiVar1045To1050[6];
};
#pragma pack(pop)

static_assert(sizeof(SAVESLOT) == 109840);
static_assert(offsetof(SAVESLOT, abThumb) == 0x00004);
static_assert(offsetof(SAVESLOT, iDay) == 0x03844);
static_assert(offsetof(SAVESLOT, abCaption) == 0x03848);
static_assert(offsetof(SAVESLOT, abCaptionKind) == 0x03C48);
static_assert(offsetof(SAVESLOT, iPc) == 0x04048);
static_assert(offsetof(SAVESLOT, iScriptNo) == 0x0404C);
static_assert(offsetof(SAVESLOT, iIfDepth) == 0x04050);
static_assert(offsetof(SAVESLOT, iCallDepth) == 0x04054);
static_assert(offsetof(SAVESLOT, aiIfEndPc) == 0x04058);
static_assert(offsetof(SAVESLOT, aiCallRetIfDepth) == 0x04458);
static_assert(offsetof(SAVESLOT, aiCallRetPc) == 0x04858);
static_assert(offsetof(SAVESLOT, aiCallRetScript) == 0x04C58);
static_assert(offsetof(SAVESLOT, aiCallRetMsgNo) == 0x05058);
static_assert(offsetof(SAVESLOT, acChar) == 0x05458);
static_assert(offsetof(SAVESLOT, acKind) == 0x07458);
static_assert(offsetof(SAVESLOT, aiColor) == 0x09458);
static_assert(offsetof(SAVESLOT, acWidth) == 0x11458);
static_assert(offsetof(SAVESLOT, acHeight) == 0x13458);
static_assert(offsetof(SAVESLOT, awDelay) == 0x15458);
static_assert(offsetof(SAVESLOT, aiVar1000) == 0x19458);
static_assert(offsetof(SAVESLOT, aiVar1001) == 0x19658);
static_assert(offsetof(SAVESLOT, aiVar1002) == 0x19A58);
static_assert(offsetof(SAVESLOT, aiVar1004) == 0x19AD8);
static_assert(offsetof(SAVESLOT, iVar1005) == 0x1AAD8);
static_assert(offsetof(SAVESLOT, iVar1006) == 0x1AADC);
static_assert(offsetof(SAVESLOT, aiVar1009) == 0x1AAE0);
static_assert(offsetof(SAVESLOT, aiVar1012To1015) == 0x1AB20);
static_assert(offsetof(SAVESLOT, aiVar1017To1019) == 0x1AB30);
static_assert(offsetof(SAVESLOT, aiVar1020) == 0x1AB3C);
static_assert(offsetof(SAVESLOT, iVar1021) == 0x1AB7C);
static_assert(offsetof(SAVESLOT, aiVar1022To1026) == 0x1AB80);
static_assert(offsetof(SAVESLOT, aiVar1027To1040) == 0x1ACC0);
static_assert(offsetof(SAVESLOT, aiVar1045To1050) == 0x1ACF8);

// What reading a slot file found.
enum SLOTREAD {
    SLOT_READ_OK,          // a whole, checked record
    SLOT_READ_MISSING,     // nothing stands at the name
    SLOT_READ_UNREADABLE,  // something stands there but is no regular file of the record's size, or a read failed
    SLOT_READ_REFUSED,     // the record's size, but its format or contents are not a valid slot
};

// "save\NNN.dat" of slot n in the engine's form (for messages) and in the
// host's form (for opening). False when it does not fit.
bool SvSlotName(int n, char* szOut, size_t cbOut);
bool SvSlotHostPath(int n, char* szOut, size_t cbOut);

// Reads slot n whole into *ps and checks it (format, depths, script
// numbers against the script table, offsets, text kinds); the positions
// against the scripts' code are SvCheckSlotCode's.
SLOTREAD SvReadSlot(int n, SAVESLOT* ps);
// The checks alone, on a record in memory.
bool SvCheckSlot(const SAVESLOT* ps);

// Fills *ps from the running game: the main thread, the text queue, the
// saved script variables, the day and the caption (the queue's first
// 1,024 bytes). The thumbnail is left as it stands in *ps.
void SvFillSlot(SAVESLOT* ps);
// Writes *ps as slot n through the whole-file write (the old file stays
// byte for byte when it fails). True when written.
bool SvWriteSlot(int n, const SAVESLOT* ps);

// The load's variable step: the saved script variables into their cells.
void SvRestoreVariables(const SAVESLOT* ps);

// Shrinks the screen layer (any game size) into an 80 x 60 bottom-up BGR
// thumbnail: block (tx, ty) covers x from tx*W/80 to (tx+1)*W/80 (at least
// one pixel), likewise y, and takes the integer mean.
void SvMakeThumbnail(const uint8_t* pbScreen, int iWidth, int iHeight, uint8_t* pbThumb);

// ---- the record's whereabouts and messages ----

// The first byte of the saved script variables (#1000 onwards).
#define SLOT_VARS_OFFSET 0x19458
// The save screen's message when the slot cannot be written.
#define SV_MSG_CREATE_FAILED "[エラー]\n\nセーブファイルを\n作成できませんでした。"
// The load's messages: unreadable or of the wrong size, and any other refusal.
#define SV_MSG_OPEN_FAILED "[内部エラー]\n\nセーブファイルを\n開けませんでした。"
#define SV_MSG_VERSION "[内部エラー]\n\nセーブファイルのバージョンが古いため、\nロード出来ませんでした。"

// ---- saving (slot_write.cpp) ----

// The save screen's write: fills a record from the running game with the
// given 80 x 60 thumbnail (14,400 bytes), makes the save folder and writes
// slot n. On failure shows SV_MSG_CREATE_FAILED (no quit request), keeps the
// old file and returns false.
bool SvSaveSlot(int n, const uint8_t* pbThumb);

// ---- loading (slot_load.cpp) ----

// The slot number of the game being loaded, for the saved-state command;
// 0 when the program starts.
extern int iLoadSlot;

// Checks every position the record restores on thread t against the code
// of its script: the saved position, each GOSUB frame's return and each IF
// block's end (in the script of the level that opened it). Each other
// script is attached to check it, then the thread's own again. 0 when all
// lie inside, 1 when one does not, -1 when a script could not be read
// (reported, quit request raised).
int SvCheckSlotCode(const SAVESLOT* ps, int t);

// Reads and checks slot n for a load, its positions too. On failure shows
// its message (SV_MSG_OPEN_FAILED when missing or unreadable, else
// SV_MSG_VERSION), raises no quit request, changes nothing and returns
// false; a script that cannot be read has shown its own message and raised
// the quit request.
bool SvLoadRead(int n, SAVESLOT* ps);
// The load from a checked record: clears the choice flag and the replay
// marker, stops sound slots 1..3, frees the scene's and the screens' groups
// (225, 220, 11, 10, 140, 160, 195, 196, 145), black into (10, 1), (170, 1)
// shown, the cover (200, 1) transparent, the page and the backlog emptied;
// then the saved variables (#1040 stays 0), iLoadSlot := n, return point 2
// on the running thread, result code 1 in aiScreenResult[0] and mode 0
// with iPrevMode 7.
void SvLoadApply(int n, const SAVESLOT* ps);
// Both in one: 0 when loaded; non-zero when the slot is bad (message shown,
// nothing changed, no quit request: the caller closes its dialog as no does).
int SvLoadSlot(int n);

// The saved-state command (opcode 57): the main thread's position, its IF
// and GOSUB state and the text queue from slot iLoadSlot, after the whole
// file has been read and checked (also the saved position against the saved
// script's code). A bad slot shows its message and raises the quit request.
void CmdLoadState();
