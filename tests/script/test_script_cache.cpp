// The script table and the eight-entry script cache.
#include <cstring>

#include "base/sys.h"
#include "script/script_load.h"
#include "script/script_thread.h"
#include "script_env.h"

// Reads go through thread 0, and the helpers look a script up by its number because its entry
// depends on what was evicted before. Ages count from 1 for the script read last up to the number
// of filled entries; the expected vectors list them by script, with 0 for a script that is not
// cached.
class Cache : public ScriptEnv {
protected:
    // Scripts 1..n, each a different size so that their code tells them apart.
    void PutScripts(int n) {
        // Script i consists of i message instructions of 24 bytes, so its code takes i * 24 bytes:
        // 24 for script 1, 216 for script 9. The message numbers differ too, 300 to 302 for script
        // 3, so the content can be checked besides the size.
        for (int i = 1; i <= n; i++) {
            ScriptBuilder b;
            for (int k = 0; k < i; k++) b.MsgNo((uint32_t)(i * 100 + k));
            Put(i, b);
        }
    }
    int EntryOf(int n) const {
        // Only the first iCacheCount entries are searched, so a number beyond the count does not
        // pass for a cached script.
        for (int e = 0; e < iCacheCount; e++) {
            if (aiCacheScript[e] == n) return e;
        }
        return -1;
    }
    int AgeOf(int n) const {
        int e = EntryOf(n);
        // 0 can stand for "not cached" because the age of a filled entry starts at 1.
        return e < 0 ? 0 : aiCacheAge[e];
    }
    // Ages of scripts 1..n in script order.
    std::vector<int> Ages(int n) const {
        std::vector<int> v;
        for (int i = 1; i <= n; i++) v.push_back(AgeOf(i));
        return v;
    }
};

