/*
 * Builds save data in memory, as the raw bytes of 32-bit arrays and of a slot record. The flag
 * image comes to 1096 elements, or 4384 bytes.
 */
#include "support/save_images.h"

#include <cstring>

#include "save/global_files.h"
#include "save/slot.h"

std::vector<uint8_t> GLOBALIMAGE::Bytes() const {
    std::vector<uint8_t> ab;
    for (const auto& a : {std::vector<int32_t>(aiClear, aiClear + 16), std::vector<int32_t>(aiBgm, aiBgm + 24),
                          std::vector<int32_t>(aiCg, aiCg + 1024), std::vector<int32_t>(aiKaisou, aiKaisou + 16),
                          std::vector<int32_t>(aiMousou, aiMousou + 16)}) {
        const uint8_t* p = (const uint8_t*)a.data();
        ab.insert(ab.end(), p, p + a.size() * 4);
    }
    return ab;
}

BADSLOTBYTES BadSlotBytes() {
    static SAVESLOT s;
    // The record is static, so this also clears the version 2 an earlier call left.
    memset(&s, 0, sizeof(s));
    s.iSaveVersion = SLOT_VERSION;
    const uint8_t* p = (const uint8_t*)&s;
    BADSLOTBYTES b;
    b.abTruncated.assign(p, p + sizeof(s) / 2);
    s.iSaveVersion = 2;
    b.abFormat2.assign(p, p + sizeof(s));
    return b;
}
