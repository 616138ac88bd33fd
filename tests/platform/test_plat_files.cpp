// Opening files for reading and writing them whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/headless/headless.h"
#include "platform/plat_file.h"
#include "support/game_dir.h"

namespace {

std::string ReadAll(FILE* f) {
    std::string s;
    char ab[64];
    size_t n;
    while ((n = fread(ab, 1, sizeof(ab), f)) > 0) s.append(ab, n);
    return s;
}

class PlatFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("file", std::string("contents"));
        ASSERT_EQ(mkdir("folder", 0755), 0);
        ASSERT_EQ(mkfifo("pipe", 0644), 0);
        ASSERT_EQ(symlink("file", "link"), 0);
        ASSERT_EQ(symlink("nothing", "dangling"), 0);
    }
    void TearDown() override {
        g_iPlatWriteFailures = 0;
        g_iPlatFolderSyncFailures = 0;
        g_bPlatWriteAsOwner = false;
    }
    TempGameDir dir;
};

// Only a regular file opens; a pipe without a writer is refused at once
// instead of blocking, a device too.
TEST_F(PlatFiles, OpenReadTakesRegularFilesOnly) {
    struct Case {
        const char* szPath;
        bool bOpens;
    };
    const Case aCases[] = {
        {"file", true},  {"link", true},      {"missing", false},   {"folder", false},
        {"pipe", false}, {"dangling", false}, {"/dev/null", false}, {"file/below", false},
    };
    for (const Case& c : aCases) {
        FILE* f = PlatOpenRead(c.szPath);
        EXPECT_EQ(f != nullptr, c.bOpens) << c.szPath;
        if (f) {
            EXPECT_EQ(ReadAll(f), "contents") << c.szPath;
            fclose(f);
        }
        PLATFILESTAMP stamp;
        int fd = PlatOpenReadFd(c.szPath, &stamp);
        EXPECT_EQ(fd >= 0, c.bOpens) << c.szPath;
        if (fd >= 0) {
            EXPECT_EQ(stamp.llSize, 8) << c.szPath;
            char ab[16] = {};
            EXPECT_EQ(PlatReadAt(fd, 0, ab, 8), 8);
            EXPECT_STREQ(ab, "contents");
            // Fewer bytes at the end of the file, none past it.
            EXPECT_EQ(PlatReadAt(fd, 5, ab, sizeof ab), 3);
            EXPECT_EQ(std::string(ab, 3), "nts");
            EXPECT_EQ(PlatReadAt(fd, 100, ab, sizeof ab), 0);
            PlatCloseFd(fd);
        }
    }
}

// Longer than a file's times take to settle.
void WaitForSettledTimes() { usleep(100 * 1000); }

PLATFILESTAMP StampOf(const char* szPath) {
    PLATFILESTAMP stamp{};
    int fd = PlatOpenReadFd(szPath, &stamp);
    EXPECT_GE(fd, 0);
    PlatCloseFd(fd);
    return stamp;
}

// A stamp taken right after a change is not trusted, not even against
// itself: a second change within the file system's clock tick could leave
// every time as it was. A settled stamp matches until the next change, also
// one that puts the modification time back.
TEST_F(PlatFiles, StampsMatchOnceSettledUntilAChange) {
    PLATFILESTAMP fresh = StampOf("file");
    EXPECT_FALSE(fresh.bSettled);
    EXPECT_FALSE(PlatSameStamp(fresh, fresh));

    WaitForSettledTimes();
    PLATFILESTAMP settled = StampOf("file");
    EXPECT_TRUE(settled.bSettled);
    EXPECT_TRUE(PlatSameStamp(settled, StampOf("file")));

    struct stat st;
    ASSERT_EQ(stat("file", &st), 0);
    dir.Write("file", std::string("CONTENTS"));
    struct timespec ats[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, "file", ats, 0), 0);
    WaitForSettledTimes();
    PLATFILESTAMP changed = StampOf("file");
    EXPECT_EQ(changed.llModifiedNs, settled.llModifiedNs);
    EXPECT_FALSE(PlatSameStamp(settled, changed));
}

// What stops a read is told apart from what is not there.
TEST_F(PlatFiles, PathExistsTellsMissingFromUnreadable) {
    struct Case {
        const char* szPath;
        bool bExists;
    };
    const Case aCases[] = {
        {"file", true},     {"folder", true},    {"pipe", true},        {"link", true},
        {"missing", false}, {"dangling", false}, {"file/below", false}, {"missing/below", false},
    };
    for (const Case& c : aCases) EXPECT_EQ(PlatPathExists(c.szPath), c.bExists) << c.szPath;
}

// A temporary file that a killed or failed write left behind never blocks the
// next write, and never leads it outside the folder.
TEST_F(PlatFiles, WriteRemovesWhatAnEarlierWriteLeft) {
    dir.Write("outside", std::string("keep"));
    struct Case {
        const char* szLabel;
        void (*pfnLeave)();
    };
    const Case aCases[] = {
        {"a longer file",
         [] {
             FILE* f = fopen("target.tmp", "wb");
             fputs("a leftover longer than the new contents", f);
             fclose(f);
         }},
        {"a file without write permission",
         [] {
             FILE* f = fopen("target.tmp", "wb");
             fclose(f);
             chmod("target.tmp", 0444);
         }},
        {"a link to another file", [] { ASSERT_EQ(symlink("outside", "target.tmp"), 0); }},
        {"a link to nothing", [] { ASSERT_EQ(symlink("nowhere", "target.tmp"), 0); }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szLabel);
        unlink("target");
        c.pfnLeave();
        EXPECT_TRUE(PlatWriteFileWhole("target", "new", 3));
        EXPECT_EQ(dir.Read("target"), std::vector<unsigned char>({'n', 'e', 'w'}));
        EXPECT_FALSE(dir.Exists("target.tmp"));
        struct stat st;
        EXPECT_NE(lstat("target.tmp", &st), 0) << "nothing left beside it";
        EXPECT_EQ(dir.Read("outside"), std::vector<unsigned char>({'k', 'e', 'e', 'p'}));
        EXPECT_FALSE(dir.Exists("nowhere"));
    }
}

