// Layer swap, copy and delete run from small scripts: what moves, the group
// counts, the redraw request, the active text layer and every message.
#include <cstdint>
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "layer/cmd/layer_cmd_fixture.h"
#include "layer/layer_fx.h"
#include "text/text.h"

namespace {

// Each test gives Start a script whose WAIT FRAMES=1 lines split it into parts, and each Step runs
// one part: the first loads the pictures, later ones run the command under test. Between steps the
// tests note ids, set layer fields by hand and clear bRedraw, so that what they read afterwards
// comes from the command alone. The checks go through aaiLayerCell, which maps group and index to
// a layer id or -1, along with the group counts, the pixels and the message boxes.
class ArrangeTest : public LayerCmdTest {};

TEST_F(ArrangeTest, SwapWithAnEmptyCellMovesTheLayerAndItsCount) {
    ASSERT_TRUE(Start("LAYER GROUP=3, FILE=\"" PIC_A "\"\n"
                      "LAYER GROUP=4, FILE=\"" PIC_B "\"\n"
                      "WAIT FRAMES=1\n"
                      "LAYERSWAP GROUPA=3, GROUPB=5\n"));
    Step();
    // No INDEX was given, so the picture sits at index 1. The id is kept because a swap must move
    // the same layer, not make a new one.
    const int32_t id = aaiLayerCell[3][1];
    bRedraw = 0;
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(aaiLayerCell[3][1], -1);
    EXPECT_EQ(aaiLayerCell[5][1], id);
    // Group 3 goes from 1 to 0 and group 5 from 0 to 1, while group 4, which took no part, keeps
    // its 1.
    EXPECT_EQ(aiGroupLayerCount[3], 0);
    EXPECT_EQ(aiGroupLayerCount[4], 1);
    EXPECT_EQ(aiGroupLayerCount[5], 1);
    EXPECT_EQ(bRedraw, 1);
    // Composed above group 4's picture: the top-left pixel is A's.
    LayerCompose();
    // Cell (0, 0) holds the composed screen. Rows are stored bottom-up at three bytes a pixel, so
    // the top row on screen starts at row iScreenHeight - 1; 0x30 is the first byte of picture A.
    EXPECT_EQ(LayerPixelsAt(0, 0)[(size_t)(iScreenHeight - 1) * iScreenWidth * 3], 0x30);
}

TEST_F(ArrangeTest, SwapCases) {
    struct CASE {
        const char* szName;
        const char* szSwap;
        int32_t aBefore[3];  // cells (2, 1), (2, 7), (6, 1): 1 holds A, 2 holds B, 0 empty
        int32_t aAfter[3];
        int32_t aCounts[2];  // groups 2 and 6 afterwards
        uint8_t bRedraw;
    };
    // An index left out means 1. Swapping two empty cells asks for no redraw, but naming one full
    // cell twice does. In the last case B moves from (6, 1) to (2, 7), so group 2 ends with two
    // layers and group 6 with none.
    const CASE aCases[] = {
        {"two empty cells", "GROUPA=2, INDEXA=3, GROUPB=6, INDEXB=4", {1, 0, 2}, {1, 0, 2}, {1, 1}, 0},
        {"two layers of two groups", "GROUPA=2, GROUPB=6", {1, 0, 2}, {2, 0, 1}, {1, 1}, 1},
        {"within a group, into an empty cell", "GROUPA=2, GROUPB=2, INDEXB=7", {1, 0, 2}, {0, 1, 2}, {1, 1}, 1},
        {"the same cell twice", "GROUPA=6, GROUPB=6", {1, 0, 2}, {1, 0, 2}, {1, 1}, 1},
        {"empty A, full B of another group", "GROUPA=2, INDEXA=7, GROUPB=6", {1, 0, 2}, {1, 2, 0}, {2, 0}, 1},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\"\n"
                          "LAYER GROUP=6, FILE=\"" PIC_B "\"\n"
                          "WAIT FRAMES=1\n"
                          "LAYERSWAP " +
                          std::string(c.szSwap) + "\n"));
        Step();
        // Turns the table's digits into ids: 0 gives -1 for an empty cell, 1 gives A, 2 gives B.
        // An aAfter of {2, 0, 1} thus expects B in (2, 1), nothing in (2, 7) and A in (6, 1).
        const int32_t aId[3] = {-1, aaiLayerCell[2][1], aaiLayerCell[6][1]};
        bRedraw = 0;
        Step();
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        EXPECT_EQ(aaiLayerCell[2][1], aId[c.aAfter[0]]);
        EXPECT_EQ(aaiLayerCell[2][7], aId[c.aAfter[1]]);
        EXPECT_EQ(aaiLayerCell[6][1], aId[c.aAfter[2]]);
        EXPECT_EQ(aiGroupLayerCount[2], c.aCounts[0]);
        EXPECT_EQ(aiGroupLayerCount[6], c.aCounts[1]);
        EXPECT_EQ(bRedraw, c.bRedraw);
        // Resetting after the case leaves a fresh fixture for the next Start and, after the last
        // case, for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(ArrangeTest, CopyOntoAnEmptyCellIsAnIndependentDuplicate) {
    ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\", X=5, Y=6, ALPHA=100, BLEND=1, MASKGROUP=9, RULE=30\n"
                      "WAIT FRAMES=1\n"
                      "LAYERCOPY SRCGROUP=2, DSTGROUP=4\n"
                      "WAIT FRAMES=1\n"
                      "LAYER GROUP=4, X=50, NEGATIVE=1\n"));
    Step();
    // Set by hand because the script line gives none of these values; each differs from its
    // neighbours, so a field copied into the wrong place would show.
    LayerAt(2, 1)->sRuleSoft = 7;
    LayerAt(2, 1)->sRuleGroup = 11;
    LayerAt(2, 1)->sRuleIndex = 12;
    LayerAt(2, 1)->bVisible = 0;
    bRedraw = 0;
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const LAYER* ps = LayerAt(2, 1);
    const LAYER* pd = LayerAt(4, 1);
    ASSERT_NE(pd, nullptr);
    // A copy takes an id of its own, and with it its own pixel buffer, whereas a swap only moves
    // ids between cells.
    EXPECT_NE(aaiLayerCell[4][1], aaiLayerCell[2][1]);
    EXPECT_EQ(aiGroupLayerCount[4], 1);
    EXPECT_EQ(aiGroupLayerCount[2], 1);
    EXPECT_EQ(bRedraw, 1);
    EXPECT_EQ(pd->iX, 5);
    EXPECT_EQ(pd->iY, 6);
    EXPECT_EQ(pd->iWidth, 4);
    EXPECT_EQ(pd->iHeight, 2);
    EXPECT_EQ(pd->sAlpha, 100);
    EXPECT_EQ(pd->cBlend, 1);
    EXPECT_EQ(pd->sMaskGroup, 9);
    // The script named only MASKGROUP, so the mask index is the default 1, and it is copied like
    // the rest.
    EXPECT_EQ(pd->sMaskIndex, 1);
    EXPECT_EQ(pd->sRuleProgress, 30);
    EXPECT_EQ(pd->sRuleSoft, 7);
    EXPECT_EQ(pd->sRuleGroup, 11);
    EXPECT_EQ(pd->sRuleIndex, 12);
    EXPECT_EQ(pd->bVisible, 0);
    // 4 x 2 pixels at three bytes are 24 bytes, the whole picture.
    EXPECT_EQ(memcmp(LayerPixelsAt(4, 1), LayerPixelsAt(2, 1), 4 * 2 * 3), 0);
    // Moves and inverts the copy alone. The source keeps X 5 and first byte 0x30 while the copy
    // shows 50 and 0xCF, which would fail if the two shared a record or a buffer.
    Step();
    EXPECT_EQ(pd->iX, 50);
    EXPECT_EQ(ps->iX, 5);
    EXPECT_EQ(LayerPixelsAt(2, 1)[0], 0x30);
    EXPECT_EQ(LayerPixelsAt(4, 1)[0], 0xFF - 0x30);
}

