// The thread command: the registration table of threads 1..255, its keys,
// its limits and every message; registered threads never run.
#include <climits>
#include <string>

#include "base/sys.h"
#include "script/script_thread.h"
#include "script/varcmd/scenario_fixture.h"

namespace {

#define MSG_MODE "THREAD[MODE]\n\n設定できるMODE値は 0 ～ 1 です。"
#define MSG_NO_LABEL "THREAD[MODE]\n\nスレッド生成モードが指定されましたが\n指定ラベルが記述されていません。"
#define MSG_MAIN "THREAD[MODE]\n\nメインスレッドを解放することは出来ません。"
#define MSG_SAME "エラー\n\n同じスレッドが複数生成されました。"
#define MSG_FULL "エラー\n\n生成スレッドが255個を超えました。"
#define MSG_NOT_FOUND "エラー\n\n指定されたラベル名でスレッドを解放できませんでした。"

// Larger than 2^32 = 4294967296, so any 32-bit position fits below one step of the script number
// and two different places do not share a key until the 64 bits wrap. Script 2 at position 8 gives
// 20000000008.
const int64_t KEY_SCRIPT = 10000000000;

class Threads : public ScenarioTest {
protected:
    int ActiveCount() const {
        int n = 0;
        // Slot 0 is the main thread and is not counted.
        for (int s = 1; s < SCRIPT_THREADS; s++) n += aiThreadActive[s] != 0;
        return n;
    }
    void ExpectSlot(int s, int iScript, int iPc) {
        SCOPED_TRACE("slot " + std::to_string(s));
        EXPECT_EQ(aiThreadActive[s], 1);
        EXPECT_EQ(aiThreadStartScript[s], iScript);
        EXPECT_EQ(aiThreadStartPc[s], iPc);
        // KEY_SCRIPT is 64 bits wide, so the product is computed in 64 bits although iScript is an
        // int.
        EXPECT_EQ(aiThreadKey[s], iScript * KEY_SCRIPT + iPc);
    }
    // A free slot has its waits cleared along with its key and start, so nothing carries over to
    // the next thread registered there.
    void ExpectFree(int s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        EXPECT_EQ(aiThreadActive[s], 0);
        EXPECT_EQ(aiThreadKey[s], 0);
        EXPECT_EQ(aiThreadStartScript[s], 0);
        EXPECT_EQ(aiThreadStartPc[s], 0);
        EXPECT_EQ(aiWaitFrames[s], 0);
        EXPECT_EQ(aiWaitMs[s], 0);
        EXPECT_EQ(adwWaitStart[s], 0u);
    }
};

TEST_F(Threads, RegisteredThreadsAreRecordedAndNeverRun) {
    // Positions: each labelled thread command is 56 bytes, DIM 40, WAIT
    // 24, so "worker" lies at 4 x 56 + 40 + 24 = 288.
    ASSERT_TRUE(Start(R"(
    THREAD 0, worker
    THREAD 0, 2:helper
    THREAD 0, 3                 ; script 3 at position 0: it need not exist
    THREAD.F 0.9, 4             ; MODE truncated to 0
    DIM @01100 = 1
    WAIT FRAMES=1
worker:
    DIM @01101 = 99
    END
    )",
                      {{2, "    END\nhelper:\n    DIM @01102 = 99\n    END\n"}}));
    Step();
    // The message after << is evaluated only when the assertion fails, that is when there is a
    // box, so Boxes()[0] does not index an empty list.
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    ExpectSlot(1, 1, 288);
    ExpectSlot(2, 2, 8);
    ExpectSlot(3, 3, 0);
    ExpectSlot(4, 4, 0);
    EXPECT_EQ(ActiveCount(), 4);
    EXPECT_EQ(I32(1100), 1) << "the main thread goes on past each command";
    // The main thread stopped after its WAIT, and the label worker lies directly behind it at 288.
    // The next tick therefore enters that code by plain sequence, which is why 1101 becomes 99
    // below without thread 1 having run.
    EXPECT_EQ(aiPc[0], 288);
    EXPECT_EQ(iThread, 0);
    // A second tick runs the main thread only.
    Step();
    EXPECT_EQ(I32(1101), 99);
    EXPECT_EQ(I32(1102), 0);
    EXPECT_EQ(aiScriptNo[0], 1);
    // No code is attached to a registered slot; only its start script and position are recorded.
    for (int s = 1; s < SCRIPT_THREADS; s++) EXPECT_EQ(apbCode[s], nullptr);
}

