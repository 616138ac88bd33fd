// The Shift-JIS byte helpers beside the lead-byte test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "base/sys.h"
#include "platform/plat_text.h"

TEST(SjisBytes, ReplaceLeavesDoubleByteCharactersWhole) {
    struct Case {
        const char* szIn;
        char cFrom, cTo;
        const char* szOut;
    };
    const Case aCases[] = {
        {"a/b/c", '/', '\\', "a\\b\\c"},
        {"表\\x", '\\', '/', "表/x"},     // 表's trail byte is 0x5C
        {"\x95", '\\', '/', "\x95"},      // a lead byte before the end
        {"\x95\\", '\\', '/', "\x95\\"},  // ...whose second byte is the one asked for
        {"", '/', '\\', ""},
    };
    for (const Case& c : aCases) {
        char sz[32];
        strcpy(sz, c.szIn);
        SjisReplaceChar(sz, c.cFrom, c.cTo);
        EXPECT_STREQ(sz, c.szOut) << c.szIn;
    }
}

TEST(SjisBytes, CutNeverSplitsACharacter) {
    struct Case {
        std::string sIn;
        size_t cchMax;
        std::string sOut;
    };
    const Case aCases[] = {
        {"abc", 3, "abc"},   {"abcd", 3, "abc"},
        {"aあ", 3, "aあ"},   {"abあ", 3, "ab"},      // the lead byte would be the last that fits
        {"abcあ", 3, "abc"}, {"a\x95", 3, "a\x95"},  // a lone lead byte at the end that has room stays
        {"ab\x95", 3, "ab"},                         // ...and one without room goes
        {"あい", 0, ""},
    };
    for (const Case& c : aCases) {
        char sz[32];
        strcpy(sz, c.sIn.c_str());
        SjisCutToFit(sz, c.cchMax);
        EXPECT_EQ(std::string(sz), c.sOut) << c.sIn << " to " << c.cchMax;
    }
}

// The message buffer's own cut: a text that overflows it ends on a whole
// character, whichever byte the overflow falls on.
TEST(SjisBytes, LongMessagesEndOnAWholeCharacter) {
    static_assert(sizeof(szMessage) == 1024);
    struct Case {
        size_t cchLead, cchKept;
    };
    for (Case c : {Case{1022, 1022}, Case{1021, 1023}}) {
        std::string s(c.cchLead, 'a');
        for (int i = 0; i < 10; i++) s += "あ";
        SysFormatMessage("%s", s.c_str());
        EXPECT_EQ(strlen(szMessage), c.cchKept) << c.cchLead << " single bytes first";
    }
}

// Each thread converts with converters of its own, released when it ends
// (the sanitizer build reports them otherwise); a refused conversion leaves
// the next one right.
TEST(SjisText, ConvertersPerThread) {
    auto convert = [](std::string* pUtf8, std::string* pSjis, bool* pbRefused) {
        std::string sRefused;
        *pbRefused = !PlatUtf8ToSjis((const char*)u8"\U0001F600", &sRefused);
        *pUtf8 = PlatSjisToUtf8("cg\\表.bmp");
        PlatUtf8ToSjis((const char*)u8"表", pSjis);
    };
    for (int k = 0; k < 2; k++) {
        std::string sUtf8, sSjis;
        bool bRefused = false;
        if (k == 0) {
            convert(&sUtf8, &sSjis, &bRefused);
        } else {
            std::thread t(convert, &sUtf8, &sSjis, &bRefused);
            t.join();
        }
        EXPECT_TRUE(bRefused);
        EXPECT_EQ(sUtf8, (const char*)u8"cg\\表.bmp");
        EXPECT_EQ(sSjis, "\x95\x5C");
    }
}
