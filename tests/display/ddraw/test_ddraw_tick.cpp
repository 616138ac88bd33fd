// The frame tick presenting through DirectDraw in exclusive full screen:
// a frame lost with its surfaces is not shown, and the next tick draws the
// whole picture again into the restored back surface, which video memory
// gives back empty.
#include <cstring>

#include "app/frame_tick.h"
#include "app/input.h"
#include "base/config.h"
#include "base/sys.h"
#include "display/display.h"
#include "layer/cmd/layer_cmd_fixture.h"
#include "platform/headless/headless.h"
#include "platform/plat_window.h"

namespace {

class DdTickTest : public LayerCmdTest {};

// Whether the back surface holds the whole screen layer.
bool BackIsTheScreen() {
    const HLDDSURFACE* pBack = HlDdSurface(pDDSBack);
    const uint8_t* pb = LayerPixelsAt(0, 0);
    if (!pBack || !pb || pBack->abPixels.size() < (size_t)iScreenWidth * iScreenHeight * 3) return false;
    for (int y = 0; y < iScreenHeight; y++) {
        if (memcmp(&pBack->abPixels[(size_t)y * iScreenWidth * 3],
                   pb + (size_t)(iScreenHeight - 1 - y) * iScreenWidth * 3, (size_t)iScreenWidth * 3) != 0) {
            return false;
        }
    }
    return true;
}

TEST_F(DdTickTest, ALostFrameIsDrawnAgainWhole) {
    // A still picture, and a small one that moves every frame: each
    // present covers only the small one's areas.
    ASSERT_TRUE(Start("LAYER GROUP=1, FILE=\"" PIC_B "\", X=100, Y=100\n"
                      "LAYER GROUP=2, FILE=\"" PIC_A "\", X=10, Y=10\n"
                      "DIM @01110 = 0\n"
                      "walk:\n"
                      "WAIT FRAMES=1\n"
                      "LAYER GROUP=2, X+=5\n"
                      "DIM @01110 = @01110 + 1\n"
                      "IF @01110 < 20\n"
                      "GO walk\n"
                      "ENDIF\n"));
    HlDdEnable();
    iDesktopBits = g_hl.iDesktopBits;
    hMainWnd = PlatCreateWindow("t", WndMainProc, 0, 0, 640, 480, 0);
    bFullScreen = 1;
    bUseDirectDraw = 1;
    bUseDirect3D = 1;
    ASSERT_EQ(DdInitFullScreen(), 1);
    ASSERT_NE(HlDdSurface(pDDSBack), nullptr);
    ASSERT_EQ(HlDdSurface(pDDSBack)->dwCaps & PDS_VIDEOMEM, PDS_VIDEOMEM);
    DispRequestFullRedraw();
    for (int i = 0; i < 3; i++) SysFrameTick();
    ASSERT_TRUE(BackIsTheScreen());
    ASSERT_LT(rcPresented.right - rcPresented.left, 100) << "the moving picture's area only";

    HlDdLoseSurfaces();
    g_hl.aFrames.clear();
    SysFrameTick();
    EXPECT_EQ(HlDdLog("restore "), (std::vector<std::string>{"primary3", "back3"}));
    EXPECT_TRUE(g_hl.aFrames.empty()) << "the lost frame is not shown";
    EXPECT_EQ(bRedraw, 1);
    SysFrameTick();
    EXPECT_EQ(rcPresented.right - rcPresented.left, 640);
    EXPECT_EQ(rcPresented.bottom - rcPresented.top, 480);
    EXPECT_TRUE(BackIsTheScreen());
    EXPECT_EQ(g_hl.aFrames.size(), 1u);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    D3dReleaseAll();
    DdReleaseAll();
}

}  // namespace
