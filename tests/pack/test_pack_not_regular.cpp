// A folder or a pipe standing where a loose file or a pack is looked for:
// the reader passes it by as a missing file, and a pipe never blocks it.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/sys.h"
#include "pack/pack.h"
#include "pack_fixture.h"
#include "platform/headless/headless.h"

namespace {

const char* const kName = "cg\\black.bmp";

struct NOTREGULARCASE {
    const char* szLabel;
    const char* szHostPath;  // what is put there
    bool bPipe;              // a pipe, else a folder
    bool bUpdate;            // an update pack with the entry
    bool bNamed;             // the named pack with the entry
    int iResult;
    const char* szExpected;  // the bytes read, or the message
};

const NOTREGULARCASE kCases[] = {
    {"loose folder", "cg/black.bmp", false, false, true, 0, "named"},
    {"loose pipe", "cg/black.bmp", true, false, true, 0, "named"},
    {"loose pipe before the update pack", "cg/black.bmp", true, true, true, 0, "update"},
    {"update pack folder", "pac/update1.qpf", false, false, true, 0, "named"},
    {"update pack pipe", "pac/update1.qpf", true, false, true, 0, "named"},
    {"named pack folder", "pac/cg.qpf", false, false, false, -1, "[エラー]\n\nファイル[cg\\black.bmp]が\n存在しません。"},
    {"named pack pipe", "pac/cg.qpf", true, false, false, -1, "[エラー]\n\nファイル[cg\\black.bmp]が\n存在しません。"},
};

TEST_F(PackTest, WhatIsNotARegularFileIsMissing) {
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
        if (c.bPipe) {
            ASSERT_EQ(mkfifo(c.szHostPath, 0644), 0);
        } else {
            ASSERT_TRUE(std::filesystem::create_directory(c.szHostPath));
        }
        EXPECT_EQ(PackReadFile(kName, PACK_CG, 0, 0, nullptr, 0, 1), c.iResult);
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

}  // namespace
