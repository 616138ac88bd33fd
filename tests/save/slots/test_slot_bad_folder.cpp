// The sample started over a save folder that holds a truncated slot, a
// format-2 slot and a directory under a slot's name beside one good slot:
// the title's continue shows the three as empty plates and the good one
// whole, the way back to the title and into the story still works, and
// none of the three is touched.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "base/sys.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "platform/plat_input.h"
#include "platform/plat_text.h"
#include "save/slot.h"
#include "screens/saveload.h"
#include "screens/screens.h"
#include "script/var_store.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"
#include "support/save_images.h"

namespace {

TEST(SlotBadFolder, BadSlotsAreEmptyPlatesAndStayAsTheyAre) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    // A format-3 record cut in half, a whole record of format 2, a folder.
    const BADSLOTBYTES b = BadSlotBytes();
    const std::vector<uint8_t>& abTruncated = b.abTruncated;
    const std::vector<uint8_t>& abFormat2 = b.abFormat2;
    dir.Write("save/001.dat", abTruncated);
    dir.Write("save/002.dat", abFormat2);
    const std::string sFolder = dir.Path() + "/save/003.dat";
    std::filesystem::create_directories(sFolder);

    const std::vector<uint8_t> abThumb(SLOT_THUMB_W * SLOT_THUMB_H * 3, 0x40);
    int iStep = 0;
    std::vector<std::string> aLoadScreenBoxes;
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) {
        switch (iStep) {
        case 0:  // the title: a good slot beside the bad ones, then continue
            if (iGameMode == MODE_TITLE && iModeState == 3) {
                ASSERT_TRUE(SvSaveSlot(4, abThumb.data()));
                HlClickAt(228 + 90, 285 + 18);
                iStep = 1;
            }
            break;
        case 1:  // the load screen's input: three empty plates, the good one shown
            if (iGameMode == MODE_LOAD && iModeState == 4) {
                for (int k = 0; k < 3; k++) {
                    EXPECT_EQ(aiLoadPlateUsed[k], 0) << k;
                    EXPECT_EQ(aiLoadPlateDay[k], 0) << k;
                    ASSERT_NE(LayerAt(GROUP_LOAD, 160 + k), nullptr) << k;
                    EXPECT_EQ(LayerAt(GROUP_LOAD, 160 + k)->sAlpha, 0) << k;
                }
                EXPECT_EQ(aiLoadPlateUsed[3], 1);
                EXPECT_EQ(LayerAt(GROUP_LOAD, 163)->sAlpha, 256);
                EXPECT_EQ(bQuitRequest, 0);
                aLoadScreenBoxes = BoxTexts();
                HlPost(PMSG_RBUTTONDOWN, 0, 0);
                HlPost(PMSG_RBUTTONUP, 0, 0);
                iStep = 2;
            }
            break;
        case 2:  // back at the title: into the story
            st.Step(i);
            if (st.Running() && iGameMode == MODE_SCENARIO && *VarInt32At(1005, 0) == 1) {
                HlPost(PMSG_CLOSE);
                iStep = 3;
            }
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    EXPECT_EQ(iStep, 3) << "the game did not go on into the story";
    // Only the folder, which cannot be opened as a file, is reported, by its name.
    ASSERT_EQ(aLoadScreenBoxes.size(), 1u);
    EXPECT_NE(aLoadScreenBoxes[0].find("save\\003.dat"), std::string::npos)
        << PlatSjisToUtf8(aLoadScreenBoxes[0].c_str());
    EXPECT_EQ(dir.Read("save/001.dat"), abTruncated);
    EXPECT_EQ(dir.Read("save/002.dat"), abFormat2);
    EXPECT_TRUE(std::filesystem::is_directory(sFolder));
    EXPECT_TRUE(std::filesystem::is_empty(sFolder));
    AppResetState();
}

}  // namespace
