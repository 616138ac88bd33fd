// The slot record filled from the running game and its variables put back:
// the main thread, the text queue and the saved script variables, field by
// field.
#include <cstring>

#include "save/slot.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "text/text.h"

// The saved variables in file order: the variable and how many of its
// 32-bit elements the record holds, whatever its declaration says.
struct SLOTVAR {
    int16_t iVar;
    int16_t iCount;
};
static constexpr SLOTVAR aSlotVars[] = {
    {1000, 128}, {1001, 256}, {1002, 32}, {1004, 1024}, {1005, 1}, {1006, 1},  {1009, 16}, {1012, 1},  {1013, 1},
    {1014, 1},   {1015, 1},   {1017, 1},  {1018, 1},    {1019, 1}, {1020, 16}, {1021, 1},  {1022, 16}, {1023, 16},
    {1024, 16},  {1025, 16},  {1026, 16}, {1027, 1},    {1028, 1}, {1029, 1},  {1030, 1},  {1031, 1},  {1032, 1},
    {1033, 1},   {1034, 1},   {1035, 1},  {1036, 1},    {1037, 1}, {1038, 1},  {1039, 1},  {1040, 1},  {1045, 1},
    {1046, 1},   {1047, 1},   {1048, 1},  {1049, 1},    {1050, 1},
};

static constexpr size_t SlotVarBytes() {
    size_t cb = 0;
    for (const SLOTVAR& v : aSlotVars) cb += (size_t)v.iCount * 4;
    return cb;
}
static_assert(SLOT_VARS_OFFSET + SlotVarBytes() == sizeof(SAVESLOT));
static_assert(offsetof(SAVESLOT, aiVar1000) == SLOT_VARS_OFFSET);

static uint8_t* VarArea(SAVESLOT* ps) { return (uint8_t*)ps + SLOT_VARS_OFFSET; }
static const uint8_t* VarArea(const SAVESLOT* ps) { return (const uint8_t*)ps + SLOT_VARS_OFFSET; }

void SvFillSlot(SAVESLOT* ps) {
    ps->iSaveVersion = SLOT_VERSION;
    const int32_t* piDay = VarInt32Cell(1005);
    ps->iDay = piDay ? *piDay : 0;
    memcpy(ps->abCaption, acTextChar, SLOT_CAPTION_SIZE);
    memcpy(ps->abCaptionKind, acTextKind, SLOT_CAPTION_SIZE);

    ps->iPc = aiPc[0];
    ps->iScriptNo = aiScriptNo[0];
    ps->iIfDepth = aiIfDepth[0];
    ps->iCallDepth = aiCallDepth[0];
    static_assert(sizeof(ps->aiIfEndPc) == sizeof(aaiIfEndPc[0]));
    memcpy(ps->aiIfEndPc, aaiIfEndPc[0], sizeof(ps->aiIfEndPc));
    memcpy(ps->aiCallRetIfDepth, aaiCallRetIfDepth[0], sizeof(ps->aiCallRetIfDepth));
    memcpy(ps->aiCallRetPc, aaiCallRetPc[0], sizeof(ps->aiCallRetPc));
    memcpy(ps->aiCallRetScript, aaiCallRetScript[0], sizeof(ps->aiCallRetScript));
    memcpy(ps->aiCallRetMsgNo, aaiCallRetMsgNo[0], sizeof(ps->aiCallRetMsgNo));

    static_assert(sizeof(ps->acChar) == sizeof(acTextChar) && sizeof(ps->aiColor) == sizeof(aiTextColor) &&
                  sizeof(ps->awDelay) == sizeof(awTextDelay));
    memcpy(ps->acChar, acTextChar, sizeof(ps->acChar));
    memcpy(ps->acKind, acTextKind, sizeof(ps->acKind));
    memcpy(ps->aiColor, aiTextColor, sizeof(ps->aiColor));
    memcpy(ps->acWidth, acTextWidth, sizeof(ps->acWidth));
    memcpy(ps->acHeight, acTextHeight, sizeof(ps->acHeight));
    memcpy(ps->awDelay, awTextDelay, sizeof(ps->awDelay));

    // Elements a variable does not have are saved as 0.
    uint8_t* p = VarArea(ps);
    for (const SLOTVAR& v : aSlotVars) {
        for (int i = 0; i < v.iCount; i++, p += 4) {
            const int32_t* pi = VarInt32At(v.iVar, i);
            const int32_t iValue = pi ? *pi : 0;
            memcpy(p, &iValue, 4);
        }
    }
}

void SvRestoreVariables(const SAVESLOT* ps) {
    // Only the elements a variable has are written.
    const uint8_t* p = VarArea(ps);
    for (const SLOTVAR& v : aSlotVars) {
        for (int i = 0; i < v.iCount; i++, p += 4) {
            if (int32_t* pi = VarInt32At(v.iVar, i)) memcpy(pi, p, 4);
        }
    }
}
