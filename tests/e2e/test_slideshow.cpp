// Golden frames of the sample slideshow: the sample game played headless,
// every presented rectangle hashed (FNV-1a over its position, size and
// pixels) and compared with tests/e2e/golden/slideshow.txt, one line a
// present: "index x y cx cy hash".
//
// After an intended change of the pictures, the scenario or the drawing,
// run the test with the environment variable QO_UPDATE_GOLDEN=1: it then
// rewrites the file from this run instead of comparing, e.g.
//   QO_UPDATE_GOLDEN=1 ctest --test-dir build/default -R Slideshow
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"
#include "support/source_dir.h"
#include "tools/qsasm/qsasm.h"
#include "sample/make/sample_pictures.h"

namespace {

struct PRESENTED {
    int x, y, cx, cy;
    uint64_t qwHash;
    bool bBlack;  // every pixel 0
    int iTick;    // the idle count when it was seen
};

uint64_t Fnv1a(uint64_t h, const uint8_t* p, size_t cb) {
    for (size_t i = 0; i < cb; i++) {
        h ^= p[i];
        h *= 0x100000001B3ull;
    }
    return h;
}

uint64_t FrameHash(const HLFRAME& f) {
    uint8_t ab[16];
    const int ai[4] = {f.x, f.y, f.cx, f.cy};
    for (int k = 0; k < 4; k++) {
        for (int b = 0; b < 4; b++) ab[4 * k + b] = (uint8_t)((uint32_t)ai[k] >> (8 * b));
    }
    uint64_t h = Fnv1a(0xCBF29CE484222325ull, ab, sizeof(ab));
    return Fnv1a(h, f.abPixels.data(), f.abPixels.size());
}

std::string Line(size_t i, const PRESENTED& p) {
    char sz[96];
    snprintf(sz, sizeof(sz), "%zu %d %d %d %d %016" PRIx64, i, p.x, p.y, p.cx, p.cy, p.qwHash);
    return sz;
}

std::string GoldenPath() { return SourceDir() + "/tests/e2e/golden/slideshow.txt"; }

std::vector<std::string> ReadLines(const std::string& sPath) {
    std::vector<std::string> a;
    std::ifstream in(sPath);
    std::string s;
    while (std::getline(in, s)) {
        if (!s.empty() && s[0] != '#') a.push_back(s);
    }
    return a;
}

class Slideshow : public ::testing::Test {
protected:
    void SetUp() override {
        AppResetState();
        std::string sErr;
        ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    }

    // Plays the game to its end, hashing the frames as they come so that
    // only one frame's pixels are held at a time.
    void Play() {
        g_hl.bKeepFrames = true;
        int iTick = 0;
        auto Drain = [&]() {
            for (const HLFRAME& f : g_hl.aFrames) {
                bool bBlack = true;
                for (uint8_t b : f.abPixels) bBlack = bBlack && b == 0;
                aPresented.push_back(PRESENTED{f.x, f.y, f.cx, f.cy, FrameHash(f), bBlack, iTick});
            }
            g_hl.aFrames.clear();
        };
        // The story's frames only, up to its ending picture (cell (230, 1)):
        // the title and the first choice come before, the ending and the
        // title again after.
        SAMPLESTART st;
        bool bEnding = false;
        g_hl.fnIdle = [&](int i) {
            iTick = i;
            st.Step(i);
            bEnding = bEnding || LayerAt(230, 1) != nullptr;
            if (st.Running() && !bEnding) {
                Drain();
            } else {
                g_hl.aFrames.clear();
            }
        };
        iExit = RunWinMain("qs");
        Drain();
        iTicks = iTick;
    }

    TempGameDir dir;
    std::vector<PRESENTED> aPresented;
    int iExit = -1;
    int iTicks = 0;
};

TEST_F(Slideshow, PresentedFramesMatchTheGoldenHashes) {
    Play();
    ASSERT_EQ(iExit, 0);
    ASSERT_TRUE(g_hl.aBoxes.empty()) << g_hl.aBoxes[0].sText;
    ASSERT_FALSE(aPresented.empty());

    // Checks that hold whatever the pictures look like: every present lies
    // inside the 640 x 480 game; still frames (the scenes' pauses) present
    // nothing; the show opens and closes on black and shows pictures
    // between.
    int iShown = 0;
    for (const PRESENTED& p : aPresented) {
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.cx > 0 && p.cy > 0 && p.x + p.cx <= 640 && p.y + p.cy <= 480)
            << p.x << " " << p.y << " " << p.cx << " " << p.cy;
        if (!p.bBlack) iShown++;
    }
    EXPECT_LT((int)aPresented.size(), iTicks - 60);
    EXPECT_GT(iShown, 300);
    EXPECT_TRUE(aPresented.front().bBlack);
    EXPECT_TRUE(aPresented.back().bBlack);

    std::vector<std::string> aLines;
    for (size_t i = 0; i < aPresented.size(); i++) aLines.push_back(Line(i, aPresented[i]));

    const char* szUpdate = getenv("QO_UPDATE_GOLDEN");
    if (szUpdate && std::string(szUpdate) == "1") {
        std::ofstream out(GoldenPath(), std::ios::trunc);
        out << "# The sample slideshow's presented frames: index x y cx cy FNV-1a.\n";
        out << "# Rewritten by test_slideshow with QO_UPDATE_GOLDEN=1.\n";
        for (const std::string& s : aLines) out << s << "\n";
        ASSERT_TRUE(out.good()) << GoldenPath();
        return;
    }

    std::vector<std::string> aGolden = ReadLines(GoldenPath());
    ASSERT_FALSE(aGolden.empty()) << "no golden frames in " << GoldenPath() << " (QO_UPDATE_GOLDEN=1 writes them)";
    size_t n = std::min(aGolden.size(), aLines.size());
    for (size_t i = 0; i < n; i++) {
        ASSERT_EQ(aLines[i], aGolden[i]) << "first differing present, seen at tick " << aPresented[i].iTick;
    }
    EXPECT_EQ(aLines.size(), aGolden.size());
}

}  // namespace
