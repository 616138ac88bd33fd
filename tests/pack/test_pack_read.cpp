// The reader's roads: where a file is found and which bytes it delivers.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "pack/pack.h"
#include "pack_fixture.h"
#include "platform/headless/headless.h"

namespace {

// Exercises PackReadFile against loose files, the named pack and the update pack, and checks which
// source supplies the bytes. Tests put files or packs into the game folder, call the reader, then
// look at its return value, the globals pPackData and dwPackDataSize, the recorded message boxes
// and bQuitRequest. With a null buffer the reader allocates the result and the test must free it;
// with a buffer passed in, pPackData points at that buffer instead. The last test works on a pack
// in memory and covers the tool's listing and extraction.
const char* const kName = "cg\\black.bmp";

// Fits only a read from offset 0 into the reader's own buffer. dwPackDataSize is the size of the
// whole entry, so after a read from offset 4 it would count 4 bytes too many, and after a read
// into a caller's buffer free would be given memory that malloc never returned.
std::vector<uint8_t> TakeResult() {
    std::vector<uint8_t> ab(pPackData, pPackData + dwPackDataSize);
    free(pPackData);
    pPackData = nullptr;
    return ab;
}

// ---- which source wins ----

struct PRECEDENCECASE {
    const char* szLabel;
    bool bLoose;
    int iUpdate;  // 0 no update pack, 1 with the entry, 2 without it
    bool bNamed;
    const char* szExpected;
};

const PRECEDENCECASE kPrecedence[] = {
    {"loose beats both packs", true, 1, true, "loose"},
    {"update pack beats named pack", false, 1, true, "update"},
    {"update pack without the entry falls through", false, 2, true, "named"},
    {"update pack serves without the named pack", false, 1, false, "update"},
    {"named pack alone", false, 0, true, "named"},
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a parameter instead
// of its raw bytes.
void PrintTo(const PRECEDENCECASE& c, std::ostream* os) { *os << c.szLabel; }

class PackPrecedence : public PackTest, public ::testing::WithParamInterface<PRECEDENCECASE> {};

// Each source holds a different word, so the bytes alone tell which one was used.
TEST_P(PackPrecedence, FindsTheRightCopy) {
    const PRECEDENCECASE& c = GetParam();
    if (c.bLoose) WriteHostFile("cg/black.bmp", TextBytes("loose"));
    if (c.iUpdate) {
        // With iUpdate at 2 the second entry is named cg\gray.bmp, so the update pack is well
        // formed and still misses the name asked for. The search must then go on to the named
        // pack.
        WritePack("pac/update1.qpf", {{"cg\\white.bmp", TextBytes("other"), false},
                                      {c.iUpdate == 1 ? kName : "cg\\gray.bmp", TextBytes("update"), true}});
    }
    if (c.bNamed) WritePack("pac/cg.qpf", {{kName, TextBytes("named"), false}});

    // Reporting is on, so the empty box list below also proves that a miss in an earlier source
    // stays silent when a later one has the file.
    ASSERT_EQ(PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, 1), 0);
    EXPECT_EQ(TakeResult(), TextBytes(c.szExpected));
    EXPECT_TRUE(g_hl.aBoxes.empty());
    EXPECT_EQ(bQuitRequest, 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, PackPrecedence, ::testing::ValuesIn(kPrecedence),
                         [](const ::testing::TestParamInfo<PRECEDENCECASE>& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter name, and the labels contain spaces.
                             return TestLabel(info.param.szLabel);
                         });

// ---- names ----

struct NAMECASE {
    const char* szStored;
    const char* szAsked;
    bool bFound;
};

// Case may differ on either side, but a name that is only a prefix of the other does not match, in
// either direction, and a slash does not stand for a backslash. Folding byte by byte would turn
// 0x41 into 0x61 and wrongly join the two double-byte names.
const NAMECASE kNames[] = {
    {"CG\\Black.BMP", "cg\\black.bmp", true},
    {"cg\\black.bmp", "CG\\BLACK.BMP", true},
    {"cg\\black.bmp", "cg\\black.bm", false},
    {"cg\\black.bm", "cg\\black.bmp", false},
    {"cg\\black.bmp", "cg/black.bmp", false},
    // Trail bytes are not letters: 0x83 0x41 and 0x83 0x61 are two characters.
    {"cg\\\x83\x41.bmp", "cg\\\x83\x61.bmp", false},
    {"cg\\\x83\x41.bmp", "CG\\\x83\x41.BMP", true},
};

TEST_F(PackTest, NamesIgnoreAsciiCaseOnly) {
    for (const NAMECASE& c : kNames) {
        // The wanted entry comes second, so the search has to get past one that does not match.
        WritePack("pac/cg.qpf", {{"cg\\first.bmp", TextBytes("first"), false}, {c.szStored, TextBytes("hit"), false}});
        int iResult = PackReadFile(c.szAsked, PACK_CG, 0, 0, nullptr, 0, 0);
        if (c.bFound) {
            // A failure must end the test here, because TakeResult relies on a result that only a
            // successful read leaves.
            ASSERT_EQ(iResult, 0) << c.szStored << " / " << c.szAsked;
            EXPECT_EQ(TakeResult(), TextBytes("hit"));
        } else {
            EXPECT_EQ(iResult, -2) << c.szStored << " / " << c.szAsked;
        }
    }
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

// ---- bytes delivered, for every kind of source ----

enum SOURCE { SRC_LOOSE, SRC_PLAIN, SRC_ZLIB, SRC_UPDATE_PLAIN, SRC_UPDATE_ZLIB };

// The array is indexed by the enumerator, so its order must follow SOURCE. The strings become test
// name suffixes and may not contain spaces.
const char* SourceName(SOURCE e) {
    static const char* const asz[] = {"Loose", "Plain", "Zlib", "UpdatePlain", "UpdateZlib"};
    return asz[e];
}

class PackSources : public PackTest, public ::testing::WithParamInterface<SOURCE> {
protected:
    // The entry sits between two others, so that reading past its end
    // would show their bytes.
    void Place(const std::vector<uint8_t>& abData) {
        SOURCE e = GetParam();
        if (e == SRC_LOOSE) {
            WriteHostFile("cg/black.bmp", abData);
            return;
        }
        bool bZlib = (e == SRC_ZLIB || e == SRC_UPDATE_ZLIB);
        // The neighbours are stored the same way as the entry, so its position in the pack is not
        // zero for compressed data either.
        std::vector<QPFINPUT> a = {{"cg\\before.bmp", TestBytes(300, 1), bZlib},
                                   {kName, abData, bZlib},
                                   {"cg\\after.bmp", std::vector<uint8_t>(300, 0xAA), bZlib}};
        WritePack(e == SRC_PLAIN || e == SRC_ZLIB ? "pac/cg.qpf" : "pac/update1.qpf", a);
    }
};

TEST_P(PackSources, WholeEntryWithSpareBytes) {
    std::vector<uint8_t> abData = TestBytes(1000, 7);
    Place(abData);
    // A value no read can leave, so that the 1000 below must come from this call.
    dwPackDataSize = -1;
    ASSERT_EQ(PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, 1), 0);
    ASSERT_EQ(dwPackDataSize, 1000);
    // The 128 spare bytes belong to the buffer (the sanitizer build checks).
    memset(pPackData + 1000, 0, 128);
    EXPECT_EQ(TakeResult(), abData);
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

TEST_P(PackSources, PiecesMakeTheWhole) {
    std::vector<uint8_t> abData = TestBytes(777, 3);
    Place(abData);

    uint8_t abHead[4];
    ASSERT_EQ(PackReadFile(kName, PACK_CG, 0, 4, abHead, sizeof abHead, 1), 0);
    // The caller's buffer is handed back through pPackData, so nothing is to be freed after this
    // read.
    EXPECT_EQ(pPackData, abHead);
    // The size is that of the whole entry, not of the 4 bytes delivered, so a caller can read a
    // header first and learn from it how much follows.
    EXPECT_EQ(dwPackDataSize, 777);

    // The rest, once into a buffer of the reader's and once into one of ours.
    ASSERT_EQ(PackReadFile(kName, PACK_CG, 4, 0, nullptr, 0, 1), 0);
    // 777 - 4 = 773 bytes remain; dwPackDataSize cannot be used as the length because it still
    // counts the head.
    std::vector<uint8_t> abTail(pPackData, pPackData + 773);
    free(pPackData);
    std::vector<uint8_t> abTail2(773);
    // Size 0 above meant "up to the end"; naming the 773 bytes outright must give the same data.
    ASSERT_EQ(PackReadFile(kName, PACK_CG, 4, 773, abTail2.data(), 773, 1), 0);
    EXPECT_EQ(abTail2, abTail);

    std::vector<uint8_t> abJoined(abHead, abHead + 4);
    abJoined.insert(abJoined.end(), abTail.begin(), abTail.end());
    EXPECT_EQ(abJoined, abData);
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

TEST_P(PackSources, ReadStopsAtTheEnd) {
    struct {
        // At offset 97 only 100 - 97 = 3 of the 10 bytes exist. An offset at or past the end
        // delivers nothing yet still succeeds, and size 0 at offset 90 delivers the last 10 even
        // into a caller's buffer.
        int iOffset, iSize, cbDelivered;
    } const aCases[] = {{0, 100, 100}, {97, 10, 3}, {100, 10, 0}, {150, 10, 0}, {90, 0, 10}};
    std::vector<uint8_t> abData = TestBytes(100, 9);
    Place(abData);
    for (const auto& c : aCases) {
        // The filler shows up any byte written beyond what should be delivered.
        std::vector<uint8_t> abBuf(128, 0xEE);
        ASSERT_EQ(PackReadFile(kName, PACK_CG, c.iOffset, c.iSize, abBuf.data(), (int)abBuf.size(), 1), 0)
            << "offset " << c.iOffset;
        EXPECT_EQ(dwPackDataSize, 100);
        for (int i = 0; i < (int)abBuf.size(); i++) {
            // abData is indexed only below cbDelivered, which keeps offset 150 from reaching
            // outside the vector.
            uint8_t bWant = i < c.cbDelivered ? abData[c.iOffset + i] : 0xEE;
            ASSERT_EQ(abBuf[i], bWant) << "offset " << c.iOffset << " byte " << i;
        }
    }
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

TEST_P(PackSources, EmptyEntry) {
    Place({});
    ASSERT_EQ(PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, 1), 0);
    EXPECT_EQ(dwPackDataSize, 0);
    // free accepts null, so the test holds whether or not an empty entry gets a buffer.
    free(pPackData);
}

// Bad arguments give -2 without a box or a quit request even though reporting is on, unlike a
// missing file. The last call covers the case where the reader would supply the buffer.
TEST_P(PackSources, NegativeOffsetOrSizeRefused) {
    Place(TestBytes(50, 1));
    uint8_t ab[64];
    EXPECT_EQ(PackReadFile(kName, PACK_CG, -1, 4, ab, sizeof ab, 1), -2);
    EXPECT_EQ(PackReadFile(kName, PACK_CG, 0, -4, ab, sizeof ab, 1), -2);
    EXPECT_EQ(PackReadFile(kName, PACK_CG, -1, 0, nullptr, 0, 1), -2);
    EXPECT_TRUE(g_hl.aBoxes.empty());
    EXPECT_EQ(bQuitRequest, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PackSources,
                         ::testing::Values(SRC_LOOSE, SRC_PLAIN, SRC_ZLIB, SRC_UPDATE_PLAIN, SRC_UPDATE_ZLIB),
                         [](const ::testing::TestParamInfo<SOURCE>& info) { return SourceName(info.param); });

// ---- not found ----

struct MISSINGCASE {
    const char* szLabel;
    int iPack;  // 0 none, 1 without the entry, 2 empty directory
    const char* szPack;
    int bReport;
    int iResult;
    bool bMessage;
};

const MISSINGCASE kMissing[] = {
    {"no pack, silent", 0, PACK_WSD, 0, -2, false},         {"no pack, reported", 0, PACK_WSD, 1, -1, true},
    {"no pack name, silent", 0, "", 0, -2, false},          {"no pack name, reported", 0, "", 1, -1, true},
    {"no entry, silent", 1, PACK_WSD, 0, -2, false},        {"no entry, reported", 1, PACK_WSD, 1, -2, true},
    {"empty directory, silent", 2, PACK_WSD, 0, -2, false}, {"empty directory, reported", 2, PACK_WSD, 1, -2, true},
};

TEST_F(PackTest, MissingFile) {
    for (const MISSINGCASE& c : kMissing) {
        SCOPED_TRACE(c.szLabel);
        HlReset();
        bQuitRequest = 0;
        // Takes away the pack of the previous round, so that the rows with iPack 0 really have
        // none.
        remove("pac/wsd.qpf");
        if (c.iPack == 1) WritePack("pac/wsd.qpf", {{"wsd\\other.wav", TextBytes("x"), false}});
        if (c.iPack == 2) WritePack("pac/wsd.qpf", {});
        EXPECT_EQ(PackReadFile("wsd\\ボイス01.wav", c.szPack, 0, 0, nullptr, 0, c.bReport), c.iResult);
        if (c.bMessage) {
            ExpectOneBox("[エラー]\n\nファイル[wsd\\ボイス01.wav]が\n存在しません。");
            EXPECT_EQ(g_hl.aBoxes[0].sCaption, "QO-RIM Info");
        } else {
            EXPECT_TRUE(g_hl.aBoxes.empty());
        }
        // The quit request goes with the message, not with the result code: both -1 and a reported
        // -2 set it.
        EXPECT_EQ(bQuitRequest, c.bMessage ? 1 : 0);
    }
}

// A loose file is only ever looked up inside the game folder.
TEST_F(PackTest, LooseFileOutsideTheGameFolderIsNotFound) {
    WriteHostFile("../secret.dat", TextBytes("secret"));
    WriteHostFile("C:/secret.dat", TextBytes("drive"));
    std::string sAbsolute = sGameDir + "/../secret.dat";
    std::string sAbsoluteBack = sAbsolute;
    for (char& ch : sAbsoluteBack) {
        if (ch == '/') ch = '\\';
    }
    const char* const aszNames[] = {"..\\secret.dat", "cg\\..\\..\\secret.dat", "C:\\secret.dat", sAbsolute.c_str(),
                                    sAbsoluteBack.c_str()};
    // Again once the folders have settled and their look-ups are kept.
    for (bool bSettled : {false, true}) {
        if (bSettled) usleep(100 * 1000);
        for (const char* szName : aszNames) {
            EXPECT_EQ(PackReadFile(szName, "", 0, 0, nullptr, 0, 0), -2) << szName;
        }
    }
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

// The tool's extractor agrees with the reader about the same pack.
TEST_F(PackTest, ToolExtractsWhatTheReaderReads) {
    std::vector<uint8_t> abPlain = TestBytes(500, 5);
    std::vector<uint8_t> abZlib = TestBytes(900, 6);
    std::vector<uint8_t> abPack = BuildPack({{"a\\plain.dat", abPlain, false}, {"a\\Zlib.dat", abZlib, true}});
    std::vector<QPFLISTED> aList;
    std::string sError;
    ASSERT_TRUE(QpfList(abPack, &aList, &sError)) << sError;
    ASSERT_EQ(aList.size(), 2u);
    EXPECT_EQ(aList[1].sName, "a\\Zlib.dat");
    EXPECT_NE(aList[1].iCompressed, 0);
    // Proves the entry was really stored compressed, so that extracting it below has to unpack it.
    EXPECT_LT(aList[1].dwStoredSize, 900u);

    std::vector<uint8_t> abOut;
    // Asked in another case than stored, since the extractor ignores ASCII case as the reader
    // does.
    ASSERT_TRUE(QpfExtract(abPack, "A\\PLAIN.DAT", &abOut, &sError)) << sError;
    EXPECT_EQ(abOut, abPlain);
    ASSERT_TRUE(QpfExtract(abPack, "a\\zlib.dat", &abOut, &sError)) << sError;
    EXPECT_EQ(abOut, abZlib);
    EXPECT_FALSE(QpfExtract(abPack, "a\\none.dat", &abOut, &sError));
}

}  // namespace
