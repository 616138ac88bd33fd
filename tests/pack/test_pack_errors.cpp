// Broken packs and faults of the caller: every road gets its message, its
// result and no stray read or write.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "base/sys.h"
#include "pack/pack.h"
#include "pack/pack_dir.h"
#include "pack_fixture.h"
#include "platform/headless/headless.h"

namespace {

// The entry the tests ask for. It must stay record 1 of the packs that PackBroken builds, because
// the breakers in kBreaks reach it by that number.
const char* const kName = "cg\\b.bmp";

// Macros rather than variables, so the tables below can use them as plain string literals. Which
// text is due depends on the fault and, for inflating, on the pack: see kBreaks.
#define DATA_ERROR "[内部エラー]データが破損しています。\n\n申し訳ありませんがゲームをインストールし直してください。"
#define INFLATE_ERROR "[内部エラー]パックデータを正しく展開出来ませんでした。"
#define INFLATE_BUFFER "[内部エラー]パックデータを正しく展開出来ませんでした。\n\nバッファが足りません。"

typedef void (*PFNBREAK)(std::vector<uint8_t>* pPack);

// One way to damage a good pack. The pack is built intact first and pfnBreak then edits the
// finished image, so just the named field or byte is wrong.
struct BREAKCASE {
    const char* szLabel;
    bool bZlib;    // the entry "cg\\b.bmp" (record 1) is compressed
    bool bUpdate;  // the broken pack is the update pack
    PFNBREAK pfnBreak;
    const char* szMessage;
};

// The sum is formed in 64 bits and cut to 32 when stored, so a negative delta works: a stored size
// of 500 with -6 becomes 494.
void AddToField(std::vector<uint8_t>* p, size_t iPos, int64_t iDelta) {
    PutU32(p, iPos, (uint32_t)(GetU32(*p, iPos) + iDelta));
}

// Faults in the directory give DATA_ERROR from either pack. Faults met while inflating give
// DATA_ERROR from the named pack but INFLATE_ERROR from the update pack, and a stream longer than
// its stated size gives INFLATE_BUFFER. The entry count is at byte 8. Flipping the first stored
// byte breaks the zlib header: its low four bits turn from 8, deflate, into 7.
const BREAKCASE kBreaks[] = {
    {"zlib header broken", true, false,
     [](std::vector<uint8_t>* p) { (*p)[GetU32(*p, EntryField(1, ENTRY_OFFSET))] ^= 0xFF; }, DATA_ERROR},
    {"zlib stream cut short", true, false,
     [](std::vector<uint8_t>* p) { AddToField(p, EntryField(1, ENTRY_STORED), -6); }, DATA_ERROR},
    {"inflates to less than its size", true, false,
     [](std::vector<uint8_t>* p) { AddToField(p, EntryField(1, ENTRY_UNPACKED), 16); }, DATA_ERROR},
    {"inflates to more than its size", true, false,
     [](std::vector<uint8_t>* p) { AddToField(p, EntryField(1, ENTRY_UNPACKED), -1); }, INFLATE_BUFFER},
    {"update pack: zlib header broken", true, true,
     [](std::vector<uint8_t>* p) { (*p)[GetU32(*p, EntryField(1, ENTRY_OFFSET))] ^= 0xFF; }, INFLATE_ERROR},
    {"update pack: inflates to less than its size", true, true,
     [](std::vector<uint8_t>* p) { AddToField(p, EntryField(1, ENTRY_UNPACKED), 16); }, INFLATE_ERROR},
    {"negative entry count", false, false, [](std::vector<uint8_t>* p) { PutU32(p, 8, 0xFFFFFFFFu); }, DATA_ERROR},
    {"huge entry count", false, false, [](std::vector<uint8_t>* p) { PutU32(p, 8, 0x7FFFFFFFu); }, DATA_ERROR},
    {"one record more than the file holds", false, false,
     [](std::vector<uint8_t>* p) { PutU32(p, 8, (uint32_t)((p->size() - 32) / 288 + 1)); }, DATA_ERROR},
    {"file shorter than its header", false, false, [](std::vector<uint8_t>* p) { p->resize(20); }, DATA_ERROR},
    {"update pack: huge entry count", false, true, [](std::vector<uint8_t>* p) { PutU32(p, 8, 0x7FFFFFFFu); },
     DATA_ERROR},
    {"offset beyond the file", false, false,
     [](std::vector<uint8_t>* p) { PutU32(p, EntryField(1, ENTRY_OFFSET), (uint32_t)p->size() + 1); }, DATA_ERROR},
    {"plain entry one byte past the end", false, false,
     [](std::vector<uint8_t>* p) {
         // Stretches the entry from its own end, over the data behind it, to one byte past the
         // file. With offset 1000, size 3000 and a file of 4200 bytes, dwEnd is 4000, the delta
         // 201 and the new end 4201.
         uint32_t dwEnd = GetU32(*p, EntryField(1, ENTRY_OFFSET)) + GetU32(*p, EntryField(1, ENTRY_UNPACKED));
         AddToField(p, EntryField(1, ENTRY_UNPACKED), (int64_t)(p->size() - dwEnd) + 1);
     },
     DATA_ERROR},
    {"offset and size wrap 32 bits", false, false,
     [](std::vector<uint8_t>* p) {
         // The sum is 0x100000100, which 32 bits cut to 0x100, a place well inside the file. A
         // range check done in 32 bits would let this entry through.
         PutU32(p, EntryField(1, ENTRY_OFFSET), 0xFFFFFF00u);
         PutU32(p, EntryField(1, ENTRY_UNPACKED), 0x200u);
     },
     DATA_ERROR},
    {"plain entry of 2 GiB", false, false,
     [](std::vector<uint8_t>* p) { PutU32(p, EntryField(1, ENTRY_UNPACKED), 0x80000000u); }, DATA_ERROR},
    {"zlib stream past the end", true, false,
     [](std::vector<uint8_t>* p) { AddToField(p, EntryField(1, ENTRY_STORED), 1000); }, DATA_ERROR},
    {"zlib entry claims 4 GiB", true, false,
     [](std::vector<uint8_t>* p) { PutU32(p, EntryField(1, ENTRY_UNPACKED), 0xFFFFFFFFu); }, DATA_ERROR},
    {"zlib entry claims far more than it can inflate to", true, false,
     [](std::vector<uint8_t>* p) { PutU32(p, EntryField(1, ENTRY_UNPACKED), 0x10000000u); }, DATA_ERROR},
};

// googletest finds this by argument type, so it has to stay in the namespace of BREAKCASE. Without
// it a failing case is printed as raw bytes.
void PrintTo(const BREAKCASE& c, std::ostream* os) { *os << c.szLabel; }

// PackTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PackBroken : public PackTest, public ::testing::WithParamInterface<BREAKCASE> {};

TEST_P(PackBroken, DataErrorStopsTheGame) {
    const BREAKCASE& c = GetParam();
    // The entry to break has a neighbour on each side, and all three are stored the same way.
    std::vector<uint8_t> abPack = BuildPack({{"cg\\a.bmp", TestBytes(200, 1), c.bZlib},
                                             {kName, TestBytes(3000, 2), c.bZlib},
                                             {"cg\\c.bmp", TestBytes(200, 3), c.bZlib}});
    c.pfnBreak(&abPack);
    WriteHostFile(c.bUpdate ? "pac/update1.qpf" : "pac/cg.qpf", abPack);
    // An intact named pack with the same entry stands behind the broken update pack. Falling back
    // to it would return 0, so the expected -2 shows that the fault is reported instead.
    if (c.bUpdate) WritePack("pac/cg.qpf", {{kName, TextBytes("named"), false}});

    // Once into a buffer of the reader's (freed again: the sanitizer build
    // finds a leak), once into the caller's.
    EXPECT_EQ(PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, 1), -2);
    ExpectOneBox(c.szMessage);
    EXPECT_EQ(bQuitRequest, 1);

