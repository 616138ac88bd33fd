// The Japanese line-end characters and the comparison that tests a queued
// character against them. Bytes are written out: the fuzz build's compiler
// keeps narrow literals in UTF-8.
#include "text/text.h"

const char* const aszLineEndChars[LINE_END_COUNT] = {
    // may stand in the last place of a line
    "\x81\x6A",  // ）
    "\x81\x76",  // 」
    "\x81\x41",  // 、
    "\x81\x42",  // 。
    "\x83\x62",  // ッ
    "\x83\x87",  // ョ
    "\x83\x85",  // ュ
    "\x83\x83",  // ャ
    "\x83\x48",  // ォ
    "\x83\x46",  // ェ
    "\x83\x44",  // ゥ
    "\x83\x42",  // ィ
    "\x83\x40",  // ァ
    "\x82\xC1",  // っ
    "\x82\xE5",  // ょ
    "\x82\xE3",  // ゅ
    "\x82\xE1",  // ゃ
    "\x82\xA7",  // ぉ
    "\x82\xA5",  // ぇ
    "\x82\xA3",  // ぅ
    "\x82\xA1",  // ぃ
    "\x82\x9F",  // ぁ
    // kept together in the last two places
    "\x81\x49",  // ！
    "\x81\x48",  // ？
    // never in the second-to-last place
    "\x81\x69",  // （
    "\x81\x77",  // 『
    "\x81\x75",  // 「
};

// Single-byte capitals compare as small letters, so a few look-alike trail
// bytes count as these too. The backlog page and the save captions break
// their lines with the same comparison, so a page breaks alike in all three.
static inline uint8_t Fold(uint8_t c) { return c >= 0x41 && c <= 0x5A ? (uint8_t)(c + 0x20) : c; }

bool TextCharEquals(uint8_t a, uint8_t b, const char* sz) {
    return Fold(a) == Fold((uint8_t)sz[0]) && Fold(b) == Fold((uint8_t)sz[1]);
}

bool TextIsLastPlaceChar(uint8_t a, uint8_t b) {
    for (int i = 0; i < LINE_END_LAST_COUNT; i++) {
        if (TextCharEquals(a, b, aszLineEndChars[i])) return true;
    }
    return false;
}