TEST_F(ArrangeTest, CopyOntoAnExistingLayerKeepsItsIdCountAndTextFields) {
    ASSERT_TRUE(Start("LAYER GROUP=2, INDEX=3, FILE=\"" PIC_B "\", X=7\n"
                      "LAYER GROUP=4, FILE=\"" PIC_A "\"\n"
                      "WAIT FRAMES=1\n"
                      "LAYERCOPY SRCGROUP=2, SRCINDEX=3, DSTGROUP=4, DSTINDEX=1\n"));
    Step();
    const int32_t id = aaiLayerCell[4][1];
    // Text settings belong to the destination and must survive the copy, while size, position and
    // pixels come from the source.
    LayerAt(4, 1)->dwTextColor = 0x123456;
    LayerAt(4, 1)->cCharWidth = 33;
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(aaiLayerCell[4][1], id);
    EXPECT_EQ(aiGroupLayerCount[4], 1);
    const LAYER* pd = LayerAt(4, 1);
    // The destination held a 4 x 2 picture and now has 6 x 3, so its buffer must grow from 24 to
    // 54 bytes under the same id.
    EXPECT_EQ(pd->iWidth, 6);
    EXPECT_EQ(pd->iHeight, 3);
    EXPECT_EQ(pd->iX, 7);
    EXPECT_EQ(pd->dwTextColor, 0x123456u);
    EXPECT_EQ(pd->cCharWidth, 33);
    EXPECT_EQ(memcmp(LayerPixelsAt(4, 1), LayerPixelsAt(2, 3), 6 * 3 * 3), 0);
}

