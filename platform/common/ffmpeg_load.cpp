// Opening FFmpeg's libraries by their versioned names and filling the table
// of functions the platform layer calls through.
#define QO_FFMPEG_LOADER
#include "platform/common/ffmpeg_api.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>
#include <thread>

FFMPEGAPI g_ffmpeg;

// The names the libraries were built against: the headers' major versions.
static const char* const aszLibrary[FFMPEG_LIBS] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

static std::once_flag s_once;
static bool s_bLoaded;

static void Load() {
    void* ahLib[FFMPEG_LIBS] = {};
    for (int i = 0; i < FFMPEG_LIBS; i++) {
        ahLib[i] = dlopen(aszLibrary[i], RTLD_NOW | RTLD_LOCAL);
        if (!ahLib[i]) {
            fprintf(stderr, "qorim: %s\n", dlerror());
            return;
        }
    }
    bool bAll = true;
#define QO_FFMPEG_FIND(lib, name)                                                        \
    g_ffmpeg.name = reinterpret_cast<decltype(g_ffmpeg.name)>(dlsym(ahLib[lib], #name)); \
    if (!g_ffmpeg.name) {                                                                \
        fprintf(stderr, "qorim: %s: no %s\n", aszLibrary[lib], #name);                   \
        bAll = false;                                                                    \
    }
    QO_FFMPEG_FUNCTIONS(QO_FFMPEG_FIND)
#undef QO_FFMPEG_FIND
    // The libraries stay open for the rest of the process.
    s_bLoaded = bAll;
}

bool PlatFfmpegLoad() {
    std::call_once(s_once, Load);
    return s_bLoaded;
}

void PlatFfmpegPrefetch() {
    try {
        std::thread(PlatFfmpegLoad).detach();
    } catch (...) {
        // Without a thread the first user loads it.
    }
}
