// The sample's movie scene played headless: each of the film's 60 frames is
// presented once, in order, exactly as the film's pixels stretched four
// times to the game, under the button picture that moves across it; then
// the black under it returns. Then the full-window movie shows its own
// pictures while the game presents nothing, and after the stop the game's
// whole screen is presented again.
#include <gtest/gtest.h>

#include <vector>

#include "movie/movie.h"
#include "platform/headless/headless.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"
#include "sample/make/sample_movies.h"

namespace {

// Whether a whole-screen present shows film frame n, leaving out the
// button's rectangle (56 x 20 at (20 + 8n, 400)).
bool ShowsFilmFrame(const HLFRAME& f, int n) {
    if (f.x != 0 || f.y != 0 || f.cx != 640 || f.cy != 480) return false;
    const int bx = 20 + 8 * n;
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            if (x >= bx && x < bx + 56 && y >= 400 && y < 420) continue;
            unsigned c = SampleLayerMoviePixel(n, x / 4, y / 4);
            const uint8_t* p = f.abPixels.data() + ((size_t)y * 640 + x) * 3;
            if (p[0] != (uint8_t)c || p[1] != (uint8_t)(c >> 8) || p[2] != (uint8_t)(c >> 16)) return false;
        }
    }
    return true;
}

bool IsBlack(const HLFRAME& f) {
    for (uint8_t b : f.abPixels)
        if (b != 0) return false;
    return true;
}

TEST(MovieScene, EveryFilmFrameIsPresentedOnceInOrderThenTheBlackReturns) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    ASSERT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    g_hl.bKeepFrames = true;
    std::vector<int> aiShown;  // film frames in the order presented
    bool bInScene = false, bBlackAfter = false;
    size_t iPresentsWhilePlaying = 0;
    bool bWholeAfterStop = false, bPlayed = false;
    auto Drain = [&]() {
        for (const HLFRAME& f : g_hl.aFrames) {
            int iWant = aiShown.empty() ? 0 : aiShown.back() + 1;
            if (iWant < SAMPLE_LAYER_MOVIE_FRAMES && ShowsFilmFrame(f, iWant)) {
                aiShown.push_back(iWant);
                bInScene = true;
            } else if (bInScene && !aiShown.empty() && aiShown.back() == SAMPLE_LAYER_MOVIE_FRAMES - 1) {
                bBlackAfter = bBlackAfter || IsBlack(f);
            }
        }
        g_hl.aFrames.clear();
    };
    SAMPLESTART st;
    g_hl.fnIdle = [&](int i) {
        st.Step(i);
        if (cMovieState == 1) {
            bPlayed = true;
            iPresentsWhilePlaying += g_hl.aFrames.size();
        }
        if (cMovieState == 2) {
            for (const HLFRAME& f : g_hl.aFrames)
                bWholeAfterStop = bWholeAfterStop || (f.x == 0 && f.y == 0 && f.cx == 640 && f.cy == 480 && IsBlack(f));
        }
        Drain();
    };
    EXPECT_EQ(RunWinMain("qs"), 0);
    Drain();
    ASSERT_TRUE(g_hl.aBoxes.empty()) << g_hl.aBoxes[0].sText;
    EXPECT_EQ((int)aiShown.size(), SAMPLE_LAYER_MOVIE_FRAMES);
    EXPECT_TRUE(bBlackAfter);

    EXPECT_TRUE(bPlayed);
    EXPECT_EQ(iPresentsWhilePlaying, 0u);
    EXPECT_TRUE(bWholeAfterStop);
    EXPECT_NEAR((double)g_hl.aMovieFrames.size(), SAMPLE_FULL_MOVIE_FRAMES, 2);
    for (const HLFRAME& f : g_hl.aMovieFrames) {
        EXPECT_EQ(f.cx, 640);
        EXPECT_EQ(f.cy, 480);
    }
    EXPECT_EQ(g_hl.iMovieHides, 1);
}

}  // namespace