TEST_F(ArrangeTest, CopyFromAnEmptyCellMakesNoDestinationAndOntoItselfChangesNothing) {
    ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\"\n"
                      "WAIT FRAMES=1\n"
                      "LAYERCOPY SRCGROUP=2, DSTGROUP=2\n"
                      "WAIT FRAMES=1\n"
                      "LAYERCOPY SRCGROUP=3, SRCINDEX=7, DSTGROUP=4\n"));
    Step();
    bRedraw = 0;
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    // Copying a cell onto itself is accepted silently: no box, no redraw and still one layer.
    EXPECT_EQ(bRedraw, 0);
    EXPECT_EQ(ScriptLayerCount(), 1);
    Step();
    // X is the source group and Y the source index. The missing source is found before anything is
    // made at the destination, so cell (4, 1) and its count stay untouched.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"X=3 Y=7\n\nレイヤーコピー元が存在しません。"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(aaiLayerCell[4][1], -1);
    EXPECT_EQ(aiGroupLayerCount[4], 0);
    EXPECT_EQ(bRedraw, 0);
}

// A new destination that gets no pixels, or no id, is no layer: its cell
// stays empty and its group uncounted, after the message.
TEST_F(ArrangeTest, ANewDestinationThatCannotBeMadeLeavesItsCellEmpty) {
    ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\"\n"
                      "WAIT FRAMES=1\n"
                      "LAYERCOPY SRCGROUP=2, DSTGROUP=4\n"));
    Step();
    // A source too large for any buffer: the destination's pixels fail.
    LAYER* ps = LayerAt(2, 1);
    // Only the recorded size changes, not the buffer. The byte count it asks for is far beyond
    // what can be allocated, which forces the failure without using up real memory.
    ps->iWidth = INT32_MAX;
    ps->iHeight = INT32_MAX;
    Step();
    // The true size goes back before anything else reads the layer, as its buffer still holds just
    // 4 x 2 pixels.
    ps->iWidth = 4;
    ps->iHeight = 2;
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[エラー]\n\nメモリ不足です。"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(aaiLayerCell[4][1], -1);
    EXPECT_EQ(aiGroupLayerCount[4], 0);
    EXPECT_EQ(ScriptLayerCount(), 1);

    // The first failure left a quit request and a message box behind, so the second half needs a
    // fresh fixture.
    TearDown();
    SetUp();
    ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\"\n"
                      "WAIT FRAMES=1\n"
                      "LAYERCOPY SRCGROUP=2, DSTGROUP=4\n"));
    Step();
    // Every id taken.
    static uint8_t bTaken;
    std::vector<int32_t> aiTaken;
    // An id counts as taken when its pixel pointer is not null. Free ones are pointed at one
    // static byte and noted, leaving the layers already loaded alone.
    for (int32_t id = 0; id < LAYER_IDS; id++) {
        if (!apbLayerPixels[id]) {
            apbLayerPixels[id] = &bTaken;
            aiTaken.push_back(id);
        }
    }
    Step();
    // Must come before TearDown: these pointers lead to a static byte, which must never be freed
    // as if it were a pixel buffer.
    for (int32_t id : aiTaken) apbLayerPixels[id] = nullptr;
    EXPECT_EQ(Boxes(), std::vector<std::string>{"[レイヤーロードエラー]\n\nIDの空きが足りません。"});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(aaiLayerCell[4][1], -1);
    EXPECT_EQ(aiGroupLayerCount[4], 0);
}

