/* Preloaded into a program that presents through an SDL renderer: the first
 * present after a texture update that holds a non-black pixel prints the
 * wall-clock time it returned at (microseconds since the epoch) and how many
 * presents came before it, and ends the process at once. The first-frame
 * script takes the time from just before it started the program, so the
 * game and the bare SDL program are measured alike, from exec to their
 * first picture, whatever their threads make their exit cost. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <unistd.h>

static int s_bLit;
static int s_iPresents;

typedef int (*PFNUPDATE)(void*, const void*, const void*, int);
typedef void (*PFNPRESENT)(void*);

/* SDL_Rect is four ints; only its height is read here. */
struct PROBERECT {
    int x, y, w, h;
};

int SDL_UpdateTexture(void* pTexture, const void* pRect, const void* pvPixels, int iPitch) {
    static PFNUPDATE pfn;
    if (!pfn) pfn = (PFNUPDATE)dlsym(RTLD_NEXT, "SDL_UpdateTexture");
    if (!s_bLit && pvPixels && iPitch > 0) {
        int iRows = pRect ? ((const struct PROBERECT*)pRect)->h : -1;
        /* A whole-texture update gives no height: its rows are read up to the
         * height the environment names (the game's 480 by default). */
        if (iRows < 0) {
            const char* sz = getenv("QO_PROBE_ROWS");
            iRows = sz ? atoi(sz) : 480;
        }
        const unsigned char* pb = (const unsigned char*)pvPixels;
        for (size_t i = 0; i < (size_t)iRows * (size_t)iPitch; i++) {
            if (pb[i]) {
                s_bLit = 1;
                break;
            }
        }
    }
    return pfn(pTexture, pRect, pvPixels, iPitch);
}

void SDL_RenderPresent(void* pRenderer) {
    static PFNPRESENT pfn;
    if (!pfn) pfn = (PFNPRESENT)dlsym(RTLD_NEXT, "SDL_RenderPresent");
    pfn(pRenderer);
    s_iPresents++;
    if (!s_bLit) return;
    struct timeval tv;
    gettimeofday(&tv, NULL);
    fprintf(stderr, "first-lit-present at %lld: %d presents, %d before it black\n",
            (long long)tv.tv_sec * 1000000 + tv.tv_usec, s_iPresents, s_iPresents - 1);
    _exit(0);
}
