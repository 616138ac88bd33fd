// One table of broken slots through the reader, the load step and the
// saved-state command: what each shows, and that nothing else changes.
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <functional>

#include "base/sys.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script/var_store.h"
#include "slot_fixture.h"
#include "text/text.h"

namespace {

class SlotBroken : public SlotTest {};

const char* const szOpen = SV_MSG_OPEN_FAILED;
const char* const szVersion = SV_MSG_VERSION;

struct BROKEN {
    const char* szName;
    // Changes the good file's bytes, or makes the slot's path anything else.
    std::function<void(std::vector<unsigned char>&)> fnBytes;
    bool bDirectory;  // a folder at the slot's name
    bool bMissing;    // nothing at the slot's name
    bool bReadFault;  // the read fails
    SLOTREAD r;
    const char* szMessage;
};

void Set32(std::vector<unsigned char>& ab, size_t ofs, int32_t v) { memcpy(&ab[ofs], &v, 4); }

// Runs the saved-state command of slot 1 from script 4, with return point 4
// at -5 before it.
void RunLoadStateFromScript4() {
    ASSERT_EQ(ScriptAttach(0, 4), 0);
    aiPc[0] = 0;
    aiRetPc[4] = -5;
    iLoadSlot = 1;
    g_hl.aBoxes.clear();
    ScriptRunMain();
}

TEST_F(SlotBroken, EachIsRefusedWithItsMessageAndChangesNothing) {
    Pic("cg\\black.bmp", 640, 480, 0);
    StartDeep();
    FillGame(1);
    ASSERT_TRUE(SvSaveSlot(1, Thumb(1).data()));
    const std::vector<unsigned char> abGood = dir.Read("save/001.dat");
    ASSERT_TRUE(SvSaveSlot(2, Thumb(2).data()));  // another slot that must stay as it is

    const BROKEN aCases[] = {
        {"missing", nullptr, false, true, false, SLOT_READ_MISSING, szOpen},
        {"empty", [](auto& ab) { ab.clear(); }, false, false, false, SLOT_READ_UNREADABLE, szOpen},
        {"a byte short", [](auto& ab) { ab.pop_back(); }, false, false, false, SLOT_READ_UNREADABLE, szOpen},
        {"a byte long", [](auto& ab) { ab.push_back(0); }, false, false, false, SLOT_READ_UNREADABLE, szOpen},
        {"format 2", [](auto& ab) { Set32(ab, 0, 2); }, false, false, false, SLOT_READ_REFUSED, szVersion},
        {"GOSUB depth 257", [](auto& ab) { Set32(ab, 0x4054, 257); }, false, false, false, SLOT_READ_REFUSED,
         szVersion},
        // Every frame's script in the table, and the entry after the frames
        // too: only the depth's own bound refuses it.
        {"GOSUB depth 257 over good frames",
         [](auto& ab) {
             int32_t iScript;
             memcpy(&iScript, &ab[offsetof(SAVESLOT, iScriptNo)], 4);
             for (int d = 0; d <= SLOT_DEPTH; d++) Set32(ab, offsetof(SAVESLOT, aiCallRetScript) + 4 * d, iScript);
             Set32(ab, offsetof(SAVESLOT, iCallDepth), 257);
         },
         false, false, false, SLOT_READ_REFUSED, szVersion},
        {"IF depth 257", [](auto& ab) { Set32(ab, 0x4050, 257); }, false, false, false, SLOT_READ_REFUSED, szVersion},
        {"IF depth -1", [](auto& ab) { Set32(ab, 0x4050, -1); }, false, false, false, SLOT_READ_REFUSED, szVersion},
        {"script beyond the table", [](auto& ab) { Set32(ab, 0x404C, iScriptCount); }, false, false, false,
         SLOT_READ_REFUSED, szVersion},
        {"script 0", [](auto& ab) { Set32(ab, 0x404C, 0); }, false, false, false, SLOT_READ_REFUSED, szVersion},
        {"a GOSUB frame's script beyond the table", [](auto& ab) { Set32(ab, 0x4C58 + 4, 99); }, false, false, false,
         SLOT_READ_REFUSED, szVersion},
        {"a negative offset", [](auto& ab) { Set32(ab, 0x4048, -8); }, false, false, false, SLOT_READ_REFUSED,
         szVersion},
        {"a negative return offset", [](auto& ab) { Set32(ab, 0x4858, -1); }, false, false, false, SLOT_READ_REFUSED,
         szVersion},
        {"a negative IF end", [](auto& ab) { Set32(ab, 0x4058 + 4 * 200, -1); }, false, false, false, SLOT_READ_REFUSED,
         szVersion},
        {"caption kind 7", [](auto& ab) { ab[0x3C48 + 5] = 7; }, false, false, false, SLOT_READ_REFUSED, szVersion},
        {"queue kind 7", [](auto& ab) { ab[0x7458 + 5000] = 7; }, false, false, false, SLOT_READ_REFUSED, szVersion},
        {"a double-byte kind last in the queue", [](auto& ab) { ab[0x7458 + 8191] = 2; }, false, false, false,
         SLOT_READ_REFUSED, szVersion},
        {"a directory", nullptr, true, false, false, SLOT_READ_UNREADABLE, szOpen},
        {"an injected read failure", [](auto&) {}, false, false, true, SLOT_READ_UNREADABLE, szOpen},
    };

    // The game the failures must leave as it stands.
    ASSERT_EQ(LayerLoad("cg\\black.bmp", GROUP_SCENE11, 3), 0);
    *VarInt32At(VAR_CHOICE_ACTIVE, 0) = 1;
    iGameMode = MODE_LOAD;
    aiRetPc[4] = 1234;
    const uint8_t cKind100 = acTextKind[100];
    for (const BROKEN& c : aCases) {
        SCOPED_TRACE(c.szName);
        std::vector<unsigned char> ab = abGood;
        rmdir((dir.Path() + "/save/001.dat").c_str());
        if (c.bDirectory) {
            unlink((dir.Path() + "/save/001.dat").c_str());
            ASSERT_EQ(mkdir((dir.Path() + "/save/001.dat").c_str(), 0755), 0);
        } else if (c.bMissing) {
            unlink((dir.Path() + "/save/001.dat").c_str());
        } else {
            c.fnBytes(ab);
            dir.Write("save/001.dat", ab);
        }
        const auto aBefore = SaveFolder();

        static SAVESLOT s;
        g_iPlatReadFailures = c.bReadFault ? 1 : 0;
        EXPECT_EQ(SvReadSlot(1, &s), c.r);

        // The load step: the message, nothing else, no quit request.
        g_hl.aBoxes.clear();
        g_iPlatReadFailures = c.bReadFault ? 1 : 0;
        EXPECT_NE(SvLoadSlot(1), 0);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.szMessage});
        EXPECT_EQ(bQuitRequest, 0);
        EXPECT_EQ(iGameMode, MODE_LOAD);
        EXPECT_FALSE(Empty(GROUP_SCENE11, 3));
        EXPECT_EQ(*VarInt32At(VAR_CHOICE_ACTIVE, 0), 1);
        EXPECT_EQ(*VarInt32At(1001, 5), SavedValue(1, 1001, 5));
        EXPECT_EQ(aiScriptNo[0], 3);
        EXPECT_EQ(iLoadSlot, 0);

