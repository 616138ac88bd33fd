// Failed slot writes keep the old slot byte for byte and show the save
// screen's message without a quit request.
#include <sys/stat.h>

#include "base/sys.h"
#include "platform/headless/headless.h"
#include "slot_fixture.h"

namespace {

class SlotWrite : public SlotTest {};

TEST_F(SlotWrite, AFailedWriteKeepsTheOldSlot) {
    StartDeep();
    FillGame(1);
    ASSERT_TRUE(SvSaveSlot(5, Thumb(1).data()));
    const std::vector<unsigned char> abOld = dir.Read("save/005.dat");
    ASSERT_EQ(abOld.size(), 109840u);
    EXPECT_EQ(abOld[0], 3);
    EXPECT_EQ(abOld[1] | abOld[2] | abOld[3], 0);
    FillGame(2);

    struct Case {
        const char* szName;
        int iWriteFailures;  // full disk or a short write
        bool bTmpIsFolder;   // the temporary file cannot be created
    };
    const Case aCases[] = {
        {"cannot create", 0, true},
        {"short write", 1, false},
        {"full disk", 3, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        if (c.bTmpIsFolder) {
            ASSERT_EQ(mkdir((dir.Path() + "/save/005.dat.tmp").c_str(), 0755), 0);
        }
        g_iPlatWriteFailures = c.iWriteFailures;
        g_hl.aBoxes.clear();
        EXPECT_FALSE(SvSaveSlot(5, Thumb(2).data()));
        EXPECT_EQ(Boxes(), std::vector<std::string>{SV_MSG_CREATE_FAILED});
        EXPECT_EQ(bQuitRequest, 0);
        EXPECT_EQ(dir.Read("save/005.dat"), abOld);
        if (c.bTmpIsFolder) {
            rmdir((dir.Path() + "/save/005.dat.tmp").c_str());
        } else {
            EXPECT_FALSE(dir.Exists("save/005.dat.tmp"));
        }
        g_iPlatWriteFailures = 0;
    }
    // Once the disk is well again the new game is written.
    g_hl.aBoxes.clear();
    EXPECT_TRUE(SvSaveSlot(5, Thumb(2).data()));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(dir.Read("save/005.dat"), abOld);
}

// A slot the player made read-only is kept with the save screen's message,
// as a slot that cannot be opened for writing; the other slots are written.
TEST_F(SlotWrite, AReadOnlySlotIsKept) {
    StartDeep();
    FillGame(1);
    ASSERT_TRUE(SvSaveSlot(5, Thumb(1).data()));
    const std::vector<unsigned char> abOld = dir.Read("save/005.dat");
    ASSERT_EQ(chmod((dir.Path() + "/save/005.dat").c_str(), 0444), 0);
    FillGame(2);
    g_hl.aBoxes.clear();
    EXPECT_FALSE(SvSaveSlot(5, Thumb(2).data()));
    EXPECT_EQ(Boxes(), std::vector<std::string>{SV_MSG_CREATE_FAILED});
    EXPECT_EQ(bQuitRequest, 0);
    EXPECT_EQ(dir.Read("save/005.dat"), abOld);
    EXPECT_FALSE(dir.Exists("save/005.dat.tmp"));

    g_hl.aBoxes.clear();
    EXPECT_TRUE(SvSaveSlot(6, Thumb(2).data()));
    ASSERT_EQ(chmod((dir.Path() + "/save/005.dat").c_str(), 0644), 0);
    EXPECT_TRUE(SvSaveSlot(5, Thumb(2).data()));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(dir.Read("save/005.dat"), dir.Read("save/006.dat"));
}

// The save folder is made on the way: a first save in a new game folder.
TEST_F(SlotWrite, FirstSaveMakesTheFolder) {
    StartDeep();
    ASSERT_FALSE(dir.Exists("save/100.dat"));
    EXPECT_TRUE(SvSaveSlot(100, Thumb(0).data()));
    EXPECT_EQ(dir.Read("save/100.dat").size(), 109840u);
    char sz[32];
    ASSERT_TRUE(SvSlotName(100, sz, sizeof(sz)));
    EXPECT_STREQ(sz, "save\\100.dat");
    EXPECT_FALSE(SvSlotName(100, sz, 8));
}

}  // namespace
