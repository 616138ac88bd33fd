// The layer command's application: loading versus changing, the two layer
// errors, the mask and rule cells, and when it raises the redraw request.
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "layer/layer_cmd.h"
#include "layer_cmd_fixture.h"
#include "text/text.h"

namespace {

TEST_F(LayerCmdTest, LoadStartsFromTheDefaultsAndAppliesTheSameInstruction) {
    ASSERT_TRUE(Start("LAYER GROUP=3, INDEX=4, FILE=\"" PIC_A "\", X=10, Y=-5, ALPHA=100, RULE=20, "
                      "RULEGROUP=8, RULESOFT=30, MASKGROUP=7, BLEND=2, VISIBLE=0\n"
                      "WAIT FRAMES=1\n"
                      "LAYER GROUP=3, INDEX=4, FILE=\"" PIC_B "\"\n"
                      "WAIT FRAMES=1\n"
                      "LAYER GROUP=5, FILE=\"\""));
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const LAYER* pl = LayerAt(3, 4);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->iWidth, 4);
    EXPECT_EQ(pl->iHeight, 2);
    EXPECT_EQ(pl->cKind, LAYER_PICTURE);
    EXPECT_EQ(pl->iX, 10);
    EXPECT_EQ(pl->iY, -5);
    EXPECT_EQ(pl->sAlpha, 100);
    EXPECT_EQ(pl->sRuleProgress, 20);
    EXPECT_EQ(pl->sRuleGroup, 8);
    EXPECT_EQ(pl->sRuleIndex, 1);
    EXPECT_EQ(pl->sRuleSoft, 30);
    EXPECT_EQ(pl->sMaskGroup, 7);
    EXPECT_EQ(pl->sMaskIndex, 1);
    EXPECT_EQ(pl->cBlend, BLEND_SCREEN);
    EXPECT_EQ(pl->bVisible, 0);
    EXPECT_EQ(aiGroupLayerCount[3], 1);
    EXPECT_EQ(bRedraw, 1);

    // Loading again replaces the layer: the new one has the defaults.
    Step();
    pl = LayerAt(3, 4);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->iWidth, 6);
    EXPECT_EQ(pl->iHeight, 3);
    EXPECT_EQ(pl->iX, 0);
    EXPECT_EQ(pl->iY, 0);
    EXPECT_EQ(pl->sAlpha, 256);
    EXPECT_EQ(pl->sRuleProgress, 256);
    EXPECT_EQ(pl->sRuleGroup, 0);
    EXPECT_EQ(pl->sMaskGroup, 0);
    EXPECT_EQ(pl->cBlend, BLEND_NORMAL);
    EXPECT_EQ(pl->bVisible, 1);
    EXPECT_EQ(aiGroupLayerCount[3], 1);

    // The index defaults to 1; the empty name is a black layer of the game size.
    Step();
    pl = LayerAt(5, 1);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->iWidth, 640);
    EXPECT_EQ(pl->iHeight, 480);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(LayerCmdTest, ChangingAnEmptyCellStopsTheRun) {
    ASSERT_TRUE(Run("LAYER GROUP=5, INDEX=6, ALPHA=3"));
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"LAYER[]\n\nX=5 Y=6\n\n存在しないレイヤーに対して属性変更をしようとしました。"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(bRedraw, 0);

    // The index defaults to 1 here too.
    TearDown();
    SetUp();
    ASSERT_TRUE(Run("LAYER GROUP=2, FILE=\"" PIC_A "\", INDEX=2\nLAYER GROUP=2, X=1"));
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"LAYER[]\n\nX=2 Y=1\n\n存在しないレイヤーに対して属性変更をしようとしました。"});
}

TEST_F(LayerCmdTest, TextLayersAreChangedOnlyByTheirOwnCommand) {
    ASSERT_TRUE(Start("LAYER GROUP=4, INDEX=2, FILE=\"" PIC_A "\"\n"
                      "WAIT FRAMES=1\n"
                      "LAYER GROUP=4, INDEX=2, FILE=\"" PIC_B "\", X=9\n"
                      "WAIT FRAMES=1\n"
                      "LAYER GROUP=4, INDEX=2, X=5"));
    Step();
    ASSERT_NE(LayerAt(4, 2), nullptr);
    // Made a text layer, the active one, as the text-layer command would.
    LayerAt(4, 2)->cKind = LAYER_TEXT;
    sTextLayerGroup = 4;
    sTextLayerIndex = 2;
    // Loading a picture over it replaces it without a message and ends the
    // active text layer.
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    ASSERT_NE(LayerAt(4, 2), nullptr);
    EXPECT_EQ(LayerAt(4, 2)->cKind, LAYER_PICTURE);
    EXPECT_EQ(LayerAt(4, 2)->iX, 9);
    EXPECT_EQ(sTextLayerGroup, 0);

    LayerAt(4, 2)->cKind = LAYER_TEXT;
    bRedraw = 0;
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"エラー\n\nテキストレイヤーに対してLAYER[]命令は指定できません。\n"
                                                "TEXTLAYER[]命令を使用してください。"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(LayerAt(4, 2)->iX, 9);
    EXPECT_EQ(bRedraw, 0);
}