    // Both must be cleared, or the box and the quit request of the first read would count for the
    // second.
    HlReset();
    bQuitRequest = 0;
    std::vector<uint8_t> abBuf(4000);
    // A piece of 100 bytes from offset 10, with 4000 bytes of room for it, so the -3 of a short
    // buffer cannot come up. The last argument is 0 here, and the message is still due.
    EXPECT_EQ(PackReadFile(kName, PACK_CG, 10, 100, abBuf.data(), (int)abBuf.size(), 0), -2);
    ExpectOneBox(c.szMessage);
    EXPECT_EQ(bQuitRequest, 1);
}

// Test names may hold just letters, digits and underscores and must be unique, so two labels must
// not become equal once TestLabel has converted them.
INSTANTIATE_TEST_SUITE_P(Packs, PackBroken, ::testing::ValuesIn(kBreaks),
                         [](const ::testing::TestParamInfo<BREAKCASE>& info) { return TestLabel(info.param.szLabel); });

// A record's name is its 268 bytes; one without a terminating zero names
// nothing, and the search goes on past it.
TEST_F(PackTest, NameWithoutTerminator) {
    std::string s267(267, 'A');
    std::vector<uint8_t> abPack = BuildPack({{s267, TextBytes("unterminated"), false}, {kName, TextBytes("b"), false}});
    // Byte 267 is the last of the name field and held the terminating zero. With it gone, a
    // comparison that relies on a zero would run on into the field at 268.
    abPack[EntryField(0, 267)] = 'A';
    WriteHostFile("pac/cg.qpf", abPack);

    std::string s268(268, 'A');
    // Asks for exactly the 268 stored letters, then one fewer and one more, so that neither a full
    // match nor a cut-off one can find the record.
    EXPECT_EQ(PackReadFile(s268.c_str(), PACK_CG, 0, 0, nullptr, 0, 0), -2);
    EXPECT_EQ(PackReadFile(s267.c_str(), PACK_CG, 0, 0, nullptr, 0, 0), -2);
    EXPECT_EQ(PackReadFile((s268 + "A").c_str(), PACK_CG, 0, 0, nullptr, 0, 0), -2);
    // This entry is record 1, behind the record without a name, so finding it proves that the
    // search went on.
    ASSERT_EQ(PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, 0), 0);
    free(pPackData);
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

