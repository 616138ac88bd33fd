// The one stream every movie layer shows: opened from a loose file, frames
// decoded by the platform layer and stretched nearest-pixel to the game size.
#include <cstring>
#include <vector>

#include "base/sys.h"
#include "layer/layer.h"
#include "movie/movie.h"
#include "platform/plat_movie.h"
#include "platform/plat_path.h"

#define MSG_NO_MOVIE "ムービーを再生できません。\n\nシステムで対応していないフォーマットです。"
#define MAX_HOST_PATH 4096

uint8_t cAviState;
int32_t iAviFrame;
int32_t iAviLength;
static PLATMOVIE* pAviStream;

bool AviOpen(const char* szName) {
    // A stream left by a game reset goes first, so that nothing leaks.
    AviReset();
    char szHost[MAX_HOST_PATH];
    if (!PlatFindGameFile(szName, szHost, sizeof(szHost))) {
        SysFail(MSG_MOVIE_MISSING);
        return false;
    }
    PLATMOVIE* pm = PlatMovieOpen(szHost, "avi");
    if (!pm) {
        SysFail(MSG_NO_MOVIE);
        return false;
    }
    pAviStream = pm;
    iAviLength = PlatMovieLength(pm);
    iAviFrame = 0;
    cAviState = 1;
    return true;
}

bool AviHasFrame() { return cAviState != 0 && pAviStream && iAviFrame >= 0 && iAviFrame < iAviLength; }

// Source column offsets of each destination column, nearest pixel.
static std::vector<int32_t> aiColumnOfs;

void AviDrawFrame(int32_t) {
    if (cAviState == 0) return;
    if (cAviState == 1) cAviState = 3;
    if (!AviHasFrame()) return;
    LAYER* ps = LayerAt(iScreenGroup, 0);
    uint8_t* pbDst = LayerPixelsAt(iScreenGroup, 0);
    PLATMOVIEFRAME f;
    if (!ps || !pbDst || ps->iWidth <= 0 || ps->iHeight <= 0) return;
    if (!PlatMovieFrame(pAviStream, iAviFrame, &f)) return;
    AviStretchFrame(f, pbDst, ps->iWidth, ps->iHeight);
}

void AviStretchFrame(const PLATMOVIEFRAME& f, uint8_t* pbDst, int32_t w, int32_t h) {
    if (f.iWidth <= 0 || f.iHeight <= 0 || w <= 0 || h <= 0) return;
    aiColumnOfs.resize((size_t)w);
    for (int32_t x = 0; x < w; x++) aiColumnOfs[(size_t)x] = (int32_t)((int64_t)x * f.iWidth / w) * 3;
    const size_t cbRow = (size_t)w * 3;
    const size_t cbSrcRow = (size_t)f.iWidth * 3;
    int32_t iLastSrc = -1;
    uint8_t* pbLast = nullptr;
    for (int32_t y = 0; y < h; y++) {
        // Frame rows are top-down, the screen layer's bottom-up.
        uint8_t* pd = pbDst + (size_t)(h - 1 - y) * cbRow;
        int32_t sy = (int32_t)((int64_t)y * f.iHeight / h);
        if (sy == iLastSrc) {
            memcpy(pd, pbLast, cbRow);  // a repeated row
            continue;
        }
        const uint8_t* psrc = f.pb + (size_t)sy * cbSrcRow;
        if (f.iWidth == w) {
            memcpy(pd, psrc, cbRow);
        } else {
            for (int32_t x = 0; x < w; x++) {
                const uint8_t* p = psrc + aiColumnOfs[(size_t)x];
                pd[x * 3] = p[0];
                pd[x * 3 + 1] = p[1];
                pd[x * 3 + 2] = p[2];
            }
        }
        iLastSrc = sy;
        pbLast = pd;
    }
}

void AviReset() {
    PlatMovieClose(pAviStream);
    pAviStream = nullptr;
    cAviState = 0;
    iAviLength = 0;
    iAviFrame = 0;
}

void MovieRelease() { AviReset(); }
