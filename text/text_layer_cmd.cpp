// The text-layer command: creates and configures a text layer, makes it the
// active one, and sets the per-message behaviour and the message hook.
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "base/redraw.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "layer/layer_cmd.h"
#include "pack/pack.h"
#include "platform/plat_glyph.h"
#include "script/cmd_args.h"
#include "script/cmd_names.h"
#include "script/opcodes.h"
#include "script/script_file.h"
#include "script/script_thread.h"
#include "text/text.h"

#define LAYER_MAX 256

#define MSG_CELL_LOW "%s[%s]\n\n０、または０未満のレイヤーは指定出来ません。"
#define MSG_CELL_HIGH "%s[%s]\n\n最大使用可能レイヤー数 %d を超える\nレイヤー %d が指定されました。"
#define MSG_R1 "%s[%s]\n\n設定できる値は 0 ～ 1 です。"
#define MSG_R2 "%s[%s]\n\n設定できる値は 0 ～ 2 です。"
#define MSG_R256 "%s[%s]\n\n設定できる値は 0 ～ 256 です。"
#define MSG_SIZE "%s[%s]\n\n設定できる値は 1 ～ 2048 です。"
#define MSG_DELAY "%s[%s]\n\n設定できる値は 0 ～ 2048 です。"
#define MSG_COLOR "%s[%s]\n\n設定できる色の値は 0 ～ 16777215(0xffffff) です。"
#define MSG_FONT_SIZE "%s[%s]設定できるフォントサイズは 8 ～ 128 です。\n\n= %d"
#define MSG_SHADOW "%s[%s]\n\n設定できる文字影の設定値は 0 ～ 1 です。"
#define MSG_NO_ACTIVE \
    "アクティブテキストレイヤーが無効になっているので、\nテキストレイヤーNo.を省略することは出来ません。"
#define MSG_NOT_TEXT "レイヤー[%d-%d] をテキストレイヤーとして指定しましたが、\n指定したレイヤーはすでに存在します。"
#define MSG_NO_ID "[レイヤーロードエラー]\n\nIDの空きが足りません。"
#define MSG_NO_MEMORY "エラー\n\nメモリ不足によりテキストレイヤーがロードできませんでした。"

enum {
    TP_GROUP = 0,
    TP_INDEX = 1,
    TP_FONT = 2,
    TP_VISIBLE = 3,
    TP_ALPHA = 6,
    TP_X = 11,
    TP_Y = 12,
    TP_WIDTH = 13,
    TP_HEIGHT = 14,
    TP_DELAY = 15,
    TP_VERTICAL = 16,
    TP_BLEND = 17,
    TP_COLOR = 18,
    TP_SIZE = 19,
    TP_ACTIVE = 21,
    TP_NEWLINE = 22,
    TP_CLEAR = 23,
    TP_TICKEND = 24,
    TP_NEWLINE_AFTER = 25,
    TP_CLEAR_AFTER = 26,
    TP_TICKEND_AFTER = 27,
    TP_HOOK = 28,
    TP_COUNT = 29
};

enum { TA_NONE, TA_TEXT, TA_ANY, TA_RANGE, TA_CELL, TA_UPTO, TA_VALUE, TA_HOOK };

struct TEXTPARAM {
    int iHow;
    int32_t iMin, iMax;
    const char* szError;
};

