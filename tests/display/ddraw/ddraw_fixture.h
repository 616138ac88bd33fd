// DirectDraw tests: a game window on the headless backend with DirectDraw
// emulated (one driver with 3D and textures), the screen layer made and
// its header built, presenting through GDI until a test sets DirectDraw up.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/input.h"
#include "base/sys.h"
#include "display/display.h"
#include "platform/headless/headless.h"

class DdTest : public ::testing::Test {
protected:
    void SetUp() override { Start(640, 480, 32); }
    void TearDown() override;
    void Start(int w, int h, int iDesktopBits);

    // Start-up's set-up in a window: DirectDraw, then Direct3D.
    void SetUpWindow();
    std::vector<std::string> Released() const { return HlDdLog("release "); }
    std::vector<std::string> Created() const { return HlDdLog("create "); }
    std::vector<std::string> Boxes() const;
    // Forgets the log so far.
    void ClearLog() { g_hl.dd.aLog.clear(); }
    // The name of the emulated object behind a handle ("" for none).
    static std::string Name(PLATDDH h);
    // Every object handle the engine holds is 0.
    static bool NoneHeld();
    // The caps of the surface behind a handle; no surface fails the test (0).
    static uint32_t Caps(PLATDDH h);
};