// ---- the caller's buffer ----

struct SHORTCASE {
    const char* szLabel;
    int iSource;  // 0 loose, 1 named pack plain, 2 named pack zlib, 3 update pack plain
    int iOffset, iSize, cbBuffer;
    const char* szMessage;
};

// The message gives the size needed, not the 0 passed in: a whole read of the 100 bytes says size
// = 100. A piece is measured by its own length, so 40 bytes fail against 39. The "[2]" stands
// before the text for plain entries of the named pack alone.
const SHORTCASE kShort[] = {
    {"named plain, whole", 1, 0, 0, 99,
     "[2]メモリリーク発生.\n\nFILE = cg\\b.bmp\n\noffset = 0\nsize = 100\n_msize(buf) = 99"},
    {"named plain, piece", 1, 8, 40, 39,
     "[2]メモリリーク発生.\n\nFILE = cg\\b.bmp\n\noffset = 8\nsize = 40\n_msize(buf) = 39"},
    {"named zlib", 2, 4, 50, 10, "メモリリーク発生.\n\nFILE = cg\\b.bmp\n\noffset = 4\nsize = 50\n_msize(buf) = 10"},
    {"update plain", 3, 0, 0, 0, "メモリリーク発生.\n\nFILE = cg\\b.bmp\n\noffset = 0\nsize = 100\n_msize(buf) = 0"},
    {"loose", 0, 0, 0, 99, "メモリリーク発生.\n\nFILE = cg\\b.bmp\n\noffset = 0\nsize = 100\n_msize(buf) = 99"},
};

