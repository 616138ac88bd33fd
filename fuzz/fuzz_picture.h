// Shared body of the picture-decoder fuzz targets: the input is written as
// a loose file of the game folder and decoded into layer id 0, and the
// decoder's result must match what it left behind.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/sys.h"
#include "fuzz/fuzz_env.h"
#include "image/image.h"
#include "layer/layer.h"
#include "platform/headless/headless.h"

inline void FuzzPictureInit(int* pArgc, char*** pArgv, const char* szTag) {
    FuzzSetUp(pArgc, pArgv, szTag);
    if (mkdir("cg", 0700) != 0) abort();
}

inline void FuzzPictureRun(const uint8_t* pData, size_t cb, const char* szHostName, const char* szGameName,
                           int (*pfnLoad)(const char*, int)) {
    static LAYER s_layer;
    FuzzWriteFile(szHostName, pData, cb);

    HlReset();
    bQuitRequest = 0;
    memset(&s_layer, 0, sizeof s_layer);
    apLayer[0] = &s_layer;
    apbLayerPixels[0] = nullptr;
    int iResult = pfnLoad(szGameName, 0);
    uint8_t* pb = apbLayerPixels[0];
    if (iResult == 0) {
        if (!pb || s_layer.iWidth < 1 || s_layer.iWidth > IMG_MAX_SIDE || s_layer.iHeight < 1 ||
            s_layer.iHeight > IMG_MAX_SIDE || bQuitRequest) {
            abort();
        }
        // The whole buffer is there and written.
        volatile uint8_t b = pb[(size_t)s_layer.iWidth * s_layer.iHeight * 3 - 1];
        (void)b;
    } else if (pb || s_layer.iWidth || !bQuitRequest || g_hl.aBoxes.empty()) {
        abort();
    }
    free(pb);
    apbLayerPixels[0] = nullptr;
    apLayer[0] = nullptr;
}
