// The story screens' sample pictures: every name the screens load is drawn,
// each mask and click map the size of its picture, the entries' click maps
// black over their plates.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "sample/make/sample_story_pictures.h"

namespace {

struct Size {
    int w, h;
};

int32_t Le32(const std::vector<uint8_t>& b, size_t o) {
    return (int32_t)(b[o] | b[o + 1] << 8 | b[o + 2] << 16 | (uint32_t)b[o + 3] << 24);
}

TEST(StoryPictures, EveryPictureWithItsMaskOfTheSameSize) {
    std::map<std::string, std::vector<uint8_t>> aFile;
    for (const QPFINPUT& e : SampleStoryPictureEntries()) aFile[e.sName] = e.abData;
    auto SizeOf = [&](const std::string& s) {
        const std::vector<uint8_t>& b = aFile.at(s);
        return Size{Le32(b, 18), Le32(b, 22) < 0 ? -Le32(b, 22) : Le32(b, 22)};
    };
    const std::string sh = "cg\\tip\\shift\\", an = "cg\\tip\\another\\";
    const std::pair<std::string, std::string> aPairs[] = {
        {sh + "shift1.bmp", sh + "shift1_m.bmp"},     {sh + "shift1.bmp", sh + "shift1_c.bmp"},
        {sh + "hanko.bmp", sh + "hanko_m.bmp"},       {sh + "waku.bmp", sh + "waku_on_m.bmp"},
        {an + "cosmel.bmp", an + "cosmel_NA.bmp"},    {an + "cosmel.bmp", an + "cosmel_m.bmp"},
        {an + "cosmel.bmp", an + "cosmel_light.bmp"}, {an + "welda.bmp", an + "welda_NA.bmp"},
        {an + "welda.bmp", an + "welda_m.bmp"},       {an + "welda.bmp", an + "welda_light.bmp"},
    };
    for (const auto& [a, b] : aPairs) {
        ASSERT_TRUE(aFile.count(a)) << a;
        ASSERT_TRUE(aFile.count(b)) << b;
        EXPECT_EQ(SizeOf(a).w, SizeOf(b).w) << b;
        EXPECT_EQ(SizeOf(a).h, SizeOf(b).h) << b;
    }
    EXPECT_EQ(SizeOf(an + "bg.bmp").w, 640);
    // The entries fit the screen at their places.
    EXPECT_LE(116 + SizeOf(an + "cosmel.bmp").w, 640);
    EXPECT_LE(238 + SizeOf(an + "cosmel.bmp").h, 410);
    EXPECT_LE(100 + SizeOf(an + "welda.bmp").h, 238);
}

}  // namespace
