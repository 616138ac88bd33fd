// The SDL backend under the dummy video driver: SDL events pushed into SDL's
// queue come out as our messages; presents, window geometry, boxes, the lock
// and the clock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/plat_display.h"
#include "platform/plat_input.h"
#include "platform/plat_msgbox.h"
#include "platform/plat_process.h"
#include "platform/plat_time.h"
#include "platform/plat_window.h"
#include "platform/sdl/sdl_private.h"

// Drives the platform functions on top of SDL's dummy drivers and compares what comes out with
// fixed values or a small model. The window tests share a fixture that creates a window, pushes
// hand-made SDL events and drains the resulting messages; draining only takes messages off the
// queue, while the window procedure records those that are dispatched or sent to it directly. The
// lock tests redirect the runtime folder to a temporary one and restore it afterwards. The
// remaining tests need no window and cover the desktop, boxes, clock and program path.
static const char* U8(const char8_t* sz) { return reinterpret_cast<const char*>(sz); }

// At file scope because the window procedure is a plain function without a context pointer. It
// outlives each test, so TearDown has to empty it.
static std::vector<PLATMSG> s_aDelivered;

// Records and does nothing else. It does not pass messages on to PlatDefWindowProc, so a delivered
// PMSG_CLOSE would not destroy the window.
static int64_t RecordProc(PLATWND hwnd, uint32_t uMsg, uint64_t wParam, int64_t lParam) {
    s_aDelivered.push_back(PLATMSG{hwnd, uMsg, wParam, lParam});
    return 0;
}

// The clipping cases further down are written for this size: a 10 by 10 block at (60, 45) keeps 64
// - 60 = 4 columns and 48 - 45 = 3 rows.
static const int kGameW = 64;
static const int kGameH = 48;

class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_hwnd =
            PlatCreateWindow("test", RecordProc, 10, 20, kGameW, kGameH, PWS_CAPTION | PWS_SYSMENU | PWS_MINIMIZEBOX);
        ASSERT_NE(m_hwnd, 0u);
        Drain();
    }
    void TearDown() override {
        if (PlatIsWindow(m_hwnd)) PlatDestroyWindow(m_hwnd);
        Drain();
        s_aDelivered.clear();
    }
    // Takes every waiting message.
    std::vector<PLATMSG> Drain() {
        std::vector<PLATMSG> a;
        PLATMSG msg;
        while (PlatPeekMessage(&msg, true)) a.push_back(msg);
        return a;
    }
    std::vector<uint32_t> DrainKinds() {
        std::vector<uint32_t> a;
        for (const PLATMSG& m : Drain()) a.push_back(m.uMsg);
        return a;
    }
    void PushWindowEvent(uint8_t uEvent) {
        SDL_Event e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = uEvent;
        e.window.windowID = SDL_GetWindowID(g_sdl.pWindow);
        SDL_PushEvent(&e);
    }
    void PushQuit() {
        SDL_Event e = {};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
    void PushKey(SDL_Scancode sc, bool bDown, bool bRepeat = false) {
        SDL_Event e = {};
        e.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(g_sdl.pWindow);
        e.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = bRepeat ? 1 : 0;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
    }
    void PushButton(uint8_t uButton, bool bDown, int x, int y) {
        SDL_Event e = {};
        e.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(g_sdl.pWindow);
        e.button.button = uButton;
        e.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void PushWheel(int y, bool bFlipped) {
        SDL_Event e = {};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(g_sdl.pWindow);
        e.wheel.y = y;
        e.wheel.direction = bFlipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }

    PLATWND m_hwnd = 0;
};

TEST_F(SdlWindowTest, ACloseClickAsksOnceAndSoDoesALoneQuitOrASignal) {
    // Window close followed by SDL_QUIT: one request.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // SDL sends its own quit event after the last window is closed, so a real click produces this
    // pair.
    PushQuit();
    EXPECT_EQ(DrainKinds(), std::vector<uint32_t>{PMSG_CLOSE});
    // SDL_QUIT on its own: one request.
    PushQuit();
    // Merging the pair must not swallow a later quit that arrives alone.
    EXPECT_EQ(DrainKinds(), std::vector<uint32_t>{PMSG_CLOSE});
    // SIGTERM: one request at the next pump, and nothing after it.
    raise(SIGTERM);
    // raise returns only after the handler has run, so the request is already waiting here. The
    // handler must be in place by then, since the default action of SIGTERM would end the test
    // program.
    EXPECT_EQ(DrainKinds(), std::vector<uint32_t>{PMSG_CLOSE});
    EXPECT_TRUE(DrainKinds().empty());
    raise(SIGINT);
    std::vector<PLATMSG> a = Drain();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].uMsg, (uint32_t)PMSG_CLOSE);
    EXPECT_EQ(a[0].hwnd, m_hwnd);
}

