// Kept pack directories: read again when the pack's file changes, never
// standing in the way of a loose file or the update pack.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/sys.h"
#include "pack/pack.h"
#include "pack_fixture.h"
#include "platform/headless/headless.h"

namespace {

// Reads the name from the picture pack; "" when it is not found.
std::string ReadText(const char* szName) {
    if (PackReadFile(szName, PACK_CG, 0, 0, nullptr, 0, 0) != 0) return "";
    std::string s((const char*)pPackData, (size_t)dwPackDataSize);
    free(pPackData);
    pPackData = nullptr;
    return s;
}

// Overwrites the file in place (same inode), unlike the fixture's writer,
// and does not drop the kept directories.
void OverwriteInPlace(const char* szPath, const std::vector<uint8_t>& ab) {
    FILE* fp = fopen(szPath, "r+b");
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(fwrite(ab.data(), 1, ab.size(), fp), ab.size());
    ASSERT_EQ(fclose(fp), 0);
}

// Replaces the file by a new one renamed over it (another inode).
void ReplaceByRename(const char* szPath, const std::vector<uint8_t>& ab) {
    std::string sTmp = std::string(szPath) + ".new";
    FILE* fp = fopen(sTmp.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(fwrite(ab.data(), 1, ab.size(), fp), ab.size());
    ASSERT_EQ(fclose(fp), 0);
    ASSERT_EQ(rename(sTmp.c_str(), szPath), 0);
}

// Longer than a file's times take to settle, so that what was read is kept.
void WaitForSettledTimes() { usleep(100 * 1000); }

struct timespec ModifiedTime(const char* szPath) {
    struct stat st;
    EXPECT_EQ(stat(szPath, &st), 0);
    return st.st_mtim;
}

void SetModifiedTime(const char* szPath, struct timespec ts) {
    struct timespec ats[2] = {ts, ts};
    ASSERT_EQ(utimensat(AT_FDCWD, szPath, ats, 0), 0);
}

}  // namespace

// Two packs of the same size whose one entry has another name and bytes.
class PackDirChange : public PackTest {
protected:
    std::vector<uint8_t> abOld = BuildPack({{"cg\\old.bmp", TextBytes("old!"), false}});
    std::vector<uint8_t> abNew = BuildPack({{"cg\\new.bmp", TextBytes("new!"), false}});
};

TEST_F(PackDirChange, SameSizeNewTimeIsReadAgain) {
    ASSERT_EQ(abOld.size(), abNew.size());
    WriteHostFile("pac/cg.qpf", abOld);
    struct timespec ts = ModifiedTime("pac/cg.qpf");
    WaitForSettledTimes();
    ASSERT_EQ(ReadText("cg\\old.bmp"), "old!");

    OverwriteInPlace("pac/cg.qpf", abNew);
    ts.tv_sec += 1;
    SetModifiedTime("pac/cg.qpf", ts);
    EXPECT_EQ(ReadText("cg\\new.bmp"), "new!");
    EXPECT_EQ(ReadText("cg\\old.bmp"), "");
}

TEST_F(PackDirChange, OtherSizeIsReadAgain) {
    WriteHostFile("pac/cg.qpf", abOld);
    struct timespec ts = ModifiedTime("pac/cg.qpf");
    WaitForSettledTimes();
    ASSERT_EQ(ReadText("cg\\old.bmp"), "old!");

    std::vector<uint8_t> abLonger = BuildPack({{"cg\\old.bmp", TextBytes("longer"), false}});
    OverwriteInPlace("pac/cg.qpf", abLonger);
    SetModifiedTime("pac/cg.qpf", ts);
    EXPECT_EQ(ReadText("cg\\old.bmp"), "longer");
}

TEST_F(PackDirChange, FileReplacedWithTheSameTimeIsReadAgain) {
    WriteHostFile("pac/cg.qpf", abOld);
    struct timespec ts = ModifiedTime("pac/cg.qpf");
    WaitForSettledTimes();
    ASSERT_EQ(ReadText("cg\\old.bmp"), "old!");

    ReplaceByRename("pac/cg.qpf", abNew);
    SetModifiedTime("pac/cg.qpf", ts);
    EXPECT_EQ(ReadText("cg\\new.bmp"), "new!");
}

// An in-place change that restores the modification time still moves the
// inode's change time: the directory is read again.
TEST_F(PackDirChange, InPlaceChangeWithTheOldTimeIsReadAgain) {
    WriteHostFile("pac/cg.qpf", abOld);
    struct timespec ts = ModifiedTime("pac/cg.qpf");
    WaitForSettledTimes();
    ASSERT_EQ(ReadText("cg\\old.bmp"), "old!");

    OverwriteInPlace("pac/cg.qpf", abNew);
    SetModifiedTime("pac/cg.qpf", ts);
    EXPECT_EQ(ReadText("cg\\new.bmp"), "new!");
    EXPECT_EQ(ReadText("cg\\old.bmp"), "");
}

// A loose file or an update pack that appears after the named pack's
// directory was kept still wins, and the named pack serves again once
// they are gone.
TEST_F(PackTest, LaterSourcesStillWinOverAKeptDirectory) {
    WritePack("pac/cg.qpf", {{"cg\\a.bmp", TextBytes("named"), false}});
    WaitForSettledTimes();
    ASSERT_EQ(ReadText("cg\\a.bmp"), "named");

    ReplaceByRename("pac/update1.qpf", BuildPack({{"cg\\a.bmp", TextBytes("update"), true}}));
    EXPECT_EQ(ReadText("cg\\a.bmp"), "update");

    WriteHostFile("cg/a.bmp", TextBytes("loose"));
    EXPECT_EQ(ReadText("cg\\a.bmp"), "loose");

    ASSERT_EQ(remove("cg/a.bmp"), 0);
    EXPECT_EQ(ReadText("cg\\a.bmp"), "update");
    ASSERT_EQ(remove("pac/update1.qpf"), 0);
    EXPECT_EQ(ReadText("cg\\a.bmp"), "named");
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

// A pack that breaks after its directory was kept gets the data-error
// message; nothing of the broken directory is kept.
TEST_F(PackTest, PackBrokenAfterBeingKeptIsReported) {
    WritePack("pac/cg.qpf", {{"cg\\a.bmp", TextBytes("named"), false}});
    ASSERT_EQ(ReadText("cg\\a.bmp"), "named");
    std::vector<uint8_t> abBroken = BuildPack({{"cg\\a.bmp", TextBytes("named"), false}});
    PutU32(&abBroken, 8, 1000);  // more records than the file holds
    ReplaceByRename("pac/cg.qpf", abBroken);
    EXPECT_EQ(PackReadFile("cg\\a.bmp", PACK_CG, 0, 0, nullptr, 0, 1), -2);
    EXPECT_EQ(bQuitRequest, 1);
    ASSERT_EQ(g_hl.aBoxes.size(), 1u);
    EXPECT_EQ(PackReadFile("cg\\a.bmp", PACK_CG, 0, 0, nullptr, 0, 1), -2);
    EXPECT_EQ(g_hl.aBoxes.size(), 2u);
}

// Many names over the hash table: every one is found under any ASCII case,
// and of two records with one name the first serves.
TEST_F(PackTest, EveryNameOfALargeDirectoryIsFound) {
    std::vector<QPFINPUT> a;
    for (int i = 0; i < 600; i++) {
        char sz[32];
        snprintf(sz, sizeof sz, "CG\\Pic%03d.bmp", i);
        a.push_back({sz, TextBytes(sz), i % 2 == 1});
    }
    a.push_back({"cg\\pic123.BMP", TextBytes("second"), false});
    WritePack("pac/cg.qpf", a);
    for (int k = 0; k < 2; k++) {
        for (int i = 0; i < 600; i++) {
            char szAsked[32], szStored[32];
            snprintf(szAsked, sizeof szAsked, "cg\\PIC%03d.bmp", i);
            snprintf(szStored, sizeof szStored, "CG\\Pic%03d.bmp", i);
            ASSERT_EQ(ReadText(szAsked), szStored);
        }
    }
    EXPECT_EQ(ReadText("cg\\pic600.bmp"), "");
}

// More packs than directories are kept: each still reads its own entries.
TEST_F(PackTest, MorePacksThanKeptDirectories) {
    const int kPacks = 12;
    for (int p = 0; p < kPacks; p++) {
        std::string s = "pack " + std::to_string(p);
        WritePack("pac/p" + std::to_string(p) + ".qpf", {{"x.dat", TextBytes(s.c_str()), p % 2 == 0}});
    }
    for (int k = 0; k < 3; k++) {
        for (int p = 0; p < kPacks; p++) {
            std::string sPack = "pac\\p" + std::to_string(p) + ".qpf";
            ASSERT_EQ(PackReadFile("x.dat", sPack.c_str(), 0, 0, nullptr, 0, 1), 0);
            std::string s((const char*)pPackData, (size_t)dwPackDataSize);
            free(pPackData);
            pPackData = nullptr;
            EXPECT_EQ(s, "pack " + std::to_string(p));
        }
    }
}