TEST_F(Threads, UnregisteringFreesTheSlotAndRegisteringTakesTheLowestFree) {
    ASSERT_TRUE(Start(R"(
    THREAD 0, 5
    THREAD 0, 6
    THREAD 0, 7
    WAIT FRAMES=1
    THREAD 1, 6
    THREAD 1, 5
    WAIT FRAMES=1
    THREAD 0, 6                 ; the same label again
    WAIT FRAMES=1
    THREAD 0, 8
    )"));
    Step();
    ExpectSlot(1, 5, 0);
    ExpectSlot(2, 6, 0);
    ExpectSlot(3, 7, 0);
    // Waits of registered threads are cleared on both transitions.
    aiWaitFrames[1] = aiWaitFrames[2] = 3;
    aiWaitMs[1] = aiWaitMs[2] = 4;
    adwWaitStart[1] = adwWaitStart[2] = 5;
    Step();
    ExpectFree(1);
    ExpectFree(2);
    ExpectSlot(3, 7, 0);
    // Planted in a slot that is already free, so the zeros after the next step must come from
    // registering and not from the earlier unregistering.
    aiWaitFrames[1] = 3;
    aiWaitMs[1] = 4;
    adwWaitStart[1] = 5;
    Step();
    ExpectSlot(1, 6, 0);
    EXPECT_EQ(aiWaitFrames[1], 0);
    EXPECT_EQ(aiWaitMs[1], 0);
    EXPECT_EQ(adwWaitStart[1], 0u);
    Step();
    // Slot 1 was taken again by script 6, which leaves slot 2 as the lowest free one, ahead of the
    // untouched slots from 4 on.
    ExpectSlot(2, 8, 0);
    EXPECT_EQ(ActiveCount(), 3);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
}

TEST_F(Threads, TwoHundredFiftyFiveThreadsFitAndTheNextIsRefused) {
    std::string s;
    for (int k = 1; k <= 255; k++) s += "    THREAD 0, " + std::to_string(k) + "\n";
    s += "    WAIT FRAMES=1\n";
    s += "    THREAD 1, 200\n    THREAD 0, 256\n    WAIT FRAMES=1\n";  // a freed slot is taken again
    s += "    THREAD 0, 257\n    DIM @01100 = 1\n";
    ASSERT_TRUE(Start(s));
    Step();
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_EQ(ActiveCount(), 255);
    // Slots are filled from 1 upwards, so slot k holds script k at position 0.
    for (int k = 1; k <= 255; k++) EXPECT_EQ(aiThreadKey[k], k * KEY_SCRIPT) << k;
    Step();
    // Unregistering 200 opened the only gap in a full table, so script 256 has to land in slot
    // 200.
    ExpectSlot(200, 256, 0);
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    Step();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], MSG_FULL);
    EXPECT_EQ(bQuitRequest, 1);
    // The refusal ends the run before the DIM that follows it, so the variable keeps its 0.
    EXPECT_EQ(I32(1100), 0);
    EXPECT_EQ(ActiveCount(), 255);
}

