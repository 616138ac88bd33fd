// Presentation: the presented rectangle from the dirty and pending ones,
// the pixels that reach the window, and the two bitmap headers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/config.h"
#include "base/sys.h"
#include "display/display.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"
#include "support/app_state.h"

namespace {

// Checks how DispPresent turns two rectangles into one presented area, which pixels it sends, and
// what the two header makers write. DispPresent joins rcDirty with rcPending, clamps the result
// into rcPresented, sends that part of the screen layer to the window and leaves rcDirty in
// rcPending for the next call. Start must run first, since it sets the size and makes the screen
// layer; the tests then set the rectangles and read the frames kept in g_hl.
typedef std::vector<uint8_t> Bytes;

class PresentTest : public ::testing::Test {
protected:
    void Start(int w, int h) {
        AppResetState();
        iScreenWidth = w;
        iScreenHeight = h;
        LayerFreeAll();
        LayerInitStore();
        ASSERT_EQ(LayerLoad("", 0, 0), 0);
        BmpMakeScreenHeader();
        bUseDirectDraw = 0;
        bUseDirect3D = 0;
        // Only the dirty area is emptied here. rcPending keeps what the reset gave it, so a test
        // that needs a known value sets its own.
        rcDirty = DISPRECT{0, 0, 0, 0};
        iDirtyCount = 0;
    }
    void SetUp() override { Start(640, 480); }
    void TearDown() override { LayerFreeAll(); }
};

// DISPRECT lists left, right, top, bottom: {100, 300, 200, 260} spans x 100 to 300 and y 200 to
// 260.
void ExpectRect(const DISPRECT& rc, const DISPRECT& want) {
    EXPECT_EQ(rc.left, want.left);
    EXPECT_EQ(rc.right, want.right);
    EXPECT_EQ(rc.top, want.top);
    EXPECT_EQ(rc.bottom, want.bottom);
}

struct PRESENTCASE {
    const char* szName;
    DISPRECT rcDirty;
    DISPRECT rcPending;
    DISPRECT rcPresented;
};

TEST_F(PresentTest, PresentedArea) {
    // The join takes the smaller left and top and the larger right and bottom. An all-zero
    // rectangle is not skipped: its zeros win as left and top, which is why {100, 300, 200, 260}
    // alone becomes {0, 300, 0, 260}.
    const std::vector<PRESENTCASE> aCases = {
        {"this frame's area with the last one's", {100, 300, 200, 260}, {10, 50, 20, 40}, {10, 300, 20, 260}},
        {"nothing drawn: the last area extended to the origin", {0, 0, 0, 0}, {100, 300, 200, 260}, {0, 300, 0, 260}},
        {"nothing at all", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"clamped to the screen", {-20, 700, -5, 500}, {0, 0, 0, 0}, {0, 640, 0, 480}},
        {"the whole game area after a paint", {0, 0, 0, 0}, {0, 640, 0, 480}, {0, 640, 0, 480}},
        {"a far-off area", {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}, {5, 6, 7, 8}, {0, 640, 0, 480}},
    };
    for (const PRESENTCASE& c : aCases) {
        SCOPED_TRACE(c.szName);
        g_hl.aFrames.clear();
        rcDirty = c.rcDirty;
        rcPending = c.rcPending;
        // What passes to rcPending is the dirty area before clamping, so the fourth case leaves
        // {-20, 700, -5, 500} there.
        DispPresent();
        ExpectRect(rcPresented, c.rcPresented);
        // The dirty area is presented once more with the next frame.
        ExpectRect(rcPending, c.rcDirty);
        const DISPRECT& p = c.rcPresented;
        // An area without width or height sends no frame at all.
        if (p.right > p.left && p.bottom > p.top) {
            ASSERT_EQ(g_hl.aFrames.size(), 1u);
            const HLFRAME& f = g_hl.aFrames[0];
            EXPECT_EQ(f.x, p.left);
            EXPECT_EQ(f.y, p.top);
            EXPECT_EQ(f.cx, p.right - p.left);
            EXPECT_EQ(f.cy, p.bottom - p.top);
        } else {
            EXPECT_EQ(g_hl.aFrames.size(), 0u);
        }
    }
}

TEST_F(PresentTest, ChangedAreaIsPresentedTwice) {
    // A layer over (100, 200) to (300, 260) after the reset's whole-screen request.
    ASSERT_EQ(LayerLoad("", 1, 1), 0);
    LAYER* pl = LayerAt(1, 1);
    pl->iX = 100;
    pl->iY = 200;
    pl->iWidth = 200;
    pl->iHeight = 60;
    DispRequestFullRedraw();
    LayerCompose();
    ExpectRect(rcDirty, {100, 300, 200, 260});
    DispPresent();
    ExpectRect(rcPresented, {0, 640, 0, 480});
    // Nothing changes, yet the next present includes the area again.
    rcDirty = DISPRECT{0, 0, 0, 0};
    // This call joins the pending {100, 300, 200, 260} with zeros and leaves the zeros pending, so
    // the third present has nothing to show.
    DispPresent();
    ExpectRect(rcPresented, {0, 300, 0, 260});
    DispPresent();
    ExpectRect(rcPresented, {0, 0, 0, 0});
}

TEST_F(PresentTest, RowsAreCountedFromTheBottom) {
    Start(8, 6);
    g_hl.bKeepFrames = true;
    // Screen pixel (x, y), y from the top, holds (x, y, 0x77).
    uint8_t* pb = LayerPixelsAt(0, 0);
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 8; x++) {
            // The layer stores its bottom row first: screen pixel (2, 1) lies in row 4, at byte (4
            // * 8 + 2) * 3 = 102. A row of 8 pixels takes 24 bytes, so no padding is needed.
            uint8_t* p = pb + ((size_t)(5 - y) * 8 + x) * 3;
            p[0] = (uint8_t)x, p[1] = (uint8_t)y, p[2] = 0x77;
        }
    // Both rectangles are the same, so joining them adds nothing and the frame is exactly 3 x 2
    // pixels.
    rcDirty = rcPending = DISPRECT{2, 5, 1, 3};
    DispPresent();
    ASSERT_EQ(g_hl.aFrames.size(), 1u);
    const HLFRAME& f = g_hl.aFrames[0];
    EXPECT_EQ(f.x, 2);
    EXPECT_EQ(f.y, 1);
    Bytes abWant;
    for (int y = 1; y < 3; y++)
        for (int x = 2; x < 5; x++) abWant.insert(abWant.end(), {(uint8_t)x, (uint8_t)y, 0x77});
    EXPECT_EQ(f.abPixels, abWant);
}