TEST_F(PlatFiles, FailedWriteKeepsTheOldFileAndLeavesNothing) {
    dir.Write("target", std::string("old"));
    dir.Write("target.tmp", std::string("left by a killed run"));
    g_iPlatWriteFailures = 1;
    EXPECT_FALSE(PlatWriteFileWhole("target", "new", 3));
    EXPECT_EQ(dir.Read("target"), std::vector<unsigned char>({'o', 'l', 'd'}));
    EXPECT_FALSE(dir.Exists("target.tmp"));

    // A folder where the temporary file goes cannot be removed: the write
    // fails and the old file stays.
    ASSERT_EQ(mkdir("target.tmp", 0755), 0);
    EXPECT_FALSE(PlatWriteFileWhole("target", "new", 3));
    EXPECT_EQ(dir.Read("target"), std::vector<unsigned char>({'o', 'l', 'd'}));
    rmdir("target.tmp");

    EXPECT_TRUE(PlatWriteFileWhole("target", "new", 3));
    EXPECT_EQ(dir.Read("target"), std::vector<unsigned char>({'n', 'e', 'w'}));
}

// The rename is made durable by syncing the folder that holds the file; when
// that fails the write is not reported as made, though the new contents
// stand in place.
TEST_F(PlatFiles, WriteSyncsTheFolderAfterTheRename) {
    for (const char* szTarget : {"target", "folder/target"}) {
        SCOPED_TRACE(szTarget);
        g_iPlatFolderSyncFailures = 1;
        EXPECT_FALSE(PlatWriteFileWhole(szTarget, "one", 3));
        EXPECT_EQ(g_iPlatFolderSyncFailures, 0) << "the folder was synced";
        EXPECT_EQ(dir.Read(szTarget), std::vector<unsigned char>({'o', 'n', 'e'}));
        EXPECT_TRUE(PlatWriteFileWhole(szTarget, "two", 3));
        EXPECT_EQ(dir.Read(szTarget), std::vector<unsigned char>({'t', 'w', 'o'}));
    }
    // An absolute path in a folder of its own.
    std::string sAbsolute = dir.Path() + "/folder/absolute";
    EXPECT_TRUE(PlatWriteFileWhole(sAbsolute.c_str(), "abs", 3));
    EXPECT_EQ(dir.Read("folder/absolute"), std::vector<unsigned char>({'a', 'b', 's'}));
}

// A file that could not be opened for writing is not replaced, though the
// rename would only need the folder's permission; what is not there, or a
// link to nothing, is written. The permission is judged as its owner sees it,
// also when the tests run as root.
TEST_F(PlatFiles, WriteKeepsAFileThatCannotBeOpenedForWriting) {
    g_bPlatWriteAsOwner = true;
    dir.Write("read-only", std::string("old"));
    ASSERT_EQ(chmod("read-only", 0444), 0);
    ASSERT_EQ(symlink("read-only", "link to read-only"), 0);
    struct Case {
        const char* szPath;
        bool bWritten;
    };
    const Case aCases[] = {
        {"file", true},    {"missing", true}, {"dangling", true}, {"read-only", false}, {"link to read-only", false},
        {"folder", false}, {"pipe", false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szPath);
        EXPECT_EQ(PlatWriteFileWhole(c.szPath, "new", 3), c.bWritten);
        EXPECT_FALSE(dir.Exists(std::string(c.szPath) + ".tmp"));
        if (c.bWritten) {
            EXPECT_EQ(dir.Read(c.szPath), std::vector<unsigned char>({'n', 'e', 'w'}));
        }
    }
    EXPECT_EQ(dir.Read("read-only"), std::vector<unsigned char>({'o', 'l', 'd'}));
    struct stat st;
    ASSERT_EQ(lstat("link to read-only", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(lstat("pipe", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // Writable again, it is written.
    ASSERT_EQ(chmod("read-only", 0644), 0);
    EXPECT_TRUE(PlatWriteFileWhole("read-only", "new", 3));
    EXPECT_EQ(dir.Read("read-only"), std::vector<unsigned char>({'n', 'e', 'w'}));
}

// The same by the system's own answer, where the tests run without root
// rights (root may write any file).
TEST_F(PlatFiles, WriteKeepsAFileTheSystemRefusesToOpenForWriting) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    dir.Write("read-only", std::string("old"));
    ASSERT_EQ(chmod("read-only", 0444), 0);
    EXPECT_FALSE(PlatWriteFileWhole("read-only", "new", 3));
    EXPECT_EQ(dir.Read("read-only"), std::vector<unsigned char>({'o', 'l', 'd'}));
    EXPECT_FALSE(dir.Exists("read-only.tmp"));
}

}  // namespace