TEST_F(ArrangeTest, DeleteModesAndEmptyCells) {
    // Three deletes in turn: MODE=1 on a full cell, MODE=0 on an empty one, then MODE=0 on the
    // full one. The first two pass without a message and change nothing.
    ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\"\n"
                      "WAIT FRAMES=1\n"
                      "LAYERDEL MODE=1, GROUP=2\n"
                      "WAIT FRAMES=1\n"
                      "LAYERDEL MODE=0, GROUP=2, INDEX=2\n"
                      "WAIT FRAMES=1\n"
                      "LAYERDEL MODE=0, GROUP=2\n"));
    Step();
    // Kept now because the cell will read -1 after the delete, and the freed pixels can then be
    // looked up only by id.
    const int32_t id = aaiLayerCell[2][1];
    bRedraw = 0;
    Step();
    EXPECT_NE(aaiLayerCell[2][1], -1);
    EXPECT_EQ(bRedraw, 0);
    Step();
    EXPECT_NE(aaiLayerCell[2][1], -1);
    EXPECT_EQ(bRedraw, 0);
    Step();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(aaiLayerCell[2][1], -1);
    EXPECT_EQ(aiGroupLayerCount[2], 0);
    EXPECT_EQ(apbLayerPixels[id], nullptr);
    EXPECT_EQ(bRedraw, 1);
}