TEST_F(PresentTest, NoScreenLayerPresentsNothing) {
    LayerFree(0, 0);
    rcPending = DISPRECT{0, 640, 0, 480};
    DispPresent();
    // The area is still worked out without a layer; only the sending is left out.
    ExpectRect(rcPresented, {0, 640, 0, 480});
    EXPECT_EQ(g_hl.aFrames.size(), 0u);
}

Bytes Header(int w, int h) {
    Bytes ab(54, 0);
    // Each entry is offset, byte count and value, written low byte first: a width of 33 gives 21
    // 00 00 00 at offset 18. Header bytes not listed stay 0.
    const uint32_t aFields[][3] = {{2, 4, 921656},       {10, 4, 54}, {14, 4, 40}, {18, 4, (uint32_t)w},
                                   {22, 4, (uint32_t)h}, {26, 2, 1},  {28, 2, 24}};
    ab[0] = 'B';
    ab[1] = 'M';
    for (const auto& fld : aFields)
        for (uint32_t i = 0; i < fld[1]; i++) ab[fld[0] + i] = (uint8_t)(fld[2] >> (8 * i));
    return ab;
}

TEST_F(PresentTest, BitmapHeaders) {
    // Filled with a value other than 0, so that the zeros expected later must have been written by
    // the call.
    memset(abScreenBmpHeader, 0xCC, sizeof(abScreenBmpHeader));
    memset(abDibBmpHeader, 0xCC, sizeof(abDibBmpHeader));
    BmpMakeScreenHeader();
    EXPECT_EQ(Bytes(abScreenBmpHeader, abScreenBmpHeader + 54), Header(640, 480));
    // The 38 10 0E 00 of a 640 x 480 file, whatever the size.
    EXPECT_EQ(Bytes(abScreenBmpHeader + 2, abScreenBmpHeader + 6), (Bytes{0x38, 0x10, 0x0E, 0x00}));
    EXPECT_EQ(Bytes(abScreenBmpHeader + 54, abScreenBmpHeader + 64), Bytes(10, 0));
    // The info header follows the 14 bytes of the file header.
    EXPECT_EQ(pbmiScreen, abScreenBmpHeader + 14);

    BmpMakeHeader(33, 17);
    EXPECT_EQ(Bytes(abDibBmpHeader, abDibBmpHeader + 54), Header(33, 17));
    EXPECT_EQ(Bytes(abDibBmpHeader + 54, abDibBmpHeader + 64), Bytes(10, 0));
    EXPECT_EQ(pbmiDib, abDibBmpHeader + 14);
    EXPECT_EQ(Bytes(abScreenBmpHeader, abScreenBmpHeader + 54), Header(640, 480));
}

}  // namespace
