// The SDL sound family: one audio device, S16 stereo at 44,100 Hz opened
// without allowed changes, with our mixer in its callback. SDL holds the
// device lock around the callback; every sound call takes the same lock.
#include <SDL.h>

#include "platform/audio/mixer_backend.h"
#include "platform/audio/vox_vorbis.h"
#include "platform/plat_sound.h"
#include "platform/plat_vox.h"

static SDL_AudioDeviceID s_dev;

static void SDLCALL AudioCallback(void*, Uint8* pStream, int cb) {
    MixerRender((int16_t*)(void*)pStream, (uint32_t)cb / 4);
}

bool SndBackendOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = SOUND_OUT_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = SOUND_OUT_CHANNELS;
    want.samples = 1024;
    want.callback = AudioCallback;
    s_dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s_dev == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(s_dev, 0);
    return true;
}

void SndBackendClose() {
    if (s_dev == 0) return;
    SDL_CloseAudioDevice(s_dev);
    s_dev = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SndBackendLock() {
    if (s_dev) SDL_LockAudioDevice(s_dev);
}

void SndBackendUnlock() {
    if (s_dev) SDL_UnlockAudioDevice(s_dev);
}

bool SndBackendFault(SNDOP) { return false; }

// The debugger's output has no place here.
void PlatDebugText(const char*) {}

Vox* CreateVox() { return VoxVorbisCreate(); }
