// The script assembler: instructions, labels, IF blocks, texts, the raw
// form and its errors, read back from the compiled bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "script/script_file.h"
#include "tools/qsasm/qsasm.h"

namespace {

// Source texts are UTF-8 whatever the execution character set of this file.
std::string U8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

// A parameter's id is its position after the command name, counted from 0, so FILE is parameter 2
// of LAYER and MS is parameter 1 of WAIT. The listings below show these ids. IF, GO, DIM and the
// other built-in words need no entry here.
const char* const kNames =
    "1 LAYER GROUP INDEX FILE\n"
    "40 THREAD MODE LABEL TARGET\n"
    "42 WAIT FRAMES MS\n"
    "43 TEXT STR\n";

// Copies the bytes instead of casting the pointer, so p needs no particular alignment.
uint32_t Word(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

// One line per instruction: "pc: opcode" and its records, a text record as
// param/kind/op'text', a number of the fixed layouts as #n, a jump record
// as >script:pc/depth.
std::vector<std::string> List(const std::vector<uint8_t>& f) {
    std::vector<std::string> a;
    SCRIPTHEADER h;
    EXPECT_GE(f.size(), sizeof h);
    if (f.size() < sizeof h) return a;
    memcpy(&h, f.data(), sizeof h);
    // The file is the header, the code and the argument texts with nothing after them. The sum is
    // made in 64 bits so that large sizes in a damaged header cannot wrap round to a matching
    // value.
    EXPECT_EQ(f.size(), sizeof h + (uint64_t)h.dwCodeSize + h.dwArgTextSize);
    const uint8_t* pCode = f.data() + sizeof h;
    std::string sText((const char*)pCode + h.dwCodeSize, h.dwArgTextSize);
    uint64_t pc = 0;
    // An instruction is an 8-byte head, with the opcode in byte 0 and the record count in bytes 4
    // to 7, followed by 16 bytes for each record. An IF with four records therefore takes 8 + 64 =
    // 72 bytes.
    while (pc + 8 <= h.dwCodeSize) {
        int op = pCode[pc];
        uint32_t n = Word(pCode + pc + 4);
        std::string s = std::to_string(pc) + ": " + std::to_string(op);
        // The count comes from the bytes under test, so it is checked before any record is read.
        // The single line returned cannot match an expected listing and tells where the walk
        // stopped.
        if (pc + 8 + 16 * (uint64_t)n > h.dwCodeSize) return {"instruction past the code at " + std::to_string(pc)};
        for (uint32_t i = 0; i < n; i++) {
            const uint8_t* r = pCode + pc + 8 + 16 * i;
            // Which records are jumps follows from the opcode and the position alone: the second
            // record of GO (18) and GOSUB (20), and the third of THREAD (40). Nothing in the
            // record itself marks it.
            if (((op == 18 || op == 20) && i == 1) || (op == 40 && i == 2)) {
                s += " >" + std::to_string(Word(r + 4)) + ":" + std::to_string(Word(r + 8)) + "/" +
                     std::to_string(Word(r + 12));
            } else if ((op == 21 && i >= 2) || (op == 24 && i == 0)) {
                // Records 2 and 3 of an IF and the only record of SETMSGNO hold a plain number in
                // their third word, not the length of a text.
                s += " #" + std::to_string(Word(r + 8));
            } else {
                // A text record refers to the shared text area by length and offset. The offset
                // counts from the start of that area, not from the start of the file.
                uint32_t len = Word(r + 8), ofs = Word(r + 12);
                EXPECT_LE((uint64_t)ofs + len, sText.size());
                s += " " + std::to_string(Word(r)) + "/" + std::to_string(r[4]) + "/" + std::to_string(r[5]) + "'" +
                     sText.substr(ofs, len) + "'";
            }
        }
        a.push_back(s);
        pc += 8 + 16 * (uint64_t)n;
    }
    // Fewer than 8 bytes left over end the loop without an error, so this check is what catches a
    // stray tail.
    EXPECT_EQ(pc, h.dwCodeSize);
    return a;
}

// pErr must not be null, as it is read when the name list fails to parse. On failure the reason is
// left in *pErr and the result is false.
bool Assemble(const std::vector<QSSCRIPTSRC>& aSrc, std::map<int, std::vector<uint8_t>>* pOut, std::string* pErr) {
    QSCMDNAMES names;
    EXPECT_TRUE(QsParseCommandNames(kNames, "names", &names, pErr)) << *pErr;
    return QsAssembleScripts(aSrc, names, pOut, pErr);
}

// Assembles the text as script 1 under the name t.qs, which is why jumps within it list as >1: and
// its errors start with t.qs. A failure comes back as one line starting with "error: ", so callers
// can compare both outcomes in the same way.
std::vector<std::string> ListOne(const std::string& sText) {
    std::map<int, std::vector<uint8_t>> m;
    std::string sErr;
    if (!Assemble({{1, "t.qs", sText}}, &m, &sErr)) return {"error: " + sErr};
    return List(m[1]);
}

struct LISTCASE {
    const char* szWhat;
    const char* szSource;
    std::vector<std::string> asListing;
};

// The expected positions can be worked out by hand. In the first case the IF takes 72 bytes and GO
// inner 40, so ELSE is at 112 and the label inner at 120. GO start ends at 160, ENDIF takes 8
// bytes, and the code after the block begins at 168. An IF without ELSE has 0 in record 2.
TEST(QsAsm, InstructionsLabelsAndIfBlocks) {
    const LISTCASE aCases[] = {
        {"IF with ELSE: record 2 is past the ELSE, record 3 past the ENDIF; label depths",
         "start:\n"
         "  IF @01000 == 3\n"
         "    GO inner\n"
         "  ELSE\n"
         "  inner:\n"
         "    GO start\n"
         "  ENDIF\n"
         "  END\n",
         {"0: 21 10/0/0'@01000' 0/0/0'3' #120 #168", "72: 18 0/0/0'inner' >1:120/1", "112: 7",
          "120: 18 0/0/0'start' >1:0/0", "160: 9", "168: 8"}},
        {"nested IFs without ELSE; a label after the blocks is back at depth 0",
         "IF 1 < 2\n"
         "IF 2 <= 3\n"
         "deep:\n"
         "ENDIF\n"
         "GO deep\n"
         "ENDIF\n"
         "after:\n"
         "GOSUB after\n"
         "ENDSUB\n",
         {"0: 21 5/0/0'1' 0/0/0'2' #0 #200", "72: 21 6/0/0'2' 0/0/0'3' #0 #152", "144: 9",
          "152: 18 0/0/0'deep' >1:144/2", "192: 9", "200: 20 0/0/0'after' >1:200/0", "240: 10"}},
        {"every comparison code, ?N for any code, the floating and raw kinds",
         "IF 1 > 2\nENDIF\nIF 1>=2\nENDIF\nIF 1 != 2\nENDIF\nIF 1 <> 2\nENDIF\nIF 1 = 2\nENDIF\n"
         "IF 1 ?11 2\nENDIF\nIF.F 1.5 > 1\nENDIF\nIF.K2 a ?0 b\nENDIF\n",
         {"0: 21 7/0/0'1' 0/0/0'2' #0 #80", "72: 9", "80: 21 8/0/0'1' 0/0/0'2' #0 #160", "152: 9",
          "160: 21 9/0/0'1' 0/0/0'2' #0 #240", "232: 9", "240: 21 9/0/0'1' 0/0/0'2' #0 #320", "312: 9",
          "320: 21 10/0/0'1' 0/0/0'2' #0 #400", "392: 9", "400: 21 11/0/0'1' 0/0/0'2' #0 #480", "472: 9",
          "480: 21 7/1/0'1.5' 0/1/0'1' #0 #560", "552: 9", "560: 21 0/2/0'a' 0/2/0'b' #0 #640", "632: 9"}},
        {"named arguments: ids by name or number, operators, kinds, quoted and empty values",
         "WAIT FRAMES=30, MS.F=1.5\n"
         "LAYER INDEX += @01000(1, 2), 0 -= 3, GROUP*=2, GROUP /= 2, FILE=\"cg\\a;\"\"b\"\n"
         "WAIT 7.K2=, FRAMES = 1 + 1\n"
         "WAIT\n",
         {"0: 42 0/0/0'30' 1/1/0'1.5'", "40: 1 1/0/1'@01000(1, 2)' 0/0/2'3' 0/0/3'2' 0/0/4'2' 2/0/0'cg\\a;\"b'",
          "128: 42 7/2/0'' 0/0/0'1 + 1'", "168: 42"}},
        {"declarations, the assignment with its operator code, SETMSGNO, THREAD",
         "DIM @01000(2,3) = 7\n"
         "DIMF @01001 = 2 * 3\n"
         "DIM.F @01002 = 1.5\n"
         "DIM64 @01003(@01000) = -1\n"
         "LET @01004(1) /= @01000(0) + 1\n"
         "SETMSGNO 12\n"
         "here:\n"
         "THREAD 0, here\n"
         "THREAD.F 1\n",
         {"0: 22 0/0/0'@01000(2,3)' 1/0/0'7'", "40: 11 0/0/0'@01001' 1/1/0'2 * 3'", "80: 22 0/0/0'@01002' 1/1/0'1.5'",
          "120: 26 0/0/0'@01003(@01000)' 1/0/0'-1'", "160: 25 4/0/0'@01004(1)' 1/0/0'@01000(0) + 1'", "200: 24 #12",
          "224: 40 0/0/0'0' 1/0/0'here' >1:224/0", "280: 40 0/1/0'1'"}},
        {"comments end at ';' outside quotes; blank lines and indentation count for nothing",
         "; a comment\n\n   WAIT FRAMES=1 ; frames\n\tTEXT STR=\"a ; b\"  ; the text keeps its ';'\n",
         {"0: 42 0/0/0'1'", "24: 43 0/0/0'a ; b'"}},
    };
    // Each case is compared as a whole listing, so an instruction too many or too few fails as
    // well as a wrong one. EXPECT lets the remaining cases run after a failure.
    for (const LISTCASE& c : aCases) {
        EXPECT_EQ(ListOne(c.szSource), c.asListing) << c.szWhat;
    }
}

// A bare number as target means the start of that script and is written even when no such script
// is given, as with 0 and 7 here. A target of the form script:label needs the script, since its
// position and depth have to be looked up.
TEST(QsAsm, JumpTargetsResolveInAnyScriptOrder) {
    std::map<int, std::vector<uint8_t>> m;
    std::string sErr;
    // Script 3 is assembled after script 1 but script 1 jumps into it.
    ASSERT_TRUE(Assemble({{3, "c.qs",
                           "END\n"
                           "IF 1 == 1\n"
                           "IF 1 == 1\n"
                           "deep:\n"
                           "ENDIF\n"
                           "ENDIF\n"
                           "sub:\n"
                           "GO 1:top\n"},
                          {1, "a.qs",
                           "top:\n"
                           "GOSUB 3:sub\n"
                           "GO 0\n"
                           "GO 7\n"
                           "IF 1 == 1\n"
                           "  GO 3:deep\n"
                           "ENDIF\n"}},
                         &m, &sErr))
        << sErr;
    ASSERT_EQ(m.size(), 2u);
    // In script 3, END takes 8 bytes and the two IFs 72 each, which puts deep at 152 with depth 2.
    // Two ENDIFs of 8 bytes follow, so sub is at 168 with depth 0.
    EXPECT_EQ(List(m[1]), (std::vector<std::string>{"0: 20 0/0/0'3:sub' >3:168/0", "40: 18 0/0/0'0' >0:0/0",
                                                    "80: 18 0/0/0'7' >7:0/0", "120: 21 10/0/0'1' 0/0/0'1' #0 #240",
                                                    "192: 18 0/0/0'3:deep' >3:152/2", "232: 9"}));
    EXPECT_EQ(List(m[3]).back(), "168: 18 0/0/0'1:top' >1:0/0");
}

TEST(QsAsm, TextsAreStoredAsShiftJis) {
    // "日本語" and "＠" (a full-width at sign) in code page 932.
    std::vector<std::string> a = ListOne(U8(u8"TEXT STR=\"日本語\", STR=ｱ\nWAIT FRAMES=＠\n"));
    // The half-width kana is the single byte B1, while each of the other characters takes two. The
    // lengths in the records count Shift-JIS bytes, so the first text is 6 long.
    EXPECT_EQ(
        a, (std::vector<std::string>{"0: 43 0/0/0'\x93\xfa\x96\x7b\x8c\xea' 0/0/0'\xb1'", "40: 42 0/0/0'\x81\x97'"}));
}

// Compared byte by byte instead of through List, which could not walk this code: the head claims 5
// records but only 4 are written, and 8 + 5 * 16 = 88 is more than the 83 bytes of code.
TEST(QsAsm, RawFormWritesWhatItIsGiven) {
    std::map<int, std::vector<uint8_t>> m;
    std::string sErr;
    ASSERT_TRUE(Assemble({{1, "t.qs",
                           "RAW 200 COUNT=5 [3 4 5 \"ab\"] [0x11 255 0 0xFFFFFFFF -1] [JUMP here] [JUMP 1 2 3 4]\n"
                           "here:\n"
                           "BYTES 2a 00 ff\n"
                           "RAW 9\n"}},
                         &m, &sErr))
        << sErr;
    const std::vector<uint8_t>& f = m[1];
    SCRIPTHEADER h;
    memcpy(&h, f.data(), sizeof h);
    // The head, four records, three bytes from BYTES and the 8-byte head of RAW 9. COUNT changes
    // the number stored in the head and not the space taken.
    ASSERT_EQ(h.dwCodeSize, 8u + 4 * 16 + 3 + 8);
    ASSERT_EQ(h.dwArgTextSize, 2u);
    ASSERT_EQ(f.size(), 32u + h.dwCodeSize + 2);
    // The label here follows the first instruction, so its position is 8 + 4 * 16 = 72. The values
    // 0xFFFFFFFF and -1 give the same four bytes.
    const uint8_t abExpect[] = {
        200,  0,  0,    0, 5,   0, 0, 0,                                                  // head, count 5 as asked
        3,    0,  0,    0, 4,   5, 0, 0, 2,    0,    0,    0,    0,    0,    0,    0,     // text record
        0x11, 0,  0,    0, 255, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,  // numbers as given
        0,    0,  0,    0, 1,   0, 0, 0, 72,   0,    0,    0,    0,    0,    0,    0,     // JUMP here
        1,    0,  0,    0, 2,   0, 0, 0, 3,    0,    0,    0,    4,    0,    0,    0,     // four words
        0x2a, 0,  0xff,                                                                   // BYTES
        9,    0,  0,    0, 0,   0, 0, 0,                                                  // ENDIF without IF
        'a',  'b'};
    // The comparison starts after the 32-byte header, whose sizes were checked above, and runs
    // through the text area, which holds just the two bytes of "ab".
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 32, f.end()),
              std::vector<uint8_t>(abExpect, abExpect + sizeof abExpect));
}