TEST_F(SdlWindowTest, ShowingActivatesOnceAndFocusChangesFollow) {
    PlatShowWindow(m_hwnd);
    std::vector<PLATMSG> a = Drain();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].uMsg, (uint32_t)PMSG_ACTIVATEAPP);
    EXPECT_EQ(a[0].wParam, 1u);
    // The focus that follows the show is no second activation.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    a = Drain();
    // Five events give three messages: the first gain and the second loss repeat the current state
    // and vanish, leaving one deactivation, one activation and the paint.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].uMsg, (uint32_t)PMSG_ACTIVATEAPP);
    EXPECT_EQ(a[0].wParam, 0u);
    EXPECT_EQ(a[1].uMsg, (uint32_t)PMSG_ACTIVATEAPP);
    EXPECT_EQ(a[1].wParam, 1u);
    EXPECT_EQ(a[2].uMsg, (uint32_t)PMSG_PAINT);
}

TEST_F(SdlWindowTest, KeyEventsGiveKeyDownsAndTheKeyState) {
    PushKey(SDL_SCANCODE_RETURN, true);
    PushKey(SDL_SCANCODE_RETURN, true, true);  // auto-repeat
    PushKey(SDL_SCANCODE_F13, true);           // no virtual key: no message
    std::vector<PLATMSG> a = Drain();
    // The first press and its auto-repeat each give a message.
    ASSERT_EQ(a.size(), 2u);
    for (const PLATMSG& m : a) {
        EXPECT_EQ(m.uMsg, (uint32_t)PMSG_KEYDOWN);
        EXPECT_EQ(m.wParam, (uint64_t)VK_RETURN);
    }
    // The high bit says the key is down now, the low bit that it was pressed since the last query.
    // Asking clears the low bit, so the second query gives 0x8000.
    EXPECT_EQ(PlatGetAsyncKeyState(VK_RETURN), 0x8001);
    EXPECT_EQ(PlatGetAsyncKeyState(VK_RETURN), 0x8000);
    PushKey(SDL_SCANCODE_RETURN, false);
    // A release produces no message and shows only in the key state.
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(PlatGetAsyncKeyState(VK_RETURN), 0);
}

TEST_F(SdlWindowTest, MouseEventsCarryTheClampedPositionAndButtonState) {
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(g_sdl.pWindow);
    e.motion.x = 5;
    e.motion.y = 7;
    SDL_PushEvent(&e);
    e.motion.x = -3;      // left of the picture in a letterboxed full screen
    e.motion.y = kGameH;  // below it
    SDL_PushEvent(&e);
    PushButton(SDL_BUTTON_LEFT, true, 1, 2);
    PushButton(SDL_BUTTON_LEFT, false, 1, 2);
    PushButton(SDL_BUTTON_RIGHT, true, 3, 4);
    PushButton(SDL_BUTTON_RIGHT, false, 3, 4);
    PushButton(SDL_BUTTON_MIDDLE, true, 0, 0);
    PushButton(SDL_BUTTON_MIDDLE, false, 0, 0);
    std::vector<PLATMSG> a = Drain();
    std::vector<uint32_t> aKinds;
    for (const PLATMSG& m : a) aKinds.push_back(m.uMsg);
    EXPECT_EQ(aKinds, (std::vector<uint32_t>{PMSG_MOUSEMOVE, PMSG_MOUSEMOVE, PMSG_LBUTTONDOWN, PMSG_LBUTTONUP,
                                             PMSG_RBUTTONDOWN, PMSG_RBUTTONUP, PMSG_MBUTTONDOWN}));
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0].lParam, 5 | (7 << 16));
    EXPECT_EQ(a[1].lParam, 0 | ((kGameH - 1) << 16));
    EXPECT_EQ(a[2].lParam, 1 | (2 << 16));
    // Pressed since the last query, up now.
    EXPECT_EQ(PlatGetAsyncKeyState(VK_LBUTTON), 1);
    EXPECT_EQ(PlatGetAsyncKeyState(VK_RBUTTON), 1);
    EXPECT_EQ(PlatGetAsyncKeyState(VK_MBUTTON), 1);
}

