// Layer swap, copy and delete: cells rearranged by parameter id, the group
// counts kept exact and the redraw request raised when the picture changes.
#include "layer/layer_arrange.h"

#include <cstdlib>
#include <cstring>

#include "base/redraw.h"
#include "base/sys.h"
#include "layer/layer.h"
#include "script/cmd_args.h"
#include "text/text.h"

#define LAYER_MAX 256

#define MSG_SWAP_LOW "%s[]\n\nレイヤー０と並び替えることは出来ません。"
#define MSG_CELL_HIGH "%s\n\n最大使用可能レイヤー数 %d を超えるレイヤー番号が指定されました。"
#define MSG_COPY_SRC_LOW "%s\n\nコピー元にレイヤー０を指定する事はできません。"
#define MSG_COPY_DST_LOW "%s\n\nコピー先にレイヤー０を指定する事はできません。"
#define MSG_DELETE_MODE "%s[%s]\n\n設定できるモード値は 0 ～ 1 です。"
#define MSG_DELETE_LOW "%s[%s]\n\n構文エラー.\n\nレイヤー 0 は削除できません。"
#define MSG_DELETE_HIGH "%s[%s]\n\n最大使用可能レイヤー数 %d を超える\nレイヤー %d が指定されました。"
#define MSG_NO_ID "[レイヤーロードエラー]\n\nIDの空きが足りません。"
#define MSG_NO_SOURCE "X=%d Y=%d\n\nレイヤーコピー元が存在しません。"
#define MSG_NO_MEMORY "[エラー]\n\nメモリ不足です。"

// How a parameter's value is tested and reported.
enum {
    AR_SWAP,         // 1..256, the swap's texts
    AR_COPY_SRC,     // 1..256, the copy's source texts
    AR_COPY_DST,     // 1..256, the copy's destination texts
    AR_DELETE_MODE,  // 0..1
    AR_DELETE_CELL   // 1..256, the delete's texts
};

// Tests one value; false after the report.
static bool TestArg(int iHow, int iParam, int32_t v) {
    switch (iHow) {
    case AR_DELETE_MODE:
        if (v >= 0 && v <= 1) return true;
        CmdError(MSG_DELETE_MODE, iParam);
        return false;
    case AR_DELETE_CELL:
        if (v <= 0) {
            CmdError(MSG_DELETE_LOW, iParam);
            return false;
        }
        if (v > LAYER_MAX) {
            CmdErrorArgs(MSG_DELETE_HIGH, iParam, LAYER_MAX, v);
            return false;
        }
        return true;
    default:
        if (v <= 0) {
            SysFail(iHow == AR_SWAP ? MSG_SWAP_LOW : (iHow == AR_COPY_SRC ? MSG_COPY_SRC_LOW : MSG_COPY_DST_LOW),
                    CmdName(iOpcode));
            return false;
        }
        if (v > LAYER_MAX) {
            SysFail(MSG_CELL_HIGH, CmdName(iOpcode), LAYER_MAX);
            return false;
        }
        return true;
    }
}

// A parameter the command reads: its id, how it is tested, and its value
// when the instruction has none (-1: it must be given).
struct ARRANGEARG {
    int iParam;
    int iHow;
    int32_t iDefault;
};

// Decodes every record in order, testing each value of the table as it is
// evaluated; then fills in the defaults, a missing required value reported
// as its own bad value (the lowest it could be). aiValue is indexed like the
// table. False after any report.
static bool DecodeArrange(const ARRANGEARG* aDefs, int cDefs, int32_t* aiValue) {
    ARGMAP m;
    if (!CmdArgBegin(m)) return false;
    bool abSeen[8] = {};
    for (int i = 0; i < iArgCount; i++) {
        if (!CmdArgRecord(i, m)) return false;
        for (int d = 0; d < cDefs; d++) {
            if (aDefs[d].iParam != aiArgParam[i]) continue;
            const int32_t v = CmdArgInt(i);
            if (!TestArg(aDefs[d].iHow, aDefs[d].iParam, v)) return false;
            aiValue[d] = v;
            abSeen[d] = true;
        }
    }
    for (int d = 0; d < cDefs; d++) {
        if (abSeen[d]) continue;
        if (aDefs[d].iDefault < 0) {
            TestArg(aDefs[d].iHow, aDefs[d].iParam, aDefs[d].iHow == AR_DELETE_MODE ? -1 : 0);
            return false;
        }
        aiValue[d] = aDefs[d].iDefault;
    }
    return true;
}

// The active text layer ends when its cell no longer holds a text layer.
static void CheckTextLayer() {
    if (sTextLayerGroup == 0) return;
    const LAYER* pl = LayerAt(sTextLayerGroup, sTextLayerIndex);
    if (!pl || pl->cKind != LAYER_TEXT) {
        sTextLayerGroup = 0;
        sTextLayerIndex = 0;
    }
}

// ---- swap ----

void CmdLayerSwap() {
    static const ARRANGEARG aDefs[] = {{0, AR_SWAP, -1}, {1, AR_SWAP, 1}, {2, AR_SWAP, -1}, {3, AR_SWAP, 1}};
    int32_t v[4];
    if (!DecodeArrange(aDefs, 4, v)) return;
    int32_t& a = aaiLayerCell[v[0]][v[1]];
    int32_t& b = aaiLayerCell[v[2]][v[3]];
    if (a == -1 && b == -1) return;
    bRedraw = 1;
    // A layer that moves next to an empty cell moves its count with it.
    if ((a == -1) != (b == -1) && v[0] != v[2]) {
        const int iFrom = a != -1 ? v[0] : v[2], iTo = a != -1 ? v[2] : v[0];
        aiGroupLayerCount[iTo]++;
        aiGroupLayerCount[iFrom]--;
    }
    const int32_t t = a;
    a = b;
    b = t;
    CheckTextLayer();
}