TEST_F(Cache, SameScriptTwiceReadsNoFile) {
    PutScripts(2);
    ASSERT_EQ(ScriptRead(0, 1), 0);
    ASSERT_EQ(ScriptRead(0, 2), 0);
    ASSERT_EQ(ScriptRead(0, 2), 0);
    // The files are gone: only the cache can answer now.
    std::remove((dir.Path() + "/" + SbScriptPath(1)).c_str());
    std::remove((dir.Path() + "/" + SbScriptPath(2)).c_str());
    ASSERT_EQ(ScriptRead(0, 2), 0);
    // The repeated reads of script 2 hit the entry that already has age 1, so the ages stay as the
    // first two reads left them. Reading script 1 next swaps them.
    EXPECT_EQ(Ages(2), (std::vector<int>{2, 1}));
    ASSERT_EQ(ScriptRead(0, 1), 0);
    EXPECT_EQ(Ages(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(iCacheCount, 2);
    EXPECT_EQ(aiCodeSize[0], 24);
    EXPECT_EQ(apbCode[0], apbCacheCode[EntryOf(1)]) << "the thread borrows the entry's buffer";
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(Cache, NinthScriptEvictsTheOldest) {
    PutScripts(9);
    for (int i = 1; i <= 8; i++) ASSERT_EQ(ScriptRead(0, i), 0);
    EXPECT_EQ(Ages(8), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    // Script 1 has the highest age, 8, so its entry goes to script 9, which starts at age 1 while
    // the others each grow one older.
    ASSERT_EQ(ScriptRead(0, 9), 0);
    EXPECT_EQ(EntryOf(1), -1);
    EXPECT_EQ(EntryOf(9), 0) << "script 1's entry is reused";
    EXPECT_EQ(Ages(9), (std::vector<int>{0, 8, 7, 6, 5, 4, 3, 2, 1}));
    ASSERT_EQ(ScriptRead(0, 1), 0);
    EXPECT_EQ(EntryOf(2), -1) << "then script 2 goes";
    EXPECT_EQ(Ages(9), (std::vector<int>{1, 0, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(iCacheCount, 8);
    // The reused entry holds script 1's own code, not a leftover.
    ASSERT_EQ(aiCodeSize[0], 24);
    // Script 1's first message number is 1 * 100 + 0 = 100. Script 2, which held this entry
    // before, would show 200.
    EXPECT_EQ(apbCode[0][8 + 8], 100);
}

TEST_F(Cache, HitOnAgeFiveReordersOnlyTheYounger) {
    PutScripts(8);
    for (int i = 1; i <= 8; i++) ASSERT_EQ(ScriptRead(0, i), 0);
    // Script 4 has age 5.
    ASSERT_EQ(ScriptRead(0, 4), 0);
    // Scripts 5 to 8 had ages 4 to 1 and each move up by one. Scripts 1 to 3 were older than
    // script 4 and stay at 8 to 6; ageing them as well would take script 1 to 9.
    EXPECT_EQ(Ages(8), (std::vector<int>{8, 7, 6, 1, 5, 4, 3, 2}));
}

TEST_F(Cache, BuffersGrowAndNeverShrink) {
    PutScripts(9);
    for (int i = 1; i <= 8; i++) ASSERT_EQ(ScriptRead(0, i), 0);
    int e = EntryOf(1);
    ASSERT_EQ(ScriptRead(0, 9), 0);  // into script 1's entry: larger
    EXPECT_EQ(aiCacheCodeCap[e], 9 * 24);
    // These hits in turn leave script 9 with the highest age, so the next miss evicts it and lands
    // in entry e again.
    for (int i = 2; i <= 8; i++) ASSERT_EQ(ScriptRead(0, i), 0);
    ASSERT_EQ(ScriptRead(0, 1), 0);  // evicts 9, back into the same entry: smaller
    EXPECT_EQ(EntryOf(1), e);
    EXPECT_EQ(aiCacheCodeCap[e], 9 * 24);
    EXPECT_EQ(aiCacheCodeSize[e], 24);
    EXPECT_EQ(aiCodeSize[0], 24);
}

// A read that fails changes no age and no count, whether there was room or
// the cache was full, and the thread keeps what it had.
TEST_F(Cache, FailedReadLeavesCacheAndThreadAsTheyWere) {
    // With 3 entries filled a miss would take a new entry, with 8 it would evict script 1. The two
    // rounds show that neither change remains when the file cannot be read.
    for (int iFilled : {3, 8}) {
        SetUp();
        PutScripts(8);
        for (int i = 1; i <= iFilled; i++) ASSERT_EQ(ScriptRead(0, i), 0);
        std::vector<int> before = Ages(8);
        const uint8_t* pbCode = apbCode[0];
        ASSERT_EQ(ScriptRead(0, 42), -1);
        EXPECT_EQ(LastBox(), "[読込エラー]\n\nqsbin\\qst00042.dat ファイルが\n読み込めませんでした。");
        EXPECT_TRUE(bQuitRequest);
        EXPECT_EQ(iCacheCount, iFilled);
        EXPECT_EQ(Ages(8), before) << iFilled;
        EXPECT_EQ(apbCode[0], pbCode);
        // Script iFilled was read last, so the thread still has its code: 72 bytes in the first
        // round, 192 in the second.
        EXPECT_EQ(aiCodeSize[0], iFilled * 24);
    }
}

TEST_F(Cache, ScriptZeroEndsTheScenario) {
    ASSERT_EQ(ScriptRead(0, 0), -1);
    EXPECT_EQ(LastBox(), "[スクリプトエンド]\n\n終了します。");
    EXPECT_TRUE(bQuitRequest);
    EXPECT_EQ(iCacheCount, 0);
}

// Header sizes against the file's size: every bad file is the read error
// and leaves the cache untouched.
TEST_F(Cache, HeaderSizesAreCheckedAgainstTheFile) {
    ScriptBuilder b;
    b.MsgNo(7);
    b.Text("abcd");
    struct Case {
        const char* szWhat;
        std::vector<uint8_t> ab;
        bool bOk;
    };
    std::vector<uint8_t> abShort = b.File();
    abShort.resize(31);
    // The header is tested against 24 bytes of code and 4 of text. The wrapping pair adds up to
    // only 0x10 in 32 bits, less than the 28 bytes present, so a 32-bit sum would accept it.
    // 0xFFFFFFFF is -1 as a signed number and would slip past a signed comparison.
    const Case aCases[] = {
        {"exact", b.File(), true},
        {"areas smaller than the file", b.File(8, 2), true},
        {"empty file", {}, false},
        {"shorter than the header", abShort, false},
        {"code one past", b.File(25, 4), false},
        {"text one past", b.File(24, 5), false},
        {"sizes that wrap in 32 bits", b.File(0xFFFFFFF0u, 0x20u), false},
        {"huge code", b.File(0xFFFFFFFFu, 0), false},
        {"huge text", b.File(0, 0xFFFFFFFFu), false},
    };
    for (const Case& c : aCases) {
        SetUp();
        dir.Write(SbScriptPath(3), c.ab);
        EXPECT_EQ(ScriptRead(0, 3), c.bOk ? 0 : -1) << c.szWhat;
        EXPECT_EQ(iCacheCount, c.bOk ? 1 : 0) << c.szWhat;
        EXPECT_EQ((bool)bQuitRequest, !c.bOk) << c.szWhat;
        if (!c.bOk) {
            EXPECT_EQ(LastBox(), "[読込エラー]\n\nqsbin\\qst00003.dat ファイルが\n読み込めませんでした。") << c.szWhat;
            EXPECT_EQ(apbCode[0], nullptr);
        }
    }
}

TEST_F(Cache, AttachStoresTheNumberOnlyOnSuccess) {
    PutScripts(2);
    // Set by hand to match the script read next, so that number and code agree before the first
    // attach.
    aiScriptNo[0] = 1;
    ASSERT_EQ(ScriptRead(0, 1), 0);
    EXPECT_EQ(ScriptAttach(0, 2), 0);
    EXPECT_EQ(aiScriptNo[0], 2);
    const uint8_t* pbCode = apbCode[0];
    EXPECT_EQ(ScriptAttach(0, 5), -1);
    EXPECT_EQ(aiScriptNo[0], 2) << "number and code stay together";
    EXPECT_EQ(apbCode[0], pbCode);
    EXPECT_EQ(aiCodeSize[0], 48);
}

TEST_F(Cache, ScriptTable) {
    struct Case {
        const char* szWhat;
        std::vector<uint8_t> ab;  // empty: no file
        int iResult;
        const char* szBox;  // null: none
        bool bQuit;
    };
    std::vector<uint8_t> abShort = SbScriptTable(3, 2);
    abShort.resize(12);
    // Result 0 means loaded, 1 a wrong version and -1 a read error. A message does not imply
    // failure: 511 scripts load silently, 512 load with a warning and no quit request, 513 are
    // refused.
    const Case aCases[] = {
        {"good", SbScriptTable(3, 2), 0, nullptr, false},
        {"version 118", SbScriptTable(3, 2, 118), 1, "スクリプトのバージョンが違います。", true},
        {"too short to hold the version", abShort, 1, "スクリプトのバージョンが違います。", true},
        {"512 scripts only warn", SbScriptTable(512, 2), 0,
         "総qstファイル数が 512個 を超えました。\n\nバッファサイズを増やしてください。", false},
        {"513 scripts: more than the read flags hold", SbScriptTable(513, 2), -1,
         "[読込エラー]\n\nqsbin\\qst.dat ファイルが\n読み込めませんでした。", true},
        {"a negative count", SbScriptTable(-1, 2), -1,
         "[読込エラー]\n\nqsbin\\qst.dat ファイルが\n読み込めませんでした。", true},
        {"511 scripts", SbScriptTable(511, 2), 0, nullptr, false},
    };
    for (const Case& c : aCases) {
        SetUp();
        dir.Write("qsbin/qst.dat", c.ab);
        EXPECT_EQ(ScriptLoadTable(), c.iResult) << c.szWhat;
        EXPECT_EQ(BoxCount(), c.szBox ? 1u : 0u) << c.szWhat;
        if (c.szBox) {
            EXPECT_EQ(LastBox(), c.szBox) << c.szWhat;
        }
        EXPECT_EQ((bool)bQuitRequest, c.bQuit) << c.szWhat;
        EXPECT_EQ(aiScriptNo[0], 2) << c.szWhat;
    }
    // This is the state left by the last case of the table, so it has to be checked before SetUp
    // runs again, and the 511 depends on the order of the cases.
    EXPECT_EQ(iScriptCount, 511);
    SetUp();
    std::remove((dir.Path() + "/qsbin/qst.dat").c_str());
    EXPECT_EQ(ScriptLoadTable(), -1) << "no table: the pack reader reports";
    EXPECT_EQ(BoxCount(), 1u);
    EXPECT_TRUE(bQuitRequest);
}