TEST_F(SdlWindowTest, WheelDistanceIsPlus120AwayFromTheUser) {
    // Each step counts 120, with the sign turned round when flipped: -2 flipped is 2 * 120 = 240.
    // A delta of -120 travels as 0xFF88 in the upper half, hence the signed 16-bit cast in the
    // check.
    struct {
        int y;
        bool bFlipped;
        int iDelta;
    } aCases[] = {{1, false, 120}, {-1, false, -120}, {1, true, -120}, {-2, true, 240}, {3, false, 360}};
    for (const auto& c : aCases) {
        PushWheel(c.y, c.bFlipped);
        std::vector<PLATMSG> a = Drain();
        ASSERT_EQ(a.size(), 1u) << c.y;
        EXPECT_EQ(a[0].uMsg, (uint32_t)PMSG_MOUSEWHEEL);
        // The game reads the signed upper half of the first parameter.
        EXPECT_EQ((int16_t)((a[0].wParam >> 16) & 0xFFFF), c.iDelta) << c.y << " " << c.bFlipped;
    }
    PushWheel(0, false);  // a sideways turn only
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlWindowTest, DestroyCallsTheProcedureFirstAndDropsLaterMessages) {
    // Posted while the window lives, so a message for a dead handle is waiting later.
    PlatPostMessage(m_hwnd, PMSG_PAINT, 0, 0);
    // PMSG_CLOSE through the default handling destroys the window.
    EXPECT_EQ(PlatDefWindowProc(m_hwnd, PMSG_CLOSE, 0, 0), 0);
    // No message has been taken from the queue yet, so PMSG_DESTROY must have reached the
    // procedure by a direct call.
    ASSERT_EQ(s_aDelivered.size(), 1u);
    EXPECT_EQ(s_aDelivered[0].uMsg, (uint32_t)PMSG_DESTROY);
    EXPECT_FALSE(PlatIsWindow(m_hwnd));
    EXPECT_EQ(g_sdl.pWindow, nullptr);

    PlatPostQuitMessage(3);
    std::vector<PLATMSG> a = Drain();
    // Destroying the window does not purge the queue. The old paint message still comes out, and
    // dispatching is what drops it.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].uMsg, (uint32_t)PMSG_PAINT);
    EXPECT_EQ(PlatDispatchMessage(&a[0]), 0);
    EXPECT_EQ(s_aDelivered.size(), 1u);  // not delivered
    EXPECT_EQ(a[1].uMsg, (uint32_t)PMSG_QUIT);
    EXPECT_EQ(a[1].wParam, 3u);

    // A new window works and a message for the old handle stays dropped.
    PLATWND hwnd = PlatCreateWindow("again", RecordProc, 0, 0, kGameW, kGameH, PWS_POPUP);
    ASSERT_NE(hwnd, 0u);
    // Were the handle reused, the stale message below would reach the new window.
    EXPECT_NE(hwnd, m_hwnd);
    PLATMSG old{m_hwnd, PMSG_PAINT, 0, 0};
    PlatDispatchMessage(&old);
    EXPECT_EQ(s_aDelivered.size(), 1u);
    // Hands the new window to TearDown, which would otherwise test the dead handle and leave this
    // one open.
    m_hwnd = hwnd;
}

