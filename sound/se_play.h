// The screens' click sounds on the system-sound slot.
#pragma once

#define SE_SLOT_SYSTEM 2

// Loads a WAV file by name into a slot and plays it once at full volume.
void DSPlaySe(int iSlot, const char* szPath);