TEST_F(LayerCmdTest, MaskAndRuleCells) {
    ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\", MASKGROUP=3, MASKINDEX=4, RULEGROUP=5, RULEINDEX=6\n"
                      "WAIT FRAMES=1\n"
                      // An index without its group is ignored.
                      "LAYER GROUP=2, MASKINDEX=9, RULEINDEX=9\n"
                      "WAIT FRAMES=1\n"
                      // A group without its index sets the index to 1.
                      "LAYER GROUP=2, MASKGROUP=3, RULEGROUP=5\n"
                      "WAIT FRAMES=1\n"
                      // Rule group 0 removes the rule.
                      "LAYER GROUP=2, RULEGROUP=0"));
    Step();
    const LAYER* pl = LayerAt(2, 1);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->sMaskGroup, 3);
    EXPECT_EQ(pl->sMaskIndex, 4);
    EXPECT_EQ(pl->sRuleGroup, 5);
    EXPECT_EQ(pl->sRuleIndex, 6);
    Step();
    EXPECT_EQ(pl->sMaskIndex, 4);
    EXPECT_EQ(pl->sRuleIndex, 6);
    Step();
    EXPECT_EQ(pl->sMaskGroup, 3);
    EXPECT_EQ(pl->sMaskIndex, 1);
    EXPECT_EQ(pl->sRuleGroup, 5);
    EXPECT_EQ(pl->sRuleIndex, 1);
    Step();
    EXPECT_EQ(pl->sRuleGroup, 0);
    EXPECT_EQ(pl->sRuleIndex, 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(LayerCmdTest, AFailedLoadAppliesNothingAndRequestsNoRedraw) {
    ASSERT_TRUE(Run("LAYER GROUP=2, FILE=\"cg\\none.bmp\", X=5, BRIGHTNESS=10"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[エラー]\n\nファイル[cg\\none.bmp]が\n存在しません。"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(bRedraw, 0);
    EXPECT_EQ(LayerAt(2, 1), nullptr);
    EXPECT_EQ(ScriptLayerCount(), 0);
}

struct REDRAWCASE {
    const char* szArgs;  // applied to the layer below
    int iRedraw;
};

// The layer at the start of each case: at (100, 50), opacity 200, progress
// 100, mask cell (3, 1), rule cell (4, 2), softness 10, multiply, visible.
TEST_F(LayerCmdTest, RedrawOnlyWhenSomethingVisibleChanged) {
    const REDRAWCASE aCases[] = {
        {"X=100, Y=50", 0},
        {"X+=0, Y-=0, ALPHA*=1, RULE/=1", 0},
        {"X=101", 1},
        {"Y-=1", 1},
        {"ALPHA=200", 0},
        {"ALPHA=199", 1},
        {"ALPHA/=0", 0},
        {"RULE=100", 0},
        {"RULE+=1", 1},
        {"VISIBLE=1", 0},
        {"VISIBLE=0", 1},
        {"BLEND=1", 0},
        {"BLEND=2", 1},
        {"RULESOFT=10", 0},
        {"RULESOFT=11", 1},
        {"MASKGROUP=3", 0},
        {"MASKGROUP=3, MASKINDEX=2", 1},
        {"MASKINDEX=2", 0},
        {"RULEGROUP=4, RULEINDEX=2", 0},
        {"RULEGROUP=4", 1},
        {"RULEINDEX=7", 0},
        {"RESERVED=1, 99=4", 0},
        // An effect always counts, even one that changes no pixel.
        {"BRIGHTNESS=128", 1},
        {"X=100, FX6=0", 1},
        // Loading always counts, even the same picture at the same place.
        {"FILE=\"" PIC_A "\", X=100, Y=50, ALPHA=200, RULE=100, MASKGROUP=3, RULEGROUP=4, RULEINDEX=2, "
         "RULESOFT=10, BLEND=1",
         1},
        // A refused value stops before anything is applied.
        {"X=0, ALPHA=999", 0},
    };
    for (const REDRAWCASE& c : aCases) {
        SCOPED_TRACE(c.szArgs);
        TearDown();
        SetUp();
        ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\", X=100, Y=50, ALPHA=200, RULE=100, MASKGROUP=3, "
                          "RULEGROUP=4, RULEINDEX=2, RULESOFT=10, BLEND=1\n"
                          "WAIT FRAMES=1\n"
                          "LAYER GROUP=2, " +
                          std::string(c.szArgs)));
        Step();
        ASSERT_EQ(bRedraw, 1);
        bRedraw = 0;
        Step();
        EXPECT_EQ(bRedraw, c.iRedraw);
    }
}

// The command does not end the tick: several instructions run in one.
TEST_F(LayerCmdTest, DoesNotEndTheTick) {
    ASSERT_TRUE(Run("LAYER GROUP=2, FILE=\"" PIC_A "\"\nLAYER GROUP=2, X=7\nLAYER GROUP=3, FILE=\"" PIC_B "\""));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    ASSERT_NE(LayerAt(2, 1), nullptr);
    EXPECT_EQ(LayerAt(2, 1)->iX, 7);
    EXPECT_NE(LayerAt(3, 1), nullptr);
}

}  // namespace
