// Presenting: a rectangle of the game's bottom-up BGR24 picture goes into a
// top-down staging copy, from there into the streaming texture, and the whole
// texture is drawn and shown.
#include <algorithm>
#include <cstring>

#include "platform/common/ffmpeg_load.h"
#include "platform/plat_display.h"
#include "platform/sdl/sdl_private.h"

void SdlRedraw() {
    if (!g_sdl.pRenderer || !g_sdl.pTexture || !g_sdl.bDrawn || g_sdl.bUnseen) return;
    if (g_sdl.bStale) {
        SDL_UpdateTexture(g_sdl.pTexture, nullptr, g_sdl.abStaging.data(), g_sdl.cxGame * 3);
        g_sdl.bStale = false;
    }
    SDL_RenderClear(g_sdl.pRenderer);
    SDL_RenderCopy(g_sdl.pRenderer, g_sdl.pTexture, nullptr, nullptr);
    SdlDrawMovie();
    SDL_RenderPresent(g_sdl.pRenderer);
}

void PlatPresent(PLATWND hwnd, int xDst, int yDst, int cx, int cy, const uint8_t* pbPixels, int iBufWidth,
                 int iBufHeight, int xSrc, int ySrcFromBottom) {
    if (!PlatIsWindow(hwnd) || !g_sdl.pTexture || !pbPixels || cx <= 0 || cy <= 0 || iBufWidth <= 0 || iBufHeight <= 0)
        return;
    // Columns dx and rows r (top-down) of the rectangle that lie both inside
    // the window and inside the buffer. Row r comes from bottom-up source row
    // ySrcFromBottom + cy - 1 - r.
    int64_t llSrcTop = (int64_t)ySrcFromBottom + cy - 1;
    int64_t dx0 = std::max<int64_t>({0, -(int64_t)xDst, -(int64_t)xSrc});
    int64_t dx1 = std::min<int64_t>({cx, (int64_t)g_sdl.cxGame - xDst, (int64_t)iBufWidth - xSrc});
    int64_t r0 = std::max<int64_t>({0, -(int64_t)yDst, llSrcTop - (iBufHeight - 1)});
    int64_t r1 = std::min<int64_t>({cy, (int64_t)g_sdl.cyGame - yDst, llSrcTop + 1});
    if (dx0 >= dx1 || r0 >= r1) return;
    size_t cbRow = (size_t)(dx1 - dx0) * 3;
    for (int64_t r = r0; r < r1; r++) {
        const uint8_t* pSrc = pbPixels + ((size_t)(llSrcTop - r) * (size_t)iBufWidth + (size_t)(xSrc + dx0)) * 3;
        uint8_t* pDst = &g_sdl.abStaging[((size_t)(yDst + r) * (size_t)g_sdl.cxGame + (size_t)(xDst + dx0)) * 3];
        memcpy(pDst, pSrc, cbRow);
    }
    // Unseen, the game runs on and its picture is kept for when it shows.
    if (g_sdl.bUnseen) {
        g_sdl.bStale = true;
        g_sdl.bDrawn = true;
        return;
    }
    SDL_Rect rc{(int)(xDst + dx0), (int)(yDst + r0), (int)(dx1 - dx0), (int)(r1 - r0)};
    const uint8_t* pFirst = &g_sdl.abStaging[((size_t)rc.y * (size_t)g_sdl.cxGame + (size_t)rc.x) * 3];
    SDL_UpdateTexture(g_sdl.pTexture, &rc, pFirst, g_sdl.cxGame * 3);
    const bool bFirst = !g_sdl.bDrawn;
    g_sdl.bDrawn = true;
    SdlRedraw();
    // FFmpeg loads once the first picture is up, while the game runs on.
    if (bFirst) PlatFfmpegPrefetch();
}

void SdlSetUnseen(bool bUnseen) {
    if (g_sdl.bUnseen == bUnseen) return;
    g_sdl.bUnseen = bUnseen;
    if (!bUnseen) SdlRedraw();
}