// Where each pixel of a present lands, computed pixel by pixel.
static std::vector<uint8_t> ModelPresent(const std::vector<uint8_t>& abBefore, int xDst, int yDst, int cx, int cy,
                                         const std::vector<uint8_t>& abBuf, int iBufW, int iBufH, int xSrc,
                                         int ySrcFromBottom) {
    std::vector<uint8_t> ab = abBefore;
    for (int r = 0; r < cy; r++) {
        for (int dx = 0; dx < cx; dx++) {
            int xd = xDst + dx, yd = yDst + r;
            int xs = xSrc + dx, ys = ySrcFromBottom + cy - 1 - r;
            if (xd < 0 || yd < 0 || xd >= kGameW || yd >= kGameH) continue;
            if (xs < 0 || ys < 0 || xs >= iBufW || ys >= iBufH) continue;
            memcpy(&ab[((size_t)yd * kGameW + xd) * 3], &abBuf[((size_t)ys * iBufW + xs) * 3], 3);
        }
    }
    return ab;
}

TEST_F(SdlWindowTest, PresentFlipsRowsAndClipsToWindowAndBuffer) {
    // The window starts black.
    EXPECT_EQ(g_sdl.abStaging, std::vector<uint8_t>((size_t)kGameW * kGameH * 3, 0));
    const int kBufW = 80, kBufH = 50;
    std::vector<uint8_t> abBuf((size_t)kBufW * kBufH * 3);
    for (size_t i = 0; i < abBuf.size(); i++) abBuf[i] = (uint8_t)(i * 7 + i / 251 + 1);
    struct {
        int xDst, yDst, cx, cy, xSrc, ySrc;
    } aCases[] = {
        {0, 0, kGameW, kGameH, 0, kBufH - kGameH},  // the whole game area
        {2, 1, 4, 3, 0, 0},                         // the bottom rows of the buffer, at the top
        {60, 45, 10, 10, 5, 5},                     // past the window's right and bottom
        {-3, -2, 8, 8, 0, 0},                       // before its left and top
        {0, 0, 10, 10, 75, 45},                     // past the buffer's right and top
        {0, 0, 10, 10, -4, -6},                     // before the buffer's left and bottom
        {0, 0, 10, 10, 200, 0},                     // wholly outside the buffer
        {100, 0, 10, 10, 0, 0},                     // wholly outside the window
        {0, 0, 0, 10, 0, 0},                        // empty
    };
    for (const auto& c : aCases) {
        std::vector<uint8_t> abWant =
            ModelPresent(g_sdl.abStaging, c.xDst, c.yDst, c.cx, c.cy, abBuf, kBufW, kBufH, c.xSrc, c.ySrc);
        PlatPresent(m_hwnd, c.xDst, c.yDst, c.cx, c.cy, abBuf.data(), kBufW, kBufH, c.xSrc, c.ySrc);
        EXPECT_EQ(g_sdl.abStaging, abWant)
            << c.xDst << "," << c.yDst << " " << c.cx << "x" << c.cy << " from " << c.xSrc << "," << c.ySrc;
    }
    // The top row of the window is the buffer's top row (bottom-up storage).
    PlatPresent(m_hwnd, 0, 0, 1, 1, abBuf.data(), kBufW, kBufH, 0, kBufH - 1);
    EXPECT_EQ(0, memcmp(&g_sdl.abStaging[0], &abBuf[(size_t)(kBufH - 1) * kBufW * 3], 3));
}

