// The Ogg player over libvorbisfile, shared by both backends.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/plat_vox.h"

Vox* VoxVorbisCreate();

// What one step of the decoder may cost in reading the file (each byte, and
// for each page start the page it announces): the Open, the return to the
// start, one pull of the mixer. A file that needs more (a valid header
// before a long run of junk) is silence from there.
extern size_t g_cbVoxReadBudget;
// Every byte the players have read of their files (the tests' measure).
extern std::atomic<uint64_t> g_qwVoxBytesRead;