// ---- copy ----

static int32_t CellId(int iGroup, int iIndex) { return aaiLayerCell[iGroup][iIndex]; }

// The source's id when it holds pixels; else the message and -1.
static int32_t CopySource(int iSrcGroup, int iSrcIndex) {
    const int32_t id = CellId(iSrcGroup, iSrcIndex);
    if (id < 0 || id >= LAYER_IDS || !apLayer[id] || !apbLayerPixels[id]) {
        SysFail(MSG_NO_SOURCE, iSrcGroup, iSrcIndex);
        return -1;
    }
    return id;
}

void LayerCopyAttributes(int iSrcGroup, int iSrcIndex, int iDstGroup, int iDstIndex) {
    const LAYER* ps = LayerAt(iSrcGroup, iSrcIndex);
    LAYER* pd = LayerAt(iDstGroup, iDstIndex);
    if (!ps || !pd || ps == pd) return;
    pd->iX = ps->iX;
    pd->iY = ps->iY;
    pd->iWidth = ps->iWidth;
    pd->iHeight = ps->iHeight;
    pd->sMaskGroup = ps->sMaskGroup;
    pd->sMaskIndex = ps->sMaskIndex;
    pd->sAlpha = ps->sAlpha;
    pd->sRuleProgress = ps->sRuleProgress;
    pd->sRuleGroup = ps->sRuleGroup;
    pd->sRuleIndex = ps->sRuleIndex;
    pd->sRuleSoft = ps->sRuleSoft;
    pd->cBlend = ps->cBlend;
    pd->cKind = ps->cKind;
    pd->bVisible = ps->bVisible;
}

int LayerCopyPixels(int iSrcGroup, int iSrcIndex, int iDstGroup, int iDstIndex) {
    const int32_t idSrc = CopySource(iSrcGroup, iSrcIndex);
    if (idSrc < 0) return -1;
    // The copy command makes the destination layer before it copies; an
    // empty destination cell has nothing to copy into.
    const int32_t idDst = CellId(iDstGroup, iDstIndex);
    if (idDst < 0 || idDst >= LAYER_IDS || !apLayer[idDst]) {
        bQuitRequest = 1;
        return -1;
    }
    // A layer copied onto itself is already its own copy.
    if (idDst == idSrc) return 0;
    const LAYER* ps = apLayer[idSrc];
    // Every buffer of a layer holds width x height x 3 bytes.
    const uint64_t w = ps->iWidth > 0 ? (uint64_t)ps->iWidth : 0, h = ps->iHeight > 0 ? (uint64_t)ps->iHeight : 0;
    const uint64_t cb = w * h * 3;
    uint8_t* pb = cb <= PTRDIFF_MAX ? (uint8_t*)realloc(apbLayerPixels[idDst], cb ? (size_t)cb : 1) : nullptr;
    if (!pb) {
        SysFail(MSG_NO_MEMORY);
        return -1;
    }
    apbLayerPixels[idDst] = pb;
    if (cb) memcpy(pb, apbLayerPixels[idSrc], (size_t)cb);
    LayerCopyAttributes(iSrcGroup, iSrcIndex, iDstGroup, iDstIndex);
    return 0;
}

void CmdLayerCopy() {
    static const ARRANGEARG aDefs[] = {
        {0, AR_COPY_SRC, -1}, {1, AR_COPY_SRC, 1}, {2, AR_COPY_DST, -1}, {3, AR_COPY_DST, 1}};
    int32_t v[4];
    if (!DecodeArrange(aDefs, 4, v)) return;
    // The source is checked before a destination is made for it.
    const int32_t idSrc = CopySource(v[0], v[1]);
    if (idSrc < 0) return;
    if (v[0] == v[2] && v[1] == v[3]) return;

    int32_t idDst = CellId(v[2], v[3]);
    const bool bNew = idDst == -1;
    if (bNew) {
        idDst = LayerFindFreeId();
        if (idDst == LAYER_NO_ID) {
            SysFail(MSG_NO_ID);
            return;
        }
        if (!apLayer[idDst]) apLayer[idDst] = (LAYER*)malloc(sizeof(LAYER));
        if (!apLayer[idDst]) {
            SysFail(MSG_NO_MEMORY);
            return;
        }
        LayerInitRecord(apLayer[idDst]);
        aaiLayerCell[v[2]][v[3]] = idDst;
        aiGroupLayerCount[v[2]]++;
    }
    bRedraw = 1;
    if (LayerCopyPixels(v[0], v[1], v[2], v[3]) != 0 && bNew) {
        // A destination without pixels is no layer: the cell is emptied
        // and uncounted again.
        aaiLayerCell[v[2]][v[3]] = -1;
        aiGroupLayerCount[v[2]]--;
    }
    CheckTextLayer();
}

// ---- delete ----

void CmdLayerDelete() {
    static const ARRANGEARG aDefs[] = {{0, AR_DELETE_MODE, -1}, {1, AR_DELETE_CELL, -1}, {2, AR_DELETE_CELL, 1}};
    int32_t v[3];
    if (!DecodeArrange(aDefs, 3, v)) return;
    if (v[0] == 1) return;
    if (aaiLayerCell[v[1]][v[2]] == -1) return;
    LayerUnlink(v[1], v[2]);
    bRedraw = 1;
    CheckTextLayer();
}
