// Reading the settings file and the engine configuration.
#pragma once

#include "base/config.h"

int CfgLoadSettings();
int CfgLoadEngineConfig();
