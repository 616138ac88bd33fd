/*
 * Gives the pack tests a temporary game folder as working directory, and helpers to build packs,
 * write them to disk and patch or read single fields of their bytes. SetUp and TearDown bracket
 * each test, and the remembered pack directories are dropped at both ends and after each file
 * written, so that no lookup answers from an earlier state.
 */
#include "pack_fixture.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/sys.h"
#include "pack/pack_dir.h"
#include "pack/pack_format.h"
#include "platform/headless/headless.h"

void PackTest::SetUp() {
    PackForgetDirectories();
    HlReset();
    bQuitRequest = 0;
    char szCwd[PATH_MAX];
    ASSERT_NE(getcwd(szCwd, sizeof szCwd), nullptr);
    // Kept because TearDown must leave the temporary folder before it deletes it.
    sOldCwd = szCwd;
    std::string sTemplate = (std::filesystem::temp_directory_path() / "qo_pack_XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so sTemplate holds the real path from here
    // on.
    ASSERT_NE(mkdtemp(sTemplate.data()), nullptr);
    // The game folder sits one level down, so that a name with ".." has a
    // real file to miss.
    sGameDir = sTemplate + "/game";
    std::filesystem::create_directory(sGameDir);
    ASSERT_EQ(chdir(sGameDir.c_str()), 0);
}

void PackTest::TearDown() {
    PackForgetDirectories();
    ASSERT_EQ(chdir(sOldCwd.c_str()), 0);
    std::error_code ec;
    // Removes the parent, which is the folder mkdtemp made, with everything written beside the
    // game folder.
    std::filesystem::remove_all(std::filesystem::path(sGameDir).parent_path(), ec);
}

void PackTest::WriteHostFile(const std::string& sPath, const std::vector<uint8_t>& abData) {
    std::filesystem::path p(sPath);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::string sError;
    ASSERT_TRUE(QpfWriteHostFile(sPath.c_str(), abData, &sError)) << sError;
    // A file rewritten within the file system's clock tick can keep its
    // stamp; the tests that follow a change on purpose write their own way.
    PackForgetDirectories();
}

std::vector<uint8_t> PackTest::BuildPack(const std::vector<QPFINPUT>& aEntries) {
    std::vector<uint8_t> abPack;
    std::string sError;
    // EXPECT, since ASSERT cannot be used in a function that returns a value; after a failure the
    // caller gets whatever was built.
    EXPECT_TRUE(QpfBuild(aEntries, &abPack, &sError)) << sError;
    return abPack;
}

void PackTest::WritePack(const std::string& sPath, const std::vector<QPFINPUT>& aEntries) {
    WriteHostFile(sPath, BuildPack(aEntries));
}

// Repeatable filler that depends on the seed: byte 100 is bSeed + 13 * 3 + 1, cut to 8 bits.
std::vector<uint8_t> TestBytes(size_t cb, uint8_t bSeed) {
    std::vector<uint8_t> ab(cb);
    for (size_t i = 0; i < cb; i++) ab[i] = (uint8_t)(bSeed + (i % 29) * 3 + (i / 97));
    return ab;
}

// The terminating zero is not included.
std::vector<uint8_t> TextBytes(const char* sz) { return std::vector<uint8_t>(sz, sz + strlen(sz)); }

// Overwrites four bytes that must already exist, lowest first: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>* pImage, size_t iPos, uint32_t dw) {
    for (int i = 0; i < 4; i++) (*pImage)[iPos + i] = (uint8_t)(dw >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t>& abImage, size_t iPos) {
    uint32_t dw = 0;
    for (int i = 0; i < 4; i++) dw |= (uint32_t)abImage[iPos + i] << (8 * i);
    return dw;
}

size_t EntryField(int iEntry, size_t iField) { return PACK_HEADER_SIZE + (size_t)iEntry * PACK_ENTRY_SIZE + iField; }

void ExpectOneBox(const std::string& sText) {
    // ASSERT, so that an empty list is not indexed below.
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(g_hl.aBoxes[0].sText, sText);
}

// Keeps letters and digits, turns spaces into underscores and drops the rest: "bad size, 2" gives
// "bad_size_2".
std::string TestLabel(const char* szLabel) {
    std::string s;
    for (const char* p = szLabel; *p; p++) {
        if (isalnum((unsigned char)*p)) {
            s += *p;
        } else if (*p == ' ') {
            s += '_';
        }
    }
    return s;
}
