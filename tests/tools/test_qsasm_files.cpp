// The assembler's other files (command names, declarations, script table,
// engine configuration), a whole game, and the sample scenario.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "script/opcodes.h"
#include "script/script_file.h"
#include "support/game_dir.h"
#include "support/source_dir.h"
#include "tools/qpf/qpf_writer.h"
#include "tools/qsasm/qsasm.h"

namespace {

std::string U8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

// Takes ints so that byte values above 127 can be written in a braced list without narrowing
// errors.
std::vector<uint8_t> Bytes(std::initializer_list<int> a) {
    std::vector<uint8_t> v;
    for (int b : a) v.push_back((uint8_t)b);
    return v;
}

void Append(std::vector<uint8_t>* p, const std::vector<uint8_t>& a) { p->insert(p->end(), a.begin(), a.end()); }

// Names are stored in fixed 32-byte fields filled up with zeros. s must not be longer than 32
// bytes, because the copy does not check it.
std::vector<uint8_t> Name32(const std::string& s) {
    std::vector<uint8_t> v(32, 0);
    memcpy(v.data(), s.data(), s.size());
    return v;
}

// ofs + 4 must not exceed the size of f, so callers check the size first where a short file is
// possible.
int32_t Int(const std::vector<uint8_t>& f, size_t ofs) {
    int32_t v;
    memcpy(&v, f.data() + ofs, 4);
    return v;
}

// The file starts with a count, then has one entry for each opcode from 0: a 32-byte name, a
// 4-byte parameter count and 32 bytes for each parameter. The order of the source lines does not
// matter, and the count is the highest opcode plus one, here 3.
TEST(QsAsmFiles, CommandNameFile) {
    QSCMDNAMES names;
    std::string sErr;
    ASSERT_TRUE(QsParseCommandNames(U8(u8"; names\n2 WAIT FRAMES - 待つ\n0 A\n"), "n", &names, &sErr)) << sErr;
    std::vector<uint8_t> f;
    QsBuildCommandNameFile(names, &f);
    std::vector<uint8_t> e = Bytes({3, 0, 0, 0});
    Append(&e, Name32("A"));
    Append(&e, Bytes({0, 0, 0, 0}));
    Append(&e, Name32(""));  // opcode 1: not listed
    Append(&e, Bytes({0, 0, 0, 0}));
    Append(&e, Name32("WAIT"));
    Append(&e, Bytes({3, 0, 0, 0}));
    Append(&e, Name32("FRAMES"));
    // A '-' in the source leaves the name empty but keeps its place, so the next parameter still
    // has id 2.
    Append(&e, Name32(""));
    Append(&e, Name32("\x91\xd2\x82\xc2"));  // Shift-JIS
    EXPECT_EQ(f, e);

    ASSERT_TRUE(QsParseCommandNames("COUNT 200\n0 A\n", "n", &names, &sErr));
    QsBuildCommandNameFile(names, &f);
    EXPECT_EQ(Int(f, 0), 200);
    // COUNT changes only the stored number. One entry of 32 + 4 bytes is written for opcode 0, and
    // the 199 opcodes after it get none.
    EXPECT_EQ(f.size(), 4u + 36);

    struct {
        const char* szText;
        const char* szError;
    } aBad[] = {
        {"1 A\n1 B\n", "n:2: opcode 1 is named twice"},
        {"256 A\n", "n:1: a line is OPCODE NAME [PARAM ...] with an opcode 0 to 255"},
        {"3\n", "n:1: a line is OPCODE NAME [PARAM ...] with an opcode 0 to 255"},
        {"1 ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\n", "n:1: name longer than 31 bytes: ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
        {"1 A\n2 A\n", "n: opcodes 1 and 2 have the same name"},
    };
    // The long name in the list has 26 letters and 6 digits, 32 bytes in all and one over the
    // limit. Two opcodes sharing a name is an error of the list as a whole, so that message has no
    // line number.
    for (const auto& c : aBad) {
        EXPECT_FALSE(QsParseCommandNames(c.szText, "n", &names, &sErr)) << c.szText;
        EXPECT_EQ(sErr, c.szError);
    }
}

// An entry is the variable number in 4 bytes, a kind byte, a byte for the number of dimensions, 4
// bytes for each size, and the initial value: 4 bytes for INT and 8 for FLOAT and INT64.
TEST(QsAsmFiles, DeclarationFile) {
    std::string sErr;
    std::vector<uint8_t> f;
    ASSERT_TRUE(
        QsBuildDeclFile("INT @01003(16) = 5\n"
                        "FLOAT @1100 = 0.1\n"
                        "INT64 @01101(2, 3) = -2\n"
                        "K7 @01102(4)\n"
                        "INT @01103 = 0xFFFFFFFF\n"
                        "BYTES 01 02\n",
                        "v", &f, &sErr))
        << sErr;
    // Five declarations are counted. The BYTES line adds its two bytes at the end of the file
    // without raising the count.
    std::vector<uint8_t> e = Bytes({5, 0, 0, 0});
    Append(&e, Bytes({0xEB, 3, 0, 0, 0, 1, 16, 0, 0, 0, 5, 0, 0, 0}));
    Append(&e, Bytes({0x4C, 4, 0, 0, 1, 0}));
    double d = 0.1;  // the double as written, not rounded to single precision
    Append(&e, std::vector<uint8_t>((uint8_t*)&d, (uint8_t*)&d + 8));
    Append(&e, Bytes({0x4D, 4, 0, 0, 2, 2, 2, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    Append(&e, Bytes({0x4E, 4, 0, 0, 7, 1, 4, 0, 0, 0}));  // a kind outside 0..2: no initial value
    // An INT accepts the full unsigned range as well, so 0xFFFFFFFF is stored as four FF bytes.
    // 4294967296 is one more and is refused in the list below.
    Append(&e, Bytes({0x4F, 4, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    Append(&e, Bytes({1, 2}));
    EXPECT_EQ(f, e);

    ASSERT_TRUE(QsBuildDeclFile("", "v", &f, &sErr));
    EXPECT_EQ(f, Bytes({0, 0, 0, 0}));
    ASSERT_TRUE(QsBuildDeclFile("COUNT 9\nINT @01000\n", "v", &f, &sErr));
    EXPECT_EQ(Int(f, 0), 9);
    // A declaration without '=' still has a value field: 4 bytes of number, 2 of kind and
    // dimensions, and 4 of value make 10.
    EXPECT_EQ(f.size(), 4u + 10);

    struct {
        const char* szText;
        const char* szError;
    } aBad[] = {
        {"\nSTRING @01000\n", "v:2: a declaration starts with INT, FLOAT, INT64 or K<n>"},
        {"INT 01000\n", "v:1: the target is @NUMBER or @NUMBER(sizes)"},
        {"INT @01000(2\n", "v:1: the sizes end with ')'"},
        {"INT @01000(2,x)\n", "v:1: bad size x"},
        {"INT @01000 = 1.5\n", "v:1: bad integer value 1.5"},
        {"INT @01000 = 4294967296\n", "v:1: value outside 32 bits: 4294967296"},
        {"FLOAT @01000 = x\n", "v:1: bad floating value x"},
        {"K3 @01000 = 1\n", "v:1: a kind outside 0 to 2 has no initial value"},
    };
    for (const auto& c : aBad) {
        EXPECT_FALSE(QsBuildDeclFile(c.szText, "v", &f, &sErr)) << c.szText;
        EXPECT_EQ(sErr, c.szError);
    }
}

TEST(QsAsmFiles, GameFilesTableAndLooseCopy) {
    QSGAMESRC src;
    src.sCommandNames = "42 WAIT FRAMES MS\n";
    // The scripts are given in descending order and jump into each other, so neither the file list
    // nor the start script can be right by input order alone.
    src.aScripts = {{5, "b.qs", "GO 3:top\n"}, {3, "a.qs", "top:\nWAIT FRAMES=1\nGO 5\n"}};
    src.stConfig.iWidth = 800;
    src.stConfig.iHeight = 600;
    src.stConfig.sTitle = U8(u8"試験");
    QSFILES files;
    std::string sErr;
    ASSERT_TRUE(QsAssembleGame(src, &files, &sErr)) << sErr;
    std::vector<std::string> asNames;
    for (const auto& f : files) asNames.push_back(f.first);
    EXPECT_EQ(asNames, (std::vector<std::string>{"qsbin\\qscfg.dat", "qsbin\\qscom.dat", "qsbin\\qsh.dat",
                                                 "qsbin\\qst.dat", "qsbin\\qst00003.dat", "qsbin\\qst00005.dat"}));
    // The count covers every script number's read-flag block; the lowest script starts.
    EXPECT_EQ(files["qsbin\\qst.dat"], Bytes({6, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 119, 0, 0, 0}));
    ENGINECONFIG cfg;
    // Stops here on a wrong size, as the copy below reads sizeof cfg bytes.
    ASSERT_EQ(files["qsbin\\qscfg.dat"].size(), sizeof cfg);
    memcpy(&cfg, files["qsbin\\qscfg.dat"].data(), sizeof cfg);
    EXPECT_EQ(cfg.iWidth, 800);
    EXPECT_EQ(cfg.iHeight, 600);
    EXPECT_STREQ(cfg.szTitle, "\x8e\x8e\x8c\xb1");

    // An explicit start script and count replace the derived ones: 600 is 0x258, stored as 58 02.
    // The same files object is used again, so the missing qscfg.dat also shows that the earlier
    // result was not kept.
    src.iStartScript = 0;
    src.iScriptCount = 600;
    src.iVersion = 118;
    src.bConfig = false;
    ASSERT_TRUE(QsAssembleGame(src, &files, &sErr)) << sErr;
    EXPECT_EQ(files["qsbin\\qst.dat"], Bytes({0x58, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 118, 0, 0, 0}));
    EXPECT_EQ(files.count("qsbin\\qscfg.dat"), 0u);

    TempGameDir dir;
    ASSERT_TRUE(QsWriteLooseFiles(files, dir.Path(), &sErr)) << sErr;
    // Names inside the game use backslashes, while the loose copy is read back with '/' as the
    // separator.
    for (const auto& [sName, ab] : files) {
        std::string sHost = sName;
        for (char& c : sHost)
            if (c == '\\') c = '/';
        EXPECT_EQ(dir.Read(sHost), ab) << sName;
    }
    std::vector<uint8_t> abPack, abEntry;
    ASSERT_TRUE(QsBuildPack(files, &abPack, &sErr)) << sErr;
    ASSERT_TRUE(QpfExtract(abPack, "qsbin\\qst00005.dat", &abEntry, &sErr)) << sErr;
    EXPECT_EQ(abEntry, files["qsbin\\qst00005.dat"]);

    // Errors come back with the file's name.
    src.aScripts[1].sText = "WAIT TIME=1\n";
    EXPECT_FALSE(QsAssembleGame(src, &files, &sErr));
    EXPECT_EQ(sErr, "a.qs:1: command WAIT has no parameter TIME");
}

// The sample: its scenario assembles, its command names are those the
// engine's messages show, and its declarations give the engine's own
// variables their sizes.
TEST(QsAsmFiles, SampleScenario) {
    QSGAMESRC src;
    std::string sErr;
    ASSERT_TRUE(QsLoadScenarioDir(SourceDir() + "/sample/scenario", &src, &sErr)) << sErr;
    QSFILES files;
    ASSERT_TRUE(QsAssembleGame(src, &files, &sErr)) << sErr;
    EXPECT_EQ(Int(files["qsbin\\qst.dat"], 4), 1);

    QSCMDNAMES names;
    ASSERT_TRUE(QsParseCommandNames(src.sCommandNames, "commands.txt", &names, &sErr)) << sErr;
    const int aiHandled[] = {0,  1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 18, 20, 21, 22,
                             23, 24, 25, 26, 28, 29, 30, 31, 32, 34, 35, 38, 39, 40, 42, 43,
                             44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
    for (int op : aiHandled) {
        // Checked before indexing, since the name list ends at the highest opcode it names.
        ASSERT_LT((size_t)op, names.aCmd.size());
        EXPECT_FALSE(names.aCmd[(size_t)op].sName.empty()) << op;
    }
    EXPECT_EQ(names.aCmd[OP_WAIT].sName, "WAIT");
    EXPECT_EQ(names.aCmd[OP_WAIT].asParam, (std::vector<std::string>{"FRAMES", "MS"}));
    EXPECT_EQ(names.aCmd[OP_IF].sName, "IF");
    EXPECT_EQ(names.aCmd[OP_ELSE].sName, "ELSE");
    EXPECT_EQ(names.aCmd[OP_ENDIF].sName, "ENDIF");
    EXPECT_EQ(names.aCmd[OP_GOSUB].sName, "GOSUB");
    EXPECT_EQ(names.aCmd[OP_ENDSUB].sName, "ENDSUB");

    // Walk the declaration file: number, kind, dims, sizes, value.
    const std::vector<uint8_t>& f = files["qsbin\\qsh.dat"];
    std::map<int, std::pair<int, int64_t>> mDecl;  // number: kind, element count
    size_t ofs = 4;
    for (int i = 0; i < Int(f, 0); i++) {
        // Covers the fixed 6 bytes of an entry, so that a truncated file stops the walk before
        // they are read.
        ASSERT_LE(ofs + 6, f.size());
        int iVar = Int(f, ofs);
        int iKind = f[ofs + 4];
        int iDims = (int8_t)f[ofs + 5];
        ofs += 6;
        // Starts at 1, so a variable without dimensions counts as one element, and sizes (2, 3)
        // give 6.
        int64_t n = 1;
        for (int k = 0; k < iDims; k++, ofs += 4) n *= Int(f, ofs);
        // Relies on the sample using kinds 0 to 2 only. Another kind has no value field, and
        // skipping 8 bytes for it would put the walk out of step.
        ofs += iKind == 0 ? 4 : 8;
        mDecl[iVar] = {iKind, n};
    }
    // Ending exactly at the end of the file shows that every entry was read with the right length.
    EXPECT_EQ(ofs, f.size());
    // The least number of elements for each array variable. Numbers not listed need just one, and
    // the sample may declare more than is asked.
    std::map<int, int> mSize = {{1000, 128}, {1001, 256}, {1002, 32},   {1003, 16}, {1004, 1024}, {1009, 16},
                                {1010, 24},  {1011, 6},   {1016, 1024}, {1018, 16}, {1019, 16},   {1020, 16},
                                {1022, 16},  {1023, 16},  {1024, 16},   {1025, 16}, {1026, 16}};
    for (int iVar = 1000; iVar <= 1050; iVar++) {
        // Has to come before mDecl[iVar], which would otherwise add an empty entry for a missing
        // variable.
        ASSERT_EQ(mDecl.count(iVar), 1u) << iVar;
        EXPECT_EQ(mDecl[iVar].first, 0) << iVar;
        EXPECT_GE(mDecl[iVar].second, mSize.count(iVar) ? mSize[iVar] : 1) << iVar;
    }
}

}  // namespace