// The '>' after '=' makes the value a jump target instead of a text. The record keeps the
// parameter id in its first word, where the THREAD jump record of an ordinary script has no id to
// show.
TEST(QsAsm, NamedLabelArgumentIsAJumpRecordWithItsId) {
    std::map<int, std::vector<uint8_t>> m;
    std::string sErr;
    ASSERT_TRUE(
        Assemble({{1, "t.qs", "WAIT FRAMES=1\nhook:\nTHREAD 0\n"}, {2, "u.qs", "LAYER FILE=>1:hook\n"}}, &m, &sErr))
        << sErr;
    const std::vector<uint8_t>& f = m[2];
    // One head and one record, and no text area: the name of the label is not stored for this form
    // of argument.
    ASSERT_EQ(f.size(), 32u + 24);
    EXPECT_EQ(Word(&f[32 + 4]), 1u);  // one record
    EXPECT_EQ(Word(&f[40]), 2u);      // parameter id of FILE
    EXPECT_EQ(Word(&f[44]), 1u);      // script
    // WAIT FRAMES=1 in script 1 has one record and takes 8 + 16 = 24 bytes, so hook comes right
    // after it.
    EXPECT_EQ(Word(&f[48]), 24u);     // position of the label
    EXPECT_EQ(Word(&f[52]), 0u);      // depth
}