        // The saved-state command: the message and the quit request, and
        // neither return point 4, the thread nor the queue written.
        ASSERT_EQ(ScriptAttach(0, 4), 0);
        const uint8_t* pbCode = apbCode[0];
        aiPc[0] = 0;
        iLoadSlot = 1;
        g_hl.aBoxes.clear();
        g_iPlatReadFailures = c.bReadFault ? 1 : 0;
        ScriptRunMain();
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.szMessage});
        EXPECT_EQ(bQuitRequest, 1);
        EXPECT_EQ(aiRetPc[4], 1234);
        EXPECT_EQ(aiScriptNo[0], 4);
        EXPECT_EQ(apbCode[0], pbCode);
        EXPECT_EQ(aiCallDepth[0], 2);
        EXPECT_EQ(acTextKind[100], cKind100);
        bQuitRequest = 0;
        iLoadSlot = 0;
        ASSERT_EQ(ScriptAttach(0, 3), 0);

        EXPECT_EQ(SaveFolder(), aBefore) << "a file under save/ changed";
        g_hl.aBoxes.clear();
    }
}

// A saved position that passes the record's checks but lies outside its
// script's code is refused before anything is written, and the thread keeps
// its own script.
TEST_F(SlotBroken, SavedOffsetOutsideItsScriptIsRefusedByTheCommand) {
    StartDeep();
    FillGame(1);
    ASSERT_TRUE(SvSaveSlot(1, Thumb(1).data()));
    std::vector<unsigned char> ab = dir.Read("save/001.dat");
    struct Case {
        int32_t iPc;
        bool bTaken;
    };
    const int iCode3 = aiCodeSize[0];  // the thread stands in script 3
    const Case aCases[] = {{iCode3, false}, {iCode3 - 4, false}, {iCode3 - 8, true}, {0, true}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.iPc);
        Set32(ab, 0x4048, c.iPc);
        dir.Write("save/001.dat", ab);
        ASSERT_EQ(ScriptAttach(0, 4), 0);
        const uint8_t* pbCode = apbCode[0];
        RunLoadStateFromScript4();
        if (c.bTaken) {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(aiScriptNo[0], 3);
            EXPECT_EQ(aiPc[0], c.iPc);
            EXPECT_EQ(aiRetPc[4], c.iPc);
        } else {
            EXPECT_EQ(Boxes(), std::vector<std::string>{SV_MSG_VERSION});
            EXPECT_EQ(bQuitRequest, 1);
            EXPECT_EQ(aiScriptNo[0], 4);
            EXPECT_EQ(apbCode[0], pbCode);
            EXPECT_EQ(aiRetPc[4], -5);
        }
        bQuitRequest = 0;
    }
}

