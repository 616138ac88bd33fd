// Entries inflated ahead by a prefetch: the reads after it give the same
// results, bytes and messages as without it, whichever file wins, and
// nothing stays kept once the reads are done.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/sys.h"
#include "pack/pack.h"
#include "pack/pack_dir.h"
#include "pack/pack_format.h"
#include "pack_fixture.h"
#include "platform/headless/headless.h"

namespace {

const char* const kaszNames[] = {"cg\\ev\\p0.bmp", "cg\\ev\\p1.bmp", "cg\\ev\\p2.bmp",
                                 "cg\\ev\\p3.bmp", "cg\\ev\\p4.bmp", "cg\\ev\\p5.bmp"};
const int kNames = 6;

// Noise of one size, so that each is stored compressed in the same size.
std::vector<uint8_t> Picture(int k) {
    std::vector<uint8_t> ab(30000);
    uint32_t s = 12345u + (uint32_t)k;
    for (uint8_t& b : ab) {
        s = s * 214013u + 2531011u;
        b = (uint8_t)(s >> 16);
    }
    return ab;
}

// The six pictures, compressed, in the picture pack; entry k is record k.
std::vector<QPFINPUT> SixEntries() {
    std::vector<QPFINPUT> a;
    for (int k = 0; k < kNames; k++) a.push_back({kaszNames[k], Picture(k), true});
    return a;
}

// What one read gave.
struct READ {
    int iResult;
    std::vector<uint8_t> abData;
};

struct RUN {
    std::vector<READ> aReads;
    std::vector<std::string> asBoxes;
    int bQuit;
};

class PackPrefetchTest : public PackTest {
public:
    using PackTest::BuildPack;
    using PackTest::WriteHostFile;
    using PackTest::WritePack;

protected:
    void TearDown() override {
        PackPrefetchDrop();
        PackTest::TearDown();
    }
};

struct PREFETCHCASE {
    const char* szLabel;
    void (*pfnWrite)(PackPrefetchTest* t);    // the game folder
    void (*pfnBetween)(PackPrefetchTest* t);  // after the prefetch, before the reads; or null
    int cKept;                                // entries the prefetch keeps
    int cLeft;                                // of them, what the reads leave
    int cBoxes;                               // messages of the reads
};

void WriteSix(PackPrefetchTest* t, void (*pfnBreak)(std::vector<uint8_t>*)) {
    std::vector<uint8_t> abPack;
    std::string sError;
    ASSERT_TRUE(QpfBuild(SixEntries(), &abPack, &sError)) << sError;
    if (pfnBreak) pfnBreak(&abPack);
    t->WriteHostFile("pac/cg.qpf", abPack);
}

void AddToField(std::vector<uint8_t>* p, size_t iPos, int64_t iDelta) {
    PutU32(p, iPos, (uint32_t)(GetU32(*p, iPos) + iDelta));
}

const PREFETCHCASE kCases[] = {
    {"a good slot", [](PackPrefetchTest* t) { WriteSix(t, nullptr); }, nullptr, 6, 0, 0},
    {"a broken zlib header among the six",
     [](PackPrefetchTest* t) {
         WriteSix(t, [](std::vector<uint8_t>* p) { (*p)[GetU32(*p, EntryField(2, ENTRY_OFFSET))] ^= 0xFF; });
     },
     nullptr, 5, 0, 1},
    {"an entry that inflates to less than its size",
     [](PackPrefetchTest* t) {
         WriteSix(t, [](std::vector<uint8_t>* p) { AddToField(p, EntryField(4, ENTRY_UNPACKED), 16); });
     },
     nullptr, 5, 0, 1},
    {"an entry that inflates to more than its size",
     [](PackPrefetchTest* t) {
         WriteSix(t, [](std::vector<uint8_t>* p) { AddToField(p, EntryField(0, ENTRY_UNPACKED), -1); });
     },
     nullptr, 5, 0, 1},
    {"a loose file over a pack entry",
     [](PackPrefetchTest* t) {
         WriteSix(t, nullptr);
         t->WriteHostFile("cg/ev/p1.bmp", TextBytes("loose"));
     },
     nullptr, 5, 0, 0},
    {"an entry of the update pack",
     [](PackPrefetchTest* t) {
         WriteSix(t, nullptr);
         t->WritePack("pac/update1.qpf", {{kaszNames[3], TestBytes(9000, 99), true}});
     },
     nullptr, 6, 0, 0},
    {"a broken entry of the update pack",
     [](PackPrefetchTest* t) {
         WriteSix(t, nullptr);
         std::vector<uint8_t> abUpdate = t->BuildPack({{kaszNames[5], TestBytes(9000, 99), true}});
         abUpdate[GetU32(abUpdate, EntryField(0, ENTRY_OFFSET))] ^= 0xFF;
         t->WriteHostFile("pac/update1.qpf", abUpdate);
     },
     nullptr, 5, 0, 1},
    {"a plain entry among the six",
     [](PackPrefetchTest* t) {
         std::vector<QPFINPUT> a = SixEntries();
         a[3].bCompress = false;
         t->WritePack("pac/cg.qpf", a);
     },
     nullptr, 5, 0, 0},
    {"a name in no pack", [](PackPrefetchTest* t) { t->WritePack("pac/cg.qpf", {SixEntries()[0]}); }, nullptr, 1, 0, 5},
    // The same directory, every place and size as before, over other bytes.
    {"the pack replaced after the prefetch", [](PackPrefetchTest* t) { WriteSix(t, nullptr); },
     [](PackPrefetchTest* t) {
         std::vector<QPFINPUT> a = SixEntries();
         for (int k = 0; k < kNames; k++) a[k].abData = Picture((k + 1) % kNames);
         const std::vector<uint8_t> abOld = t->BuildPack(SixEntries()), abNew = t->BuildPack(a);
         const size_t cbDir = PACK_HEADER_SIZE + kNames * PACK_ENTRY_SIZE;
         ASSERT_TRUE(std::equal(abOld.begin(), abOld.begin() + cbDir, abNew.begin()));
         std::string sError;
         ASSERT_TRUE(QpfWriteHostFile("pac/cg.qpf", abNew, &sError)) << sError;
     },
     6, 6, 0},
};

void PrintTo(const PREFETCHCASE& c, std::ostream* os) { *os << c.szLabel; }

class PackPrefetchCases : public PackPrefetchTest, public ::testing::WithParamInterface<PREFETCHCASE> {
protected:
    // Writes the folder afresh, prefetches when asked, and reads the six
    // whole into buffers of the reader's, as the picture loaders do.
    RUN Run(bool bPrefetch) {
        const PREFETCHCASE& c = GetParam();
        remove("cg/ev/p1.bmp");
        remove("pac/update1.qpf");
        c.pfnWrite(this);
        HlReset();
        bQuitRequest = 0;
        if (bPrefetch) {
            // Longer than a file's times take to settle: bytes of a pack
            // whose stamp is not settled are never kept.
            usleep(100 * 1000);
            PackPrefetch(kaszNames, kNames, PACK_CG);
            EXPECT_EQ(PackPrefetchKept(), c.cKept);
        }
        if (c.pfnBetween) c.pfnBetween(this);
        RUN run;
        for (const char* szName : kaszNames) {
            READ r{PackReadFile(szName, PACK_CG, 0, 0, nullptr, 0, 1), {}};
            if (r.iResult == 0) {
                r.abData.assign(pPackData, pPackData + dwPackDataSize);
                free(pPackData);
            }
            run.aReads.push_back(r);
        }
        for (const HLMSGBOX& box : g_hl.aBoxes) run.asBoxes.push_back(box.sText);
        run.bQuit = bQuitRequest;
        return run;
    }
};

TEST_P(PackPrefetchCases, ReadsGiveWhatTheyGiveWithoutIt) {
    const PREFETCHCASE& c = GetParam();
    const RUN plain = Run(false);
    const RUN ahead = Run(true);
    EXPECT_EQ(PackPrefetchKept(), c.cLeft);
    PackPrefetchDrop();
    EXPECT_EQ(PackPrefetchKept(), 0);

    ASSERT_EQ(plain.asBoxes.size(), (size_t)c.cBoxes);
    EXPECT_EQ(ahead.asBoxes, plain.asBoxes);
    EXPECT_EQ(ahead.bQuit, plain.bQuit);
    ASSERT_EQ(ahead.aReads.size(), plain.aReads.size());
    for (size_t k = 0; k < plain.aReads.size(); k++) {
        EXPECT_EQ(ahead.aReads[k].iResult, plain.aReads[k].iResult) << k;
        EXPECT_TRUE(ahead.aReads[k].abData == plain.aReads[k].abData) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, PackPrefetchCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PREFETCHCASE>& info) {
                             return TestLabel(info.param.szLabel);
                         });

// A kept entry serves a whole read into the reader's buffer only; a piece
// or a caller's buffer is inflated as ever and leaves it kept, and a new
// prefetch drops what the last one kept.
TEST_F(PackPrefetchTest, OnlyAWholeReadIntoTheReadersBufferTakesIt) {
    WriteSix(this, nullptr);
    usleep(100 * 1000);
    PackPrefetch(kaszNames, 2, PACK_CG);
    ASSERT_EQ(PackPrefetchKept(), 2);

    std::vector<uint8_t> abBuf(40000, 0xEE);
    ASSERT_EQ(PackReadFile(kaszNames[0], PACK_CG, 0, 0, abBuf.data(), (int)abBuf.size(), 1), 0);
    const std::vector<uint8_t> ab0 = Picture(0);
    EXPECT_TRUE(std::equal(ab0.begin(), ab0.end(), abBuf.begin()));
    EXPECT_EQ(abBuf[ab0.size()], 0xEE);
    ASSERT_EQ(PackReadFile(kaszNames[1], PACK_CG, 100, 50, nullptr, 0, 1), 0);
    const std::vector<uint8_t> ab1 = Picture(1);
    EXPECT_TRUE(std::equal(ab1.begin() + 100, ab1.begin() + 150, pPackData));
    free(pPackData);
    EXPECT_EQ(PackPrefetchKept(), 2);

    PackPrefetch(kaszNames + 5, 1, PACK_CG);
    EXPECT_EQ(PackPrefetchKept(), 1);
    ASSERT_EQ(PackReadFile(kaszNames[5], PACK_CG, 0, 0, nullptr, 0, 1), 0);
    EXPECT_TRUE(std::vector<uint8_t>(pPackData, pPackData + dwPackDataSize) == Picture(5));
    free(pPackData);
    EXPECT_EQ(PackPrefetchKept(), 0);
    EXPECT_TRUE(g_hl.aBoxes.empty());
}

}  // namespace
