// Every PngSuite image through ImgLoadPng, when the shared fixtures are
// present: the accepted ones give their expected samples, the refused kinds
// their own message, the broken files one message and no pixels.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/sys.h"
#include "image/image.h"
#include "image_fixture.h"
#include "layer/layer.h"
#include "support/source_dir.h"

namespace {

// Drives ImgLoadPng over a folder of ready-made PNG files, with index.tsv giving a verdict, colour
// type and depth for each. The verdict picks the checks: accepted files are compared with stored
// RGB samples, refused ones with the message RefusalFormat derives from type and depth, and broken
// ones only with the state left behind. A missing folder skips the test, and a count per verdict
// guards against an index that lacks one of the kinds.
#define GREY "PNG 読込不可\n\n現段階ではグレースケール画像の読み込みは出来ません。\n\n%s"
#define RGB16 "PNG 読込不可\n\n現段階では各色16bitのＲＧＢカラー画像の読み込みは出来ません。\n\n%s"
#define INDEX "PNG 読込不可\n\n現段階では8bit以外のインデックスカラー画像の読み込みは出来ません。\n\n%s"
#define ALPHA "PNG 読込不可\n\n現段階ではアルファチャンネル付き画像の読み込みは出来ません。\n\n%s"

namespace fs = std::filesystem;

// Looks beside the source tree first, then at a fixed place; an empty path means neither exists
// and makes the test skip.
fs::path SuiteFolder() {
    {
        fs::path p = fs::path(SourceDir()) / ".." / "shared" / "fixtures" / "pngsuite";
        if (fs::is_directory(p)) return p;
    }
    fs::path p = "/work/shared/fixtures/pngsuite";
    return fs::is_directory(p) ? p : fs::path();
}

// A file that cannot be opened gives an empty buffer, so callers check the size. Binary mode keeps
// line-end translation out of the data.
BYTES ReadHostFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return BYTES((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Needs four readable bytes from i on. The casts come before the shifts because a byte above 127
// moved up 24 bits would not fit a signed int.
uint32_t BigEndian32(const BYTES& ab, size_t i) {
    return (uint32_t)ab[i] << 24 | (uint32_t)ab[i + 1] << 16 | (uint32_t)ab[i + 2] << 8 | ab[i + 3];
}

// Grey is decided before depth, so 16-bit grey gets GREY and not RGB16. Types 2 and 3 at depth 8
// are the accepted kinds and give null.
const char* RefusalFormat(int iColorType, int iBitDepth) {
    if (iColorType == 0 || iColorType == 4) return GREY;
    if (iColorType == 2 && iBitDepth == 16) return RGB16;
    if (iColorType == 3 && iBitDepth != 8) return INDEX;
    if (iColorType == 6) return ALPHA;
    return nullptr;
}

class PngSuiteTest : public ImageTest {};

TEST_F(PngSuiteTest, EveryImage) {
    fs::path dir = SuiteFolder();
    if (dir.empty()) GTEST_SKIP() << "the PngSuite fixtures are not present";
    std::ifstream index(dir / "index.tsv");
    ASSERT_TRUE(index.good());
    std::string sLine;
    std::getline(index, sLine);  // the column names
    int aiCount[3] = {0, 0, 0};
    while (std::getline(index, sLine)) {
        if (sLine.empty()) continue;
        std::istringstream fields(sLine);
        std::string sFile, sVerdict, sColor, sDepth;
        std::getline(fields, sFile, '\t');
        std::getline(fields, sVerdict, '\t');
        std::getline(fields, sColor, '\t');
        std::getline(fields, sDepth, '\t');
        SCOPED_TRACE(sFile + " (" + sVerdict + ")");
        TearDown();
        SetUp();
        BYTES abPng = ReadHostFile(dir / "png" / sFile);
        ASSERT_FALSE(abPng.empty());
        WriteFile(sFile, abPng);
        int iResult = ImgLoadPng(sFile.c_str(), kLayerId);

        if (sVerdict == "accepted") {
            aiCount[0]++;
            EXPECT_EQ(iResult, 0);
            // The signature takes 8 bytes and the IHDR length and type 8 more, so width sits at 16
            // and height at 20.
            int iWidth = (int)BigEndian32(abPng, 16);
            int iHeight = (int)BigEndian32(abPng, 20);
            // Drops the four characters of the extension to find the sample file of the same base
            // name.
            std::string sBase = sFile.substr(0, sFile.size() - 4);
            BYTES abRgb = ReadHostFile(dir / "expected" / (sBase + ".rgb"));
            ASSERT_EQ(abRgb.size(), (size_t)iWidth * iHeight * 3);
            ExpectLoaded(iWidth, iHeight, BottomUpBgr(abRgb, iWidth, iHeight));
        } else if (sVerdict == "refused") {
            aiCount[1]++;
            EXPECT_EQ(iResult, 1);
            const char* szFormat = RefusalFormat(atoi(sColor.c_str()), atoi(sDepth.c_str()));
            // Null here means that the index calls a kind refused which RefusalFormat counts as
            // accepted.
            ASSERT_NE(szFormat, nullptr);
            ExpectRefused({Fmt(szFormat, sFile.c_str())});
        } else {
            // Also catches a misspelt verdict, which would otherwise pass as a broken file.
            ASSERT_EQ(sVerdict, "broken");
            aiCount[2]++;
            EXPECT_EQ(iResult, 1);
            EXPECT_EQ(apbLayerPixels[kLayerId], nullptr);
            EXPECT_EQ(apLayer[kLayerId]->iWidth, 0);
            EXPECT_EQ(bQuitRequest, 1);
            // Only the number of boxes is checked, since the wording may differ from one kind of
            // damage to another.
            EXPECT_EQ(Boxes().size(), 1u);
        }
    }
    // The whole suite ran: no verdict kind is missing.
    EXPECT_GT(aiCount[0], 0);
    EXPECT_GT(aiCount[1], 0);
    EXPECT_GT(aiCount[2], 0);
}

}  // namespace