// Each position a load restores is checked against its own script's code:
// a GOSUB frame's return against the script it returns to, an IF block's end
// against the script of the level that opened it. One past the end is
// refused by the load step (the game goes on where it was) and by the
// command; the end itself, where a closing GOSUB or ENDIF leaves the thread,
// is taken.
TEST_F(SlotBroken, PositionsOutsideTheirScriptsAreRefused) {
    Pic("cg\\black.bmp", 640, 480, 0);
    StartDeep();
    int aiCode[5] = {};
    for (int n = 1; n <= 4; n++) {
        ASSERT_EQ(ScriptAttach(0, n), 0);
        aiCode[n] = aiCodeSize[0];
    }
    ASSERT_EQ(ScriptAttach(0, 3), 0);
    ASSERT_LT(aiCode[2], aiCode[3]);
    ASSERT_LT(aiCode[3], aiCode[1]);
    ASSERT_TRUE(SvSaveSlot(1, Thumb(1).data()));
    const std::vector<unsigned char> abGood = dir.Read("save/001.dat");
    // Frame 0 returns to script 1, frame 1 to script 2; the thread stands in
    // script 3 with no IF block open.
    const size_t ofsRet = 0x4858, ofsIfEnd = 0x4058, ofsRetIfDepth = 0x4458, ofsIfDepth = 0x4050;

    struct Case {
        const char* szName;
        std::function<void(std::vector<unsigned char>&)> fnBytes;
        bool bTaken;
    };
    const Case aCases[] = {
        {"a return at its script's end", [&](auto& ab) { Set32(ab, ofsRet, aiCode[1]); }, true},
        {"a return past its script", [&](auto& ab) { Set32(ab, ofsRet, aiCode[1] + 1); }, false},
        {"a return inside another script only", [&](auto& ab) { Set32(ab, ofsRet + 4, aiCode[3]); }, false},
        {"a return far away", [&](auto& ab) { Set32(ab, ofsRet + 4, INT32_MAX); }, false},
        {"an open block's end at the end",
         [&](auto& ab) {
             Set32(ab, ofsIfDepth, 1);
             Set32(ab, ofsIfEnd, aiCode[3]);
         },
         true},
        {"an open block's end past it",
         [&](auto& ab) {
             Set32(ab, ofsIfDepth, 1);
             Set32(ab, ofsIfEnd, aiCode[3] + 1);
         },
         false},
        // Frame 1 was entered at depth 2: the block at depth 1 is script 2's.
        {"a caller's block end inside the caller",
         [&](auto& ab) {
             Set32(ab, ofsRetIfDepth + 4, 2);
             Set32(ab, ofsIfDepth, 3);
             Set32(ab, ofsIfEnd + 4, aiCode[2]);
         },
         true},
        {"a caller's block end inside the callee only",
         [&](auto& ab) {
             Set32(ab, ofsRetIfDepth + 4, 2);
             Set32(ab, ofsIfDepth, 3);
             Set32(ab, ofsIfEnd + 4, aiCode[3]);
         },
         false},
        {"a block end above the depth", [&](auto& ab) { Set32(ab, ofsIfEnd + 4 * 200, aiCode[3] + 1); }, false},
        {"a frame above the depth", [&](auto& ab) { Set32(ab, ofsRet + 4 * 2, INT32_MAX); }, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        std::vector<unsigned char> ab = abGood;
        c.fnBytes(ab);
        dir.Write("save/001.dat", ab);
        static SAVESLOT s;
        ASSERT_EQ(SvReadSlot(1, &s), SLOT_READ_OK) << "the record's own checks take it";
        const uint8_t* pbCode = apbCode[0];
        iGameMode = MODE_LOAD;
        g_hl.aBoxes.clear();
        if (c.bTaken) {
            EXPECT_EQ(SvCheckSlotCode(&s, 0), 0);
        } else {
            EXPECT_NE(SvLoadSlot(1), 0);
            EXPECT_EQ(Boxes(), std::vector<std::string>{szVersion});
            EXPECT_EQ(bQuitRequest, 0);
            EXPECT_EQ(iGameMode, MODE_LOAD);
            EXPECT_EQ(iLoadSlot, 0);
        }
        EXPECT_EQ(aiScriptNo[0], 3) << "the thread keeps its own script";
        EXPECT_EQ(apbCode[0], pbCode);
        EXPECT_EQ(aiCodeSize[0], aiCode[3]);

        // The saved-state command, from script 4.
        RunLoadStateFromScript4();
        if (c.bTaken) {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(aiScriptNo[0], 3);
            EXPECT_EQ(aiRetPc[4], s.iPc);
        } else {
            EXPECT_EQ(Boxes(), std::vector<std::string>{szVersion});
            EXPECT_EQ(bQuitRequest, 1);
            EXPECT_EQ(aiScriptNo[0], 4);
            EXPECT_EQ(aiRetPc[4], -5);
        }
        bQuitRequest = 0;
        iLoadSlot = 0;
        ASSERT_EQ(ScriptAttach(0, 3), 0);
        aiCallDepth[0] = 2;
    }
}

// Without a load in this run the command opens slot 0's name, which no save
// writes, and stops with the open-failure message.
TEST_F(SlotBroken, CommandWithoutALoadOpensSlotZero) {
    ASSERT_TRUE(Start("    LOADSTATE\n    WAIT FRAMES=1\n"));
    char sz[32];
    ASSERT_TRUE(SvSlotName(0, sz, sizeof(sz)));
    EXPECT_STREQ(sz, "save\\000.dat");
    ScriptRunMain();
    EXPECT_EQ(Boxes(), std::vector<std::string>{SV_MSG_OPEN_FAILED});
    EXPECT_EQ(bQuitRequest, 1);
    EXPECT_EQ(aiPc[0], 8);
}

}  // namespace
