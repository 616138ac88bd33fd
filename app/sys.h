// The top of the program: the entry, the running flag and the closing road.
#pragma once

#include "base/sys.h"

extern int bRunning;
extern int iWindowsVersion;
extern int bReleaseDone;  // the release routine runs once

int WinMain(int argc, char** argv);
int SysGetWindowsVersion();
void SysShutdown();
void SysReleaseAll();
