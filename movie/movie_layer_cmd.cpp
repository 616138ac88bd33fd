// The movie-layer command: makes a movie layer in an empty cell (opening the
// stream when none is open) or changes one, then sets its attributes.
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "layer/layer_cmd.h"
#include "movie/movie.h"
#include "script/cmd_args.h"

#define LAYER_MAX 256

#define MSG_CELL_LOW "%s[%s]\n\n０、または０未満のレイヤーは指定出来ません。"
#define MSG_CELL_HIGH "%s[%s]\n\n最大使用可能レイヤー数 %d を超える\nレイヤー %d が指定されました。"
#define MSG_RANGE_1 "%s[%s]\n\n設定できる値は 0 ～ 1 です。"
#define MSG_RANGE_2 "%s[%s]\n\n設定できる値は 0 ～ 2 です。"
#define MSG_RANGE_256 "%s[%s]\n\n設定できる値は 0 ～ 256 です。"
#define MSG_NOT_MOVIE                                                                                            \
    "レイヤー[%d-%d] をムービーレイヤーとして指定しましたが、\n指定したレイヤー" \
    "はすでに存在します。"
#define MSG_NO_FILE "ムービーファイルが指定されていません。"
#define MSG_NO_ID "[レイヤーロードエラー]\n\nIDの空きが足りません。"
#define MSG_NO_MEMORY "エラー\n\nメモリ不足によりテキストレイヤーがロードできませんでした。"

enum {
    MP_GROUP = 0,
    MP_INDEX = 1,
    MP_FILE = 2,
    MP_VISIBLE = 3,
    MP_ALPHA = 6,
    MP_X = 11,
    MP_Y = 12,
    MP_BLEND = 13,
    MP_FRAME = 14,
    MP_COUNT = 16
};

// How a parameter is tested.
enum { MA_ANY, MA_TEXT, MA_CELL, MA_BELOW, MA_RANGE };

struct MOVIEPARAM {
    int iHow;
    int32_t iMax;
    const char* szError;
};

static const MOVIEPARAM aParams[MP_COUNT] = {
    {MA_CELL, LAYER_MAX, nullptr},   // 0 group
    {MA_CELL, LAYER_MAX, nullptr},   // 1 index
    {MA_TEXT, 0, nullptr},           // 2 file name
    {MA_RANGE, 1, MSG_RANGE_1},      // 3 visible
    {MA_BELOW, LAYER_MAX, nullptr},  // 4 mask group: no effect
    {MA_BELOW, LAYER_MAX, nullptr},  // 5 mask index: no effect
    {MA_RANGE, 256, MSG_RANGE_256},  // 6 opacity
    {MA_RANGE, 256, MSG_RANGE_256},  // 7 rule progress: no effect
    {MA_BELOW, LAYER_MAX, nullptr},  // 8 rule group: no effect
    {MA_BELOW, LAYER_MAX, nullptr},  // 9 rule index: no effect
    {MA_RANGE, 256, MSG_RANGE_256},  // 10 rule softness: no effect
    {MA_ANY, 0, nullptr},            // 11 x
    {MA_ANY, 0, nullptr},            // 12 y
    {MA_RANGE, 2, MSG_RANGE_2},      // 13 blend
    {MA_ANY, 0, nullptr},            // 14 frame
    {MA_ANY, 0, nullptr},            // 15 no effect
};

static bool TestValue(const MOVIEPARAM& p, int iParam, int32_t v) {
    switch (p.iHow) {
    case MA_CELL:
    case MA_BELOW:
        if (v > p.iMax) {
            CmdErrorArgs(MSG_CELL_HIGH, iParam, LAYER_MAX, v);
            return false;
        }
        if (p.iHow == MA_CELL && v < 1) {
            CmdError(MSG_CELL_LOW, iParam);
            return false;
        }
        return true;
    case MA_RANGE:
        if (v >= 0 && v <= p.iMax) return true;
        CmdError(p.szError, iParam);
        return false;
    default:
        return true;
    }
}

