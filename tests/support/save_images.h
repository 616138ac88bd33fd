// Save files made by tests: the global save's flag image and the bad slots
// a save folder may hold.
#pragma once
#include <cstdint>
#include <vector>

// The global save's image: #1003 (16 elements), #1010 (24), #1016 (1024),
// #1018 (16), #1019 (16), 32-bit little-endian, in that order.
struct GLOBALIMAGE {
    int32_t aiClear[16] = {};
    int32_t aiBgm[24] = {};
    int32_t aiCg[1024] = {};
    int32_t aiKaisou[16] = {};
    int32_t aiMousou[16] = {};
    std::vector<uint8_t> Bytes() const;
};

// Slot files the reader refuses: a format-3 record cut in half, and a whole
// record of format 2.
struct BADSLOTBYTES {
    std::vector<uint8_t> abTruncated, abFormat2;
};
BADSLOTBYTES BadSlotBytes();
