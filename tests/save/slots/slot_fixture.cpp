/*
 * Starts a nested script run, overwrites the live game globals with seeded patterns, and builds
 * the save record those globals must produce. StartDeep comes first, because FillGame reads the
 * call depth to decide which return frames it may overwrite. ExpectedImage reads the same globals
 * back, so it has to run while they still hold the state being saved. SaveFolder takes a snapshot
 * of the directory that can be compared before and after a step.
 */
#include "slot_fixture.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>

#include "script/script_thread.h"
#include "script/var_store.h"
#include "text/text.h"

// Script 1 marks return point 2 and loads the saved state when the load
// screen's result asks for it; the story calls two subroutines in two other
// scripts and waits there. Script 4 runs the saved-state command alone.
static const char* const szScript1 =
    "    MARKRET2\n"
    "    IF @01000(0) == 1\n"
    "        LOADSTATE\n"
    "    ENDIF\n"
    "    GOSUB 2:sub\n"
    "    DIM @01130 = 5\n"
    "    WAIT FRAMES=1\n";
static const char* const szScript2 = "sub:\n    GOSUB 3:deep\n    ENDSUB\n";
static const char* const szScript3 = "deep:\n    WAIT FRAMES=1\n    WAIT FRAMES=1\n    ENDSUB\n";
static const char* const szScript4 = "    LOADSTATE\n    WAIT FRAMES=1\n";

void SlotTest::StartDeep() {
    ASSERT_TRUE(Start({{1, szScript1}, {2, szScript2}, {3, szScript3}, {4, szScript4}}));
    ScriptRunMain();
    // Script 1 calls 2, which calls 3, so the first wait in script 3 leaves thread 0 at call depth
    // 2.
    ASSERT_EQ(aiScriptNo[0], 3);
    ASSERT_EQ(aiCallDepth[0], 2);
}

// The factor 2048 keeps elements of neighbouring variables apart as long as an index stays below
// 2048. Seed 1, variable 1000, element 0 gives 1000003 + 2048000 + 0 + 1 = 3048004.
int32_t SavedValue(int iSeed, int iVar, int i) { return iSeed * 1000003 + iVar * 2048 + i + 1; }

// The saved variables by their offsets in the file.
struct VARFIELD {
    int iOffset, iVar, iCount;
};
static std::vector<VARFIELD> VarFields() {
    std::vector<VARFIELD> a = {{0x19458, 1000, 128},  {0x19658, 1001, 256}, {0x19A58, 1002, 32},
                               {0x19AD8, 1004, 1024}, {0x1AAD8, 1005, 1},   {0x1AADC, 1006, 1},
                               {0x1AAE0, 1009, 16},   {0x1AB3C, 1020, 16},  {0x1AB7C, 1021, 1}};
    for (int k = 0; k < 4; k++) a.push_back({0x1AB20 + 4 * k, 1012 + k, 1});
    for (int k = 0; k < 3; k++) a.push_back({0x1AB30 + 4 * k, 1017 + k, 1});
    for (int k = 0; k < 5; k++) a.push_back({0x1AB80 + 64 * k, 1022 + k, 16});
    for (int k = 0; k < 14; k++) a.push_back({0x1ACC0 + 4 * k, 1027 + k, 1});
    // The last entry ends at 0x1ACF8 + 6 * 4 = 0x1AD10, which is 109840, the image size in
    // ExpectedImage.
    for (int k = 0; k < 6; k++) a.push_back({0x1ACF8 + 4 * k, 1045 + k, 1});
    return a;
}

void SlotTest::FillGame(int iSeed) {
    // Every element each variable has, saved or not, so that the record's
    // counts are what limits the save.
    for (int v = 1000; v <= 1050; v++) {
        int32_t n = 0;
        int32_t* p = VarInt32Block(v, &n);
        for (int i = 0; i < n; i++) p[i] = SavedValue(iSeed, v, i);
    }
    aiIfDepth[0] = 3 + iSeed;
    for (int d = 0; d < SCRIPT_MAX_DEPTH; d++) {
        // Block ends inside the smallest script's code (script 2, 48 bytes).
        aaiIfEndPc[0][d] = (d * 5 + iSeed) % 49;
        aaiCallRetMsgNo[0][d] = 7000 + d + iSeed;
        aaiCallRetIfDepth[0][d] = d + iSeed;
        // Frames past the depth are what a deeper call once left.
        if (d >= aiCallDepth[0]) {
            // Frames below the depth keep their real return script and position, which the pending
            // ENDSUBs need to get back to their callers.
            aaiCallRetPc[0][d] = 3000 + d;
            aaiCallRetScript[0][d] = 9000 + d;
        }
    }
    // Kinds 1, 2, 0, 9 in turn: every double-byte first byte has its 0.
    static const uint8_t acKinds[4] = {TEXT_KIND_SINGLE, TEXT_KIND_DOUBLE, TEXT_KIND_END, TEXT_KIND_BREAK};
    for (int i = 0; i < TEXT_QUEUE_SIZE; i++) {
        acTextChar[i] = (uint8_t)(i * 7 + iSeed);
        acTextKind[i] = acKinds[(i + iSeed) % 4];
        aiTextColor[i] = (int32_t)((uint32_t)i * 0x10101u + (uint32_t)iSeed);
        acTextWidth[i] = (uint8_t)(i * 3 + iSeed);
        acTextHeight[i] = (uint8_t)(i * 5 + iSeed);
        awTextDelay[i] = (uint16_t)(i * 11 + iSeed);
    }
    // A double-byte kind in the last entry would have no 0 after it. With 8192 entries, seed 2
    // gets there: (8191 + 2) % 4 = 1.
    if (acTextKind[TEXT_QUEUE_SIZE - 1] == TEXT_KIND_DOUBLE) acTextKind[TEXT_QUEUE_SIZE - 1] = TEXT_KIND_SINGLE;
}