static const TEXTPARAM aParams[TP_COUNT] = {
    {TA_CELL, 1, LAYER_MAX, nullptr},    // 0 group
    {TA_CELL, 1, LAYER_MAX, nullptr},    // 1 index
    {TA_TEXT, 0, 0, nullptr},            // 2 font file
    {TA_RANGE, 0, 1, MSG_R1},            // 3 visible
    {TA_UPTO, 0, LAYER_MAX, nullptr},    // 4 (no effect)
    {TA_UPTO, 0, LAYER_MAX, nullptr},    // 5 (no effect)
    {TA_RANGE, 0, 256, MSG_R256},        // 6 opacity
    {TA_RANGE, 0, 256, MSG_R256},        // 7 (no effect)
    {TA_UPTO, 0, LAYER_MAX, nullptr},    // 8 (no effect)
    {TA_UPTO, 0, LAYER_MAX, nullptr},    // 9 (no effect)
    {TA_RANGE, 0, 256, MSG_R256},        // 10 (no effect)
    {TA_ANY, 0, 0, nullptr},             // 11 x
    {TA_ANY, 0, 0, nullptr},             // 12 y
    {TA_RANGE, 1, 2048, MSG_SIZE},       // 13 width
    {TA_RANGE, 1, 2048, MSG_SIZE},       // 14 height
    {TA_RANGE, 0, 2048, MSG_DELAY},      // 15 character delay
    {TA_RANGE, 0, 1, MSG_R1},            // 16 vertical
    {TA_RANGE, 0, 2, MSG_R2},            // 17 blend
    {TA_RANGE, 0, 0xFFFFFF, MSG_COLOR},  // 18 colour
    {TA_VALUE, 8, 128, MSG_FONT_SIZE},   // 19 character size
    {TA_RANGE, 0, 1, MSG_SHADOW},        // 20 (no effect)
    {TA_RANGE, 0, 1, MSG_R1},            // 21 active
    {TA_RANGE, 0, 1, MSG_R1},            // 22 line break
    {TA_RANGE, 0, 1, MSG_R1},            // 23 page clear
    {TA_RANGE, 0, 1, MSG_R1},            // 24 end the tick
    {TA_RANGE, 0, 1, MSG_R1},            // 25 line break after a message
    {TA_RANGE, 0, 1, MSG_R1},            // 26 page clear after a message
    {TA_RANGE, 0, 1, MSG_R1},            // 27 end the tick after a message
    {TA_HOOK, 0, 0, nullptr},            // 28 message hook
};

static bool TestValue(const TEXTPARAM& p, int iParam, int32_t v) {
    switch (p.iHow) {
    case TA_RANGE:
        if (v >= p.iMin && v <= p.iMax) return true;
        CmdError(p.szError, iParam);
        return false;
    case TA_VALUE:
        if (v >= p.iMin && v <= p.iMax) return true;
        CmdErrorArgs(p.szError, iParam, v);
        return false;
    case TA_CELL:
    case TA_UPTO:
        if (v > LAYER_MAX) {
            CmdErrorArgs(MSG_CELL_HIGH, iParam, LAYER_MAX, v);
            return false;
        }
        if (p.iHow == TA_UPTO || v >= p.iMin) return true;
        CmdError(MSG_CELL_LOW, iParam);
        return false;
    default:
        return true;
    }
}

// Decodes the records in order; the hook is named as soon as its record is
// read, so it stays even when a later record is refused.
static bool DecodeTextLayerArgs(ARGMAP m, char* szFont) {
    if (!CmdArgBegin(m)) return false;
    const int t = iThread;
    for (int i = 0; i < iArgCount; i++) {
        // The instruction was checked to lie inside the code, records and all.
        JUMPARG j;
        memcpy(&j, apbCode[t] + aiPc[t], sizeof(j));
        if (j.dwReserved == TP_HOOK) {
            // A resolved label, not an expression: its second word is the
            // script, its third the position.
            iMsgHookScript = (int)j.dwScript;
            iMsgHookPc = (int)j.dwPc;
            bMsgHook = 1;
            m[TP_HOOK] = (uint8_t)i;
            aiPc[t] += (int)sizeof(CMDARG);
            continue;
        }
        if (!CmdArgRecord(i, m)) return false;
        const int iParam = aiArgParam[i];
        if (iParam < 0 || iParam >= TP_COUNT) continue;
        const TEXTPARAM& p = aParams[iParam];
        if (p.iHow == TA_TEXT) {
            memcpy(szFont, szArgText, (size_t)aiArgLen[i] + 1);
            continue;
        }
        if (!TestValue(p, iParam, CmdArgInt(i))) return false;
    }
    return true;
}

// The attribute a by the record's operator, limited to lo..hi.
static int64_t OpLimited(int64_t a, int iRec, int64_t lo, int64_t hi) {
    int64_t r = a;
    if (!LayerOpResult(aiArgOp[iRec], a, aiArgValue[iRec], &r)) return a;
    return r < lo ? lo : (r > hi ? hi : r);
}

// Every text layer takes the one mask, with the size it has; the blits
// read it only where that size is the layer's own.
static void AttachTextMask() {
    for (int32_t id = 0; id < LAYER_IDS; id++) {
        LAYER* pl = apLayer[id];
        if (!pl || pl->cKind != LAYER_TEXT) continue;
        pl->pbLayerMask = pbTextMask;
        pl->iMaskWidth = iTextMaskWidth;
        pl->iMaskHeight = iTextMaskHeight;
    }
}