TEST_F(PackTest, CallerBufferTooSmall) {
    for (const SHORTCASE& c : kShort) {
        SCOPED_TRACE(c.szLabel);
        HlReset();
        bQuitRequest = 0;
        // The cases share one game folder. A source left from the case before could win over the
        // one under test; a file that is not there makes remove fail, which does no harm.
        remove("cg/b.bmp");
        remove("pac/update1.qpf");
        remove("pac/cg.qpf");
        std::vector<uint8_t> abData = TestBytes(100, 4);
        if (c.iSource == 0) WriteHostFile("cg/b.bmp", abData);
        if (c.iSource == 1 || c.iSource == 2) WritePack("pac/cg.qpf", {{kName, abData, c.iSource == 2}});
        if (c.iSource == 3) WritePack("pac/update1.qpf", {{kName, abData, false}});

        // The buffer is larger than it is said to be: nothing may be written.
        std::vector<uint8_t> abBuf(256, 0xEE);
        EXPECT_EQ(PackReadFile(kName, PACK_CG, c.iOffset, c.iSize, abBuf.data(), c.cbBuffer, 1), -3);
        ExpectOneBox(c.szMessage);
        // A short buffer is the caller's fault, so unlike a broken pack it does not ask the game
        // to quit.
        EXPECT_EQ(bQuitRequest, 0);
        EXPECT_EQ(abBuf, std::vector<uint8_t>(256, 0xEE));
    }
}

// ---- files that exist but cannot be opened ----

// No file can be opened while the descriptor limit is the lowest free
// descriptor; works for root too, where file modes would not stop it.
class NoNewFiles {
public:
    // dup returns the lowest free descriptor, so all below it are in use. If 0 to 3 are open, fd
    // is 4 and a limit of 4 permits no new one, while open files go on working. Only the soft
    // limit is lowered, so the destructor can raise it again without privileges.
    NoNewFiles() {
        getrlimit(RLIMIT_NOFILE, &rlOld);
        int fd = dup(0);
        close(fd);
        rlimit rl = rlOld;
        rl.rlim_cur = (rlim_t)fd;
        setrlimit(RLIMIT_NOFILE, &rl);
    }
    ~NoNewFiles() { setrlimit(RLIMIT_NOFILE, &rlOld); }

private:
    rlimit rlOld;
};

struct OPENCASE {
    const char* szLabel;
    const char* szHostPath;
    const char* szMessage;
};

// The path is given with '/' for the host, but the message shows it with backslashes.
const OPENCASE kOpen[] = {
    {"loose file", "cg/b.bmp", "[内部エラー]\n\nファイル[cg\\b.bmp]を\nオープンできませんでした。"},
    {"update pack", "pac/update1.qpf", "[内部エラー]\n\nファイル[pac\\update1.qpf]が\nオープンできませんでした。"},
    {"named pack", "pac/cg.qpf", "[内部エラー]\n\nパックファイル[pac\\cg.qpf]が\nオープンできませんでした。"},
};

TEST_F(PackTest, FileThatCannotBeOpened) {
    for (const OPENCASE& c : kOpen) {
        SCOPED_TRACE(c.szLabel);
        HlReset();
        bQuitRequest = 0;
        remove("cg/b.bmp");
        remove("pac/update1.qpf");
        remove("pac/cg.qpf");
        // The path decides the content: a .qpf gets a real pack holding the entry, the loose file
        // just the bytes.
        if (strstr(c.szHostPath, ".qpf")) {
            WritePack(c.szHostPath, {{kName, TextBytes("data"), false}});
        } else {
            WriteHostFile(c.szHostPath, TextBytes("data"));
        }
        // Read once as usual first: that also loads the text converter,
        // which opens files of its own. A pack stays open once read: it is
        // let go, so that it has to be opened again.
        ASSERT_EQ(PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, 0), 0);
        free(pPackData);
        PackForgetDirectories();
        int iResult;
        {
            // The limit covers this one call. It is lifted before the checks, so that they and the
            // next case can open files again.
            NoNewFiles guard;
            iResult = PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, 0);
        }
        EXPECT_EQ(iResult, -2);
        // Reporting is off in the call, yet the message is due: a file that exists but cannot be
        // opened is not treated like a missing one.
        ExpectOneBox(c.szMessage);
        EXPECT_EQ(bQuitRequest, 1);
    }
}

}  // namespace