TEST_F(SdlWindowTest, GeometryIsTheClientAreaAndFullScreenShowsTheGameSize) {
    int cxFrame = -1, cyFrame = -1, cyCaption = -1;
    PlatGetFrameMetrics(&cxFrame, &cyFrame, &cyCaption);
    // With no frame or caption size, the window rectangle and the client area are the same.
    EXPECT_EQ(cxFrame + cyFrame + cyCaption, 0);
    PLATRECT rc;
    PlatGetWindowRect(m_hwnd, &rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 20);
    // Right and bottom are exclusive: 10 + 64 = 74 and 20 + 48 = 68.
    EXPECT_EQ(rc.right, 10 + kGameW);
    EXPECT_EQ(rc.bottom, 20 + kGameH);
    int x = 1, y = 2;
    PlatClientToScreen(m_hwnd, &x, &y);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 22);

    PlatMoveWindow(m_hwnd, 0, 0, kGameW, kGameH, true);
    ASSERT_TRUE(PlatSetFullScreen(m_hwnd, true));
    // Full screen still reports the game's size instead of the desktop's, so coordinates based on
    // the client area keep their meaning.
    PlatGetClientRect(m_hwnd, &rc);
    EXPECT_EQ(rc.right, kGameW);
    EXPECT_EQ(rc.bottom, kGameH);
    ASSERT_TRUE(PlatSetFullScreen(m_hwnd, false));
    // Leaving full screen returns to where the last move put the window, not to the (10, 20) it
    // was created at.
    PlatGetWindowRect(m_hwnd, &rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, kGameW);
    EXPECT_EQ(rc.bottom, kGameH);
}

