// Loading a picture, a blank layer or a movie layer into a cell.
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "image/image.h"
#include "layer/layer.h"
#include "movie/movie.h"
#include "script/cmd_names.h"
#include "text/text.h"

#define MSG_NO_ID "[レイヤーロードエラー]\n\nIDの空きが足りません。"
#define MSG_NO_RECORD "[エラー]\n\nメモリ不足です。"
#define MSG_NO_BLANK "[エラー]\n\nメモリ不足によりＣＧがロードできませんでした。"
#define MSG_UNSUPPORTED "%s\n\n[%s]\n対応していないファイルです。"

// The layer command's opcode, whose name heads the unsupported-file message.
#define OP_LAYER 1

// The last three bytes of the name, compared as they stand: "BMP" is not "bmp".
static bool EndsWith(const char* szName, size_t n, const char* szEnd) {
    return n >= 3 && memcmp(szName + n - 3, szEnd, 3) == 0;
}

// A game-size black buffer for the id. False after the message.
static bool AllocGameSize(int32_t id) {
    LAYER* pl = apLayer[id];
    pl->iWidth = iScreenWidth;
    pl->iHeight = iScreenHeight;
    int64_t cb = (int64_t)(iScreenWidth > 0 ? iScreenWidth : 0) * (iScreenHeight > 0 ? iScreenHeight : 0) * 3;
    // A zero-size game still takes the id.
    uint8_t* pb = (uint8_t*)calloc((size_t)(cb > 0 ? cb : 1), 1);
    if (!pb) {
        SysFail(MSG_NO_BLANK);
        return false;
    }
    apbLayerPixels[id] = pb;
    return true;
}

// An avi picture shows the movie layers' one stream: opened here when none
// is open, as the movie-layer command does, so that a second one leaks nothing.
static bool MovieOpen(const char* szName) {
    if (cAviState != 0) return true;
    if (!AviOpen(szName)) return false;
    iAviFrame = 0;
    return true;
}

// Fills the new layer by kind. False after the message and the quit request.
static bool LoadKind(const char* szName, int32_t id) {
    LAYER* pl = apLayer[id];
    size_t n = strlen(szName);
    if (n == 0) return AllocGameSize(id);
    if (EndsWith(szName, n, "bmp")) return ImgLoadBmp(szName, id) == 0;
    if (EndsWith(szName, n, "png")) return ImgLoadPng(szName, id) == 0;
    if (EndsWith(szName, n, "avi")) {
        pl->cKind = LAYER_MOVIE;
        return MovieOpen(szName) && AllocGameSize(id);
    }
    SysFail(MSG_UNSUPPORTED, CmdName(OP_LAYER), szName);
    return false;
}

void (*pfnLayerLoadSeen)(const char* szName, int iGroup, int iIndex, int iResult);

static int LoadInto(const char* szName, int iGroup, int iIndex);

int LayerLoad(const char* szName, int iGroup, int iIndex) {
    const int r = LoadInto(szName, iGroup, iIndex);
    if (pfnLayerLoadSeen && szName) pfnLayerLoadSeen(szName, iGroup, iIndex, r);
    return r;
}

static int LoadInto(const char* szName, int iGroup, int iIndex) {
    if (iGroup < 0 || iGroup >= LAYER_GROUPS || iIndex < 0 || iIndex >= LAYER_INDEXES || !szName) {
        // Callers range-test the cell; this only keeps a slip inside the table.
        bQuitRequest = 1;
        return -1;
    }
    LayerUnlink(iGroup, iIndex);
    // A picture over the active text layer's cell ends that text layer, so
    // that typing never goes into a picture of another size.
    if (sTextLayerGroup != 0 && sTextLayerGroup == iGroup && sTextLayerIndex == iIndex) {
        sTextLayerGroup = 0;
        sTextLayerIndex = 0;
    }

    int32_t id = LayerFindFreeId();
    if (id == LAYER_NO_ID) {
        SysFail(MSG_NO_ID);
        return -1;
    }
    if (!LayerTakeRecord(id)) {
        SysFail(MSG_NO_RECORD);
        return -1;
    }
    LayerInitRecord(apLayer[id]);
    aaiLayerCell[iGroup][iIndex] = id;

    bool bLoaded = LoadKind(szName, id);
    if (apbLayerPixels[id]) {
        // Counted whenever it holds pixels, also when an earlier quit request
        // makes the PNG road answer failure, so that the count stays exact.
        aiGroupLayerCount[iGroup]++;
    } else {
        // A failed load leaves the cell empty rather than holding a free id
        // that the next load could hand to a second cell.
        aaiLayerCell[iGroup][iIndex] = -1;
        bLoaded = false;
    }
    return bLoaded ? 0 : -1;
}