// The text layer of a cell, made when the cell is empty. Null after the
// report.
static LAYER* TextLayerInCell(int g, int i) {
    int32_t id = aaiLayerCell[g][i];
    if (id >= 0 && id < LAYER_IDS && apLayer[id]) {
        if (apbLayerPixels[id] && apLayer[id]->cKind != LAYER_TEXT) {
            SysFail(MSG_NOT_TEXT, g, i);
            return nullptr;
        }
        if (apbLayerPixels[id] || apLayer[id]->cKind == LAYER_TEXT) return apLayer[id];
    }
    id = LayerFindFreeId();
    if (id == LAYER_NO_ID) {
        SysFail(MSG_NO_ID);
        return nullptr;
    }
    LAYER* pl = apLayer[id] ? apLayer[id] : (LAYER*)calloc(1, sizeof(LAYER));
    uint8_t* pb = (uint8_t*)calloc((size_t)iScreenWidth * iScreenHeight * 3 + 1, 1);
    if (!pl || !pb) {
        if (pl != apLayer[id]) free(pl);
        free(pb);
        SysFail(MSG_NO_MEMORY);
        return nullptr;
    }
    apLayer[id] = pl;
    LayerInitTextRecord(pl, iScreenWidth, iScreenHeight, (int16_t)iTextPageX, (int16_t)iTextPageY);
    apbLayerPixels[id] = pb;
    aaiLayerCell[g][i] = id;
    aiGroupLayerCount[g]++;
    return pl;
}

// Gives the layer in cell (g, i) a new size and a black pixel buffer of it.
// False after the report; the layer then stays as it was.
static bool ResizeTextLayer(int g, int i, int32_t w, int32_t h) {
    int32_t id = aaiLayerCell[g][i];
    uint8_t* pb = (uint8_t*)calloc((size_t)w * h * 3, 1);
    if (!pb) {
        SysFail(MSG_NO_MEMORY);
        return false;
    }
    if (!apbLayerPixels[id]) aiGroupLayerCount[g]++;
    free(apbLayerPixels[id]);
    apbLayerPixels[id] = pb;
    apLayer[id]->iWidth = w;
    apLayer[id]->iHeight = h;
    return true;
}

// The mask, all transparent, for the layer's size when it has another one
// or none. False after the report.
static bool FitTextMask(const LAYER* pl) {
    if (TextMaskFits(pl)) return true;
    free(pbTextMask);
    pbTextMask = nullptr;
    iTextMaskWidth = iTextMaskHeight = 0;
    const size_t cb = (size_t)pl->iWidth * pl->iHeight * 3;
    uint8_t* pb = (uint8_t*)malloc(cb ? cb : 1);
    if (!pb) {
        AttachTextMask();
        SysFail(MSG_NO_MEMORY);
        return false;
    }
    memset(pb, 0xFF, cb);
    pbTextMask = pb;
    iTextMaskWidth = pl->iWidth;
    iTextMaskHeight = pl->iHeight;
    AttachTextMask();
    return true;
}

int TextLoadFontFile(const char* szName) {
    PlatGlyphDropMemoryFace();
    free(pFontData);
    pFontData = nullptr;
    cbFontData = 0;
    TextFlushGlyphCache();
    if (PackReadFile(szName, PACK_FONT, 0, 0, nullptr, 0, 1) != 0) return -1;
    pFontData = pPackData;
    cbFontData = dwPackDataSize > 0 ? (size_t)dwPackDataSize : 0;
    // Text draws with the file where the renderer can open it, else with
    // the system font.
    PlatGlyphUseMemoryFace(pFontData, cbFontData);
    return 0;
}

