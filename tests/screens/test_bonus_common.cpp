// The bonus screens' shared pieces: the grid, the flag count (only the
// value 1 counts), the completion digits in their cells, and the menu music.
#include <string>
#include <vector>

#include "base/config.h"
#include "platform/headless/headless_sound.h"
#include "screen_fixture.h"
#include "screens/bonus_common.h"
#include "script/var_store.h"
#include "sound/sound.h"

namespace {

// Drives the bonus helpers on a headless screen and reads back what they leave behind: layer
// fields and pixels, script variables and the recorded sound calls. SetUp gives each digit a
// picture in its own grey and a mask, then starts a one-line script, so the completion test can
// tell from one pixel byte which digit was loaded.
class Bonus : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (int d = 0; d < 10; d++) {
            // Digit d has 0x10 * (d + 1) in all three channels: 0 gives 0x10, 7 gives 0x80. No
            // digit is plain black.
            Pic("cg\\tip\\cgmode\\" + std::to_string(d) + ".bmp", 28, 40, 0x101010 * (d + 1));
            Map("cg\\tip\\cgmode\\" + std::to_string(d) + "_m.bmp", 28, 40);
        }
        ASSERT_TRUE(Start("    WAIT FRAMES=1"));
    }
};

TEST_F(Bonus, GridHasFourColumnsWithTheGapAfterTheSecond) {
    const int ax[] = {65, 194, 325, 454}, ay[] = {121, 220, 319};
    for (int i = 0; i < BONUS_GRID_SLOTS; i++) {
        // Slots run row by row: slot 6 is column 2, row 1, so (325, 220).
        const SCRPOINT p = BonusGridPos(i);
        EXPECT_EQ(p.x, ax[i % 4]) << i;
        EXPECT_EQ(p.y, ay[i / 4]) << i;
    }
}

TEST_F(Bonus, OnlyOneCountsAsSet) {
    const int32_t aiValues[] = {1, 2, -1, 0, 1, 0x7FFFFFFF, (int32_t)0x80000000, 1};
    for (int i = 0; i < 8; i++) *VarInt32At(1018, i) = aiValues[i];
    // Both ends of the range count. The ones stand at 0, 4 and 7, so 0 to 7 finds three, while 1
    // to 6 finds only the one at 4.
    EXPECT_EQ(BonusCountSet(1018, 0, 7), 3);
    EXPECT_EQ(BonusCountSet(1018, 1, 6), 1);
    // Elements the variable lacks, and negative indexes, are not set.
    EXPECT_EQ(BonusCountSet(1018, 14, 40), 0);
    EXPECT_FALSE(BonusFlagSet(1018, -1));
    // At four bytes an element this offset would wrap to 0 in 32 bits and hit element 0, which
    // holds 1.
    EXPECT_FALSE(BonusFlagSet(1018, 1 << 30));
}

TEST_F(Bonus, CompletionDigitsTakeTheirCellsAndPlaces) {
    struct Case {
        int iPercent;
        // A mask sits ten cells after its digit. Below 100 the cell is a base plus the digit: 41
        // uses 150 + 4 and 170 + 1. For 100 the cells are the bases 150, 170 and 190, whatever the
        // digit.
        std::vector<std::vector<int>> aDigits;  // cell, mask cell, x, digit
    } aCases[] = {
        {0, {{150, 160, 495, 0}}},
        {7, {{157, 167, 495, 7}}},
        {41, {{154, 164, 480, 4}, {171, 181, 514, 1}}},
        {99, {{159, 169, 480, 9}, {179, 189, 514, 9}}},
        {100, {{150, 160, 465, 1}, {170, 180, 493, 0}, {190, 200, 527, 0}}},
    };
    for (const Case& c : aCases) {
        LayerFreeGroup(208);
        BonusShowCompletion(208, c.iPercent);
        int iLoaded = 0;
        // Covers every cell the cases name, so a stray layer shows up as a wrong count.
        for (int i = 150; i <= 200; i++) iLoaded += !Empty(208, i);
        EXPECT_EQ(iLoaded, 2 * (int)c.aDigits.size()) << c.iPercent;
        for (const auto& d : c.aDigits) {
            const LAYER* pl = LayerAt(208, d[0]);
            ASSERT_TRUE(pl) << c.iPercent << " " << d[0];
            EXPECT_EQ(pl->iX, d[2]);
            EXPECT_EQ(pl->iY, 48);
            EXPECT_EQ(pl->sAlpha, 256);
            EXPECT_EQ(pl->sMaskGroup, 208);
            EXPECT_EQ(pl->sMaskIndex, d[1]);
            EXPECT_EQ(LayerPixelsAt(208, d[0])[0], 0x10 * (d[3] + 1));  // the digit's own picture
            ASSERT_FALSE(Empty(208, d[1]));
            EXPECT_EQ(Alpha(208, d[1]), 0);
        }
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Bonus, MenuMusicClosesWhatIsOpenAndLoopsTheMenuTrack) {
    ASSERT_EQ(VoxInit(), 0);
    *VarInt32At(1011, 3) = 128;
    iBgmVolumeLevel = 3;
    for (int bOpen : {0, 1}) {
        // Set by hand because the first pass leaves the flag at 1.
        bBgmOpen = (uint8_t)bOpen;
        g_hlsnd.aVoxCalls.clear();
        BonusMenuMusicRestart();
        std::vector<std::string> aWant = {"Open bgm\\OP2.ogg", "SetLoop 65536", "Play", "SetVolume 0.5"};
        if (bOpen) aWant.insert(aWant.begin(), "Close");
        // Comparing whole lists fixes the order too: Close has to come before Open.
        EXPECT_EQ(g_hlsnd.aVoxCalls, aWant) << bOpen;
        EXPECT_EQ(bBgmOpen, 1);
    }
    // Without a player nothing is called.
    VoxRelease();
    g_hlsnd.aVoxCalls.clear();
    BonusMenuMusicRestart();
    BonusMusicClose();
    EXPECT_TRUE(g_hlsnd.aVoxCalls.empty());
}

}  // namespace
