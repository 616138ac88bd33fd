// Sound slots and the music player bridge.
#pragma once
#include <cstdint>

extern uint8_t bDSReady;
extern uint8_t bBgmEnabled;
extern uint8_t cBgmState;

// Opens the sound device with the given number of slots; 0 on success.
int DSInit(int iSlots);
// Frees the WAV file image and the conversion buffer of the loader.
void DSFreeLoadBuffers();
// Loads the music player; 0 on success, else music stays off.
int VoxInit();
void VoxRelease();
