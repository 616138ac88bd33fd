// The text queue as the text commands leave it, over several text layers
// that share it, saved into a slot, read back and loaded into the same queue.
#include <cstring>
#include <random>

#include "base/sys.h"
#include "platform/plat_text.h"
#include "script/script_thread.h"
#include "slot_fixture.h"
#include "text/text.h"

namespace {

// The load screen's result sends the story to the saved-state command.
const char* const szHandler =
    "    MARKRET2\n"
    "    IF @01000(0) == 1\n"
    "        LOADSTATE\n"
    "    ENDIF\n";

struct QUEUECOPY {
    std::vector<uint8_t> acChar, acKind, acWidth, acHeight;
    std::vector<int32_t> aiColor;
    std::vector<uint16_t> awDelay;
    bool operator==(const QUEUECOPY&) const = default;
};

QUEUECOPY Queue() {
    QUEUECOPY q;
    q.acChar.assign(acTextChar, acTextChar + TEXT_QUEUE_SIZE);
    q.acKind.assign(acTextKind, acTextKind + TEXT_QUEUE_SIZE);
    q.acWidth.assign(acTextWidth, acTextWidth + TEXT_QUEUE_SIZE);
    q.acHeight.assign(acTextHeight, acTextHeight + TEXT_QUEUE_SIZE);
    q.aiColor.assign(aiTextColor, aiTextColor + TEXT_QUEUE_SIZE);
    q.awDelay.assign(awTextDelay, awTextDelay + TEXT_QUEUE_SIZE);
    return q;
}

QUEUECOPY Queue(const SAVESLOT& s) {
    QUEUECOPY q;
    q.acChar.assign(s.acChar, s.acChar + SLOT_QUEUE);
    q.acKind.assign(s.acKind, s.acKind + SLOT_QUEUE);
    q.acWidth.assign(s.acWidth, s.acWidth + SLOT_QUEUE);
    q.acHeight.assign(s.acHeight, s.acHeight + SLOT_QUEUE);
    q.aiColor.assign(s.aiColor, s.aiColor + SLOT_QUEUE);
    q.awDelay.assign(s.awDelay, s.awDelay + SLOT_QUEUE);
    return q;
}

class SlotTextQueue : public SlotTest {
protected:
    // Saves the running game into slot n, reads it back as the plates do,
    // loads it and runs the saved-state command: the queue and the main
    // thread come back as they were.
    void SaveReadAndLoad(int n) {
        const QUEUECOPY qSaved = Queue();
        const int iPc = aiPc[0], iScript = aiScriptNo[0];
        ASSERT_TRUE(SvSaveSlot(n, Thumb(n).data()));
        static SAVESLOT s;
        ASSERT_EQ(SvReadSlot(n, &s), SLOT_READ_OK) << "the plate would show empty";
        EXPECT_TRUE(Queue(s) == qSaved);
        EXPECT_EQ(memcmp(s.abCaptionKind, qSaved.acKind.data(), SLOT_CAPTION_SIZE), 0);
        EXPECT_EQ(memcmp(s.abCaption, qSaved.acChar.data(), SLOT_CAPTION_SIZE), 0);

        ASSERT_EQ(SvLoadSlot(n), 0);
        ASSERT_EQ(acTextKind[0], TEXT_KIND_END) << "the load empties the page first";
        ScriptRunMain();
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        EXPECT_EQ(bQuitRequest, 0);
        EXPECT_TRUE(Queue() == qSaved);
        EXPECT_EQ(aiPc[0], iPc);
        EXPECT_EQ(aiScriptNo[0], iScript);
    }
};

// Each layer keeps its own end in the one queue: layer 135's "y" stands over
// the second byte of layer 136's "あ", leaving kinds 2 1 0 0.
TEST_F(SlotTextQueue, LayersSharingTheQueueSaveAndLoadBack) {
    Pic("cg\\black.bmp", 640, 480, 0);
    ASSERT_TRUE(Start(std::string(szHandler) +
                      "    TEXTLAYER GROUP=135, ACTIVE=1\n"
                      "    TEXT STR=\"x\"\n"
                      "    TEXTLAYER GROUP=136, ACTIVE=1, CLEAR=1\n"
                      "    TEXT STR=\"あ\"\n"
                      "    TEXTLAYER GROUP=135, ACTIVE=1\n"
                      "    TEXT STR=\"y\"\n"
                      "    WAIT FRAMES=1\n"
                      "    WAIT FRAMES=1\n"));  // the second keeps the saved position inside the code
    ScriptRunMain();
    ASSERT_TRUE(Boxes().empty());
    const uint8_t acWant[4] = {TEXT_KIND_DOUBLE, TEXT_KIND_SINGLE, TEXT_KIND_END, TEXT_KIND_END};
    ASSERT_EQ(memcmp(acTextKind, acWant, 4), 0);
    SaveReadAndLoad(9);
}

// A scenario of random text commands over four text layers: literal text
// of single-byte, half-width and double-byte characters (now and then long
// enough to reach past the caption), values, line breaks, page clears and
// changes of the active layer, size, colour and delay.
std::string RandomScript(uint32_t dwSeed) {
    std::mt19937 rng(dwSeed);
    auto Pick = [&](uint32_t n) { return (int)(rng() % n); };
    static const char* const aszPieces[] = {"a",  "Z",  "7",  " ",  "ｱ",  "ﾟ",  "あ",
                                            "漢", "ー", "！", "？", "「", "」", "。"};
    const int nPieces = (int)(sizeof(aszPieces) / sizeof(aszPieces[0]));
    std::string s = std::string(szHandler) + "    TEXTLAYER GROUP=135, ACTIVE=1\n";
    // Entries queued at most, kept well below the queue's limit.
    int iBudget = 6000;
    const int nCommands = 20 + Pick(60);
    for (int i = 0; i < nCommands; i++) {
        switch (Pick(6)) {
        case 0:
        case 1: {
            int n = Pick(10) == 0 ? 100 + Pick(300) : 1 + Pick(6);
            if (2 * n > iBudget) n = iBudget / 2;
            iBudget -= 2 * n;
            s += "    TEXT STR=\"";
            for (int k = 0; k < n; k++) s += aszPieces[Pick(nPieces)];
            s += "\"\n";
            break;
        }
        case 2:
            iBudget -= 13;
            if (iBudget > 0) s += "    PRINT VALUE=" + std::to_string(Pick(200001) - 100000) + "\n";
            break;
        case 3:
            iBudget -= 1;
            if (iBudget > 0) s += "    TEXTLAYER NEWLINE=1\n";
            break;
        default: {
            s += "    TEXTLAYER GROUP=" + std::to_string(135 + Pick(4)) + ", ACTIVE=1";
            if (Pick(10) == 0) s += ", CLEAR=1";
            if (Pick(4) == 0 && --iBudget > 0) s += ", NEWLINE=1";
            if (Pick(3) == 0) s += ", SIZE=" + std::to_string(16 + Pick(17));
            if (Pick(3) == 0) s += ", COLOR=" + std::to_string(Pick(0x1000000));
            if (Pick(3) == 0) s += ", DELAY=" + std::to_string(Pick(2049));
            s += "\n";
            break;
        }
        }
    }
    // A wait that another follows: the saved position lies inside the code.
    return s + "    WAIT FRAMES=1\n    WAIT FRAMES=1\n";
}

TEST_F(SlotTextQueue, RandomTextOverSeveralLayersSavesAndLoadsBack) {
    int nOtherOrder = 0;
    for (uint32_t dwSeed = 1; dwSeed <= 60; dwSeed++) {
        const std::string sScript = RandomScript(dwSeed);
        SCOPED_TRACE(PlatSjisToUtf8(sScript.c_str()));
        TearDown();
        SetUp();
        Pic("cg\\black.bmp", 640, 480, 0);
        ASSERT_TRUE(Start(sScript));
        ScriptRunMain();
        ASSERT_TRUE(Boxes().empty());
        ASSERT_EQ(bQuitRequest, 0);
        for (int i = 0; i + 1 < TEXT_QUEUE_SIZE; i++) {
            if (acTextKind[i] == TEXT_KIND_DOUBLE && acTextKind[i + 1] != TEXT_KIND_END) {
                nOtherOrder++;
                break;
            }
        }
        SaveReadAndLoad(1 + (int)dwSeed % 100);
        if (HasFatalFailure()) return;
    }
    // The scenarios do reach the queues the layers leave between them.
    EXPECT_GE(nOtherOrder, 10);
}

}  // namespace
