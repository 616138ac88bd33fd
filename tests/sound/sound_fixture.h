// Sound tests: an open device with five slots over the headless capture,
// in a temporary game folder, and helpers to read the captured output.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "script/varcmd/scenario_fixture.h"
#include "sound/sound.h"
#include "support/game_dir.h"

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a loose WAV into the game folder (the loader reads it before the pack).
    void PutFile(const std::string& sName, const std::vector<uint8_t>& ab);
    // The texts of the boxes shown so far.
    std::vector<std::string> Boxes() const;
    TempGameDir dir;
};

// Assembled scenarios with the sound device open and the music player made.
class ScriptSoundTest : public ScenarioTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void PutFile(const std::string& sName, const std::vector<uint8_t>& ab);
};

// Moves the clock and mixes up to it; returns the captured frame count.
size_t RunMs(uint32_t dwMs);
// The captured frames so far.
size_t CapturedFrames();
int16_t CapL(size_t iFrame);
int16_t CapR(size_t iFrame);
// Peak of the left channel over frames [iFrom, iTo).
int PeakL(size_t iFrom, size_t iTo);
// A constant 16-bit mono sound at 44,100 Hz of the given length.
std::vector<uint8_t> WavDc(int16_t sValue, uint32_t dwMs);