// Each refusal shows one message, raises the quit request and changes no
// slot; the instruction after it does not run.
TEST_F(Threads, RefusalsAndTheirMessages) {
    struct CASE {
        const char* szScript;
        const char* szBox;
        int iActive;  // slots registered afterwards
    };
    // The mode is checked before the label: THREAD 2 without a label reports the mode. Without a
    // label, mode 0 lacks something to start and mode 1 addresses the main thread. The active
    // counts show that an earlier registration survives a later refusal.
    const CASE aCases[] = {
        {"THREAD 0, 5\n THREAD 0, 5", MSG_SAME, 1},
        // The key is the position, not the label's text.
        {"THREAD 0, here\n THREAD 0, 1:here\nhere:", MSG_SAME, 1},
        {"THREAD 1, 5", MSG_NOT_FOUND, 0},
        {"THREAD 0, 5\n THREAD 1, 6", MSG_NOT_FOUND, 1},
        {"THREAD 0, 5\n THREAD 1, 5\n THREAD 1, 5", MSG_NOT_FOUND, 0},
        {"THREAD 0", MSG_NO_LABEL, 0},
        {"THREAD 1", MSG_MAIN, 0},
        {"THREAD 2, 5", MSG_MODE, 0},
        {"THREAD -1, 5", MSG_MODE, 0},
        {"THREAD 2", MSG_MODE, 0},
        {"THREAD 4294967296 + 2", MSG_MODE, 0},  // the low 32 bits: 2
        {"THREAD.F 2.5, 5", MSG_MODE, 0},        // truncated toward zero: 2
    };
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.szScript);
        Restart();
        ASSERT_TRUE(Run(std::string("    ") + c.szScript + "\n    DIM @01100 = 1"));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], c.szBox);
        EXPECT_EQ(bQuitRequest, 1);
        EXPECT_EQ(ActiveCount(), c.iActive);
        EXPECT_EQ(I32(1100), 0);
    }
}

// Command 40 with no, two or four records does nothing. The four-record line would otherwise
// register script 9, so the single slot found afterwards must come from the last line, with script
// 4 at position 12.
TEST_F(Threads, OtherRecordCountsArePassedOverWhole) {
    ASSERT_TRUE(Run(R"(
    RAW 40
    RAW 40 [0 0 0 "0"] [1 0 0 "x"]
    RAW 40 [0 0 0 "7"] [1 0 0 ""] [JUMP 0 9 0 0] [0 0 0 ""]
    RAW 40 [9 0 0 "0"] [1 0 0 ""] [JUMP 0 4 12 0]      ; parameter id 9: MODE all the same
    DIM @01100 = 1
    )"));
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_EQ(I32(1100), 1);
    EXPECT_EQ(ActiveCount(), 1);
    ExpectSlot(1, 4, 12);
}

TEST_F(Threads, KeysWrapInsteadOfOverflowing) {
    EXPECT_EQ(ThreadKey(1, 2), 10000000002);
    // The largest 64-bit value is 9223372036854775807, so this key just fits, while 922337204 *
    // 10000000000 = 9223372040000000000 does not and comes out negative. The expected values are
    // multiplied unsigned, since signed overflow is undefined.
    EXPECT_EQ(ThreadKey(922337203, 685477580), 9223372030685477580);
    EXPECT_EQ(ThreadKey(922337204, 0), (int64_t)(922337204ull * 10000000000ull));
    EXPECT_LT(ThreadKey(922337204, 0), 0);
    EXPECT_EQ(ThreadKey(0xFFFFFFFFu, 0xFFFFFFFFu), (int64_t)(0xFFFFFFFFull * 10000000000ull + 0xFFFFFFFFull));

    ASSERT_TRUE(Start(R"(
    RAW 40 [0 0 0 "0"] [1 0 0 ""] [JUMP 0 0xFFFFFFFF 0xFFFFFFFF 0]
    RAW 40 [0 0 0 "0"] [1 0 0 ""] [JUMP 0 922337204 0 0]
    WAIT FRAMES=1
    RAW 40 [0 0 0 "1"] [1 0 0 ""] [JUMP 0 0xFFFFFFFF 0xFFFFFFFF 0]
    )"));
    Step();
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    // ExpectSlot cannot be used here: the start fields read back as -1, and -1 * KEY_SCRIPT - 1 is
    // not the key made from the unsigned values.
    EXPECT_EQ(aiThreadKey[1], ThreadKey(0xFFFFFFFFu, 0xFFFFFFFFu));
    EXPECT_EQ(aiThreadStartScript[1], -1);
    EXPECT_EQ(aiThreadStartPc[1], -1);
    EXPECT_EQ(aiThreadKey[2], ThreadKey(922337204, 0));
    Step();
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    // The wrapped key is found again when unregistering, and only its own slot is freed.
    ExpectFree(1);
    EXPECT_EQ(ActiveCount(), 1);
}

}  // namespace
