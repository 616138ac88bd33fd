/*
 * Turns pictures and files into 64-bit hashes and holds named sets of them against text files in
 * the source tree. Callers gather hashes in a map, and CheckGolden either rewrites the golden file
 * from that map or compares the two.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "layer/layer.h"
#include "support/source_dir.h"

uint64_t BytesHash(const uint8_t* pb, size_t cb) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < cb; i++) h = (h ^ pb[i]) * 0x100000001B3ull;
    return h;
}

uint64_t ScreenHash() {
    const LAYER* pl = LayerAt(iScreenGroup, 0);
    const uint8_t* pb = LayerPixelsAt(iScreenGroup, 0);
    if (!pl || !pb) return 0;
    // Three bytes a pixel with no row padding: 800 by 600 hashes 1,440,000 bytes.
    return BytesHash(pb, (size_t)pl->iWidth * pl->iHeight * 3);
}

static std::string GoldenPath(const char* szFile) { return SourceDir() + "/tests/e2e/golden/" + szFile; }

void CheckGolden(const char* szFile, const std::map<std::string, uint64_t>& aShot, const char* szWriter) {
    const std::string sPath = GoldenPath(szFile);
    const char* szUpdate = getenv("QO_UPDATE_GOLDEN");
    if (szUpdate && std::string(szUpdate) == "1") {
        std::ofstream out(sPath, std::ios::trunc);
        out << "# Screens: name and FNV-1a of the composed picture.\n";
        out << "# Rewritten by " << szWriter << " with QO_UPDATE_GOLDEN=1.\n";
        for (const auto& [s, h] : aShot) {
            char sz[32];
            // Padded to 16 digits, as the comparison below is between texts: 0x1F is written
            // 000000000000001f.
            snprintf(sz, sizeof(sz), "%016" PRIx64, h);
            out << s << " " << sz << "\n";
        }
        return;
    }
    std::ifstream in(sPath);
    std::map<std::string, std::string> aGolden;
    std::string sLine;
    while (std::getline(in, sLine)) {
        if (sLine.empty() || sLine[0] == '#') continue;
        const size_t p = sLine.find(' ');
        aGolden[sLine.substr(0, p)] = sLine.substr(p + 1);
    }
    // A missing file reads as no entries and fails here, unless there are no shots. With equal
    // counts a renamed shot still fails below, where its lookup gives an empty string.
    ASSERT_EQ(aGolden.size(), aShot.size()) << sPath << " (QO_UPDATE_GOLDEN=1 writes it)";
    for (const auto& [s, h] : aShot) {
        char sz[32];
        snprintf(sz, sizeof(sz), "%016" PRIx64, h);
        EXPECT_EQ(aGolden[s], sz) << s;
    }
}
