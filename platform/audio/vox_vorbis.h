// The Ogg player over libvorbisfile, shared by both backends.
#pragma once
#include "platform/plat_vox.h"

Vox* VoxVorbisCreate();
