// The sample game played through DirectDraw, in a window and in exclusive
// full screen, against the same game played through GDI: after every tick
// the client area shows the same picture. The picture is rebuilt from the
// presented rectangles (GDI presents) and the copies to the primary surface
// (DirectDraw) and hashed once a tick.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/config.h"
#include "display/display.h"
#include "platform/headless/headless.h"
#include "support/app_state.h"
#include "support/game_dir.h"
#include "support/sample_start.h"
#include "tools/qsasm/qsasm.h"

namespace {

enum { ROAD_GDI, ROAD_WINDOW, ROAD_FULL };

struct PLAYED {
    std::vector<uint64_t> aHashes;  // the client picture before each tick, runs of one picture kept once
    int iExit = -1;
    std::vector<std::string> aBoxes;
    int iExclusiveTicks = 0;         // ticks that began in exclusive full screen
    int iDirectDrawTicks = 0;        // ticks that began presenting through DirectDraw
    std::vector<std::string> aLive;  // DirectDraw objects left after the run
    int iRestores = 0;
};

uint64_t Fnv1a(const std::vector<uint8_t>& ab) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (uint8_t b : ab) {
        h ^= b;
        h *= 0x100000001B3ull;
    }
    return h;
}

// Plays the sample game by one road. iLoseAt > 0 makes every surface lost
// before that tick.
PLAYED Play(int iRoad, int iLoseAt = 0) {
    AppResetState();
    TempGameDir dir;
    std::string sErr;
    EXPECT_TRUE(WriteSampleGame(dir, &sErr)) << sErr;
    if (iRoad != ROAD_GDI) {
        HlDdEnable();
        // DirectDraw wins the presenter choice.
        g_hl.dd.dwGdiCost = 2;
        g_hl.dd.dwDdCost = 1;
    }
    if (iRoad == ROAD_FULL) {
        // A desktop of the game size starts the game full screen.
        g_hl.iDesktopWidth = 640;
        g_hl.iDesktopHeight = 480;
    }
    g_hl.bKeepFrames = true;
    PLAYED p;
    std::vector<uint8_t> abScreen((size_t)640 * 480 * 3, 0);
    auto Drain = [&]() {
        for (const HLFRAME& f : g_hl.aFrames) {
            for (int row = 0; row < f.cy; row++) {
                const int y = f.y + row;
                if (y < 0 || y >= 480 || f.abPixels.empty()) continue;
                for (int col = 0; col < f.cx; col++) {
                    const int x = f.x + col;
                    if (x < 0 || x >= 640) continue;
                    memcpy(&abScreen[((size_t)y * 640 + x) * 3], &f.abPixels[((size_t)row * f.cx + col) * 3], 3);
                }
            }
        }
        g_hl.aFrames.clear();
    };
    bool bBackToFull = false;
    SAMPLESTART st;
    g_hl.fnIdle = [&](int iTick) {
        st.Step(iTick);
        g_hl.dd.dwGdiCost = g_hl.dd.dwDdCost = 0;
        Drain();
        const uint64_t h = Fnv1a(abScreen);
        if (p.aHashes.empty() || p.aHashes.back() != h) p.aHashes.push_back(h);
        if (bUseDirectDraw && pDD) p.iDirectDrawTicks++;
        if (bFullScreen && bExclusiveMode) p.iExclusiveTicks++;
        if (iLoseAt > 0 && iTick == iLoseAt) HlDdLoseSurfaces();
        // The game starts full screen, and the sample's settings put it
        // back into a window in its first tick; the full road goes full
        // screen again, as the option screen would.
        if (iRoad == ROAD_FULL && iTick > 1 && !bFullScreen && !bBackToFull) {
            bBackToFull = true;
            bFullScreen = 1;
            DispApplyMode();
            DispRequestFullRedraw();
        }
    };
    p.iExit = RunWinMain("qs");
    for (const HLMSGBOX& b : g_hl.aBoxes) p.aBoxes.push_back(b.sText);
    p.aLive = HlDdLive();
    p.iRestores = (int)HlDdLog("restore ").size();
    g_hl.fnIdle = nullptr;
    return p;
}

TEST(DirectDrawPlay, WindowAndExclusiveFullScreenShowWhatGdiShows) {
    const PLAYED gdi = Play(ROAD_GDI);
    ASSERT_EQ(gdi.iExit, 0);
    ASSERT_TRUE(gdi.aBoxes.empty()) << gdi.aBoxes[0];
    ASSERT_GT(gdi.aHashes.size(), 300u);
    EXPECT_EQ(gdi.iDirectDrawTicks, 0);

    for (int iRoad : {ROAD_WINDOW, ROAD_FULL}) {
        SCOPED_TRACE(iRoad == ROAD_WINDOW ? "window" : "full screen");
        const PLAYED dd = Play(iRoad);
        ASSERT_EQ(dd.iExit, 0);
        EXPECT_TRUE(dd.aBoxes.empty()) << dd.aBoxes[0];
        EXPECT_GT(dd.iDirectDrawTicks, 600);
        if (iRoad == ROAD_FULL) {
            EXPECT_GT(dd.iExclusiveTicks, 600);
        }
        // Everything is released at the end.
        EXPECT_EQ(dd.aLive, std::vector<std::string>{});
        // Nothing is lost on a plain run, so no frame goes unshown.
        EXPECT_EQ(dd.iRestores, 0);
        ASSERT_EQ(dd.aHashes.size(), gdi.aHashes.size());
        for (size_t i = 0; i < gdi.aHashes.size(); i++) ASSERT_EQ(dd.aHashes[i], gdi.aHashes[i]) << "picture " << i;
    }
}

TEST(DirectDrawPlay, ALostFrameIsDrawnAgainWhole) {
    const PLAYED gdi = Play(ROAD_GDI);
    // Lost in exclusive full screen during the effects scene: the surfaces
    // are restored (the video-memory ones come back empty), the lost frame
    // is not shown, and the next one draws the picture again. So the
    // pictures are GDI's, but for at most the one that the lost frame would
    // have shown.
    const PLAYED dd = Play(ROAD_FULL, 640);
    ASSERT_EQ(dd.iExit, 0);
    EXPECT_EQ(dd.iRestores, 2);
    size_t i = 0, j = 0, nSkipped = 0;
    while (i < dd.aHashes.size() && j < gdi.aHashes.size()) {
        if (dd.aHashes[i] == gdi.aHashes[j]) {
            i++;
            j++;
            continue;
        }
        ASSERT_EQ(nSkipped, 0u) << "a second difference at picture " << i;
        nSkipped++;
        j++;
    }
    EXPECT_EQ(i, dd.aHashes.size());
    EXPECT_EQ(j, gdi.aHashes.size());
}

}  // namespace
