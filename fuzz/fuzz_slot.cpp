// The slot reader over a slot file of the tiny game: the whole read and the
// record's checks, then the load step on what they take. A record the
// checks take must be one the game can stand on, unless its positions lie
// outside their scripts.
#include "fuzz/fuzz_slot.h"
#include "script/var_store.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzGameSetUp(pArgc, pArgv, "slot", {"-max_len=4096"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    static SAVESLOT s_base, s_read;
    FuzzSlotBase(&s_base);
    const std::vector<uint8_t> ab = FuzzSlotImage(s_base, pData, cb);
    FuzzWriteFile("save/001.dat", ab.data(), ab.size());
    const SLOTREAD r = SvReadSlot(1, &s_read);
    // The verdict on the bytes in memory is the file's.
    if (ab.size() == sizeof(SAVESLOT)) {
        if ((r == SLOT_READ_OK) != SvCheckSlot((const SAVESLOT*)ab.data())) abort();
    } else if (r != SLOT_READ_UNREADABLE) {
        abort();
    }
    if (r != SLOT_READ_OK) return 0;
    if (s_read.iCallDepth < 0 || s_read.iCallDepth > SLOT_DEPTH || s_read.iScriptNo <= 0 ||
        s_read.iScriptNo >= iScriptCount) {
        abort();
    }
    // The load refuses only a record whose positions lie outside their
    // scripts' code.
    if (SvLoadSlot(1) != 0) {
        if (SvCheckSlotCode(&s_read, 0) == 0) abort();
        return 0;
    }
    // The choice flag never survives a load.
    if (*VarInt32Cell(1040) != 0) abort();
    return 0;
}