TEST_F(SdlWindowTest, TitleAndCursor) {
    PlatSetWindowTitle(m_hwnd, "テスト");
    // A u8 literal is UTF-8 whatever character set the compiler uses for plain literals, and SDL
    // titles are UTF-8.
    EXPECT_STREQ(SDL_GetWindowTitle(g_sdl.pWindow), U8(u8"テスト"));
    // The calls keep a count and the cursor shows only while it is not negative. Two hides lead to
    // -2, so the first show reaches -1 and leaves it hidden, and the second brings it back.
    EXPECT_EQ(PlatShowCursor(false), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(PlatShowCursor(false), -2);
    EXPECT_EQ(PlatShowCursor(true), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(PlatShowCursor(true), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(SdlBackend, DesktopUnderTheDummyDriverIs32Bits) {
    // Set again here because this test does not use the fixture that sets it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    int w = 0, h = 0, bits = 0;
    PlatGetDesktop(&w, &h, &bits);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_EQ(bits, 32);
}

TEST(SdlBackend, BoxesWithoutADisplayGoToStandardErrorAndAnswerYes) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    testing::internal::CaptureStderr();
    int iYesNo = PlatMessageBox(0, "終了します。よろしいですか？", "QO-RIM", PMB_YESNO | PMB_ICONINFORMATION);
    int iOk = PlatMessageBox(0, "[エラー]\n\n画面", "エラー", PMB_OK);
    std::string sErr = testing::internal::GetCapturedStderr();
    // The question is answered at once, so a run without a display does not wait for a user.
    EXPECT_EQ(iYesNo, PID_YES);
    EXPECT_EQ(iOk, PID_OK);
    EXPECT_NE(sErr.find(U8(u8"QO-RIM: 終了します。よろしいですか？")), std::string::npos) << sErr;
    EXPECT_NE(sErr.find(U8(u8"エラー: [エラー]\n\n画面")), std::string::npos) << sErr;
}

class SdlLockTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char sz[] = "/tmp/qorim-lock-XXXXXX";
        ASSERT_NE(mkdtemp(sz), nullptr);
        m_sDir = sz;
        const char* szOld = getenv("XDG_RUNTIME_DIR");
        // Kept apart from the text, so that an unset variable is unset again afterwards and not
        // left empty.
        m_bHadOld = szOld != nullptr;
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (szOld) m_sOld = szOld;
        setenv("XDG_RUNTIME_DIR", m_sDir.c_str(), 1);
    }
    void TearDown() override {
        // Lets go of the lock while its folder still exists; a test may end with the lock held.
        PlatUnlockSingleInstance();
        if (m_bHadOld) {
            setenv("XDG_RUNTIME_DIR", m_sOld.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        std::string sCmd = "rm -rf '" + m_sDir + "'";
        EXPECT_EQ(system(sCmd.c_str()), 0);
    }
    std::string m_sDir, m_sOld;
    bool m_bHadOld = false;
};

TEST_F(SdlLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    std::string sPath = m_sDir + "/SystemQO-RIM.lock";
    int fd = open(sPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // flock ties a lock to the open file description, not to the process, so this descriptor can
    // play the other running program from within the same one.
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(PlatLockSingleInstance("SystemQO-RIM"), 0);
    // Only the lock is dropped. The descriptor stays open to probe the file again below.
    flock(fd, LOCK_UN);

    EXPECT_EQ(PlatLockSingleInstance("SystemQO-RIM"), 1);
    struct stat st;
    ASSERT_EQ(stat(sPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The same question from the other side: LOCK_NB makes a held lock fail at once instead of
    // waiting.
    EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    PlatUnlockSingleInstance();
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    close(fd);
}

TEST_F(SdlLockTest, APlantedLinkIsNotFollowed) {
    std::string sTarget = m_sDir + "/elsewhere";
    // The link points at nothing. Opening it with O_CREAT and following it would create the
    // target.
    ASSERT_EQ(symlink(sTarget.c_str(), (m_sDir + "/SystemQO-RIM.lock").c_str()), 0);
    // It falls back to the temporary folder; whatever that gives, the link's
    // target is never created.
    PlatLockSingleInstance("SystemQO-RIM");
    struct stat st;
    EXPECT_NE(lstat(sTarget.c_str(), &st), 0);
}

TEST(SdlBackend, ClockStartsFarFromZeroAndSleepsAtLeastTheTimeAsked) {
    uint32_t dw0 = PlatTimeMs();
    EXPECT_GE(dw0, 0x80000000u);
    // Leaves an hour above the starting value for whatever time has passed since the clock began.
    EXPECT_LT(dw0, 0x80000000u + 3600000u);
    PlatSleep(20);
    // Unsigned subtraction gives the right distance even if the counter wraps between the two
    // readings.
    EXPECT_GE(PlatTimeMs() - dw0, 20u);
}

TEST(SdlBackend, LocalTimeIsTheSystemsLocalTime) {
    // time() may read a coarser clock than the real-time clock the local
    // time reads, so each is bracketed by its own clock.
    const auto Realtime = [] {
        timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        return ts.tv_sec;
    };
    for (int iTry = 0; iTry < 5; iTry++) {
        const time_t t0 = Realtime(), c0 = time(nullptr);
        PLATTIME st;
        PlatGetLocalTime(&st);
        int64_t llCalendar = PlatCalendarTime();
        const time_t t1 = Realtime(), c1 = time(nullptr);
        // If either clock moved to a new second, the readings in between could belong to either
        // one, so the round is thrown away and tried again.
        if (t0 != t1 || c0 != c1) continue;
        struct tm tm;
        ASSERT_NE(localtime_r(&t0, &tm), nullptr);
        // struct tm counts years from 1900 and months from 0, hence the two corrections; the
        // weekday needs none.
        EXPECT_EQ(st.wYear, tm.tm_year + 1900);
        EXPECT_EQ(st.wMonth, tm.tm_mon + 1);
        EXPECT_EQ(st.wDay, tm.tm_mday);
        EXPECT_EQ(st.wDayOfWeek, tm.tm_wday);
        EXPECT_EQ(st.wHour, tm.tm_hour);
        EXPECT_EQ(st.wMinute, tm.tm_min);
        EXPECT_EQ(st.wSecond, tm.tm_sec);
        EXPECT_LT(st.wMilliseconds, 1000);
        // Compared with time() and not with the real-time clock, whose second may already be one
        // ahead.
        EXPECT_EQ(llCalendar, (int64_t)c0);
        return;
    }
    FAIL() << "the second kept changing";
}

TEST(SdlBackend, ProgramPathIsThisProgram) {
    char sz[4096];
    ASSERT_TRUE(PlatGetProgramPath(sz, sizeof(sz)));
    EXPECT_NE(strstr(sz, "test_platform_sdl"), nullptr) << sz;
    char szSmall[4];
    // Four bytes cannot hold the path, and the call must fail instead of returning a shortened
    // one.
    EXPECT_FALSE(PlatGetProgramPath(szSmall, sizeof(szSmall)));
}
