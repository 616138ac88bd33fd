// Return points across scripts and the commands that mark them and open
// screens from the scenario.
#include <cstring>

#include "base/input.h"
#include "base/sys.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "script/script_thread.h"
#include "script/var_store.h"

namespace {

// The expected positions in these tests follow from instruction sizes: a mark takes 8 and WAIT
// takes 24, so a changed encoding shifts them.
class RetPoint : public ScreenTest {};

TEST_F(RetPoint, RestoreMovesTheThreadAcrossScripts) {
    ASSERT_TRUE(
        Start({{1, "    MARKRET1\n    DIM @01101 = @01101 + 1\n    GO 2:two\n"}, {2, "two:\n    WAIT FRAMES=1\n"}}));
    ScriptRunMain();
    ASSERT_EQ(aiScriptNo[0], 2);
    EXPECT_EQ(aiRetScript[1], 1);
    EXPECT_EQ(aiRetPc[1], 8);  // past the marking instruction
    EXPECT_EQ(Var(1101), 1);
    // The point holds script 1 as well as position 8, so the restore has to switch back from
    // script 2. Execution resumes after the mark, at the DIM, which is why the counter reaches 2
    // below.
    ASSERT_TRUE(RetPointRestore(1));
    EXPECT_EQ(aiScriptNo[0], 1);
    EXPECT_EQ(aiPc[0], 8);
    // Drops the wait left by script 2, so that the next run executes instructions at once.
    aiWaitFrames[0] = 0;
    ScriptRunMain();
    EXPECT_EQ(Var(1101), 2);
    EXPECT_EQ(aiScriptNo[0], 2);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RetPoint, RestoreInTheSameScriptReloadsNothingAndClearsTheIfRowFromItsDepth) {
    ASSERT_TRUE(Start("    WAIT FRAMES=1\n    WAIT FRAMES=1\n"));
    aiPc[0] = 8 + 16;
    aiIfDepth[0] = 5;
    aiCallDepth[0] = 2;
    RetPointMark(1);
    const uint8_t* pbCode = apbCode[0];
    // These values differ from the marked ones, so the checks after the restore can pass only if
    // it writes all three back.
    aiPc[0] = 0;
    aiIfDepth[0] = 9;
    aiCallDepth[0] = 0;
    for (int d = 0; d < SCRIPT_MAX_DEPTH; d++) aaiIfEndPc[0][d] = 7;
    ASSERT_TRUE(RetPointRestore(1));
    // An unchanged buffer pointer shows that the script was not loaded again.
    EXPECT_EQ(apbCode[0], pbCode);
    EXPECT_EQ(aiPc[0], 24);
    EXPECT_EQ(aiIfDepth[0], 5);
    EXPECT_EQ(aiCallDepth[0], 2);
    // With a marked depth of 5, entries 0 to 4 belong to blocks still open and keep their 7;
    // entries from 5 up are stale and become 0.
    for (int d = 0; d < 5; d++) EXPECT_EQ(aaiIfEndPc[0][d], 7) << d;
    for (int d = 5; d < SCRIPT_MAX_DEPTH; d++) ASSERT_EQ(aaiIfEndPc[0][d], 0) << d;
    // Depth 0 clears the whole row.
    aiRetIfDepth[1] = 0;
    for (int d = 0; d < SCRIPT_MAX_DEPTH; d++) aaiIfEndPc[0][d] = 7;
    ASSERT_TRUE(RetPointRestore(1));
    EXPECT_EQ(aiIfDepth[0], 0);
    for (int d = 0; d < SCRIPT_MAX_DEPTH; d++) ASSERT_EQ(aaiIfEndPc[0][d], 0) << d;
    // A depth of 256 or more clears nothing.
    aiRetIfDepth[1] = SCRIPT_MAX_DEPTH;
    // The last entry of the row: clearing would begin at 256, one past it, so the 3 survives.
    aaiIfEndPc[0][255] = 3;
    ASSERT_TRUE(RetPointRestore(1));
    EXPECT_EQ(aaiIfEndPc[0][255], 3);
}

TEST_F(RetPoint, MarksAreKeptApartAndTheLastOneWins) {
    ASSERT_TRUE(Start("    MARKRET2\n    MARKRET1\n    MARKRET1\n    MARKRET4\n    WAIT FRAMES=1\n"));
    ScriptRunMain();  // the marks end no turn
    EXPECT_EQ(aiRetPc[2], 8);
    // Point 1 is marked twice, ending at 16 and then at 24; the later position replaces the
    // earlier one.
    EXPECT_EQ(aiRetPc[1], 24);
    EXPECT_EQ(aiRetPc[4], 32);
    EXPECT_EQ(aiRetScript[6], 0);
    EXPECT_EQ(aiPc[0], 32 + 24);  // past the wait
}

TEST_F(RetPoint, ANeverMarkedPointEndsTheScenarioAndLeavesTheThread) {
    ASSERT_TRUE(Start("    RETURNTO6\n    WAIT FRAMES=1\n"));
    ScriptRunMain();
    EXPECT_EQ(bQuitRequest, 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("終了します"), std::string::npos) << Boxes()[0];
    EXPECT_EQ(aiScriptNo[0], 1);
    EXPECT_EQ(aiPc[0], 0);  // not moved: the read failed
}

TEST_F(RetPoint, OpenTitleLetsTheInstructionsAfterItRunInTheSameTick) {
    ASSERT_TRUE(Start("    OPENTITLE\n    DIM @01100 = 3\n    WAIT FRAMES=1\n"));
    bLeftClick = bRightClick = 1;
    ScriptRunMain();
    EXPECT_EQ(iGameMode, MODE_TITLE);
    EXPECT_EQ(iModeState, 0);
    EXPECT_EQ(Var(1100), 3);
    // Opening the title consumes both clicks, although the script goes on running.
    EXPECT_EQ(bLeftClick, 0);
    EXPECT_EQ(bRightClick, 0);
}

TEST_F(RetPoint, OpeningCommandsSetTheirModeAndEndTheTurn) {
    struct Case {
        const char* szCmd;
        int iMode, iState;
    } aCases[] = {
        {"OPENSHIFT", MODE_SHIFT, 0},
        {"BACKTOMOUSOU", MODE_MOUSOU, 1000},
        {"BACKTOKAISOU", MODE_KAISOU, 1000},
        {"OPENMOUSOU", MODE_MOUSOU, 2000},
    };
    for (const Case& c : aCases) {
        // The framework calls SetUp once per test, so each case after the first needs its own
        // call.
        ScreenTest::SetUp();
        ASSERT_TRUE(
            Start(std::string("    DIM @01012 = 9\n    ") + c.szCmd + "\n    DIM @01100 = 3\n    WAIT FRAMES=1\n"));
        bLeftClick = 1;
        ScriptRunMain();
        EXPECT_EQ(iGameMode, c.iMode) << c.szCmd;
        EXPECT_EQ(iModeState, c.iState) << c.szCmd;
        EXPECT_EQ(Var(1100), 0) << c.szCmd;  // the turn ended after the command
        EXPECT_EQ(bLeftClick, 0) << c.szCmd;
        // State 2000 occurs only in the OPENMOUSOU row, the one case that also stores values and
        // marks point 6.
        const bool bMousou = c.iState == 2000;
        EXPECT_EQ(Var(1000, 10), bMousou ? 1 : 0) << c.szCmd;
        // The 9 is the value the script put in variable 1012 before the command.
        EXPECT_EQ(Var(1000, 11), bMousou ? 9 : 0) << c.szCmd;
        EXPECT_EQ(aiRetScript[6], bMousou ? 1 : 0) << c.szCmd;
        if (bMousou) {
            // The comparison works because the turn ended at the command, leaving the thread's
            // position on the following DIM.
            EXPECT_EQ(aiRetPc[6], aiPc[0]) << "point 6 is the instruction after the command";
        }
    }
}

}  // namespace