static bool DecodeArgs(ARGMAP m, char* szFile) {
    if (!CmdArgBegin(m)) return false;
    for (int i = 0; i < iArgCount; i++) {
        if (!CmdArgRecord(i, m)) return false;
        int iParam = aiArgParam[i];
        if (iParam < 0 || iParam >= MP_COUNT) continue;
        const MOVIEPARAM& p = aParams[iParam];
        if (p.iHow == MA_TEXT) {
            memcpy(szFile, szArgText, (size_t)aiArgLen[i] + 1);
            continue;
        }
        if (!TestValue(p, iParam, CmdArgInt(i))) return false;
    }
    return true;
}

// A new movie layer in the empty cell. False after the message, with the
// cell empty and the id free.
static bool MakeMovieLayer(int g, int i, const char* szFile, bool bHasFile) {
    if (!bHasFile) {
        SysFail(MSG_NO_FILE);
        return false;
    }
    int32_t id = LayerFindFreeId();
    if (id == LAYER_NO_ID) {
        SysFail(MSG_NO_ID);
        return false;
    }
    LAYER* pl = LayerTakeRecord(id);
    if (!pl) {
        SysFail(MSG_NO_MEMORY);
        return false;
    }
    LayerInitRecord(pl);
    pl->iWidth = iScreenWidth;
    pl->iHeight = iScreenHeight;
    pl->cKind = LAYER_MOVIE;
    // Later movie layers show the stream already open.
    if (cAviState == 0 && !AviOpen(szFile)) return false;
    iAviFrame = 0;
    // Never drawn into; it only gives the layer its place in the store.
    int64_t cb = (int64_t)(iScreenWidth > 0 ? iScreenWidth : 0) * (iScreenHeight > 0 ? iScreenHeight : 0) * 3;
    uint8_t* pb = (uint8_t*)calloc((size_t)(cb > 0 ? cb : 1), 1);
    if (!pb) {
        SysFail(MSG_NO_MEMORY);
        return false;
    }
    apbLayerPixels[id] = pb;
    aaiLayerCell[g][i] = id;
    aiGroupLayerCount[g]++;
    return true;
}

static int16_t Clamp256(int64_t v) { return (int16_t)(v < 0 ? 0 : (v > 256 ? 256 : v)); }

void CmdMovieLayer() {
    ARGMAP m;
    static char szFile[CMD_MAX_TEXT];
    szFile[0] = 0;
    if (!DecodeArgs(m, szFile)) return;
    auto Has = [&](int iParam) { return m[iParam] != ARG_ABSENT; };
    auto Value = [&](int iParam) { return aiArgValue[m[iParam]]; };
    if (!Has(MP_GROUP)) return;
    int g = Value(MP_GROUP);
    int i = Has(MP_INDEX) ? Value(MP_INDEX) : 1;

    LAYER* pl = LayerAt(g, i);
    if (pl && LayerPixelsAt(g, i)) {
        if (pl->cKind != LAYER_MOVIE) {
            SysFail(MSG_NOT_MOVIE, g, i);
            return;
        }
    } else {
        // An id left in the cell without pixels is no layer.
        aaiLayerCell[g][i] = -1;
        if (!MakeMovieLayer(g, i, szFile, Has(MP_FILE))) return;
        pl = LayerAt(g, i);
    }

    bRedraw = 1;
    int64_t r;
    if (Has(MP_VISIBLE)) pl->bVisible = (uint8_t)Value(MP_VISIBLE);
    if (Has(MP_ALPHA) && LayerOpResult(aiArgOp[m[MP_ALPHA]], pl->sAlpha, Value(MP_ALPHA), &r)) pl->sAlpha = Clamp256(r);
    if (Has(MP_X) && LayerOpResult(aiArgOp[m[MP_X]], pl->iX, Value(MP_X), &r)) pl->iX = LayerSat32(r);
    if (Has(MP_Y) && LayerOpResult(aiArgOp[m[MP_Y]], pl->iY, Value(MP_Y), &r)) pl->iY = LayerSat32(r);
    if (Has(MP_BLEND)) pl->cBlend = (uint8_t)Value(MP_BLEND);
    if (Has(MP_FRAME)) iAviFrame = Value(MP_FRAME);
}