void CmdTextLayer() {
    ARGMAP m;
    static char szFont[CMD_MAX_TEXT];
    szFont[0] = 0;
    if (!DecodeTextLayerArgs(m, szFont)) return;
    auto Has = [&](int p) { return m[p] != ARG_ABSENT; };
    auto Value = [&](int p) { return aiArgValue[m[p]]; };

    int g, i;
    if (Has(TP_GROUP)) {
        g = Value(TP_GROUP);
        i = Has(TP_INDEX) ? Value(TP_INDEX) : 1;
    } else {
        if (!TextActiveLayer()) {
            SysFail(MSG_NO_ACTIVE);
            return;
        }
        g = sTextLayerGroup;
        i = sTextLayerIndex;
    }
    LAYER* pl = TextLayerInCell(g, i);
    if (!pl) return;
    pl->cKind = LAYER_TEXT;
    bRedraw = 1;

    if (Has(TP_WIDTH) || Has(TP_HEIGHT)) {
        int64_t w = pl->iWidth, h = pl->iHeight;
        if (Has(TP_WIDTH)) w = OpLimited(w, m[TP_WIDTH], 1, 2048);
        if (Has(TP_HEIGHT)) h = OpLimited(h, m[TP_HEIGHT], 1, 2048);
        if (w < 1) w = 1;
        if (h < 1) h = 1;
        if (w > 2048) w = 2048;
        if (h > 2048) h = 2048;
        if (!ResizeTextLayer(g, i, (int32_t)w, (int32_t)h)) return;
        // A new size brings a fresh page: the mask is made again below.
        free(pbTextMask);
        pbTextMask = nullptr;
        iTextMaskWidth = iTextMaskHeight = 0;
        AttachTextMask();
    }
    if (!apbLayerPixels[aaiLayerCell[g][i]] && !ResizeTextLayer(g, i, pl->iWidth, pl->iHeight)) return;
    if (!FitTextMask(pl)) return;

    if (Has(TP_VISIBLE)) pl->bVisible = (uint8_t)Value(TP_VISIBLE);
    if (Has(TP_ALPHA)) pl->sAlpha = (int16_t)OpLimited(pl->sAlpha, m[TP_ALPHA], 0, 256);
    if (Has(TP_X)) {
        int64_t r;
        if (LayerOpResult(aiArgOp[m[TP_X]], pl->iX, Value(TP_X), &r)) pl->iX = LayerSat32(r);
    }
    if (Has(TP_Y)) {
        int64_t r;
        if (LayerOpResult(aiArgOp[m[TP_Y]], pl->iY, Value(TP_Y), &r)) pl->iY = LayerSat32(r);
    }
    if (Has(TP_DELAY)) iCharDelay = (int)OpLimited(iCharDelay, m[TP_DELAY], 0, 2048);
    if (Has(TP_VERTICAL) && Value(TP_VERTICAL) != pl->bVertical) {
        pl->bVertical = (uint8_t)Value(TP_VERTICAL);
        TextClearPage(pl);
    }
    if (Has(TP_BLEND)) pl->cBlend = (uint8_t)Value(TP_BLEND);
    if (Has(TP_COLOR)) pl->dwTextColor = (uint32_t)OpLimited(pl->dwTextColor, m[TP_COLOR], 0, 0xFFFFFF);
    if (Has(TP_SIZE)) {
        pl->cCharWidth = (uint8_t)OpLimited(pl->cCharWidth, m[TP_SIZE], 8, 128);
        pl->cCharHeight = (uint8_t)OpLimited(pl->cCharHeight, m[TP_SIZE], 8, 128);
    }
    if (Has(TP_FONT)) TextLoadFontFile(szFont);
    if (Has(TP_ACTIVE) && Value(TP_ACTIVE) == 1) {
        sTextLayerGroup = (int16_t)g;
        sTextLayerIndex = (int16_t)i;
    }
    if (Has(TP_NEWLINE) && Value(TP_NEWLINE) == 1) TextNewLine(pl);
    if (Has(TP_CLEAR) && Value(TP_CLEAR) == 1) TextClearPage(pl);
    if (Has(TP_TICKEND) && Value(TP_TICKEND) == 1) bTickEnd = 1;
    if (Has(TP_NEWLINE_AFTER)) pl->bNewLineAfterMsg = (uint8_t)Value(TP_NEWLINE_AFTER);
    if (Has(TP_CLEAR_AFTER)) pl->bClearAfterMsg = (uint8_t)Value(TP_CLEAR_AFTER);
    if (Has(TP_TICKEND_AFTER)) {
        pl->bTickEndAfterMsg = (uint8_t)Value(TP_TICKEND_AFTER);
        bWaitTyping = Value(TP_TICKEND_AFTER) == 0 ? 1 : 0;
    }
}
