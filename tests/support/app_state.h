// Puts the shell's globals back to their values at program load, so that
// several runs can share one test process, and builds small game folders.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/config.h"

void AppResetState();

// A settings record with every option at the given level.
SETTINGS MakeSettings(int iLevel = 3);
std::vector<unsigned char> SettingsBytes(const SETTINGS& st);

struct EngineConfigFields {
    int iDirectX = 0;
    int iWidth = 640;
    int iHeight = 480;
    int iScreenMode = 0;
    std::string sTitle = "Sample";  // stored as given (Shift-JIS in tests)
};
std::vector<unsigned char> EngineConfigBytes(const EngineConfigFields& fields);

// Runs WinMain with the given argument (none when empty).
int RunWinMain(const char* szArg);

// Writes the qsbin files of a scenario as loose files into the current game
// folder: the sample's command names and declarations with the given
// scripts (script number, text). False with the reason in *pErr.
bool WriteScenario(const std::vector<std::pair<int, std::string>>& aScripts, std::string* pErr,
                   const EngineConfigFields* pConfig = nullptr);

// Adds the option screen's control pictures, which the game reset loads, to
// a game folder's files (the sample's, as loose files).
void AddOptionControlPictures(std::map<std::string, std::vector<uint8_t>>* pFiles);

// Writes the scenario, loads the settings file and the engine configuration,
// sets up the engine, resets the game and runs the start-up step, as the
// first tick does; a failing step fails the test. True when all succeeded.
bool StartScenario(const std::vector<std::pair<int, std::string>>& aScripts);

// The texts of the message boxes shown so far.
std::vector<std::string> BoxTexts();

class TempGameDir;
// Makes the current game folder the whole sample game, as the game builder
// does (the scenario as loose files, the picture pack, a settings file, the
// program's place at bin/qorim). False with the reason in *pErr.
bool WriteSampleGame(TempGameDir& dir, std::string* pErr);
