// A folder, a pipe or a device standing where a loose file or a pack is
// looked for: the reader passes a loose file or the update pack by as
// missing, and reports the named pack as one that cannot be opened, with or
// without reporting on; a pipe never blocks it.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/sys.h"
#include "pack/pack.h"
#include "pack_fixture.h"
#include "platform/headless/headless.h"

namespace {

const char* const kName = "cg\\black.bmp";
const char* const kPackOpen = "[内部エラー]\n\nパックファイル[pac\\cg.qpf]が\nオープンできませんでした。";

struct NOTREGULARCASE {
    const char* szLabel;
    const char* szHostPath;  // what is put there
    char cKind;              // 'p' a pipe, 'd' a folder, 'c' a link to a device
    bool bUpdate;            // an update pack with the entry
    bool bNamed;             // the named pack with the entry
    int iResult;
    const char* szExpected;  // the bytes read, or the message
};

const NOTREGULARCASE kCases[] = {
    {"loose folder", "cg/black.bmp", 'd', false, true, 0, "named"},
    {"loose pipe", "cg/black.bmp", 'p', false, true, 0, "named"},
    {"loose device", "cg/black.bmp", 'c', false, true, 0, "named"},
    {"loose pipe before the update pack", "cg/black.bmp", 'p', true, true, 0, "update"},
    {"update pack folder", "pac/update1.qpf", 'd', false, true, 0, "named"},
    {"update pack pipe", "pac/update1.qpf", 'p', false, true, 0, "named"},
    {"named pack folder", "pac/cg.qpf", 'd', false, false, -2, kPackOpen},
    {"named pack pipe", "pac/cg.qpf", 'p', false, false, -2, kPackOpen},
    {"named pack device", "pac/cg.qpf", 'c', false, false, -2, kPackOpen},
};

TEST_F(PackTest, WhatIsNotARegularFile) {
    for (const NOTREGULARCASE& c : kCases) {
        SCOPED_TRACE(c.szLabel);
        HlReset();
        bQuitRequest = 0;
        std::error_code ec;
        for (const char* sz : {"cg", "pac"}) std::filesystem::remove_all(sz, ec);
        std::filesystem::create_directories("cg");
        std::filesystem::create_directories("pac");
        if (c.bUpdate) WritePack("pac/update1.qpf", {{kName, TextBytes("update"), false}});
        if (c.bNamed) WritePack("pac/cg.qpf", {{kName, TextBytes("named"), true}});
        if (c.cKind == 'p') {
            ASSERT_EQ(mkfifo(c.szHostPath, 0644), 0);
        } else if (c.cKind == 'c') {
            ASSERT_EQ(symlink("/dev/zero", c.szHostPath), 0);
        } else {
            ASSERT_TRUE(std::filesystem::create_directory(c.szHostPath));
        }
        for (int bReport : {1, 0}) {
            SCOPED_TRACE(bReport);
            g_hl.aBoxes.clear();
            bQuitRequest = 0;
            EXPECT_EQ(PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, bReport), c.iResult);
            if (c.iResult == 0) {
                EXPECT_EQ(std::string((const char*)pPackData, (size_t)dwPackDataSize), c.szExpected);
                EXPECT_TRUE(g_hl.aBoxes.empty());
                free(pPackData);
                pPackData = nullptr;
            } else {
                ExpectOneBox(c.szExpected);
                EXPECT_EQ(bQuitRequest, 1);
            }
        }
    }
    // Nothing at the named pack's path is still a missing file.
    HlReset();
    bQuitRequest = 0;
    std::error_code ec;
    std::filesystem::remove("pac/cg.qpf", ec);
    EXPECT_EQ(PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, 1), -1);
    ExpectOneBox("[エラー]\n\nファイル[cg\\black.bmp]が\n存在しません。");
    HlReset();
    EXPECT_EQ(PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, 0), -2);
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

}  // namespace