std::vector<uint8_t> SlotTest::Thumb(int iSeed) {
    std::vector<uint8_t> ab(14400);
    for (size_t i = 0; i < ab.size(); i++) ab[i] = (uint8_t)(i * 13 + iSeed);
    return ab;
}

static void Put(std::vector<uint8_t>& ab, size_t ofs, const void* p, size_t cb) {
    // A failed ASSERT returns from this helper alone: the copy is skipped and the caller goes on
    // with the next field.
    ASSERT_LE(ofs + cb, ab.size());
    memcpy(&ab[ofs], p, cb);
}
static void Put32(std::vector<uint8_t>& ab, size_t ofs, int32_t v) {
    // Low byte first whatever the host's byte order: 0x19458 becomes 58 94 01 00.
    const uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
    Put(ab, ofs, b, 4);
}
static void PutRow(std::vector<uint8_t>& ab, size_t ofs, const int* ai) {
    for (int i = 0; i < 256; i++) Put32(ab, ofs + 4 * (size_t)i, ai[i]);
}

std::vector<uint8_t> SlotTest::ExpectedImage(const std::vector<uint8_t>& abThumb) const {
    // The fields written below cover all 109840 bytes without a gap; a wrong offset or count would
    // leave bytes at 0xEE that show up in a comparison.
    std::vector<uint8_t> ab(109840, 0xEE);
    Put32(ab, 0x00000, 3);
    Put(ab, 0x00004, abThumb.data(), 14400);
    Put32(ab, 0x03844, *VarInt32At(1005, 0));
    Put(ab, 0x03848, acTextChar, 1024);
    Put(ab, 0x03C48, acTextKind, 1024);
    Put32(ab, 0x04048, aiPc[0]);
    Put32(ab, 0x0404C, aiScriptNo[0]);
    Put32(ab, 0x04050, aiIfDepth[0]);
    Put32(ab, 0x04054, aiCallDepth[0]);
    PutRow(ab, 0x04058, aaiIfEndPc[0]);
    PutRow(ab, 0x04458, aaiCallRetIfDepth[0]);
    PutRow(ab, 0x04858, aaiCallRetPc[0]);
    PutRow(ab, 0x04C58, aaiCallRetScript[0]);
    PutRow(ab, 0x05058, aaiCallRetMsgNo[0]);
    Put(ab, 0x05458, acTextChar, 8192);
    Put(ab, 0x07458, acTextKind, 8192);
    for (int i = 0; i < 8192; i++) {
        Put32(ab, 0x09458 + 4 * (size_t)i, aiTextColor[i]);
        const uint8_t w[2] = {(uint8_t)awTextDelay[i], (uint8_t)(awTextDelay[i] >> 8)};
        Put(ab, 0x15458 + 2 * (size_t)i, w, 2);
    }
    Put(ab, 0x11458, acTextWidth, 8192);
    Put(ab, 0x13458, acTextHeight, 8192);
    for (const VARFIELD& f : VarFields()) {
        for (int i = 0; i < f.iCount; i++) Put32(ab, (size_t)f.iOffset + 4 * (size_t)i, *VarInt32At(f.iVar, i));
    }
    return ab;
}

std::vector<std::pair<std::string, std::vector<unsigned char>>> SlotTest::SaveFolder() const {
    std::vector<std::pair<std::string, std::vector<unsigned char>>> a;
    DIR* pd = opendir((dir.Path() + "/save").c_str());
    if (!pd) return a;
    while (dirent* pe = readdir(pd)) {
        const std::string s = pe->d_name;
        if (s == "." || s == "..") continue;
        const std::string sRel = "save/" + s;
        // A directory is recorded as the single byte '/', so it appears in the list without being
        // read as a file.
        a.push_back({s, pe->d_type == DT_DIR ? std::vector<unsigned char>{'/'} : dir.Read(sRel)});
    }
    closedir(pd);
    // readdir gives no fixed order, so sorting is what makes two snapshots comparable.
    std::sort(a.begin(), a.end());
    return a;
}