TEST_F(ArrangeTest, TheActiveTextLayerEndsWhenItsCellLosesIt) {
    struct CASE {
        const char* szName;
        const char* szCommand;
        bool bKept;
    };
    // The active pair names a cell, not a layer: after a swap the text layer lives on at (5, 1),
    // yet the pair does not follow it. Copying from the cell or deleting another one leaves it
    // alone.
    const CASE aCases[] = {
        {"swapped away", "LAYERSWAP GROUPA=3, GROUPB=5", false},
        {"a picture copied over it", "LAYERCOPY SRCGROUP=2, DSTGROUP=3", false},
        {"deleted", "LAYERDEL MODE=0, GROUP=3", false},
        {"a copy of it elsewhere", "LAYERCOPY SRCGROUP=3, DSTGROUP=6", true},
        {"another cell deleted", "LAYERDEL MODE=0, GROUP=2", true},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        ASSERT_TRUE(Start("LAYER GROUP=2, FILE=\"" PIC_A "\"\n"
                          "LAYER GROUP=3, FILE=\"" PIC_B "\"\n"
                          "WAIT FRAMES=1\n" +
                          std::string(c.szCommand) + "\n"));
        Step();
        // The picture is turned into a text layer by hand and made the active one, so no text
        // command is needed in the script.
        LayerAt(3, 1)->cKind = LAYER_TEXT;
        sTextLayerGroup = 3;
        sTextLayerIndex = 1;
        Step();
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        // Group and index are dropped together, both to 0, or both stay at 3 and 1.
        EXPECT_EQ(sTextLayerGroup, c.bKept ? 3 : 0);
        EXPECT_EQ(sTextLayerIndex, c.bKept ? 1 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(ArrangeTest, Messages) {
    struct CASE {
        const char* szCommand;
        const char* szBox;
    };
#define SWAP_LOW "LAYERSWAP[]\n\nレイヤー０と並び替えることは出来ません。"
// Joins the command name to the text as adjacent literals, so the argument must itself be a string
// literal.
#define HIGH(name) name "\n\n最大使用可能レイヤー数 256 を超えるレイヤー番号が指定されました。"
#define SRC_LOW "LAYERCOPY\n\nコピー元にレイヤー０を指定する事はできません。"
#define DST_LOW "LAYERCOPY\n\nコピー先にレイヤー０を指定する事はできません。"
    // Numbers from 1 to 256 are accepted; 0 and below get one message, 257 and up another. A group
    // left out is treated as 0 and refused, an index left out as 1. A LAYERDEL without MODE is
    // refused as well, so the mode has no usable default.
    const CASE aCases[] = {
        {"LAYERSWAP GROUPA=0, GROUPB=1", SWAP_LOW},
        {"LAYERSWAP GROUPA=1, INDEXA=-4, GROUPB=1", SWAP_LOW},
        {"LAYERSWAP GROUPA=1, GROUPB=1, INDEXB=0", SWAP_LOW},
        {"LAYERSWAP GROUPA=257, GROUPB=1", HIGH("LAYERSWAP")},
        {"LAYERSWAP GROUPA=1, GROUPB=1, INDEXB=1000", HIGH("LAYERSWAP")},
        {"LAYERSWAP GROUPB=1", SWAP_LOW},
        {"LAYERSWAP GROUPA=1", SWAP_LOW},
        {"LAYERCOPY SRCGROUP=0, DSTGROUP=1", SRC_LOW},
        {"LAYERCOPY SRCGROUP=1, SRCINDEX=0, DSTGROUP=1", SRC_LOW},
        {"LAYERCOPY SRCGROUP=1, DSTGROUP=0", DST_LOW},
        {"LAYERCOPY SRCGROUP=1, DSTGROUP=1, DSTINDEX=-1", DST_LOW},
        {"LAYERCOPY SRCGROUP=1, SRCINDEX=257, DSTGROUP=1", HIGH("LAYERCOPY")},
        {"LAYERCOPY SRCGROUP=1, DSTGROUP=300", HIGH("LAYERCOPY")},
        {"LAYERCOPY DSTGROUP=1", SRC_LOW},
        {"LAYERCOPY SRCGROUP=1", DST_LOW},
        {"LAYERDEL MODE=2, GROUP=1", "LAYERDEL[MODE]\n\n設定できるモード値は 0 ～ 1 です。"},
        {"LAYERDEL MODE=-1, GROUP=1", "LAYERDEL[MODE]\n\n設定できるモード値は 0 ～ 1 です。"},
        {"LAYERDEL GROUP=1", "LAYERDEL[MODE]\n\n設定できるモード値は 0 ～ 1 です。"},
        {"LAYERDEL MODE=0, GROUP=0", "LAYERDEL[GROUP]\n\n構文エラー.\n\nレイヤー 0 は削除できません。"},
        {"LAYERDEL MODE=0", "LAYERDEL[GROUP]\n\n構文エラー.\n\nレイヤー 0 は削除できません。"},
        {"LAYERDEL MODE=0, GROUP=1, INDEX=0", "LAYERDEL[INDEX]\n\n構文エラー.\n\nレイヤー 0 は削除できません。"},
        {"LAYERDEL MODE=0, GROUP=1, INDEX=257",
         "LAYERDEL[INDEX]\n\n最大使用可能レイヤー数 256 を超える\nレイヤー 257 が指定されました。"},
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szCommand);
        // A real layer at (1, 1) gives the command something to harm, so the checks below can show
        // that a refused command moved, copied and deleted nothing.
        ASSERT_TRUE(Start("LAYER GROUP=1, FILE=\"" PIC_A "\"\n"
                          "WAIT FRAMES=1\n" +
                          std::string(c.szCommand) + "\n"));
        Step();
        const int32_t id = aaiLayerCell[1][1];
        bRedraw = 0;
        Step();
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.szBox});
        // Each of these errors also asks the program to quit, but must not ask for a redraw, as no
        // layer changed.
        EXPECT_EQ(bQuitRequest, 1);
        EXPECT_EQ(bRedraw, 0);
        EXPECT_EQ(aaiLayerCell[1][1], id);
        EXPECT_EQ(ScriptLayerCount(), 1);
        TearDown();
        SetUp();
    }
}

}  // namespace