// An error about an open block or a repeated label also leads back to where it began: a missing
// ENDIF is reported at the line of its IF, and a second ELSE or a second label names the earlier
// line in the message.
TEST(QsAsm, ErrorsNameTheFileAndLine) {
    struct {
        const char* szSource;
        const char* szError;
    } aCases[] = {
        {"END\nELSE\n", "t.qs:2: ELSE without IF (RAW writes one on purpose)"},
        {"ENDIF\n", "t.qs:1: ENDIF without IF (RAW writes one on purpose)"},
        {"IF 1 == 1\nELSE\nELSE\nENDIF\n", "t.qs:3: a second ELSE for the IF on line 1"},
        {"IF 1 == 1\nIF 2 == 2\nENDIF\n", "t.qs:1: IF without ENDIF"},
        {"IF 1 2\nENDIF\n", "t.qs:1: IF needs left OP right"},
        {"x:\nEND\nx:\n", "t.qs:3: label x is already defined on line 1"},
        {"\n\nGO nowhere\n", "t.qs:3: unknown label nowhere"},
        {"GO 2:x\n", "t.qs:1: no script 2"},
        {"GO 1:x\n", "t.qs:1: unknown label x in script 1"},
        {"GO a b\n", "t.qs:1: bad jump target: a b"},
        {"JUMP x\n", "t.qs:1: unknown command JUMP"},
        {"WAIT SECONDS=3\n", "t.qs:1: command WAIT has no parameter SECONDS"},
        {"WAIT FRAMES 3\n", "t.qs:1: an argument is NAME=value: FRAMES 3"},
        {"WAIT.F FRAMES=3\n", "t.qs:1: WAIT takes no kind suffix"},
        {"WAIT FRAMES.Q=3\n", "t.qs:1: bad kind suffix: FRAMES.Q"},
        {"END 1\n", "t.qs:1: END takes no arguments"},
        {"DIM @01000\n", "t.qs:1: DIM needs target = value"},
        {"DIM @01000 += 1\n", "t.qs:1: DIM takes '=' only"},
        {"SETMSGNO x\n", "t.qs:1: SETMSGNO needs a number"},
        {"TEXT STR=\"a\n", "t.qs:1: a quoted text is not closed"},
        {"TEXT STR=\"a\"b\n", "t.qs:1: bad quoted text: \"a\"b"},
        {"RAW 256\n", "t.qs:1: RAW needs an opcode 0 to 255"},
        {"RAW 1 [1 2]\n", "t.qs:1: a raw record is [param kind op \"text\"] or [param kind op len ofs]: [1 2]"},
        {"RAW 1 [1 2 3\n", "t.qs:1: a raw record is not closed with ]"},
        {"RAW 1 [JUMP 1 2]\n", "t.qs:1: a raw jump record is [JUMP target] or [JUMP w0 script pc depth]"},
        {"BYTES 1 2\n", "t.qs:1: BYTES takes hexadecimal byte pairs"},
        {"THREAD 0, x, y\n", "t.qs:1: THREAD takes MODE or MODE, target"},
    };
    for (const auto& c : aCases) {
        std::vector<std::string> a = ListOne(c.szSource);
        // Stops the test before a[0] is read from an empty list. A source that assembles by
        // mistake fails here or at the next comparison, as its listing never starts with "error:
        // ".
        ASSERT_EQ(a.size(), 1u) << c.szSource;
        EXPECT_EQ(a[0], std::string("error: ") + c.szError) << c.szSource;
    }
    // A character without a Shift-JIS form.
    std::vector<std::string> a = ListOne(U8(u8"\nTEXT STR=\"\U0001F600\"\n"));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].rfind("error: t.qs:2: a character of", 0), 0u) << a[0];
}

// These errors concern a whole script, so they name the file without a line. For a repeated number
// it is the later source that is named.
TEST(QsAsm, ScriptNumbersAreChecked) {
    std::map<int, std::vector<uint8_t>> m;
    std::string sErr;
    EXPECT_FALSE(Assemble({{0, "z.qs", "END\n"}}, &m, &sErr));
    EXPECT_EQ(sErr, "z.qs: script numbers are 1 to 99999");
    EXPECT_FALSE(Assemble({{4, "a.qs", "END\n"}, {4, "b.qs", "END\n"}}, &m, &sErr));
    EXPECT_EQ(sErr, "b.qs: script 4 is given twice");
}

}  // namespace
