// Each pack test runs in a fresh game folder of its own, made the current
// directory, with packs built in memory by the tools' writer.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/qpf/qpf_writer.h"

// Field offsets inside a directory record, for tests that break one.
enum : size_t {
    ENTRY_COMPRESSED = 268,
    ENTRY_UNPACKED = 272,
    ENTRY_STORED = 276,
    ENTRY_OFFSET = 280,
};

class PackTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host paths relative to the game folder ('/' separators); parent
    // folders are made as needed.
    void WriteHostFile(const std::string& sPath, const std::vector<uint8_t>& abData);
    std::vector<uint8_t> BuildPack(const std::vector<QPFINPUT>& aEntries);
    void WritePack(const std::string& sPath, const std::vector<QPFINPUT>& aEntries);

    std::string sGameDir;

private:
    std::string sOldCwd;
};

// Deterministic bytes that still compress.
std::vector<uint8_t> TestBytes(size_t cb, uint8_t bSeed);
std::vector<uint8_t> TextBytes(const char* sz);

// Little-endian access to a pack image.
void PutU32(std::vector<uint8_t>* pImage, size_t iPos, uint32_t dw);
uint32_t GetU32(const std::vector<uint8_t>& abImage, size_t iPos);
size_t EntryField(int iEntry, size_t iField);

// A test name from a case label: letters and digits, '_' for blanks.
std::string TestLabel(const char* szLabel);

// The one message box the call showed.
void ExpectOneBox(const std::string& sText);
