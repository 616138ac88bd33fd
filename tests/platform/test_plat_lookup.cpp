// Kept game-file look-ups: a file added, removed or replaced while the game
// runs is seen at the next look-up, in whichever folder of its path the
// change is, and another game folder gets answers of its own.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/plat_path.h"
#include "support/game_dir.h"

namespace {

// Longer than a folder's times take to settle, so that look-ups are kept.
void WaitForSettledTimes() { usleep(100 * 1000); }

// The host path found, or "-".
std::string Find(const char* szGameName) {
    char sz[4096];
    return PlatFindGameFile(szGameName, sz, sizeof sz) ? std::string(sz) : "-";
}

void Remove(const char* szPath) { ASSERT_EQ(remove(szPath), 0) << szPath; }

struct CHANGECASE {
    const char* szLabel;
    std::vector<const char*> aBefore;  // files there first
    const char* szName;                // the game name looked up
    const char* szFirst;               // the answer before the change
    void (*pfnChange)(TempGameDir* pDir);
    const char* szThen;  // the answer after it
};

const CHANGECASE kChanges[] = {
    {"a file added to a folder searched in vain",
     {"cg/other.bmp"},
     "cg\\a.bmp",
     "-",
     [](TempGameDir* p) { p->Write("cg/a.bmp", "x"); },
     "cg/a.bmp"},
    {"a file added with its folder",
     {"other.bmp"},
     "cg\\a.bmp",
     "-",
     [](TempGameDir* p) { p->Write("cg/a.bmp", "x"); },
     "cg/a.bmp"},
    {"an update pack added beside the named pack",
     {"pac/cg.qpf"},
     "pac\\update1.qpf",
     "-",
     [](TempGameDir* p) { p->Write("pac/update1.qpf", "x"); },
     "pac/update1.qpf"},
    {"the file found removed", {"cg/a.bmp"}, "cg\\a.bmp", "cg/a.bmp", [](TempGameDir*) { Remove("cg/a.bmp"); }, "-"},
    {"the file found replaced by a folder",
     {"cg/a.bmp"},
     "cg\\a.bmp",
     "cg/a.bmp",
     [](TempGameDir*) {
         Remove("cg/a.bmp");
         ASSERT_EQ(mkdir("cg/a.bmp", 0755), 0);
     },
     "-"},
    {"the exact name added beside the file found without case",
     {"cg/a.bmp"},
     "cg\\A.bmp",
     "cg/a.bmp",
     [](TempGameDir* p) { p->Write("cg/A.bmp", "x"); },
     "cg/A.bmp"},
    {"the exact name added beside the folder found without case",
     {"cg/a.bmp"},
     "CG\\a.bmp",
     "cg/a.bmp",
     [](TempGameDir* p) { p->Write("CG/a.bmp", "x"); },
     "CG/a.bmp"},
    {"the folder found without case renamed",
     {"Cg/a.bmp"},
     "cg\\a.bmp",
     "Cg/a.bmp",
     [](TempGameDir*) { ASSERT_EQ(rename("Cg", "CG"), 0); },
     "CG/a.bmp"},
    {"a file whose folder was replaced",
     {"cg/a.bmp"},
     "cg\\a.bmp",
     "cg/a.bmp",
     [](TempGameDir* p) {
         ASSERT_EQ(rename("cg", "old"), 0);
         p->Write("cg/A.BMP", "x");
     },
     "cg/A.BMP"},
    // 表 ends in 0x5C in Shift-JIS: it is never a separator.
    {"a name with a double-byte 0x5C removed",
     {(const char*)u8"cg/表.bmp"},
     "cg\\\x95\x5C.bmp",
     (const char*)u8"cg/表.bmp",
     [](TempGameDir*) { Remove((const char*)u8"cg/表.bmp"); },
     "-"},
};

// Each change once with the folders settled, so that the first answer is
// kept, and once right after they were made, within their clock's tick.
TEST(PlatLookup, ChangesWhileTheGameRunsAreSeen) {
    for (const CHANGECASE& c : kChanges) {
        for (bool bSettled : {true, false}) {
            SCOPED_TRACE(std::string(c.szLabel) + (bSettled ? ", settled" : ", just made"));
            TempGameDir dir;
            for (const char* sz : c.aBefore) dir.Write(sz, "x");
            if (bSettled) WaitForSettledTimes();
            ASSERT_EQ(Find(c.szName), c.szFirst);
            ASSERT_EQ(Find(c.szName), c.szFirst) << "asked again";
            c.pfnChange(&dir);
            EXPECT_EQ(Find(c.szName), c.szThen);
            EXPECT_EQ(Find(c.szName), c.szThen) << "asked again";
        }
    }
}

// Answers kept in one game folder are not the answers of another.
TEST(PlatLookup, AnotherGameFolderHasItsOwnAnswers) {
    TempGameDir one;
    one.Write("cg/a.bmp", "x");
    one.Write("pac/cg.qpf", "x");
    TempGameDir two;  // the current directory now
    two.Write("CG/A.BMP", "x");
    two.Write("pac/update1.qpf", "x");
    WaitForSettledTimes();
    const char* const aszNames[] = {"cg\\a.bmp", "pac\\cg.qpf", "pac\\update1.qpf"};
    const char* const aszInOne[] = {"cg/a.bmp", "pac/cg.qpf", "-"};
    const char* const aszInTwo[] = {"CG/A.BMP", "-", "pac/update1.qpf"};
    for (int k = 0; k < 2; k++) {
        ASSERT_EQ(chdir(one.Path().c_str()), 0);
        for (int i = 0; i < 3; i++) EXPECT_EQ(Find(aszNames[i]), aszInOne[i]) << aszNames[i];
        ASSERT_EQ(chdir(two.Path().c_str()), 0);
        for (int i = 0; i < 3; i++) EXPECT_EQ(Find(aszNames[i]), aszInTwo[i]) << aszNames[i];
    }
}

// Opening through the look-up: a file that is gone is missing, one that is
// there but cannot be read is told apart.
TEST(PlatLookup, OpenTellsMissingFromUnreadable) {
    TempGameDir dir;
    dir.Write("cg/a.bmp", "x");
    WaitForSettledTimes();
    PLATFILESTAMP stamp;
    int fd = PlatOpenGameFile("CG\\A.bmp", &stamp);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(stamp.llSize, 1);
    PlatCloseFd(fd);
    fd = PlatOpenGameFile("cg\\a.bmp", &stamp);
    ASSERT_GE(fd, 0);
    PlatCloseFd(fd);

    // A folder in its place, then nothing.
    Remove("cg/a.bmp");
    ASSERT_EQ(mkdir("cg/a.bmp", 0755), 0);
    EXPECT_EQ(PlatOpenGameFile("cg\\a.bmp", &stamp), -1);
    ASSERT_EQ(rmdir("cg/a.bmp"), 0);
    EXPECT_EQ(PlatOpenGameFile("cg\\a.bmp", &stamp), -1);
    EXPECT_EQ(PlatOpenGameFile("cg\\..\\cg\\b.bmp", &stamp), -1);

    // No descriptor left to open it with (file modes would not stop root).
    dir.Write("cg/b.bmp", "x");
    for (bool bSettled : {false, true}) {
        if (bSettled) WaitForSettledTimes();
        rlimit rlOld;
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &rlOld), 0);
        int fdLowest = dup(0);
        close(fdLowest);
        rlimit rl = rlOld;
        rl.rlim_cur = (rlim_t)fdLowest;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &rl), 0);
        int iResult = PlatOpenGameFile("cg\\b.bmp", &stamp);
        setrlimit(RLIMIT_NOFILE, &rlOld);
        EXPECT_EQ(iResult, -2) << (bSettled ? "settled" : "just made");
    }
}

}  // namespace
